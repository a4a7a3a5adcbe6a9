pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The program's release history, newest first.
BaseView {
    id: root
    objectName: "historyVersionPage"
    readonly property HistoryVersionCtrl ctrl: root.controller as HistoryVersionCtrl
    property bool tablet: false

    header: KMTBackgroundAppBar {
        objectName: "historyVersionAppBar"
        visible: !root.tablet
        height: visible ? 56 : 0
        title: "profile_history"
    }

    ListView {
        id: list
        objectName: "historyVersionList"
        anchors.fill: parent
        anchors.margins: 16
        clip: true
        model: root.ctrl.history
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            objectName: "historyVersion_" + entry.modelData.version
            width: list.width
            spacing: 8
            Item {
                width: parent.width
                height: version.height
                KMTText {
                    id: version
                    source: entry.modelData.version
                }
                KMTText {
                    anchors.right: parent.right
                    source: entry.modelData.date
                }
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                text: entry.modelData.content
                font: Theme.bodyMedium
                color: AppColors.textPrimary
            }
            KMTDivider {
                width: parent.width
                visible: entry.index < list.count - 1
            }
        }
    }
}
