import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Tag

// The card actions button of an app bar: three white dots; the card list shows its action sheet.
RoundButton {
    id: root

    required property TagCtrl ctrl

    objectName: "tagActions"
    width: 40
    height: 40
    flat: true
    contentItem: KMTIcon {
        name: "more_vert"
        color: AppColors.white
        size: AppDimens.fontBiggest
    }
    onClicked: root.ctrl.manageCard()
}
