import QtQuick
import Kmt.Core

// " (Mặc định)" in blue after the default card's name; no room at all for any other card.
ThemeText {
    id: root

    property bool isDefault: false

    visible: root.isDefault
    width: root.isDefault ? implicitWidth : 0
    text: root.isDefault ? " (" + qsTrId("tag_default") + ")" : ""
    color: AppColors.primary
    textStyle: Theme.BodyMedium
}
