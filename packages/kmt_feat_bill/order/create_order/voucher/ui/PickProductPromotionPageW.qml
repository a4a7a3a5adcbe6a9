import QtQuick
import Kmt.Feat.Bill

// The gift picker, tablet layout: a centred box.
PickProductPromotionPage {
    tablet: true
}
