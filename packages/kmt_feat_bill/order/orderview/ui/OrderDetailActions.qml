pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Bill

// The bill detail's action bar: the main button, the second button of an offline order, and the
// "more" sheet with the menu rows of the bill's status. Complete, pay off and cancel rows are off
// while one of them runs; a row closes the sheet before it acts.
KMTMultiButton {
    id: root

    required property OrderDetailCtrl ctrl
    // OrderDetailCtrl.actionBar
    required property var bar
    required property bool acting

    objectName: "detailActions"
    title: root.bar.main
    enabled: !root.acting
    isShowSecond: root.bar.second !== ""
    secondTitle: root.bar.second
    isShowMore: root.bar.more
    sheetHeight: 300
    onPressed: root.ctrl.runAction(root.bar.main)
    onSecondPressed: root.ctrl.runAction(root.bar.second)

    // The rows the sheet opened with. The bill may change while the sheet is up (a pay-off's
    // answer reads the bill again and takes "Trả nợ" away): the rows stay where they were, and a
    // row whose action no longer applies is off, so a tap meant for "In lại" never lands on the
    // row that moved up under the finger.
    property var sheetRows: []
    // The rows that apply now, as a script array (a QStringList has no indexOf for the linter).
    readonly property var applyingRows: root.ctrl.menuRows

    Connections {
        target: root.moreSheetItem
        function onAboutToShow() {
            root.sheetRows = root.ctrl.menuRows;
        }
    }

    moreRows: Repeater {
        model: root.sheetRows
        delegate: Column {
            id: menuRow
            required property string modelData
            readonly property bool exclusive: menuRow.modelData === "bills_pay" || menuRow.modelData === "bills_cancelBill"
            readonly property bool applies: root.applyingRows.indexOf(menuRow.modelData) >= 0
            width: parent ? parent.width : 0
            KMTItemBottomSheet {
                objectName: "menu_" + menuRow.modelData
                width: parent.width
                title: menuRow.modelData
                enabled: menuRow.applies && (!root.acting || !menuRow.exclusive)
                sheet: root.moreSheetItem
                onTapped: root.ctrl.runAction(menuRow.modelData)
            }
            KMTDivider {
                width: parent.width
            }
        }
    }
}
