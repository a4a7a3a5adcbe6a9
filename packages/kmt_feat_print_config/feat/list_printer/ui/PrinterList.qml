pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.PrintConfig

// The store's printers, one card each: the name in bold, the type and the paper size under it.
// The list page opens a card's detail and, on desktops, offers "see more" over the list; the
// picker closes with the printer, its card bordered dark when it is the printer chosen beforehand.
Item {
    id: root

    required property ListPrinterCtrl ctrl
    property bool showSearch: true
    property bool showAdd: true
    property bool showSeeMore: true

    ListSection {
        id: section

        anchors.fill: parent
        controller: root.ctrl
        name: "printer"
        floating: [seeMore]
        showSearch: root.showSearch
        showAdd: root.showAdd
        emptyText: "printerSetting_printerEmpty"
        noResultText: "printerSetting_printerEmpty"
        spacing: 16
        onAddClicked: root.ctrl.addPrinter()

        delegate: Rectangle {
            id: card

            required property int index
            required property string printName
            readonly property bool selected: root.ctrl.isPicker && root.ctrl.isPrinterSelected(card.index)

            objectName: "printerRow" + card.index
            width: ListView.view.width
            height: lines.implicitHeight + 24
            radius: 8
            color: AppColors.white
            border.width: 1
            border.color: card.selected ? AppColors.textPrimary : AppColors.divider

            Column {
                id: lines
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 12
                spacing: 4

                Text {
                    objectName: "printerRowName"
                    width: parent.width
                    text: card.printName
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                    color: AppColors.black
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "printerRowKind"
                    width: parent.width
                    text: root.ctrl.subtitleOf(card.index)
                    font.family: Theme.bodySmall.family
                    font.pixelSize: AppDimens.fontSmallest
                    font.weight: Font.Medium
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
            }
            MouseArea {
                objectName: "printerRowTap"
                anchors.fill: parent
                onClicked: {
                    if (root.ctrl.isPicker)
                        root.ctrl.selectDeviceToPrint(card.index);
                    else
                        root.ctrl.gotoDetailPage(card.index);
                }
            }
        }
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "printerViewMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: section.listView
        isShow: root.showSeeMore && section.count > 0
    }
}
