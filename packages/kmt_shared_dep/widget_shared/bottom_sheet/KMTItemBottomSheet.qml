import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// One row of an action menu in a sheet: a round coloured badge with the icon, then the title. A
// tap (through the tap guard) closes the sheet, then emits `tapped`. The badge always holds an
// icon: the one given (a name of the icon font, or a picture), else the usual icon of the action
// the title names, else a generic one.
ItemDelegate {
    id: root

    property string title
    // A name of the icon font (the row's `icon`; AbstractButton keeps that name for itself).
    property string iconName
    // A picture instead of a font icon.
    property url iconSource
    property color badgeColor: AppColors.primary
    // The sheet to close first.
    property KMTBottomSheet sheet: null
    property string tapId: root.objectName + "/" + root.title

    // The menus' actions by their title keys.
    readonly property var actionIcons: ({
            "order_cancelOrder": "cancel",
            "bills_cancelBill": "cancel",
            "order_doneOrder": "check_circle",
            "bills_complete": "check_circle",
            "order_payOrder": "payments",
            "bills_pay": "payments",
            "bills_rePrint": "print",
            "bills_editBill": "edit",
            "bills_addNewBill": "add_circle",
            "configPrint_selectProcessingArea": "room",
            "configPrint_printerSetting": "print",
            "configPrint_shareBill": "share",
            "configPrint_createNewBill": "add_circle"
        })
    readonly property string shownIcon: root.iconName !== "" ? root.iconName : (root.actionIcons[root.title] ?? "more_horiz")

    signal tapped

    width: parent ? parent.width : implicitWidth
    onClicked: {
        if (!TapGuard.tryTap(root.tapId))
            return;
        if (root.sheet)
            root.sheet.close();
        root.tapped();
    }

    contentItem: Row {
        spacing: 12

        Rectangle {
            width: 36
            height: 36
            radius: 18
            color: root.badgeColor

            Image {
                anchors.centerIn: parent
                visible: String(root.iconSource) !== ""
                width: 20
                height: 20
                sourceSize.width: 20
                sourceSize.height: 20
                source: root.iconSource
            }
            KMTIcon {
                objectName: "itemBottomSheetIcon"
                anchors.centerIn: parent
                visible: String(root.iconSource) === ""
                name: root.shownIcon
                size: 20
                color: AppColors.white
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(root.title)
            font: Theme.titleMedium
            color: AppColors.black
        }
    }
}
