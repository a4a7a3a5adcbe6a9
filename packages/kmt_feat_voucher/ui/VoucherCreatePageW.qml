import QtQuick
import Kmt.Feat.Voucher

// The tablet and desktop layout: no app bar, "Huỷ bỏ" beside the save button.
VoucherCreatePage {
    tablet: true
}
