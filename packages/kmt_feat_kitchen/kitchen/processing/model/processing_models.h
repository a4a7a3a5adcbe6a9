#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kmt::kitchen {

// The queue's two statuses and three query types, as plain integers on the wire.
namespace queue_status {
inline constexpr int waiting = 0;  // to be prepared ("CCB")
inline constexpr int prepared = 1; // prepared, to be served ("CCU")
} // namespace queue_status
namespace queue_type {
inline constexpr int priority = 1;
inline constexpr int dish = 2;
inline constexpr int table = 3;
} // namespace queue_type

// A queue time as the server writes it: a blank or a "T" between date and time, local time
// without a zone. The kitchen shows whatever it can read: a text that is no date-time, or a
// value of another kind, is no time rather than a failed page.
struct QueueTime {
    std::optional<QDateTime> at;

    static QueueTime fromJsonValue(const QJsonValue& value, QLatin1StringView key);
    QJsonValue toJsonValue() const;
    bool operator==(const QueueTime&) const = default;
};

// A topping of a line; its quantity travels as "quantity".
struct Toppings {
    qint64 processingRequestId = 0;
    qint64 productProductUnitId = 0;
    QString productName;
    QueueTime createTime;
    QString creatorName;
    double quantity = 0;
    qint64 billId = 0;
    qint64 areaUnitId = 0;
    QString areaUnitName;

    static constexpr auto fields() {
        using M = Toppings;
        return std::tuple{field("processingRequestId", &M::processingRequestId),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productName", &M::productName),
                          field("createTime", &M::createTime),
                          field("creatorName", &M::creatorName),
                          field("quantity", &M::quantity),
                          field("billId", &M::billId),
                          field("areaUnitId", &M::areaUnitId),
                          field("areaUnitName", &M::areaUnitName)};
    }
    // fromJson is readModel alone: the queue's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    static Toppings fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const Toppings& other) const { return fields::equal(*this, other); }
};

// One cancellation of a line: who, when, how much.
struct ProcessingDeletes {
    QString creatorName;
    QueueTime createTime;
    double canceledQuantity = 0;

    static constexpr auto fields() {
        using M = ProcessingDeletes;
        return std::tuple{field("creatorName", &M::creatorName), field("createTime", &M::createTime),
                          field("canceledQuantity", &M::canceledQuantity)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static ProcessingDeletes fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProcessingDeletes& other) const { return fields::equal(*this, other); }
};

struct ProcessingModel;

// One line inside a table entry.
struct AreaProcessings {
    qint64 processingRequestId = 0;
    qint64 productProductUnitId = 0;
    QString productName;
    qint64 id = 0;
    QueueTime createTime;
    QString creatorName;
    double processingQuantity = 0;
    double processedQuantity = 0;
    double canceledQuantity = 0;
    qint64 billId = 0;
    QList<Toppings> toppings;

    static constexpr auto fields() {
        using M = AreaProcessings;
        return std::tuple{field("processingRequestId", &M::processingRequestId),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productName", &M::productName),
                          field("id", &M::id),
                          field("createTime", &M::createTime),
                          field("creatorName", &M::creatorName),
                          field("processingQuantity", &M::processingQuantity),
                          field("processedQuantity", &M::processedQuantity),
                          field("canceledQuantity", &M::canceledQuantity),
                          field("billId", &M::billId),
                          field("toppings", &M::toppings)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static AreaProcessings fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const AreaProcessings& other) const { return fields::equal(*this, other); }
    // The line as an entry of its own: no table, no type, status or whole-table flag.
    ProcessingModel mapToProcessingModel() const;
};

// One entry of the queue: an order line (type 1), a dish (type 2) or a table with its lines in
// `areaProcessing` (type 3). `type` and the whole-table flag never travel in JSON.
struct ProcessingModel {
    Q_GADGET
    Q_PROPERTY(int type READ shownType)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(double id READ qmlId)
    Q_PROPERTY(QString productName MEMBER productName)
    Q_PROPERTY(QString creatorName MEMBER creatorName)
    Q_PROPERTY(QString areaUnitName MEMBER areaUnitName)
    Q_PROPERTY(QString unitName MEMBER unitName)
    Q_PROPERTY(bool isTopping MEMBER isTopping)
    Q_PROPERTY(double totalQuantity MEMBER totalQuantity)
    // The quantity of the entry's column: still to prepare (status 0), else to serve.
    Q_PROPERTY(double columnQuantity READ columnQuantity)
    // The column quantity and a table's total in the quantity format.
    Q_PROPERTY(QString quantityText READ quantityText)
    Q_PROPERTY(QString totalQuantityText READ totalQuantityText)
    // The table header's button: "processing_completeTable" with "@amount" the total, printed
    // without a decimal part when whole.
    Q_PROPERTY(QString completeTableText READ completeTableText)
    // "+ 1.0 Trân châu + 2.0 Thạch", empty without toppings.
    Q_PROPERTY(QString toppingsText READ toppingsText)
    // "dd/MM/yyyy HH:mm:ss", empty without a time (the card shows the current time then).
    Q_PROPERTY(QString createTimeText READ createTimeText)
    Q_PROPERTY(bool hasCreateTime READ hasCreateTime)
    // The cancellations as maps {quantity, creatorName, timeText}.
    Q_PROPERTY(QVariantList cancellations READ cancellations)
    // A table entry's lines, each as an entry carrying the table's status.
    Q_PROPERTY(QVariantList tableLines READ tableLines)
public:
    std::optional<int> type;
    int status = 0;
    qint64 processingRequestId = 0;
    qint64 productProductUnitId = 0;
    QString productName;
    QueueTime createTime;
    QString creatorName;
    double processingQuantity = 0;
    double processedQuantity = 0;
    double canceledQuantity = 0;
    double localQuantity = 0;
    qint64 billId = 0;
    QString billCode;
    qint64 id = 0;
    qint64 areaUnitId = 0;
    QString areaUnitName;
    QString unitName;
    double totalQuantity = 0;
    bool isTopping = false;
    std::optional<bool> doneWithTable;
    QList<Toppings> toppings;
    QList<ProcessingDeletes> deletes;
    QList<AreaProcessings> areaProcessing;

    static constexpr auto fields() {
        using M = ProcessingModel;
        return std::tuple{field(&M::type),
                          field("status", &M::status),
                          field("processingRequestId", &M::processingRequestId),
                          field("productProductUnitId", &M::productProductUnitId),
                          field("productName", &M::productName),
                          field("createTime", &M::createTime),
                          field("creatorName", &M::creatorName),
                          field("processingQuantity", &M::processingQuantity),
                          field("processedQuantity", &M::processedQuantity),
                          field("canceledQuantity", &M::canceledQuantity),
                          field("localQuantity", &M::localQuantity),
                          field("billId", &M::billId),
                          field("billCode", &M::billCode),
                          field("id", &M::id),
                          field("areaUnitId", &M::areaUnitId),
                          field("areaUnitName", &M::areaUnitName),
                          field("unitName", &M::unitName),
                          field("totalQuantity", &M::totalQuantity),
                          field("isTopping", &M::isTopping),
                          field(&M::doneWithTable),
                          field("toppings", &M::toppings),
                          field("deletes", &M::deletes),
                          field("areaProcessing", &M::areaProcessing)};
    }
    static constexpr bool kReadsAsDeclared = true;
    static ProcessingModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    bool operator==(const ProcessingModel& other) const { return fields::equal(*this, other); }

    int shownType() const { return type.value_or(queue_type::priority); }
    double qmlId() const { return double(id); }
    double columnQuantity() const {
        return status == queue_status::waiting ? processingQuantity : processedQuantity;
    }
    QString quantityText() const;
    QString totalQuantityText() const;
    QString completeTableText() const;
    QString toppingsText() const;
    QString createTimeText() const;
    bool hasCreateTime() const { return createTime.at.has_value(); }
    QVariantList cancellations() const;
    QVariantList tableLines() const;
};

// The query of one page of the queue.
struct ProcessingRequest {
    int type = queue_type::priority;
    int status = queue_status::waiting;
    int page = 0;
    int size = 10;

    // Twenty entries a page where two columns stand side by side, ten on phones.
    static ProcessingRequest forLayout(bool tablet);
    RequestMap toQuery() const;
    QJsonObject toJson() const;
    bool operator==(const ProcessingRequest&) const = default;
};

// The body of a status change. "doneWithTable" is always sent, null unless a whole table is done.
struct ProcessingUpdateRequest {
    double quantity = 0;
    int status = 0;
    int type = queue_type::priority;
    qint64 billId = 0;
    qint64 id = 0;
    bool haveTopping = false;
    qint64 productProductUnitId = 0;
    std::optional<bool> doneWithTable;

    static constexpr auto fields() {
        using M = ProcessingUpdateRequest;
        return std::tuple{field("quantity", &M::quantity),
                          field("status", &M::status),
                          field("type", &M::type),
                          field("billId", &M::billId),
                          field("id", &M::id),
                          field("haveTopping", &M::haveTopping),
                          field("doneWithTable", &M::doneWithTable),
                          field("productProductUnitId", &M::productProductUnitId)};
    }
    RequestMap toBody() const;
    QJsonObject toJson() const;
    bool operator==(const ProcessingUpdateRequest& other) const { return fields::equal(*this, other); }
};

// One column of the kitchen screen, built from the display configuration.
struct ProcessingFilterModel {
    Q_GADGET
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int position MEMBER position)
public:
    int status = queue_status::waiting;
    QString name;
    int position = 0;
    bool operator==(const ProcessingFilterModel&) const = default;
};

} // namespace kmt::kitchen

Q_DECLARE_METATYPE(kmt::kitchen::ProcessingModel)
Q_DECLARE_METATYPE(kmt::kitchen::ProcessingFilterModel)
