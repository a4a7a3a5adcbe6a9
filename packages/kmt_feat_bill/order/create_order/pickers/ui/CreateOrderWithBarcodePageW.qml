import QtQuick
import Kmt.Feat.Bill

// Selling by barcode, tablet and desktop layout.
CreateOrderWithBarcodePage {
    tablet: true
}
