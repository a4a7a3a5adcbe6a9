import QtQuick
import Kmt.Feat.Product

// The processing-area picker, tablet layout: a centred box.
ProductProcessingAreaPage {
    tablet: true
}
