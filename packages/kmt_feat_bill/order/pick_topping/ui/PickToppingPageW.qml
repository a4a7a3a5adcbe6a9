import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The topping picker on tablets and desktops, a sheet without a title bar over the order page:
// the picker's body, with its own close button, fills it. Every way out of the sheet but the add
// button (a tap beside it, its close button, the back key and Esc) puts nothing into the cart.
SheetPage {
    id: root
    required property PickToppingCtrlImp controller

    objectName: "pickToppingPage"
    tablet: true

    sheet.noAppBar: true
    sheet.boxName: "pickToppingSheetBox"
    sheet.backgroundColor: AppColors.lightGrey

    function requestBack(): bool {
        root.controller.checkBackButton();
        return true;
    }

    PickToppingView {
        width: parent.width
        height: parent.height
        controller: root.controller
        tablet: true
    }
}
