import QtQuick
import Kmt.Core
import Kmt.Feat.Bill

// The dashed rule of the line views (gifts under their line, the kitchen detail's quantities):
// the divider text repeated across the width, light grey #D5D8DD in the small title style.
ThemeText {
    elide: Text.ElideRight
    text: qsTrId("bills_textDivider").repeat(100)
    textStyle: Theme.TitleSmall
    color: OrderLineViews.ruleColour()
}
