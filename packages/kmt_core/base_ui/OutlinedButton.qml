import QtQuick
import Kmt.Core

// The outlined text button (KMTButtonBorder for the shared controls; the core's own sheets use it
// here): a bordered white box with the translated title centred; a tap passes the shared tap guard.
// The title is 14, semibold. With `shrinkToFit` (the shared builder's bordered button, whose text
// is auto-sized) a title too wide for the box shrinks onto one line; without it, it stays 14 and
// wraps, its lines beyond the box cut off.
BorderBox {
    id: root

    property string title
    property bool shrinkToFit: true
    property color textColor: AppColors.black
    property string tapId: root.objectName + "/" + root.title

    signal pressed

    implicitWidth: titleText.implicitWidth + 32
    implicitHeight: 40
    color: AppColors.white
    tappable: true
    onTapped: {
        if (TapGuard.tryTap(root.tapId))
            root.pressed();
    }

    Text {
        id: titleText
        objectName: "buttonTitle"
        anchors.fill: parent
        anchors.margins: 4
        text: qsTrId(root.title)
        color: root.textColor
        font.pixelSize: AppDimens.fontSmall
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: root.shrinkToFit ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: AppDimens.fontSize8
        wrapMode: root.shrinkToFit ? Text.NoWrap : Text.Wrap
        elide: root.shrinkToFit ? Text.ElideRight : Text.ElideNone
        clip: !root.shrinkToFit
    }
}
