import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The topping picker on phones, a page of its own: the picker's body fills it.
Rectangle {
    id: root
    required property PickToppingCtrlImp controller
    property bool tablet: false

    objectName: "pickToppingPage"
    color: AppColors.lightGrey

    // The back key and Esc, which the navigator hands to the page on top, close the picker as its
    // close button does: nothing goes into the cart.
    function requestBack(): bool {
        root.controller.checkBackButton();
        return true;
    }

    PickToppingView {
        anchors.fill: parent
        controller: root.controller
        tablet: root.tablet
    }
}
