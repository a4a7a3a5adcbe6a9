/*
 * Every call builds its list anew, so the qtTrId() labels follow the translation installed at that
 * moment, and a list kept by a caller keeps its old texts.
 */
#include "kmt_core/values/app_collection.h"

#include <QtGlobal>

namespace kmt::AppCollection {

Choices listTaxDeduction() {
    return {{1, QStringLiteral("1%")},
            {2, QStringLiteral("2%")},
            {3, QStringLiteral("3%")},
            {5, QStringLiteral("5%")}};
}

// The numbers run 1, 3, 2, so an entry has to be found by its number, not by its position.
Choices listTypeCustomer() {
    return {{1, qtTrId("customerDetail_customer")},
            {3, qtTrId("customerDetail_supplier")},
            {2, qtTrId("customerDetail_bothCustomerAndSupplier")}};
}

Choices listStatusVoucher() {
    return {{1, qtTrId("voucher_statusRunning")},
            {0, qtTrId("voucher_statusNotRunning")},
            {2, qtTrId("voucher_statusPause")},
            {3, qtTrId("voucher_statusDone")}};
}

Choices listTypeVoucher() {
    return {{0, qtTrId("voucher_accordingPercent")}, {1, qtTrId("voucher_accordingMoney")}};
}

} // namespace kmt::AppCollection
