pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.Feat.Voucher

// The discount codes with their search row and add button: pull-to-refresh, load-more, the
// empty text. Shared by the phone page and the left half of the tablet page.
ListSection {
    id: root

    required property VoucherManagementCtrl ctrl
    property bool tablet: false

    controller: root.ctrl
    name: "voucher"
    searchHint: "promotion_inputSearch"
    searchBorderColor: AppColors.divider
    emptyText: "voucher_notFoundVoucher"
    noResultText: "voucher_notFoundVoucher"
    showAdd: true
    onAddClicked: root.ctrl.addVoucher()

    delegate: VoucherCard {
        id: card
        width: root.listView.width
        notchFromRight: root.width / (root.tablet ? 2.3 : 1.5)
        onTapped: root.ctrl.openVoucher(card.index)
    }
}
