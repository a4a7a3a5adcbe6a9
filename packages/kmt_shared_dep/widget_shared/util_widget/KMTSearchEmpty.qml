import QtQuick
import Kmt.Core

// The result of a search that found nothing: the text (not translated) centred.
Item {
    id: root

    property string text

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 32

    Text {
        id: label
        objectName: "searchEmptyText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.text
        font.pixelSize: AppDimens.fontSmall
        color: AppColors.textSecondary
    }
}
