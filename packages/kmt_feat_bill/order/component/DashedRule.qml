import QtQuick
import Kmt.Core

// The dashed rule of the line views (gifts under their line, the kitchen detail's quantities):
// the divider text repeated across the width.
ThemeText {
    elide: Text.ElideRight
    text: qsTrId("bills_textDivider").repeat(100)
    textStyle: Theme.BodySmall
    color: AppColors.divider
}
