import QtQuick
import Kmt.Core

// Stands where a part of the catalogue that is not in this version goes (the product editor,
// the topping groups).
Item {
    id: root
    objectName: "productNotYet"

    ThemeText {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("app_featureUnavailable")
        textStyle: Theme.BodyMedium
        color: AppColors.textSecondary
    }
}
