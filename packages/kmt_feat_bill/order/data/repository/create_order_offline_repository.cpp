#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"

#include "kmt_core/utils/translate.h"

#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"

#include <QRandomGenerator>
#include <QUuid>

namespace kmt::bill {

namespace {

constexpr qint64 kIdLimit = 900000;

// Stores `record` in `box` under a random id below 900000 that the box does not hold and
// `excluded` does not name, written into the record by `setId` first. 0 means "no id yet" to the
// order page, so it is never given. The write itself tells whether the id was free: one statement
// per draw, where a look-up before the write made two.
template <typename R, typename SetId>
void putUnderUnusedId(Box& box, R& record, SetId&& setId, const QSet<qint64>& excluded = {}) {
    for (int attempt = 0; attempt < 10000; ++attempt) {
        const qint64 id = QRandomGenerator::global()->bounded(qint64(1), kIdLimit);
        if (excluded.contains(id))
            continue;
        setId(record, id);
        if (box.putNew(QString::number(id), QVariant::fromValue(record)))
            return;
    }
    throw BoxError(QStringLiteral("no free id left in ") + box.name());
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
        const bool isNew = order.id.value_or(0) == 0;
        if (!isNew)
            stored = orders.getAs<OrderModelOffline>(QString::number(*order.id));
        if (stored && stored->comId != order.comId)
            throw BoxError(QStringLiteral("order %1 belongs to another company").arg(*order.id));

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
        if (isNew)
            putUnderUnusedId(orders, order, [](OrderModelOffline& o, qint64 drawn) { o.id = drawn; });
        else
            orders.put(QString::number(*order.id), QVariant::fromValue(order));
        const qint64 id = *order.id;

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
        // A drawn id is none of the order's rows and none that a line names.
        QSet<qint64> excluded = own;
        for (OrderProductOffline& line : lines) {
            if (line.id == 0 && !reusable.isEmpty())
                line.id = reusable.takeFirst();
            if (line.id != 0)
                excluded.insert(line.id);
        }
        for (qint64 old : std::as_const(own))
            if (!std::any_of(lines.cbegin(), lines.cend(),
                             [old](const auto& line) { return line.id == old; }))
                lineBox.remove(QString::number(old));
        // A line keeps its id when it is the first to name it and the id is the order's own or free;
        // an id held by another order's entry (a stale copy) is not taken over. Any other line
        // gets a fresh one.
        QSet<qint64> used;
        for (OrderProductOffline& line : lines) {
            line.billId = id;
            line.updateTime = now;
            if (!line.createTime)
                line.createTime = now;
            const bool named = line.id != 0 && !used.contains(line.id);
            if (named && own.contains(line.id))
                lineBox.put(QString::number(line.id), QVariant::fromValue(line));
            else if (!named || !lineBox.putNew(QString::number(line.id), QVariant::fromValue(line)))
                putUnderUnusedId(
                    lineBox, line, [](OrderProductOffline& l, qint64 drawn) { l.id = drawn; }, excluded);
            used.insert(line.id);
            excluded.insert(line.id);
        }

        // The order has one payment: a new one replaces what an earlier save stored.
        if (stored)
            for (const QString& old : paymentBox.keysWith(id))
                if (!payment || old != QString::number(payment->id))
                    paymentBox.remove(old);
        if (payment) {
            payment->billId = id;
            payment->updateTime = now;
            if (!payment->createTime)
                payment->createTime = now;
            bool fresh = payment->id == 0;
            if (!fresh)
                if (const auto other = paymentBox.getAs<PaymentOffline>(QString::number(payment->id));
                    other && other->billId != id)
                    fresh = true;
            if (fresh)
                putUnderUnusedId(paymentBox, *payment, [](PaymentOffline& p, qint64 drawn) { p.id = drawn; });
            else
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
