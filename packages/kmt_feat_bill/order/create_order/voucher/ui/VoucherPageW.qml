import QtQuick
import Kmt.Feat.Bill

// The voucher page, tablet layout: a centred box.
VoucherPage {
    tablet: true
}
