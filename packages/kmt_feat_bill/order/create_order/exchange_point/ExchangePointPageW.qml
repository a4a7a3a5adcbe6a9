import QtQuick
import Kmt.Feat.Bill

// The point-exchange sheet, tablet layout: a centred box half the window wide.
ExchangePointPage {
    tablet: true
}
