pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Setting

// The invoice-pattern choice: the owner's patterns, searchable; the chosen one in red.
KMTBottomSheet {
    id: root

    required property ConfigCtl ctrl
    // The configuration being edited; the rows read it so their mark follows a new choice.
    readonly property var config: root.ctrl.configValue

    title: "config_filterSelectPattern"

    Item {
        width: parent.width
        height: parent.height

        Column {
            id: head
            width: parent.width
            spacing: 8
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("config_selectPatternPageNote")
                font.italic: true
                font.pixelSize: AppDimens.fontSmall
                color: AppColors.failure
            }
            KMTBuildSearch {
                id: search
                objectName: "patternSearch"
                width: parent.width
                borderColor: AppColors.primary
                onSearch: {
                    root.ctrl.searchText = search.text;
                    root.ctrl.functionSearch();
                }
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.ctrl.isLoading
                running: visible
            }
        }

        // The patterns fill the rest of the sheet and scroll, however many the owner has.
        ListView {
            id: list
            objectName: "patternList"
            anchors.top: head.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: root.ctrl.patterns
            delegate: ItemDelegate {
                id: row
                required property string modelData
                // The chosen pattern, in red. Read with the configuration, so the mark follows a
                // new choice while the sheet is kept between openings.
                readonly property bool chosen: root.config.invoicePattern !== undefined && root.ctrl.isPatternSelect(row.modelData)
                objectName: "pattern_" + row.modelData
                width: list.width
                onClicked: root.ctrl.selectPattern(row.modelData)
                contentItem: Column {
                    spacing: 15
                    Text {
                        width: parent.width
                        elide: Text.ElideRight
                        text: row.modelData
                        font.bold: true
                        font.pixelSize: AppDimens.fontMedium
                        objectName: "patternText_" + row.modelData
                        color: row.chosen ? AppColors.failure : AppColors.black
                    }
                    KMTDivider {
                        width: parent.width
                    }
                }
            }
        }
    }
}
