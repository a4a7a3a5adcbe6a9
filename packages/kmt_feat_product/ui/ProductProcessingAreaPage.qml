pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The processing-area picker, a sheet "Khu vực chế biến" over the editor that opened it: the
// search with the square add button, the company's active areas as radio rows (the chosen one
// tapped again clears the choice) and "Xong". Closing the sheet otherwise closes it with nothing.
// The add button's pages open over the editor with the sheet put away, which comes back, its list
// reloaded, when they close.
SheetPage {
    id: root
    objectName: "productProcessingAreaPage"

    required property BaseController controller
    readonly property ProductProcessingAreaCtrl ctrl: root.controller as ProductProcessingAreaCtrl

    sheet.boxName: "processingAreaSheetBox"
    sheet.title: "processingArea_processingArea"

    Item {
        width: parent.width
        height: parent.height

        ListSection {
            anchors.top: parent.top
            anchors.bottom: done.top
            anchors.bottomMargin: 8
            width: parent.width
            controller: root.ctrl
            name: "processingArea"
            showAdd: true
            showOffline: false
            showToTop: false
            // No areas, or none found, is an empty list between the search and "Xong".
            emptyText: ""
            noResultText: ""
            onAddClicked: {
                if (TapGuard.tryTap("processingAreaAdd"))
                    root.ctrl.goToCreateProcessingAreaPage();
            }
            delegate: Column {
                id: row
                required property int index
                required property int id
                required property string name
                readonly property bool chosen: root.ctrl.selectedAreaId !== undefined && Number(root.ctrl.selectedAreaId) === row.id

                width: ListView.view.width

                ItemDelegate {
                    objectName: "processingAreaRow_" + row.id
                    width: parent.width
                    onClicked: root.ctrl.selectTempArea(row.index)
                    contentItem: Row {
                        spacing: 8
                        RadioButton {
                            anchors.verticalCenter: parent.verticalCenter
                            checked: row.chosen
                            enabled: false
                        }
                        ThemeText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: row.name
                            textStyle: Theme.BodyMedium
                            font.bold: row.chosen
                            color: row.chosen ? AppColors.textPrimary : AppColors.textSecondary
                        }
                    }
                }
                KMTDivider {
                    width: parent.width
                }
            }
        }

        KMTElevatedButton {
            id: done
            objectName: "processingAreaDone"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 44
            title: "productDetail_done"
            onPressed: root.ctrl.submitArea()
        }
    }
}
