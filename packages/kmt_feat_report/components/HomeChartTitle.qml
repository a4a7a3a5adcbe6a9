import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Report

// The title row of a chart card: the title in upper case (or a link text of its own), the unit in
// parentheses, and outside simple mode a trailing icon and, at the right, the date-filter button.
Item {
    id: root

    property string title: ""
    property string unit: ""
    property bool simpleMode: false
    // A link text shown as it is, in place of the title.
    property string linkText: ""
    // The animated activity icon after the title.
    property bool pulse: false
    // How many times it pulses when it comes into sight.
    property int pulseCount: 3
    // The date-filter button's controller; none: no button.
    property ChartFilterController filterController: null

    signal tapped

    implicitHeight: 32

    RowLayout {
        anchors.fill: parent
        spacing: 4

        Item {
            objectName: "chartTitleArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: root.filterShown ? 9 : 14

            RowLayout {
                anchors.fill: parent
                spacing: 4

                Text {
                    objectName: "chartLink"
                    visible: root.linkText !== ""
                    text: root.linkText
                    color: AppColors.primary
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                }
                Text {
                    objectName: "chartTitle"
                    visible: root.linkText === ""
                    text: root.title === "" ? "" : qsTrId(root.title).toUpperCase()
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                    Layout.maximumWidth: parent.width * 0.7
                }
                Text {
                    objectName: "chartUnit"
                    visible: root.unit.trim() !== ""
                    text: "(" + qsTrId(root.unit) + ")"
                    font.pixelSize: AppDimens.fontSize10
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
                KMTIcon {
                    id: pulseIcon
                    objectName: "chartPulse"
                    visible: !root.simpleMode && root.pulse
                    name: "insights"
                    size: 20
                    color: AppColors.primary
                    // A few pulses each time the icon comes into sight (its page shown, its tab
                    // chosen), then it rests: a pulse without end made the window draw every frame
                    // for as long as the till stood idle.
                    SequentialAnimation on opacity {
                        running: pulseIcon.visible
                        loops: root.pulseCount
                        onStopped: pulseIcon.opacity = 1
                        NumberAnimation {
                            to: 0.3
                            duration: 700
                        }
                        NumberAnimation {
                            to: 1
                            duration: 700
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.tapped()
            }
        }

        ChartFilterBtn {
            visible: root.filterShown
            controller: root.filterController
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 5
        }
    }

    readonly property bool filterShown: !root.simpleMode && root.filterController !== null
}
