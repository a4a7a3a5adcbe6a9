import QtQuick
import Kmt.Feat.Bill

// The product-group picker, tablet layout: a centred box half the window wide.
CategoryPage {
    tablet: true
}
