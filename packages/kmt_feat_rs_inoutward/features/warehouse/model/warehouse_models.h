#pragma once

#include "kmt_core/base_repository/request_map.h"
#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {
struct OrderProductMB;
}

namespace kmt::rs_inoutward {

// Stock document types, the same numbers in every record and query.
inline constexpr int kImport = 1;
inline constexpr int kExport = 2;

// The display-configuration codes of the stock documents: the home tile and the two type chips.
inline const QString warehouseCode = QStringLiteral("RS_INOUT_WARD");
inline const QString importCode = QStringLiteral("NK");
inline const QString exportCode = QStringLiteral("XK");
// The permissions that show the receipts and the issues.
inline const QString importPermission = QStringLiteral("2202");
inline const QString exportPermission = QStringLiteral("2302");

// A date-time the server sends as ISO 8601 text ("T" or a blank between date and time). A text
// that is no such date-time, or a value of another kind, reads as no date rather than failing the
// reply: a document without a readable date is still a document.
struct DocumentDate {
    QDateTime value;

    static DocumentDate fromJsonValue(const QJsonValue& v, QLatin1StringView key);
    static DocumentDate fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView key);
    QJsonValue toJsonValue() const;
    bool isValid() const { return value.isValid(); }
    bool operator==(const DocumentDate& other) const { return value == other.value; }
};

// A value written as null while it is empty (0, ""), read as itself.
template <typename V>
struct NullWhenEmpty {
    V value{};

    static NullWhenEmpty fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
        return {json::detail::read<V>(v, key)};
    }
    QJsonValue toJsonValue() const { return value == V{} ? QJsonValue(QJsonValue::Null) : QJsonValue(value); }
    bool operator==(const NullWhenEmpty& other) const = default;
};

// The list query, sent as the query of a GET.
struct WarehouseRequest {
    qint64 comId = 0;
    // "yyyy-MM-dd HH:mm"
    QString fromDate;
    QString toDate;
    int type = kImport;
    // Sent trimmed.
    QString keyword;
    int page = 0;
    int size = 10;

    RequestMap toJson() const;
};

// One row of the list. "id", "no", "productTypes", "quantity" and "totalAmount" are required: a
// reply with a row that lacks one (or carries another kind of value) is not read at all.
struct InOutWardList {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString no MEMBER no)
    Q_PROPERTY(int productTypes MEMBER productTypes)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString customerName MEMBER customerName)
    Q_PROPERTY(bool isPicked MEMBER isPicked)
public:
    qint64 id = 0;
    // 1 receipt, 2 issue; a row without it is dropped by the list.
    std::optional<int> type;
    DocumentDate date;
    QString no;
    int productTypes = 0;
    double quantity = 0;
    double totalAmount = 0;
    QString customerName;
    QString supplierName;
    // Read with the row (false when absent); the list sets it when the row is opened. Never
    // written back.
    bool isPicked = false;

    static constexpr auto fields() {
        using M = InOutWardList;
        return std::tuple{field("id", &M::id),
                          field("type", &M::type),
                          field("date", &M::date),
                          field("no", &M::no),
                          field("productTypes", &M::productTypes),
                          field("quantity", &M::quantity),
                          field("totalAmount", &M::totalAmount),
                          field("customerName", &M::customerName),
                          field("supplierName", &M::supplierName),
                          field("isPicked", &M::isPicked).readOnly()};
    }
    static InOutWardList fromJson(const QJsonObject& json);
    static InOutWardList fromJsonBytes(const json::BytesValue& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const InOutWardList& other) const { return fields::equal(*this, other); }

    // "yyyy-MM-dd", empty for a row without date.
    QString dayKey() const;
};

// One page of the list with the totals of the whole period.
struct WarehouseModel {
    std::optional<qint64> comId;
    DocumentDate fromDate;
    DocumentDate toDate;
    std::optional<double> inWardAmount;
    std::optional<double> outWardAmount;
    QList<InOutWardList> inOutWardList;

    static constexpr auto fields() {
        using M = WarehouseModel;
        return std::tuple{field("comId", &M::comId),
                          field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),
                          field("inWardAmount", &M::inWardAmount),
                          field("outWardAmount", &M::outWardAmount),
                          field("inOutWardList", &M::inOutWardList)};
    }
    static WarehouseModel fromJson(const QJsonObject& json) { return json::readModel<WarehouseModel>(json); }
    // fromJson is readModel alone: the page's bytes are read field by field (json_bytes.h).
    static constexpr bool kReadsAsDeclared = true;
    bool operator==(const WarehouseModel& other) const { return fields::equal(*this, other); }
    QJsonObject toJson() const { return json::writeModel(*this); }
};

// One line of a stock document: read with a document's detail, built from a catalogue product by
// the goods-receipt picker and written with a new receipt. The two sides differ on purpose: only
// the reader knows "id"; only the writer knows "productProductUnitId" and "unitId", and it writes
// an empty unit name and a unit id of 0 as null.
struct ProductWarehouseModel {
    Q_GADGET
    Q_PROPERTY(qint64 productProductUnitId MEMBER productProductUnitId)
    Q_PROPERTY(int position MEMBER position)
    Q_PROPERTY(double quantity MEMBER quantity)
    Q_PROPERTY(double unitPrice MEMBER unitPrice)
    Q_PROPERTY(double amount MEMBER amount)
    Q_PROPERTY(double totalAmount MEMBER totalAmount)
    Q_PROPERTY(QString productName MEMBER productName)
    Q_PROPERTY(QString productCode MEMBER productCode)
    Q_PROPERTY(QString unitName READ qmlUnitName)
    Q_PROPERTY(bool isChosen MEMBER isChosen)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(bool inventoryTracking MEMBER inventoryTracking)
    Q_PROPERTY(double inventoryCount MEMBER inventoryCount)
    Q_PROPERTY(bool isPrimary MEMBER isPrimary)
public:
    qint64 id = 0;
    int position = 0;
    NullWhenEmpty<qint64> unitId;
    double quantity = 0;
    double unitPrice = 0;
    double amount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    QString productName;
    QString productCode;
    NullWhenEmpty<QString> unitName;
    QString lotNo;
    qint64 productId = 0;
    qint64 productProductUnitId = 0;
    // What the picker keeps of the catalogue product; never on the wire.
    bool isChosen = false;
    QString imageUrl;
    bool inventoryTracking = false;
    double inventoryCount = 0;
    bool isPrimary = false;

    // Declared in the writer's key order; the reader takes every key it knows whatever the order.
    static constexpr auto fields() {
        using M = ProductWarehouseModel;
        return std::tuple{field("id", &M::id).readOnly(),
                          field("productProductUnitId", &M::productProductUnitId).writeOnly(),
                          field("position", &M::position),
                          field("quantity", &M::quantity),
                          field("unitId", &M::unitId).writeOnly(),
                          field("unitPrice", &M::unitPrice),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("totalAmount", &M::totalAmount),
                          field("productName", &M::productName),
                          field("productCode", &M::productCode),
                          field("unitName", &M::unitName),
                          field("lotNo", &M::lotNo),
                          field("productId", &M::productId),
                          field(&M::isChosen),
                          field(&M::imageUrl),
                          field(&M::inventoryTracking),
                          field(&M::inventoryCount),
                          field(&M::isPrimary)};
    }
    static ProductWarehouseModel fromJson(const QJsonObject& json) {
        return json::readModel<ProductWarehouseModel>(json);
    }
    QJsonObject toJson() const { return json::writeModel(*this); }
    QByteArray toJsonText() const { return json::toText(*this); }
    bool operator==(const ProductWarehouseModel& other) const { return fields::equal(*this, other); }

    // A line of a catalogue product: its purchase price as unit price, quantity 0.
    static ProductWarehouseModel fromProduct(const OrderProductMB& product);

    QString qmlUnitName() const { return unitName.value; }
};

// One document with its lines. Every field has a default but "detail": a reply without it is
// not read.
struct WarehouseDetailModel {
    qint64 id = 0;
    qint64 billId = 0;
    int type = 0;
    QString typeDesc;
    DocumentDate date;
    QString no;
    QString supplierName;
    qint64 supplierId = 0;
    QString customerName;
    qint64 customerId = 0;
    double quantity = 0;
    double amount = 0;
    double discountAmount = 0;
    double costAmount = 0;
    double totalAmount = 0;
    QString description;
    QString creator;
    QList<ProductWarehouseModel> detail;

    static constexpr auto fields() {
        using M = WarehouseDetailModel;
        return std::tuple{field("id", &M::id),
                          field("billId", &M::billId),
                          field("type", &M::type),
                          field("typeDesc", &M::typeDesc),
                          field("date", &M::date),
                          field("no", &M::no),
                          field("supplierName", &M::supplierName),
                          field("supplierId", &M::supplierId),
                          field("customerName", &M::customerName),
                          field("customerId", &M::customerId),
                          field("quantity", &M::quantity),
                          field("amount", &M::amount),
                          field("discountAmount", &M::discountAmount),
                          field("costAmount", &M::costAmount),
                          field("totalAmount", &M::totalAmount),
                          field("description", &M::description),
                          field("creator", &M::creator),
                          field("detail", &M::detail)};
    }
    static WarehouseDetailModel fromJson(const QJsonObject& json);
    QJsonObject toJson() const { return json::writeModel(*this); }
    bool operator==(const WarehouseDetailModel& other) const { return fields::equal(*this, other); }
};

// One type chip of the list.
struct WarehouseFilterModel {
    Q_GADGET
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int position MEMBER position)
public:
    int type = kImport;
    QString name;
    int position = 0;
    bool operator==(const WarehouseFilterModel&) const = default;
};

} // namespace kmt::rs_inoutward

Q_DECLARE_METATYPE(kmt::rs_inoutward::InOutWardList)
Q_DECLARE_METATYPE(kmt::rs_inoutward::ProductWarehouseModel)
Q_DECLARE_METATYPE(kmt::rs_inoutward::WarehouseFilterModel)
