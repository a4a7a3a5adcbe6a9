/*
 * Splits cash book entries into days with counts and totals, and turns a day's ISO key into
 * day-first form. The hash holds positions in the result list, so an entry finds its day without a
 * search.
 */
#include "kmt_feat_receipt_payment/feat/controller/cash_book_days.h"

#include <QHash>

#include <algorithm>

namespace kmt::receipt_payment {

QList<CashBookDay> groupByDay(const QList<ReceiptPaymentItem>& items) {
    QList<CashBookDay> days;
    // The keys are views into the entries' own date strings, so `items` must stay unchanged while
    // the hash is in use.
    QHash<QStringView, qsizetype> index;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ReceiptPaymentItem& item = items.at(i);
        const QStringView key = QStringView(item.date).left(10);
        auto found = index.constFind(key);
        qsizetype at;
        if (found == index.constEnd()) {
            at = days.size();
            index.insert(key, at);
            CashBookDay day;
            day.key = key.toString();
            days.append(std::move(day));
        } else {
            at = *found;
        }
        // Taken only after the append, which may move the days in memory.
        CashBookDay& day = days[at];
        ++day.count;
        if (item.type == kReceipt)
            day.receiptTotal += item.amount;
        else
            day.paymentTotal += item.amount;
        day.entries.append(int(i));
    }
    // ISO day keys sort as the days do; the newest first, a stable sort keeps the rest in order.
    std::stable_sort(days.begin(), days.end(),
                     [](const CashBookDay& a, const CashBookDay& b) { return a.key > b.key; });
    return days;
}

QString expandKeyOf(const QString& dayKey) {
    if (dayKey.size() < 10)
        return dayKey;
    // "2024-03-05" becomes "05/03/2024".
    return dayKey.mid(8, 2) + u'/' + dayKey.mid(5, 2) + u'/' + dayKey.left(4);
}

} // namespace kmt::receipt_payment
