import QtQuick
import Kmt.Feat.Voucher

// The tablet and desktop layout: the tab tiles beside the tab views.
ManagementVoucherPage {
    tablet: true
}
