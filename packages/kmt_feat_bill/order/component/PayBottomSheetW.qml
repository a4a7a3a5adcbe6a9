import QtQuick
import Kmt.Feat.Bill

// The payment sheet, tablet layout: a centred box half the window wide.
PayBottomSheet {
    tablet: true
}
