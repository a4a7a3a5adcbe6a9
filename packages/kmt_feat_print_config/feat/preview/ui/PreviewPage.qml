pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The print preview in a sheet over the page that asked for it: the ticket as it will print (or,
// for a kitchen ticket printed by processing area, the areas to choose from) and the print button
// with its menu. The template editor's example has one "In mẫu" button instead.
SheetPage {
    id: root

    required property BaseController controller
    readonly property PreviewCtrl ctrl: root.controller as PreviewCtrl
    readonly property bool printing: "print" in root.ctrl.busy

    objectName: "previewPage"
    // The tablet form is PreviewPageW.qml: a box a third of the screen wide.
    tablet: false

    sheet.boxName: "previewSheetBox"
    sheet.title: root.ctrl.isExample ? "configPrint_preview" : "order_invoiceDetailTitle"
    sheet.maxWidth: root.tablet ? root.sheet.areaWidth / 3 : -1

    BuildLoadingOverlay {
        width: parent.width
        height: parent.height
        controller: root.ctrl
        phoneLayout: !root.tablet

        Rectangle {
            objectName: "previewBody"
            anchors.fill: parent
            anchors.bottomMargin: footer.height
            color: AppColors.white

            // The ticket, 375 wide and centred, scrolled when taller than the root.sheet. A sheet
            // narrower than the ticket shows it scaled down whole; what prints is the ticket
            // itself, drawn apart from the screen.
            Flickable {
                id: scroll
                objectName: "previewTicketScroll"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                visible: !root.ctrl.isShowListArea
                contentWidth: width
                contentHeight: ticket.height * ticket.scale
                clip: true

                TicketView {
                    id: ticket
                    objectName: "previewTicket"
                    controller: root.ctrl
                    transformOrigin: Item.TopLeft
                    scale: ticket.width > 0 ? Math.min(1, scroll.width / ticket.width) : 1
                    x: Math.max(0, (scroll.width - ticket.width * ticket.scale) / 2)
                }
            }

            PreviewAreaList {
                anchors.fill: parent
                anchors.margins: 8
                visible: root.ctrl.isShowListArea
                ctrl: root.ctrl
            }
        }

        Item {
            id: footer

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: root.ctrl.isExample || !root.ctrl.isShowListArea ? 58 : 0

            KMTElevatedButton {
                objectName: "previewPrintExample"
                visible: root.ctrl.isExample
                anchors.fill: parent
                anchors.margins: 8
                title: "configPrint_printExample"
                glyph: "print"
                isLoading: root.printing
                onPressed: root.ctrl.print()
            }

            // The print button; the more button beside it opens the menu sheet below.
            KMTMultiButton {
                objectName: "previewPrint"
                visible: !root.ctrl.isExample && !root.ctrl.isShowListArea
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width - 78
                tablet: root.tablet
                title: root.ctrl.printerName.length > 0 ? root.ctrl.printerName : "configPrint_printBill"
                glyph: "print"
                enabled: !root.printing
                onPressed: root.ctrl.print()
            }
            Rectangle {
                objectName: "multiMoreButton"
                visible: !root.ctrl.isExample && !root.ctrl.isShowListArea
                anchors.right: parent.right
                anchors.rightMargin: 8
                y: 5
                width: 70
                height: 40
                radius: 8
                color: AppColors.lightGrey

                KMTIcon {
                    anchors.centerIn: parent
                    name: "more_horiz"
                    color: AppColors.textPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (TapGuard.tryTap("previewMore"))
                            menu.open();
                    }
                }
            }
        }
    }

    // "Thao tác": the extra actions of the print button.
    KMTBottomSheet {
        id: menu

        objectName: "previewMenuSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true
        maxWidth: root.tablet ? menu.areaWidth / 3 : -1

        Column {
            width: parent.width

            KMTItemBottomSheet {
                objectName: "previewMenuArea"
                visible: root.ctrl.isKitchen && !root.ctrl.isReprint
                height: visible ? implicitHeight : 0
                title: "configPrint_selectProcessingArea"
                sheet: menu
                onTapped: root.ctrl.reSelectArea()
            }
            KMTItemBottomSheet {
                objectName: "previewMenuPrinter"
                title: "configPrint_printerSetting"
                sheet: menu
                onTapped: root.ctrl.setting()
            }
            KMTItemBottomSheet {
                objectName: "previewMenuShare"
                title: "configPrint_shareBill"
                sheet: menu
                onTapped: root.ctrl.shareBill()
            }
            KMTItemBottomSheet {
                objectName: "previewMenuNewBill"
                visible: !root.ctrl.isReprint
                height: visible ? implicitHeight : 0
                title: "configPrint_createNewBill"
                sheet: menu
                onTapped: root.ctrl.backAfterPrint()
            }
        }
    }
}
