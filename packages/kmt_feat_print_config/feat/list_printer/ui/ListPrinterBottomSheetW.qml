import QtQuick
import Kmt.Feat.PrintConfig

// The printer picker, tablet layout: a centred box a third of the screen wide.
ListPrinterBottomSheet {
    tablet: true
}
