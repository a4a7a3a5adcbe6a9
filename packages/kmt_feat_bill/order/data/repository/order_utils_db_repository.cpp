/*
 * Hands out and tracks the order numbers of each company. Two sources count: the company's counter
 * record and the highest number among its stored orders, and the greater one wins, so an emptied
 * or lagging counter does not lead to a number being reused. takeNextNumber reads and raises the
 * counter in one call, while latestNumber and storeLatestNumber do the halves separately; these
 * three add no envelope, and the two public envelope calls wrap the halves.
 */
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

#include "kmt_core/utils/translate.h"

namespace kmt::bill {

OrderUtilsDbRepository::OrderUtilsDbRepository(const OfflineBoxStore* boxes)
    : BaseBoxRepository(boxes->appBox()), m_boxes(boxes) {}

std::optional<qint64> OrderUtilsDbRepository::numberOfCode(const QString& code) {
    // At least three characters, so a bare "DH" is no number.
    if (!code.startsWith(u"DH") || code.size() < 3)
        return std::nullopt;
    const QStringView digits = QStringView(code).mid(2);
    // Checked by hand because toLongLong would also accept a sign: "DH-5" gives none, "DH007"
    // gives 7. Digits too large for qint64 pass this loop and are turned down through `ok`.
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

qint64 OrderUtilsDbRepository::latestNumber(qint64 comId) const {
    qint64 latest = 0;
    for (const OrderUtilsDb& counter : m_boxes->orderNumbers().valuesAs<OrderUtilsDb>())
        if (counter.comId == comId) {
            latest = counter.latestCode2.value_or(0);
            break;
        }
    return std::max(latest, m_boxes->highestStoredNumber(comId));
}

void OrderUtilsDbRepository::storeLatestNumber(qint64 comId, qint64 number) const {
    Box& box = m_boxes->orderNumbers();
    for (OrderUtilsDb& counter : box.valuesAs<OrderUtilsDb>())
        if (counter.comId == comId) {
            // An import with a smaller number changes nothing: a counter at 50 given 30 stays at
            // 50.
            counter.latestCode2 = std::max(counter.latestCode2.value_or(0), number);
            box.put(QString::number(counter.id.value_or(0)), QVariant::fromValue(counter));
            return;
        }
    OrderUtilsDb counter;
    counter.comId = comId;
    counter.latestCode2 = number;
    // The size is only a first guess at a free key. With keys 1 and 3 the guess is 3, which is
    // taken, so the loop moves on to 4 and no other company's counter is overwritten.
    qint64 id = box.keys().size() + 1;
    while (box.containsKey(QString::number(id)))
        ++id;
    counter.id = id;
    box.put(QString::number(id), QVariant::fromValue(counter));
}

qint64 OrderUtilsDbRepository::takeNextNumber(qint64 comId) const {
    Box& box = m_boxes->orderNumbers();
    const QList<OrderUtilsDb> counters = box.valuesAs<OrderUtilsDb>();
    const auto it = std::find_if(counters.cbegin(), counters.cend(),
                                 [&](const OrderUtilsDb& c) { return c.comId == comId; });
    OrderUtilsDb counter;
    if (it != counters.cend()) {
        counter = *it;
    } else {
        counter.comId = comId;
        qint64 id = counters.size() + 1;
        while (box.containsKey(QString::number(id)))
            ++id;
        counter.id = id;
    }
    // A counter at 41 with a stored order "DH45" gives 46; with neither, the first number is 1.
    const qint64 next = std::max(counter.latestCode2.value_or(0), m_boxes->highestStoredNumber(comId)) + 1;
    counter.latestCode2 = next;
    box.put(QString::number(counter.id.value_or(0)), QVariant::fromValue(counter));
    return next;
}

BaseResponseBox<qint64> OrderUtilsDbRepository::getOrderLatestCode2(qint64 comId) const {
    return baseBoxRepository<qint64>([&] { return latestNumber(comId); });
}

BaseResponseBox<QString> OrderUtilsDbRepository::importOrderLatestCode2(const OrderUtilsDb& counter) const {
    return baseBoxRepository<QString>([&] {
        // Both values are dereferenced below, so an incomplete counter is rejected before the box
        // is touched.
        if (!counter.comId || !counter.latestCode2)
            throw BoxError(QStringLiteral("a counter without its company or number"));
        storeLatestNumber(*counter.comId, *counter.latestCode2);
        return kmt::tr(QStringLiteral("label_success"));
    });
}

} // namespace kmt::bill
