/*
 * Reads report answers into models, writes them back, and takes numbers out of amount texts. Where
 * a model lists required keys, they are checked as part of the read; product and stock lines then
 * derive their numbers from the texts just read and store them beside those texts. The stock
 * answer counts its empty lines last, because that count uses the lines' derived numbers. Amounts
 * take a digit-by-digit path first and fall back to Qt for the rest. An answer that cannot be read
 * throws JsonError.
 */
#include "kmt_feat_report/model/report_responses.h"

#include "kmt_core/utils/json_bytes.h"

#include <QJsonArray>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kmt::report {

namespace {

// The keys an answer must carry; a missing one fails the whole read.
void requireKeys(const QJsonObject& o, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        // An explicit null is refused like an absent key, while an empty text or a 0 passes.
        const QJsonValue v = o.value(QLatin1StringView(key));
        if (v.isUndefined() || v.isNull())
            throw JsonError(QStringLiteral("missing required key %1").arg(QLatin1StringView(key)));
    }
}

// readModel of the bytes' map `o` after the same check of its required keys, made in the walk
// that finds the fields.
template <typename T>
T readRequiring(const json::BytesValue& o, std::initializer_list<std::string_view> keys) {
    // The callback gets the key as a string_view, which need not end in a zero byte, so the
    // message is built with its length.
    return json::bytes::readModel<T>(o, keys, [](std::string_view key) {
        throw JsonError(QStringLiteral("missing required key %1")
                            .arg(QLatin1StringView(key.data(), qsizetype(key.size()))));
    });
}

} // namespace

namespace {

// The text without its ".", ",", "(" and ")", kept on the stack: an answer of 50,000 lines reads
// thirteen amounts a line, and a text made for each would cost more than the reading itself.
class CleanAmount {
public:
    // "1,250" becomes "1250" and "9.800" becomes "9800". The text's full length is an upper bound
    // for what is kept, so reserving it means at most one allocation, and none up to 48
    // characters.
    explicit CleanAmount(QStringView text) {
        m_chars.reserve(text.size());
        for (const QChar c : text)
            if (c != u'.' && c != u',' && c != u'(' && c != u')')
                m_chars.append(c);
    }
    // The view borrows m_chars and is valid only while this object lives. The readings below
    // convert it within the same expression, before the temporary is destroyed.
    QStringView view() const { return QStringView(m_chars.constData(), m_chars.size()); }

private:
    QVarLengthArray<QChar, 48> m_chars;
};

} // namespace

namespace reading {

namespace {

// An amount's digits read by hand: its sign and its magnitude.
struct PlainNumber {
    // Never above 999,999,999,999,999,999 when plainWholeNumber returns it, so it can be negated
    // as a qint64 without overflow.
    qint64 magnitude = 0;
    bool negative = false;
};

// The amount without its ".", ",", "(" and ")" when the rest is an ASCII whole number of at most
// 18 significant digits with an optional leading "-", read digit by digit. Anything else (another
// sign, a blank, an exponent, a longer number) is none and left to Qt's reading of the cleaned
// text, whose rules then apply: that general reading cost a quarter of a stock report. `text` is
// a QStringView or the bytes of a text held in place.
char16_t unitOf(QChar c) {
    return c.unicode();
}
// The step through unsigned char keeps a byte of 0x80 or more from being sign-extended where char
// is signed.
char16_t unitOf(char c) {
    return char16_t(static_cast<unsigned char>(c));
}

template <typename Text>
std::optional<PlainNumber> plainWholeNumber(const Text& text) {
    // "-1,250" sets negative at the "-", skips the comma and builds 1, 12, 125, 1250.
    PlainNumber out;
    int digits = 0;
    bool any = false;
    for (const auto c : text) {
        const char16_t u = unitOf(c);
        if (u == u'.' || u == u',' || u == u'(' || u == u')')
            continue;
        if (u >= u'0' && u <= u'9') {
            // Set before leading zeros are skipped, so "0" and "000" count as numbers. Those zeros
            // use up none of the 18 digits: "0001250" counts four.
            any = true;
            if (out.magnitude == 0 && u == u'0')
                continue;
            // Stopping at the 19th digit keeps the multiplication below within qint64, whose
            // largest value is about 9.22e18.
            if (++digits > 18)
                return std::nullopt;
            out.magnitude = out.magnitude * 10 + (u - u'0');
        } else if (u == u'-' && !any && !out.negative) {
            // Taken once and only ahead of the first digit: "-500" and "(-500)" pass, "5-" and
            // "--5" are left to Qt.
            out.negative = true;
        } else {
            return std::nullopt;
        }
    }
    // A text such as "-" or "()" has no digit; the caller's fallback then decides whether that
    // throws or reads as 0.
    if (!any)
        return std::nullopt;
    return out;
}

// A number outside the qint64 range throws too, as does "12a". The error quotes the text as it
// came, before cleaning.
qint64 wholeNumberOfClean(QStringView text) {
    bool ok = false;
    const qint64 value = CleanAmount(text).view().toLongLong(&ok);
    if (!ok)
        throw JsonError(QStringLiteral("not a whole number: %1").arg(text));
    return value;
}

qint64 wholeNumberOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    if (const auto plain = plainWholeNumber(QStringView(text)))
        return plain->negative ? -plain->magnitude : plain->magnitude;
    return wholeNumberOfClean(text);
}

double realOfPlain(const PlainNumber& plain) {
    // "-0" reads as Qt reads it: a negative zero.
    const double magnitude = double(plain.magnitude);
    // The sign is applied after the conversion to double because a qint64 has no negative zero to
    // carry over.
    return plain.negative ? -magnitude : magnitude;
}

double realOfClean(QStringView text) {
    bool ok = false;
    const double value = CleanAmount(text).view().toDouble(&ok);
    // Unlike the whole-number reading, an unreadable text does not throw here, so one odd amount
    // leaves the rest of the read standing.
    return ok ? value : 0;
}

double realOf(const QString& text) {
    if (text.isEmpty())
        return 0;
    if (const auto plain = plainWholeNumber(QStringView(text)))
        return realOfPlain(*plain);
    return realOfClean(text);
}

} // namespace

qint64 wholeNumber(const std::optional<QString>& text) {
    return text ? wholeNumberOf(*text) : 0;
}

qint64 wholeNumber(const AmountText& text) {
    // No bytes means either none or a text held as a QString, so the branch below still has to
    // tell the two apart. A text held in place is read from its bytes, and a QString is made only
    // for the fallback.
    const auto bytes = text.asciiBytes();
    if (!bytes)
        return text ? wholeNumberOf(*text) : 0;
    if (bytes->empty())
        return 0;
    if (const auto plain = plainWholeNumber(*bytes))
        return plain->negative ? -plain->magnitude : plain->magnitude;
    return wholeNumberOfClean(*text);
}

double real(const std::optional<QString>& text) {
    return text ? realOf(*text) : 0;
}

double real(const AmountText& text) {
    // Same three forms as in wholeNumber above, differing only in how the fallback treats an
    // unreadable text.
    const auto bytes = text.asciiBytes();
    if (!bytes)
        return text ? realOf(*text) : 0;
    if (bytes->empty())
        return 0;
    if (const auto plain = plainWholeNumber(*bytes))
        return realOfPlain(*plain);
    return realOfClean(*text);
}

} // namespace reading

namespace {

// The number of an amount; an empty text reads as none.
qint64 wholeNumberEmptyAsNone(AmountText& amount) {
    // This changes the amount as well as reading it: "" becomes none. An amount that is already
    // none is not an empty text and reads as 0 below.
    if (amount.isEmptyText()) {
        amount.reset();
        return 0;
    }
    return reading::wholeNumber(amount);
}

} // namespace

// A text held in place is made into a new QString on each call, so repeated reads are better
// served by asciiBytes.
QString AmountText::operator*() const {
    switch (m_kind) {
    case Kind::None:
        return {};
    case Kind::Short:
        return QString::fromLatin1(m_short, m_shortSize);
    case Kind::Long:
        return m_long;
    }
    return {};
}

bool AmountText::holdInPlace(std::string_view bytes) {
    // Both conditions are tested before anything is cleared, so a false result leaves the present
    // value untouched.
    if (bytes.size() > kInPlace ||
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    // The bytes share storage with m_long. A held QString must be destroyed before they are
    // written, or its destructor would never run on intact data.
    clear();
    std::copy(bytes.begin(), bytes.end(), m_short);
    m_shortSize = quint8(bytes.size());
    m_kind = Kind::Short;
    return true;
}

void AmountText::assign(const QString& text) {
    // Length is counted in UTF-16 units, which equals the byte count once every unit is ASCII.
    // Both of holdInPlace's conditions are thereby met, so its result needs no check.
    if (text.size() <= qsizetype(kInPlace) &&
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
        char bytes[kInPlace];
        std::transform(text.cbegin(), text.cend(), bytes, [](QChar c) { return char(c.unicode()); });
        holdInPlace(std::string_view(bytes, size_t(text.size())));
        return;
    }
    clear();
    // After clear() no QString lives in the union, so one is constructed in place; assigning to
    // m_long would treat leftover bytes as an object. m_kind turns Long only once it exists, since
    // clear() destroys m_long on that sign.
    new (&m_long) QString(text);
    m_kind = Kind::Long;
}

AmountText AmountText::fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
    // A JSON number such as 1250 is refused, not converted to text.
    if (!v.isString())
        json::failKind(key, "text", v);
    return AmountText(v.toString());
}

AmountText AmountText::fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView key) {
    if (!v.IsString())
        json::bytes::failKind(key, "text", &v);
    AmountText out;
    // What does not fit in place is too long or not ASCII, so assign ends up holding it as a
    // QString. Both routes thus give equal texts the same kind, which operator== relies on.
    if (!out.holdInPlace(std::string_view(v.GetString(), v.GetStringLength())))
        out.assign(json::bytes::textOf(v));
    return out;
}

BillReportResponse BillReportResponse::fromJson(const QJsonObject& o) {
    // The two counts are not part of this check.
    requireKeys(o, {"comId", "fromDate", "toDate", "createTime"});
    return json::readModel<BillReportResponse>(o);
}
QJsonObject BillReportResponse::toJson() const {
    return json::writeModel(*this);
}

ReportDetailResponse ReportDetailResponse::fromJson(const QJsonObject& o) {
    // No key is required here, so only readModel's own rules can fail the read.
    return json::readModel<ReportDetailResponse>(o);
}
QJsonObject ReportDetailResponse::toJson() const {
    return json::writeModel(*this);
}

ReportResponse ReportResponse::fromJson(const QJsonObject& o) {
    return json::readModel<ReportResponse>(o);
}
QJsonObject ReportResponse::toJson() const {
    return json::writeModel(*this);
}

InvoiceReportResponse InvoiceReportResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate", "createTime"});
    return json::readModel<InvoiceReportResponse>(o);
}
QJsonObject InvoiceReportResponse::toJson() const {
    return json::writeModel(*this);
}

namespace {

// An empty revenue, discount, profit or price is none; an empty quantity stays as sent.
void readWholeNumbers(RevenueByProductDetailResponse& out) {
    // A text that is not a whole number throws from any of these and fails the line.
    out.inPriceInt = wholeNumberEmptyAsNone(out.inPrice);
    out.revenueInt = wholeNumberEmptyAsNone(out.revenue);
    out.profitInt = wholeNumberEmptyAsNone(out.sumProfit);
    out.discountInt = wholeNumberEmptyAsNone(out.discountAmount);
    out.quantityInt = reading::wholeNumber(out.quantity);
}

// A quantity cut toward zero. One past the whole numbers is held at the nearest end: a plain cast
// is undefined there, and on this hardware turned a vast stock into the lowest number.
qint64 wholeQuantity(const AmountText& text) {
    // Separators are removed before the reading, so a fraction comes only from an exponent:
    // "25e-1" reads as 2.5 and is cut to 2.
    const double value = std::trunc(reading::real(text));
    constexpr double kPastLargest = 9223372036854775808.0; // 2^63
    // NaN compares false with both bounds and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    // The largest qint64, 2^63 - 1, has no exact double, so the upper test is ">=" against 2^63.
    // The lower one is "<", because -2^63 itself fits.
    if (value >= kPastLargest)
        return std::numeric_limits<qint64>::max();
    if (value < -kPastLargest)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Unreadable values become 0 here instead of failing the line, unlike in readWholeNumbers.
void readValues(StockDetailResponse& out) {
    out.openingQuantityParsed = wholeQuantity(out.openingQuantity);
    out.openingAmountParsed = reading::real(out.openingAmount);
    out.iwQuantityParsed = wholeQuantity(out.iwQuantity);
    out.iwAmountParsed = reading::real(out.iwAmount);
    out.owQuantityParsed = wholeQuantity(out.owQuantity);
    out.owAmountParsed = reading::real(out.owAmount);
    out.closingQuantityParsed = wholeQuantity(out.closingQuantity);
    out.closingAmountParsed = reading::real(out.closingAmount);
}

void countOutOfStock(StockResponse& out) {
    // A line without a closing quantity has 0 as its parsed value and is counted.
    out.sumProductOutOfStock = int(std::count_if(out.details.cbegin(), out.details.cend(),
                                                 [](const auto& d) { return d.closingQuantityParsed <= 0; }));
}

} // namespace

RevenueByProductDetailResponse RevenueByProductDetailResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"productCode"});
    auto out = json::readModel<RevenueByProductDetailResponse>(o);
    // The whole numbers stand in fields() without a key, so they are filled from the texts after
    // the read.
    readWholeNumbers(out);
    return out;
}
RevenueByProductDetailResponse RevenueByProductDetailResponse::fromJsonBytes(const json::BytesValue& o) {
    // The required keys must stay the same as in fromJson, or the two routes would accept
    // different answers.
    auto out = readRequiring<RevenueByProductDetailResponse>(o, {"productCode"});
    readWholeNumbers(out);
    return out;
}
QJsonObject RevenueByProductDetailResponse::toJson() const {
    return json::writeModel(*this);
}

RevenueByProductResponse RevenueByProductResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate"});
    return json::readModel<RevenueByProductResponse>(o);
}
RevenueByProductResponse RevenueByProductResponse::fromJsonBytes(const json::BytesValue& o) {
    return readRequiring<RevenueByProductResponse>(o, {"comId", "fromDate", "toDate"});
}
QJsonObject RevenueByProductResponse::toJson() const {
    return json::writeModel(*this);
}

StockDetailResponse StockDetailResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"productCode"});
    auto out = json::readModel<StockDetailResponse>(o);
    // Must follow readModel, since it reads the texts that call fills.
    readValues(out);
    return out;
}
StockDetailResponse StockDetailResponse::fromJsonBytes(const json::BytesValue& o) {
    auto out = readRequiring<StockDetailResponse>(o, {"productCode"});
    readValues(out);
    return out;
}
QJsonObject StockDetailResponse::toJson() const {
    return json::writeModel(*this);
}
QString StockDetailResponse::displayProductName() const {
    // remove() works in place, so it runs on a copy and productName stays as sent. Every "null" in
    // exactly this case goes, but blanks around it stay: "Tea null" gives "Tea ".
    return productName ? QString(*productName).remove(QStringLiteral("null")) : QString();
}

StockResponse StockResponse::fromJson(const QJsonObject& o) {
    requireKeys(o, {"comId", "fromDate", "toDate"});
    auto out = json::readModel<StockResponse>(o);
    // The lines' parsed quantities must be set by now; left at their default 0, every line would
    // count as out of stock.
    countOutOfStock(out);
    return out;
}
StockResponse StockResponse::fromJsonBytes(const json::BytesValue& o) {
    auto out = readRequiring<StockResponse>(o, {"comId", "fromDate", "toDate"});
    countOutOfStock(out);
    return out;
}
QJsonObject StockResponse::toJson() const {
    return json::writeModel(*this);
}

ProductHotSalesStats ProductHotSalesStats::fromJson(const QJsonObject& o) {
    // unitName and image are optional and so not required.
    requireKeys(o, {"id", "name", "totalAmount", "totalQuantity"});
    return json::readModel<ProductHotSalesStats>(o);
}
QJsonObject ProductHotSalesStats::toJson() const {
    return json::writeModel(*this);
}

ProductHotSalesStatsList ProductHotSalesStatsList::fromJson(const QJsonObject& o) {
    ProductHotSalesStatsList out;
    // An absent or null list reads as no best sellers, while a value of another kind fails.
    const QJsonValue detail = o.value(u"detail");
    if (detail.isUndefined() || detail.isNull())
        return out;
    if (!detail.isArray())
        throw JsonError(QStringLiteral("detail is not a list"));
    // One bad entry fails the whole list; none is skipped.
    for (const QJsonValue& v : detail.toArray()) {
        if (!v.isObject())
            throw JsonError(QStringLiteral("detail holds a value that is no object"));
        out.detail.append(ProductHotSalesStats::fromJson(v.toObject()));
    }
    return out;
}
QJsonObject ProductHotSalesStatsList::toJson() const {
    // An empty list is still written as "detail": [], so an answer that lacked the key does not
    // come back without it.
    QJsonArray list;
    for (const auto& p : detail)
        list.append(p.toJson());
    return {{QStringLiteral("detail"), list}};
}

} // namespace kmt::report

#include "moc_report_responses.cpp"
