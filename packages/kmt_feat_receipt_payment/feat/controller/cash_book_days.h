#pragma once

#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"

#include <QList>
#include <QString>

namespace kmt::receipt_payment {

// One day of the cash book as its header shows it, worked out once when the entries change:
// a header reads these figures and never walks the entries.
struct CashBookDay {
    // "yyyy-MM-dd", the first ten characters of the entries' dates.
    QString key;
    int count = 0;
    double receiptTotal = 0;
    double paymentTotal = 0;
    // Positions of the day's entries in the list they were grouped from, in its order.
    QList<int> entries;
};

// Groups `items` by day, newest day first, with each day's count, its receipts total (type 0)
// and its payments total (every other type). One pass over the entries plus a sort of the days.
QList<CashBookDay> groupByDay(const QList<ReceiptPaymentItem>& items);

// The day key "dd/MM/yyyy" of a "yyyy-MM-dd" key, as the expanded days hold it.
QString expandKeyOf(const QString& dayKey);

} // namespace kmt::receipt_payment
