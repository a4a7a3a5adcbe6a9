import QtQuick
import Kmt.Core

// An empty list: the key's text, centred across the width.
Text {
    id: root

    property string key

    text: qsTrId(root.key)
    font.pixelSize: AppDimens.fontSmall
    color: AppColors.textSecondary
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
}
