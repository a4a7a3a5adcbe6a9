import QtQuick
import Kmt.Feat.Voucher

// The tablet and desktop layout: no app bar, the floating menu button.
VoucherDetailPage {
    tablet: true
}
