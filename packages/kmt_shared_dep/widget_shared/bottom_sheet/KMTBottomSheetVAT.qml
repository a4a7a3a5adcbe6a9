pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The VAT-rate picker. Opening it with a listed rate highlights that entry; with -4 (not set)
// nothing; with any other rate nothing, and the confirm button hands that rate back. Tapping an
// entry hands its rate to `selected` and closes the sheet.
KMTBottomSheet {
    id: root

    readonly property int typedByHand: -3
    readonly property int notSet: -4

    property int vatRate: root.notSet
    property int chosen: root.initialChoice(root.vatRate)
    // The entries, in the order the sheet lists them.
    readonly property var entries: [
        { rate: 0, name: "0%", detail: qsTrId("productDetail_vat") + " 0%" },
        { rate: 5, name: "5%", detail: qsTrId("productDetail_vat") + " 5%" },
        { rate: 8, name: "8%", detail: qsTrId("productDetail_vat") + " 8%" },
        { rate: 10, name: "10%", detail: qsTrId("productDetail_vat") + " 10%" },
        { rate: -1, name: qsTrId("productDetail_noApplyTax"), detail: qsTrId("productDetail_noApplyTaxDetail") },
        { rate: -2, name: qsTrId("productDetail_noCalcTax"), detail: qsTrId("productDetail_noCalcTaxDetail") }
    ]

    signal selected(int rate)

    function initialChoice(rate: int): int {
        if (rate === root.notSet)
            return rate;
        for (const entry of root.entries)
            if (entry.rate === rate)
                return rate;
        return root.typedByHand;
    }

    // The rate the confirm button hands back: the incoming rate as written; 0 when it is no number.
    function typedRate(): int {
        const value = parseInt(String(root.vatRate), 10);
        return isNaN(value) ? 0 : value;
    }

    title: "label_selectVAT"
    isMiniSize: true
    paddingTop: root.isSecondDisplay ? 220 : 0
    maxWidth: root.areaWidth / 3
    paddingBox: 0
    onAboutToShow: root.chosen = root.initialChoice(root.vatRate)

    Column {
        width: parent.width
        height: parent.height

        ListView {
            objectName: "vatList"
            width: parent.width
            height: parent.height - (confirm.visible ? confirm.height + 16 : 0)
            clip: true
            model: root.entries
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "vatEntry" + entry.modelData.rate
                width: ListView.view.width
                onClicked: {
                    root.chosen = entry.modelData.rate;
                    root.selected(entry.modelData.rate);
                    root.done(entry.modelData.rate);
                }
                contentItem: Text {
                    objectName: "vatEntryText"
                    text: entry.modelData.detail
                    font: Theme.bodyLarge
                    color: entry.modelData.rate === root.chosen ? AppColors.highlightText : AppColors.black
                    horizontalAlignment: Text.AlignLeft
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppColors.divider
                }
            }
        }

        KMTElevatedButton {
            id: confirm
            objectName: "vatConfirmButton"
            x: 8
            width: parent.width - 16
            height: 40
            visible: root.chosen === root.typedByHand
            title: "label_confirm"
            onPressed: {
                const rate = root.typedRate();
                root.selected(rate);
                root.done(rate);
            }
        }
    }
}
