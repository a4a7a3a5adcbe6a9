/*
 * Tells whether a bill read from the server is the one a till sent without getting an answer, and
 * keeps such sends until that is settled. The request builders narrow the server's list to the
 * order date's day. The `mayBe` checks on list rows are cheap filters that let doubtful rows
 * through, and the `holds` checks on full bills give the strict answer. All of these work on their
 * arguments alone. The only state is the map of kept saves and the list of claimed keys, where a
 * claimed key stays out of later claims until it is released or forgotten.
 */
#include "kmt_feat_bill/order/create_order/sub_controller/unanswered_save.h"

#include "kmt_core/utils/json.h"
#include "kmt_feat_bill/order/utils/order_utils.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace kmt::bill {

namespace {

// Absorbs the rounding noise of doubles: 10.004 and 10 are the same sum, 10.01 and 10 are not.
bool sameMoney(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// A blank or absent sent date matches only a blank or absent held one. Otherwise both must parse,
// so two identical but unreadable texts do not match. Fractions of a second are ignored.
bool sameBillDate(const std::optional<QString>& held, const std::optional<QString>& sent) {
    if (!sent || sent->trimmed().isEmpty())
        return !held || held->trimmed().isEmpty();
    if (!held)
        return false;
    const std::optional<QDateTime> a = json::parseDateTime(held->trimmed());
    const std::optional<QDateTime> b = json::parseDateTime(sent->trimmed());
    return a && b && a->toSecsSinceEpoch() == b->toSecsSinceEpoch();
}

// Lines are compared by position, so the same lines in another order do not match. Only the unit
// and the quantity count; prices are covered by the bill's total.
bool sameLines(const QList<ProductBE>& held, const QList<ProductBE>& sent) {
    if (held.size() != sent.size())
        return false;
    for (qsizetype i = 0; i < sent.size(); ++i) {
        const ProductBE& a = held.at(i);
        const ProductBE& b = sent.at(i);
        if (a.productProductUnitId != b.productProductUnitId || std::abs(a.quantity - b.quantity) > 1e-9)
            return false;
    }
    return true;
}

// A bill is made with the status 0 (saved) or 1 (paid); another till may pay a saved one, or
// cancel either, after it is made.
bool statusSentOrMovedOn(int held, int sent) {
    // The move goes one way: sent 0 and held 2 agree, sent 1 and held 0 do not.
    return held == sent || (sent == 0 && (held == 1 || held == 2)) || (sent == 1 && held == 2);
}

// What the server keeps of its own, beside what an update sends: its ids, code and times, who
// wrote it, and what the kitchen and the stock made of the lines.
const QStringList& serverKeys() {
    // These names are skipped at every depth, since `holdsObject` runs again for nested objects:
    // the `id` of a line is ignored just like the `id` of the bill. A key added here is no longer
    // checked anywhere in an update.
    static const QStringList keys{QStringLiteral("id"),
                                  QStringLiteral("code"),
                                  QStringLiteral("code2"),
                                  QStringLiteral("comId"),
                                  QStringLiteral("creatorId"),
                                  QStringLiteral("creatorName"),
                                  QStringLiteral("createTime"),
                                  QStringLiteral("statusInvoice"),
                                  QStringLiteral("customerCard"),
                                  QStringLiteral("creator"),
                                  QStringLiteral("updater"),
                                  QStringLiteral("updateTime"),
                                  QStringLiteral("billId"),
                                  QStringLiteral("vouchers"),
                                  QStringLiteral("notifiedQuantity"),
                                  QStringLiteral("processingQuantity"),
                                  QStringLiteral("processedQuantity"),
                                  QStringLiteral("canceledQuantity"),
                                  QStringLiteral("deliveredQuantity"),
                                  QStringLiteral("inventoryCount"),
                                  QStringLiteral("inventoryTracking"),
                                  QStringLiteral("imageUrl")};
    return keys;
}

// Declared ahead because it and `holdsObject` call each other to walk nested JSON.
bool holdsValue(const QJsonValue& held, const QJsonValue& sent, const QString& key);

// Every key `sent` gives is held alike; keys the server keeps of its own aside.
bool holdsObject(const QJsonObject& held, const QJsonObject& sent) {
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it) {
        if (serverKeys().contains(it.key()))
            continue;
        // A key missing from `held` reads as undefined, which passes only if the sent value is
        // null or an empty text. Keys that only `held` has are never looked at.
        if (!holdsValue(held.value(it.key()), it.value(), it.key()))
            return false;
    }
    return true;
}

bool holdsValue(const QJsonValue& held, const QJsonValue& sent, const QString& key) {
    // Nothing sent: the server may fill it in. An empty text and none read alike.
    if (sent.isNull() || sent.isUndefined())
        return true;
    if (sent.isString() && sent.toString().isEmpty())
        return held.isNull() || held.isUndefined() || (held.isString() && held.toString().isEmpty());
    // Must come before the plain comparison at the end, which would refuse the same moment written
    // in another date format.
    if (key == QLatin1String("billDate"))
        return sameBillDate(held.isString() ? std::optional<QString>(held.toString()) : std::nullopt,
                            sent.toString());
    if (sent.isDouble())
        return held.isDouble() && sameMoney(held.toDouble(), sent.toDouble());
    if (sent.isObject())
        return held.isObject() && holdsObject(held.toObject(), sent.toObject());
    if (sent.isArray()) {
        const QJsonArray a = held.toArray();
        const QJsonArray b = sent.toArray();
        // `toArray` turns a non-array into an empty list, so without the `isArray` test a held
        // null would pass for a sent empty list.
        if (!held.isArray() || a.size() != b.size())
            return false;
        // Elements are matched by position and keep the array's own key, so the rules tied to a
        // key name apply inside it too.
        for (qsizetype i = 0; i < b.size(); ++i)
            if (!holdsValue(a.at(i), b.at(i), key))
                return false;
        return true;
    }
    // Booleans and non-empty texts are left here, and they must match in both type and value.
    return held == sent;
}

} // namespace

bool UnansweredSave::holdsSentBill(const OrderModelBE& held, const OrderModelBE& sent,
                                   std::optional<qint64> heldBefore) {
    // A held bill without an id counts as 0 and so fails against any mark from 0 up. With a mark
    // of 50, bill 50 is refused and 51 goes on; with no mark the id is not checked.
    if (heldBefore && held.id.value_or(0) <= *heldBefore)
        return false;
    if (held.taxAuthorityCode != sent.taxAuthorityCode || !sameBillDate(held.billDate, sent.billDate))
        return false;
    const int heldStatus = held.status;
    const int sentStatus = sent.status;
    const bool statusAgrees = statusSentOrMovedOn(heldStatus, sentStatus);
    // A missing table and table 0 mean the same here, while the other fields must be equal as they
    // stand.
    if (!statusAgrees || held.customerId != sent.customerId || held.deliveryType != sent.deliveryType ||
        held.areaUnitId.value_or(0) != sent.areaUnitId.value_or(0) || held.description != sent.description)
        return false;
    if (!sameMoney(held.totalAmount, sent.totalAmount))
        return false;
    if (!sameLines(held.products, sent.products))
        return false;
    // A bill paid as it was made: the payment sent is the one it holds, unless it was cancelled
    // since (the refund then changes it).
    if (sent.status == 1 && held.status == 1 && sent.payment) {
        if (!held.payment || !sameMoney(held.payment->amount, sent.payment->amount) ||
            !sameMoney(held.payment->cardAmount, sent.payment->cardAmount))
            return false;
    }
    return true;
}

bool UnansweredSave::holdsSentUpdate(const OrderModelBE& held, const OrderModelBE& sent) {
    // The JSON check runs one way, from sent to held, so fields the server adds do no harm. It
    // skips `vouchers`, which is why their ids are compared separately below.
    if (held.id != sent.id || !holdsObject(held.toJson(), sent.toJson()))
        return false;
    // The vouchers as the server lists them: the same ones, in any form.
    QList<qint64> heldVouchers;
    for (const Voucher& v : held.vouchers)
        heldVouchers.append(v.id);
    QList<qint64> sentVouchers;
    for (const Voucher& v : sent.vouchers)
        sentVouchers.append(v.id);
    // Sorting makes the order irrelevant, but repeats still count: ids 3, 3 do not equal a single
    // 3.
    std::sort(heldVouchers.begin(), heldVouchers.end());
    std::sort(sentVouchers.begin(), sentVouchers.end());
    return heldVouchers == sentVouchers;
}

bool UnansweredSave::mayBeSentBill(const OrderResponse& row, const OrderModelBE& sent,
                                   std::optional<qint64> heldBefore) {
    if (heldBefore && row.id <= *heldBefore)
        return false;
    if (!sameMoney(row.totalAmount, sent.totalAmount))
        return false;
    // A row's buyer of 0 is taken as not given, so it rules nothing out.
    if (row.customerId != 0 && row.customerId != sent.customerId)
        return false;
    if (row.billDate) {
        const std::optional<QDateTime> date =
            json::parseDateTime(sent.billDate.value_or(QString()).trimmed());
        // Only two readable dates that differ refuse the row. If either cannot be read the row
        // stays a candidate, and the full bill decides.
        if (date && row.billDate->dateTime.isValid() &&
            row.billDate->dateTime.toSecsSinceEpoch() != date->toSecsSinceEpoch())
            return false;
    }
    return true;
}

namespace {

// Stricter than the date test in `mayBeSentBill`: a date that is missing or unreadable on either
// side gives false.
bool sameSecond(const std::optional<QDateTime>& held, const OrderModelBE& sent) {
    const std::optional<QDateTime> date = json::parseDateTime(sent.billDate.value_or(QString()).trimmed());
    return date && held && held->isValid() && held->toSecsSinceEpoch() == date->toSecsSinceEpoch();
}

} // namespace

bool UnansweredSave::mayBeEditedBill(const OrderResponse& row, const OrderModelBE& sent,
                                     std::optional<qint64> heldBefore) {
    // Without the mark every bill of that second could be an earlier one.
    if (!heldBefore || row.id <= *heldBefore)
        return false;
    if (row.customerId != 0 && row.customerId != sent.customerId)
        return false;
    // A row with no date is kept for the full read. The total is left out on purpose of this
    // check, since an edit may have changed it.
    if (!row.billDate)
        return true;
    return sameSecond(row.billDate->dateTime, sent);
}

bool UnansweredSave::mayBeSentBillEditedElsewhere(const OrderModelBE& held, const OrderModelBE& sent,
                                                  std::optional<qint64> heldBefore) {
    // Both the mark and an id above it are required, as in `mayBeEditedBill`.
    if (!heldBefore || held.id.value_or(0) <= *heldBefore)
        return false;
    const std::optional<QDateTime> date = json::parseDateTime(held.billDate.value_or(QString()).trimmed());
    return sameSecond(date, sent) && held.customerId == sent.customerId &&
           held.deliveryType == sent.deliveryType &&
           held.areaUnitId.value_or(0) == sent.areaUnitId.value_or(0);
}

bool UnansweredSave::reachesBelow(const QList<OrderResponse>& rows, const OrderModelBE& sent) {
    const std::optional<QDateTime> date = json::parseDateTime(sent.billDate.value_or(QString()).trimmed());
    if (!date)
        return false;
    for (const OrderResponse& row : rows)
        if (row.billDate && row.billDate->dateTime.isValid() &&
            row.billDate->dateTime.toSecsSinceEpoch() < date->toSecsSinceEpoch())
            return true;
    return false;
}

bool UnansweredSave::hasOwnCode(const OrderModelBE& sent) {
    return !sent.taxAuthorityCode.trimmed().isEmpty() &&
           sent.taxAuthorityCode != QLatin1String(kDefaultTaxAuthorityCode);
}

namespace {

// The order date's day, every status.
OrderRequest dayOf(const OrderModelBE& sent) {
    // Both bounds are midnight of the same day: an order at 14:20 gives 00:00 twice. An unreadable
    // date leaves the bounds as `OrderRequest` sets them.
    OrderRequest request;
    if (const std::optional<QDateTime> date =
            json::parseDateTime(sent.billDate.value_or(QString()).trimmed())) {
        const QDateTime day(date->date(), QTime(0, 0));
        request.fromDate = day;
        request.toDate = day;
    }
    return request;
}

} // namespace

OrderRequest UnansweredSave::codeRequest(const OrderModelBE& sent) {
    OrderRequest request = dayOf(sent);
    request.page = 0;
    request.size = codePageSize;
    request.keyword = sent.taxAuthorityCode;
    return request;
}

OrderRequest UnansweredSave::markRequest(const OrderModelBE& sent, int page) {
    OrderRequest request = dayOf(sent);
    request.page = page;
    request.size = markPageSize;
    return request;
}

OrderRequest UnansweredSave::dayRequest(const OrderModelBE& sent, int page) {
    OrderRequest request = dayOf(sent);
    request.page = page;
    request.size = dayPageSize;
    return request;
}

QList<int> UnansweredSave::kitchenTicketsOf(bool isUpdate, bool isCancelDish,
                                            const QList<OrderProductMB>& lines,
                                            const QMap<qint64, double>& told, const QList<int>& chosen) {
    QList<int> tickets;
    if (isCancelDish) {
        // Walking 2 then 3 fixes the print order and drops repeats and other numbers: a choice of
        // 3, 2, 2 gives 2, 3.
        for (const int type : {2, 3})
            if (chosen.contains(type))
                tickets.append(type);
        return tickets;
    }
    const QMap<qint64, double> now = toMapQuantity(lines);
    if (!isUpdate)
        return now.isEmpty() ? tickets : QList<int>{2};
    bool added = false;
    bool taken = false;
    // With 2 of item 7 and 1 of item 8 told, and 3 of item 7 now, this loop sets `added`; item 8
    // is not in `now`, so only the next loop can see it was taken. The result is 2, 3.
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const double before = told.value(it.key(), 0);
        added = added || it.value() > before;
        taken = taken || it.value() < before;
    }
    for (auto it = told.cbegin(); it != told.cend(); ++it)
        taken = taken || (!now.contains(it.key()) && it.value() > 0);
    if (added)
        tickets.append(2);
    if (taken)
        tickets.append(3);
    return tickets;
}

void UnansweredBillSaves::keep(UnansweredSave save, QList<int> kitchenTickets) {
    // Keys only count up, so a forgotten save's key is never given to another one.
    m_kept.insert(m_nextKey++, Kept{std::move(save), std::move(kitchenTickets)});
}

// Keys come back oldest first, as the map is sorted by key. A second call before any release
// returns none of them, which keeps two pages from settling the same save.
QList<qint64> UnansweredBillSaves::claim(qint64 comId) {
    QList<qint64> keys;
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it)
        if (it.value().save.bill.comId == comId && !m_claimed.contains(it.key()))
            keys.append(it.key());
    m_claimed.append(keys);
    return keys;
}

// Hands out a copy, or nothing once the save has been forgotten.
std::optional<UnansweredBillSaves::Kept> UnansweredBillSaves::kept(qint64 key) const {
    const auto it = m_kept.constFind(key);
    if (it == m_kept.cend())
        return std::nullopt;
    return *it;
}

// The save itself stays, so the next `claim` for its company returns it again.
void UnansweredBillSaves::release(qint64 key) {
    m_claimed.removeAll(key);
}

void UnansweredBillSaves::forget(qint64 key) {
    // The claim goes with the save, or its key would stay in the list for good.
    m_claimed.removeAll(key);
    m_kept.remove(key);
}

} // namespace kmt::bill
