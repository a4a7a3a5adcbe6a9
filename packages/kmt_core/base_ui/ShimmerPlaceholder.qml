pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// The loading placeholder of a list: five rows, each a bar 24 high across the width over two bars
// 16 high side by side 30 apart; rows 15 apart, 16 of padding, a sweep from grey 400 to grey 100
// running across every bar.
Item {
    id: root
    objectName: "shimmerPlaceholder"

    property bool running: visible
    // Where the light of the sweep is, from before the start to past the end of each bar.
    property real phase

    NumberAnimation on phase {
        running: root.running
        loops: Animation.Infinite
        from: -0.3
        to: 1.3
        duration: 1200
    }

    component Bar: Rectangle {
        id: bar
        property real phase
        radius: 4
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: AppColors.shimmerBase
            }
            GradientStop {
                position: Math.max(0.001, Math.min(0.998, bar.phase - 0.2))
                color: AppColors.shimmerBase
            }
            GradientStop {
                position: Math.max(0.002, Math.min(0.999, bar.phase))
                color: AppColors.shimmerHighlight
            }
            GradientStop {
                position: Math.max(0.003, Math.min(0.9995, bar.phase + 0.2))
                color: AppColors.shimmerBase
            }
            GradientStop {
                position: 1
                color: AppColors.shimmerBase
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 15
        clip: true

        Repeater {
            model: 5
            delegate: Column {
                id: row
                objectName: "shimmerRow"
                width: parent.width
                spacing: 8

                Bar {
                    width: parent.width
                    height: 24
                    phase: root.phase
                }
                Row {
                    spacing: 30
                    Bar {
                        width: (row.width - 30) / 2
                        height: 16
                        phase: root.phase
                    }
                    Bar {
                        width: (row.width - 30) / 2
                        height: 16
                        phase: root.phase
                    }
                }
            }
        }
    }
}
