import QtQuick
import Kmt.Feat.Voucher

// The tablet and desktop layout: the sheet as a centred box.
ProductListPage {
    tablet: true
}
