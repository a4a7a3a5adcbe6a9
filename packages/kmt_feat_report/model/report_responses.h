#pragma once

#include "kmt_core/utils/json_bytes_fwd.h"
#include "kmt_core/utils/model_fields.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace kmt::report {

// An amount of a report line as the server wrote it ("1,250", "(500)", "9.800"), or none; it
// reads, writes, compares and converts like a std::optional<QString>. An answer of 50,000 lines
// carries 400,000 of them, kept only to be written back: a short ASCII text (every amount the
// server writes) is held in place as its bytes and made into a QString only when asked for, any
// other text as its QString. Read from the reply's bytes (json_bytes.h), it is copied straight
// from them; its number is read from it once, with the line (reading::real, reading::wholeNumber).
class AmountText {
public:
    AmountText() {}
    AmountText(std::nullopt_t) {}
    explicit AmountText(const QString& text) { assign(text); }
    explicit AmountText(const std::optional<QString>& text) {
        if (text)
            assign(*text);
    }
    AmountText(const AmountText& other) { copyFrom(other); }
    AmountText(AmountText&& other) noexcept { moveFrom(std::move(other)); }
    AmountText& operator=(const AmountText& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }
    AmountText& operator=(AmountText&& other) noexcept {
        if (this != &other) {
            clear();
            moveFrom(std::move(other));
        }
        return *this;
    }
    ~AmountText() { clear(); }

    bool has_value() const { return m_kind != Kind::None; }
    explicit operator bool() const { return has_value(); }
    // The text; "" for none.
    QString operator*() const;
    QString value_or(const QString& fallback) const { return has_value() ? **this : fallback; }
    std::optional<QString> text() const {
        return has_value() ? std::optional<QString>(**this) : std::nullopt;
    }
    operator std::optional<QString>() const { return text(); }
    void reset() { clear(); }
    // The text's bytes when it is held in place (ASCII, so also its Latin-1 and UTF-8); none else.
    std::optional<std::string_view> asciiBytes() const {
        if (m_kind != Kind::Short)
            return std::nullopt;
        return std::string_view(m_short, m_shortSize);
    }
    // Whether it is a text without a character.
    bool isEmptyText() const {
        return (m_kind == Kind::Short && m_shortSize == 0) || (m_kind == Kind::Long && m_long.isEmpty());
    }

    // A text held in place is never held as a QString, so the kinds compare first.
    friend bool operator==(const AmountText& a, const AmountText& b) {
        if (a.m_kind != b.m_kind)
            return false;
        return a.m_kind == Kind::Long ? a.m_long == b.m_long : a.asciiBytes() == b.asciiBytes();
    }
    friend bool operator==(const AmountText& a, std::nullopt_t) { return !a.has_value(); }
    friend bool operator==(const AmountText& a, const std::optional<QString>& b) { return a.text() == b; }

    // A text, else the read fails as for a text field (JsonError).
    static AmountText fromJsonValue(const QJsonValue& v, QLatin1StringView key);
    static AmountText fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView key);
    // The text, or null for none.
    QJsonValue toJsonValue() const { return has_value() ? QJsonValue(**this) : QJsonValue(QJsonValue::Null); }

private:
    // As many bytes as a QString's own room: longer than any amount the server writes
    // ("-9,223,372,036,854,775,807" is 26 with its separators, the largest money amounts 20).
    static constexpr std::size_t kInPlace = sizeof(QString);
    enum class Kind : quint8 { None, Short, Long };

    void assign(const QString& text);
    // Whether `bytes` are held in place (all ASCII and short enough), and if so holds them.
    bool holdInPlace(std::string_view bytes);
    void clear() {
        if (m_kind == Kind::Long)
            m_long.~QString();
        m_kind = Kind::None;
    }
    void copyFrom(const AmountText& other) {
        if (other.m_kind == Kind::Long)
            new (&m_long) QString(other.m_long);
        else
            std::copy(other.m_short, other.m_short + kInPlace, m_short);
        m_shortSize = other.m_shortSize;
        m_kind = other.m_kind;
    }
    void moveFrom(AmountText&& other) noexcept {
        if (other.m_kind == Kind::Long)
            new (&m_long) QString(std::move(other.m_long));
        else
            std::copy(other.m_short, other.m_short + kInPlace, m_short);
        m_shortSize = other.m_shortSize;
        m_kind = other.m_kind;
    }

    // The text in one of two forms: its bytes in place (Short) or its QString (Long).
    union {
        char m_short[kInPlace] = {};
        QString m_long;
    };
    quint8 m_shortSize = 0;
    Kind m_kind = Kind::None;
};

// The readings of the amounts the server sends as text ("1,250", "(500)", "9.800"): every ".",
// ",", "(" and ")" is removed first, so a decimal point and the parentheses of a loss go too.
namespace reading {
// None or empty reads as 0; a rest that is no whole number fails the read (JsonError).
qint64 wholeNumber(const std::optional<QString>& text);
qint64 wholeNumber(const AmountText& text);
// None, empty or a rest that is no number reads as 0.
double real(const std::optional<QString>& text);
double real(const AmountText& text);
} // namespace reading

// Answer of "home/bill-common-stats".
struct BillReportResponse {
    qint64 comId = 0;
    QString fromDate;
    QString toDate;
    qint64 processingCount = 0;
    qint64 allCount = 0;
    QString createTime;

    static constexpr auto fields() {
        using M = BillReportResponse;
        return std::tuple{field("comId", &M::comId),       field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),     field("processingCount", &M::processingCount),
                          field("allCount", &M::allCount), field("createTime", &M::createTime)};
    }
    static BillReportResponse fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// One period of the revenue series.
struct ReportDetailResponse {
    QString fromDate;
    QString toDate;
    double revenue = 0;
    double profit = 0;

    static constexpr auto fields() {
        using M = ReportDetailResponse;
        return std::tuple{field("fromDate", &M::fromDate), field("toDate", &M::toDate),
                          field("revenue", &M::revenue), field("profit", &M::profit)};
    }
    static ReportDetailResponse fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// Answer of "home/revenue-common-stats".
struct ReportResponse {
    int type = 0;
    QString fromDate;
    QString toDate;
    double revenue = 0;
    double profit = 0;
    QString createTime;
    QList<ReportDetailResponse> detail;

    static constexpr auto fields() {
        using M = ReportResponse;
        return std::tuple{field("type", &M::type),     field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate), field("revenue", &M::revenue),
                          field("profit", &M::profit), field("createTime", &M::createTime),
                          field("detail", &M::detail)};
    }
    static ReportResponse fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// Answer of "home/invoice-common-stats".
struct InvoiceReportResponse {
    qint64 comId = 0;
    QString fromDate;
    QString toDate;
    qint64 newCount = 0;
    qint64 processingCount = 0;
    qint64 doneCount = 0;
    qint64 allCount = 0;
    QString createTime;

    static constexpr auto fields() {
        using M = InvoiceReportResponse;
        return std::tuple{field("comId", &M::comId),
                          field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),
                          field("newCount", &M::newCount),
                          field("processingCount", &M::processingCount),
                          field("doneCount", &M::doneCount),
                          field("allCount", &M::allCount),
                          field("createTime", &M::createTime)};
    }
    static InvoiceReportResponse fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// One product of "report/revenue-cost-price-by-product"; the whole numbers are read once.
struct RevenueByProductDetailResponse {
    QString productCode;
    std::optional<QString> productName;
    std::optional<QString> unitName;
    AmountText quantity;
    AmountText revenue;
    AmountText discountAmount;
    AmountText sumProfit;
    AmountText inPrice;

    qint64 inPriceInt = 0;
    qint64 revenueInt = 0;
    qint64 profitInt = 0;
    qint64 discountInt = 0;
    qint64 quantityInt = 0;

    static constexpr auto fields() {
        using M = RevenueByProductDetailResponse;
        return std::tuple{field("productCode", &M::productCode),
                          field("productName", &M::productName),
                          field("unitName", &M::unitName),
                          field("quantity", &M::quantity),
                          field("revenue", &M::revenue),
                          field("discountAmount", &M::discountAmount),
                          field("sumProfit", &M::sumProfit),
                          field("inPrice", &M::inPrice),
                          field(&M::inPriceInt),
                          field(&M::revenueInt),
                          field(&M::profitInt),
                          field(&M::discountInt),
                          field(&M::quantityInt)};
    }
    static RevenueByProductDetailResponse fromJson(const QJsonObject& o);
    static RevenueByProductDetailResponse fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const RevenueByProductDetailResponse& o) const { return fields::equal(*this, o); }
};

struct RevenueByProductResponse {
    qint64 comId = 0;
    QString fromDate;
    QString toDate;
    std::optional<QString> sumQuantity;
    std::optional<QString> sumRevenue;
    std::optional<QString> sumDiscount;
    std::optional<QString> sumProfit;
    QList<RevenueByProductDetailResponse> details;

    static constexpr auto fields() {
        using M = RevenueByProductResponse;
        return std::tuple{field("comId", &M::comId),           field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),         field("sumQuantity", &M::sumQuantity),
                          field("sumRevenue", &M::sumRevenue), field("sumDiscount", &M::sumDiscount),
                          field("sumProfit", &M::sumProfit),   field("details", &M::details)};
    }
    static RevenueByProductResponse fromJson(const QJsonObject& o);
    static RevenueByProductResponse fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const RevenueByProductResponse& o) const { return fields::equal(*this, o); }
};

// One product of "report/general-input-output-inventory" ("iw" goods in, "ow" goods out); the
// values are read once, quantities cut toward zero.
struct StockDetailResponse {
    QString productCode;
    std::optional<QString> productName;
    std::optional<QString> unitName;
    AmountText openingQuantity;
    AmountText openingAmount;
    AmountText iwQuantity;
    AmountText iwAmount;
    AmountText owQuantity;
    AmountText owAmount;
    AmountText closingQuantity;
    AmountText closingAmount;

    qint64 openingQuantityParsed = 0;
    double openingAmountParsed = 0;
    qint64 iwQuantityParsed = 0;
    double iwAmountParsed = 0;
    qint64 owQuantityParsed = 0;
    double owAmountParsed = 0;
    qint64 closingQuantityParsed = 0;
    double closingAmountParsed = 0;

    static constexpr auto fields() {
        using M = StockDetailResponse;
        return std::tuple{field("productCode", &M::productCode),
                          field("productName", &M::productName),
                          field("unitName", &M::unitName),
                          field("openingQuantity", &M::openingQuantity),
                          field("openingAmount", &M::openingAmount),
                          field("iwQuantity", &M::iwQuantity),
                          field("iwAmount", &M::iwAmount),
                          field("owQuantity", &M::owQuantity),
                          field("owAmount", &M::owAmount),
                          field("closingQuantity", &M::closingQuantity),
                          field("closingAmount", &M::closingAmount),
                          field(&M::openingQuantityParsed),
                          field(&M::openingAmountParsed),
                          field(&M::iwQuantityParsed),
                          field(&M::iwAmountParsed),
                          field(&M::owQuantityParsed),
                          field(&M::owAmountParsed),
                          field(&M::closingQuantityParsed),
                          field(&M::closingAmountParsed)};
    }
    static StockDetailResponse fromJson(const QJsonObject& o);
    static StockDetailResponse fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const StockDetailResponse& o) const { return fields::equal(*this, o); }
    // The name without the text "null" the server leaves in some names; empty when missing.
    QString displayProductName() const;
};

struct StockResponse {
    qint64 comId = 0;
    QString fromDate;
    QString toDate;
    std::optional<QString> sumOpeningQuantity;
    std::optional<QString> sumOpeningAmount;
    std::optional<QString> sumIWQuantity;
    std::optional<QString> sumIWAmount;
    std::optional<QString> sumOWQuantity;
    std::optional<QString> sumOWAmount;
    std::optional<QString> sumClosingQuantity;
    std::optional<QString> sumClosingAmount;
    QList<StockDetailResponse> details;
    // Lines whose closing quantity is 0 or less.
    int sumProductOutOfStock = 0;

    static constexpr auto fields() {
        using M = StockResponse;
        return std::tuple{field("comId", &M::comId),
                          field("fromDate", &M::fromDate),
                          field("toDate", &M::toDate),
                          field("sumOpeningQuantity", &M::sumOpeningQuantity),
                          field("sumOpeningAmount", &M::sumOpeningAmount),
                          field("sumIWQuantity", &M::sumIWQuantity),
                          field("sumIWAmount", &M::sumIWAmount),
                          field("sumOWQuantity", &M::sumOWQuantity),
                          field("sumOWAmount", &M::sumOWAmount),
                          field("sumClosingQuantity", &M::sumClosingQuantity),
                          field("sumClosingAmount", &M::sumClosingAmount),
                          field("details", &M::details),
                          field(&M::sumProductOutOfStock)};
    }
    static StockResponse fromJson(const QJsonObject& o);
    static StockResponse fromJsonBytes(const json::BytesValue& o);
    QJsonObject toJson() const;
    bool operator==(const StockResponse& o) const { return fields::equal(*this, o); }
};

// One best seller.
struct ProductHotSalesStats {
    qint64 id = 0;
    QString name;
    std::optional<QString> unitName;
    double totalAmount = 0;
    double totalQuantity = 0;
    std::optional<QString> image;

    static constexpr auto fields() {
        using M = ProductHotSalesStats;
        return std::tuple{field("id", &M::id),
                          field("name", &M::name),
                          field("unitName", &M::unitName),
                          field("totalAmount", &M::totalAmount),
                          field("totalQuantity", &M::totalQuantity),
                          field("image", &M::image)};
    }
    static ProductHotSalesStats fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// The best sellers' answer: the list under "detail", in the server's order.
struct ProductHotSalesStatsList {
    QList<ProductHotSalesStats> detail;
    static ProductHotSalesStatsList fromJson(const QJsonObject& o);
    QJsonObject toJson() const;
};

// One entry of the stock chart's lists.
struct StockDetail {
    QString name;
    qint64 quantity = 0;
    double amount = 0;
    bool operator==(const StockDetail&) const = default;
};

// One point, bar or slice of a chart. `x`/`y` are a doughnut slice's label and count;
// `xValue`/`yValue` a category or period and its value. Any field may be none.
struct ChartData {
    Q_GADGET
    QML_VALUE_TYPE(chartData)
    Q_PROPERTY(QString x MEMBER x)
    Q_PROPERTY(QVariant y READ qmlY)
    Q_PROPERTY(QString xValue MEMBER xValue)
    Q_PROPERTY(QVariant yValue READ qmlYValue)
    Q_PROPERTY(QColor color READ qmlColor)
public:
    QString x;
    std::optional<qint64> y;
    QString xValue;
    std::optional<double> yValue;
    std::optional<QColor> color;

    QVariant qmlY() const { return y ? QVariant(*y) : QVariant(); }
    QVariant qmlYValue() const { return yValue ? QVariant(*yValue) : QVariant(); }
    QColor qmlColor() const { return color.value_or(QColor()); }
    bool operator==(const ChartData&) const = default;
};

} // namespace kmt::report
