#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"

#include "kmt_core/utils/translate.h"

#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

#include <QRandomGenerator>
#include <QUuid>

namespace kmt::bill {

namespace {

constexpr qint64 kIdLimit = 900000;

// A random id below 900000 that no entry of `box` (nor `taken`) has. 0 means "no id yet" to the
// order page, so it is never given.
qint64 unusedId(const Box& box) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const qint64 id = QRandomGenerator::global()->bounded(qint64(1), kIdLimit);
        if (!box.containsKey(QString::number(id)))
            return id;
    }
    throw BoxError(QStringLiteral("no free id left in ") + box.name());
}

// Gives each of `ids` that is 0, repeated, or held by an entry of `box` other than `own` a random
// id below 900000 that is neither; the box is asked once per round, not once per id.
void giveUnusedIds(const Box& box, const QList<qint64*>& ids, const QSet<qint64>& own = {}) {
    QSet<qint64> taken;
    QList<qint64*> pending;
    QStringList asked;
    for (qint64* id : ids) {
        if (*id == 0 || taken.contains(*id)) {
            pending.append(id);
            continue;
        }
        taken.insert(*id);
        asked.append(QString::number(*id));
    }
    // An id still held by another order's entry (a stale copy) is not taken over.
    const QSet<QString> held = box.presentKeys(asked);
    for (qint64* id : ids)
        if (*id != 0 && !own.contains(*id) && held.contains(QString::number(*id)) && !pending.contains(id)) {
            taken.remove(*id);
            pending.append(id);
        }
    for (int round = 0; !pending.isEmpty(); ++round) {
        if (round > 1000)
            throw BoxError(QStringLiteral("no free id left in ") + box.name());
        QList<qint64> drawn;
        QStringList keys;
        for (qsizetype i = 0; i < pending.size(); ++i) {
            const qint64 id = QRandomGenerator::global()->bounded(qint64(1), kIdLimit);
            drawn.append(id);
            keys.append(QString::number(id));
        }
        const QSet<QString> inUse = box.presentKeys(keys);
        QList<qint64*> again;
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (taken.contains(drawn[i]) || inUse.contains(keys[i])) {
                again.append(pending[i]);
                continue;
            }
            taken.insert(drawn[i]);
            *pending[i] = drawn[i];
        }
        pending = again;
    }
}

} // namespace

CreateOrderOfflineRepository::CreateOrderOfflineRepository(const OfflineBoxStore* boxes)
    : BaseBoxRepository(boxes->appBox()), m_boxes(boxes) {}

void CreateOrderOfflineRepository::removeOldLines(qint64 billId) const {
    m_boxes->orderLines().removeWith(billId);
}

StoredOfflineOrder CreateOrderOfflineRepository::save(OrderModelOffline order,
                                                      QList<OrderProductOffline> lines,
                                                      std::optional<PaymentOffline> payment) const {
    Box& orders = m_boxes->orders();
    Box& lineBox = m_boxes->orderLines();
    Box& paymentBox = m_boxes->payments();
    const QDateTime now = m_boxes->clock() ? m_boxes->clock()->now() : QDateTime::currentDateTime();

    if (order.comId == 0) {
        const std::optional<qint64> current = m_boxes->appBox()->comId();
        if (!current)
            throw BoxError(QStringLiteral("no company is chosen"));
        order.comId = *current;
    }

    std::optional<qint64> newNumber;
    m_boxes->store()->writeTogether([&] {
        std::optional<OrderModelOffline> stored;
        if (order.id.value_or(0) == 0)
            order.id = unusedId(orders);
        else
            stored = orders.getAs<OrderModelOffline>(QString::number(*order.id));
        const qint64 id = *order.id;
        if (stored && stored->comId != order.comId)
            throw BoxError(QStringLiteral("order %1 belongs to another company").arg(id));

        // A re-save keeps the number, the order's key and the first save's time.
        if (stored && order.code2.isEmpty())
            order.code2 = stored->code2;
        if (stored && !stored->offlineKey.isEmpty())
            order.offlineKey = stored->offlineKey;
        else if (order.offlineKey.isEmpty())
            order.offlineKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!order.createTime)
            order.createTime = stored && stored->createTime ? stored->createTime : now;
        order.updateTime = now;
        if (order.code2.isEmpty()) {
            const qint64 number = OrderUtilsDbRepository(m_boxes).takeNextNumber(order.comId);
            order.code2 = OrderUtilsDbRepository::orderCode(number);
            newNumber = number;
        }
        orders.put(QString::number(id), QVariant::fromValue(order));

        // A freshly drawn id has nothing stored under it (an order goes with its lines and payment
        // in one transaction), so only a re-save looks for what to replace. A re-save writes its
        // lines over the rows the order already has (lines without an id take the order's stored
        // ids in turn) and removes only the rows left over: the line table's index is touched
        // where the order lives, not with fresh random keys all over it.
        QSet<qint64> own;
        if (stored)
            for (const QString& key : lineBox.keysWith(id))
                own.insert(key.toLongLong());
        QList<qint64> reusable;
        {
            QSet<qint64> named;
            for (const OrderProductOffline& line : std::as_const(lines))
                if (line.id != 0)
                    named.insert(line.id);
            for (qint64 old : std::as_const(own))
                if (!named.contains(old))
                    reusable.append(old);
            std::sort(reusable.begin(), reusable.end());
        }
        QList<qint64*> lineIds;
        for (OrderProductOffline& line : lines) {
            if (line.id == 0 && !reusable.isEmpty())
                line.id = reusable.takeFirst();
            lineIds.append(&line.id);
        }
        giveUnusedIds(lineBox, lineIds, own);
        QSet<qint64> kept;
        for (const OrderProductOffline& line : std::as_const(lines))
            kept.insert(line.id);
        for (qint64 old : std::as_const(own))
            if (!kept.contains(old))
                lineBox.remove(QString::number(old));
        QList<QPair<QString, QVariant>> lineEntries;
        lineEntries.reserve(lines.size());
        for (OrderProductOffline& line : lines) {
            line.billId = id;
            line.updateTime = now;
            if (!line.createTime)
                line.createTime = now;
            lineEntries.append({QString::number(line.id), QVariant::fromValue(line)});
        }
        lineBox.putAll(lineEntries);

        // The order has one payment: a new one replaces what an earlier save stored.
        if (stored)
            for (const QString& old : paymentBox.keysWith(id))
                if (!payment || old != QString::number(payment->id))
                    paymentBox.remove(old);
        if (payment) {
            if (payment->id == 0)
                payment->id = unusedId(paymentBox);
            else if (const auto other = paymentBox.getAs<PaymentOffline>(QString::number(payment->id));
                     other && other->billId != id)
                payment->id = unusedId(paymentBox);
            payment->billId = id;
            payment->updateTime = now;
            if (!payment->createTime)
                payment->createTime = now;
            paymentBox.put(QString::number(payment->id), QVariant::fromValue(*payment));
        }
    });

    if (newNumber)
        m_boxes->noteStoredNumber(order.comId, *newNumber);

    StoredOfflineOrder out;
    out.order = std::move(order);
    out.lines = std::move(lines);
    if (payment)
        out.payments.append(*payment);
    return out;
}

QCoro::Task<BaseResponseBox<OrderModelOffline>>
CreateOrderOfflineRepository::saveOrder(OrderModelOffline order, QList<OrderProductOffline> lines,
                                        std::optional<PaymentOffline> payment) {
    co_return baseBoxRepository<OrderModelOffline>(
        [&] { return save(std::move(order), std::move(lines), std::move(payment)).order; });
}

QCoro::Task<BaseResponseBox<QString>>
CreateOrderOfflineRepository::importBillOfflineDb(OrderModelOffline order, QList<OrderProductOffline> lines,
                                                  PaymentOffline payment) {
    co_return baseBoxRepository<QString>([&] {
        save(std::move(order), std::move(lines), std::move(payment));
        return kmt::tr(QStringLiteral("label_success"));
    });
}

BaseResponseBox<QString> CreateOrderOfflineRepository::deleteOldProduct(qint64 billId) const {
    return baseBoxRepository<QString>([&] {
        m_boxes->store()->writeTogether([&] { removeOldLines(billId); });
        return kmt::tr(QStringLiteral("label_success"));
    });
}

BaseResponseBox<StoredOfflineOrder> CreateOrderOfflineRepository::getOrder(qint64 id) const {
    return baseBoxRepository<StoredOfflineOrder>([&]() -> std::optional<StoredOfflineOrder> {
        const auto order = m_boxes->orders().getAs<OrderModelOffline>(QString::number(id));
        if (!order || order->comId != m_boxes->appBox()->comId())
            return std::nullopt;
        StoredOfflineOrder out;
        out.order = *order;
        out.lines = m_boxes->orderLines().valuesWithAs<OrderProductOffline>(id);
        std::stable_sort(out.lines.begin(), out.lines.end(),
                         [](const auto& a, const auto& b) { return a.position < b.position; });
        out.payments = m_boxes->payments().valuesWithAs<PaymentOffline>(id);
        return out;
    });
}

} // namespace kmt::bill
