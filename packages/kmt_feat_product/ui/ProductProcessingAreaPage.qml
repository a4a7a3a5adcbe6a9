pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The processing-area picker, a sheet "Khu vực chế biến" over the editor that opened it: the
// search with the square add button, the company's active areas as radio rows (the chosen one
// tapped again clears the choice) and "Xong". Closing the sheet otherwise closes it with nothing.
Page {
    id: root
    objectName: "productProcessingAreaPage"

    required property BaseController controller
    readonly property ProductProcessingAreaCtrl ctrl: root.controller as ProductProcessingAreaCtrl
    // The tablet form is ProductProcessingAreaPageW.qml: the route picks the page per layout.
    property bool tablet: false

    signal backRequested

    function requestBack(): bool {
        root.backRequested();
        return true;
    }

    focus: true

    background: null
    readonly property bool carriesASheet: true
    StackView.onActivated: {
        if (!sheet.opened)
            sheet.open();
    }
    // Shown outside the navigator's stack (a page test), the sheet opens once the page is in
    // its window.
    Timer {
        interval: 0
        running: !root.StackView.view && root.Window.window !== null
        onTriggered: {
            if (!root.StackView.view && root.Window.window && !sheet.opened)
                sheet.open();
        }
    }

    KMTBottomSheet {
        id: sheet
        boxName: "processingAreaSheetBox"
        tablet: root.tablet
        title: "processingArea_processingArea"
        onClosed: {
            if (root.StackView.status === StackView.Active)
                root.requestBack();
        }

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
}
