import QtQuick
import Kmt.Core

// The shared label: the text translated (a text that is no key shows as it is), shrinking down
// to 12 before it ends with an ellipsis, at most `maxLine` lines.
Text {
    id: root

    property string source
    property int maxLine: 1

    text: qsTrId(root.source)
    font.pixelSize: AppDimens.fontSmall
    color: AppColors.black
    horizontalAlignment: Text.AlignHCenter
    maximumLineCount: root.maxLine
    wrapMode: root.maxLine > 1 ? Text.Wrap : Text.NoWrap
    fontSizeMode: Text.Fit
    minimumPixelSize: AppDimens.fontSmallest
    elide: Text.ElideRight
}
