import QtQuick
import Kmt.Core

// A page's title: translated, over at most 2 lines, shrinking to the smallest font before it ends
// with an ellipsis; centred on Android, at the start elsewhere, unless `textAlignCenter` says.
Text {
    id: root

    // A translation key; a text that is no key shows unchanged.
    property string title
    property bool textAlignCenter: Qt.platform.os === "android"
    property color textColor: AppColors.black

    text: qsTrId(root.title)
    color: root.textColor
    font: Theme.titleLarge
    horizontalAlignment: root.textAlignCenter ? Text.AlignHCenter : Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    maximumLineCount: 2
    fontSizeMode: Text.Fit
    minimumPixelSize: AppDimens.fontSmallest
    elide: Text.ElideRight
}
