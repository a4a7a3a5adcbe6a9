import QtQuick
import Kmt.Feat.RsInOutWard

// The discount sheet, tablet layout: a centred box over the form.
DiscountPage {
    tablet: true
}
