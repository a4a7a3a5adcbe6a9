import QtQuick
import Kmt.Feat.Product

// The create-unit sheet, tablet layout: a centred box.
UnitDetailPage {
    tablet: true
}
