/*
 * Turns the replies of two reports, inventory and product profit, into records and writes the
 * records back as JSON. Each record can be read from a QJsonObject or from the reply's bytes; both
 * ways go through paired helpers that throw JsonError for a required key that is missing, null or
 * of the wrong type. The records read their own totals and then build their lines one by one
 * through the line type's reader. Profit numbers also carry whether they were written as integer
 * or real; after a reading through QJsonDocument, applyNumberKinds must follow with the reply's
 * text to settle that.
 */
#include "kmt_feat_report/model/report_page_records.h"

#include "kmt_core/utils/json_bytes.h"
#include "kmt_core/utils/translate.h"

#include <QCborValue>
#include <QJsonArray>

#include <cmath>

namespace kmt::report {

namespace {

// The result refers to `holder`, because value() returns a temporary. It is good only while the
// holder lives and until the next call with the same holder overwrites it.
const QJsonValue& requiredValue(const QJsonObject& o, const char* key, QJsonValue& holder) {
    holder = o.value(QLatin1String(key));
    if (holder.isUndefined() || holder.isNull())
        throw JsonError(QStringLiteral("missing required key %1").arg(QLatin1String(key)));
    return holder;
}

// Stops at the first key that is missing or null, in the order of the list; the types of the
// values are not looked at here.
void requirePageKeys(const QJsonObject& o, std::initializer_list<const char*> keys) {
    QJsonValue holder;
    for (const char* key : keys)
        requiredValue(o, key, holder);
}

// Takes whole and fractional numbers alike, but a number written as text, such as "7.9" in quotes,
// is refused and not converted.
double pageRealOf(const QJsonObject& o, const char* key) {
    QJsonValue holder;
    const QJsonValue& v = requiredValue(o, key, holder);
    if (!v.isDouble())
        throw JsonError(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return v.toDouble();
}

// Declared ahead so that both pageDateOf overloads, for objects and for bytes, share one reading
// of the text.
QDate pageDateOfText(const char* key, const QString& text);

// "yyyy-MM-dd" or any other ISO-8601 form; anything else fails the read.
QDate pageDateOf(const QJsonObject& o, const char* key) {
    QJsonValue holder;
    const QJsonValue& v = requiredValue(o, key, holder);
    if (!v.isString())
        throw JsonError(QStringLiteral("\"%1\" is not a date").arg(QLatin1String(key)));
    return pageDateOfText(key, v.toString());
}

QDate pageDateOfText(const char* key, const QString& text) {
    // A plain day such as "2024-03-05" is settled here. Only a text refused by this reading goes
    // to the date-time parser, from which the date is kept and the time dropped.
    QDate day = QDate::fromString(text, Qt::ISODate);
    if (!day.isValid()) {
        if (const auto t = json::parseDateTime(text))
            day = t->date();
    }
    if (!day.isValid())
        throw JsonError(QStringLiteral("\"%1\": not a date: %2").arg(QLatin1String(key), text));
    return day;
}

// An empty array gives an empty list, but a missing or null one throws. One item that is no
// object, or that its own fromJson refuses, fails the whole list, so no partly read list comes
// back.
template <typename T>
QList<T> pageListOf(const QJsonObject& o, const char* key) {
    QJsonValue holder;
    const QJsonValue& v = requiredValue(o, key, holder);
    if (!v.isArray())
        throw JsonError(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    const QJsonArray items = v.toArray();
    QList<T> out;
    out.reserve(items.size());
    for (const QJsonValue& item : items) {
        if (!item.isObject())
            throw JsonError(QStringLiteral("\"%1\" holds a value that is no object").arg(QLatin1String(key)));
        out.append(T::fromJson(item.toObject()));
    }
    return out;
}

// The same readings over the reply's bytes, with the same refusals.
const json::BytesValue& requiredBytes(const json::BytesValue& o, const char* key) {
    // The result points into the parsed reply instead of a copy, so it may be used only as long as
    // that reply lives. A null value counts as missing, as it does in requiredValue.
    const json::BytesValue* v = json::bytes::member(o, key);
    if (json::bytes::isAbsent(v))
        throw JsonError(QStringLiteral("missing required key %1").arg(QLatin1String(key)));
    return *v;
}

// The refusal of a line's required key found absent in the walk over its bytes.
[[noreturn]] void missingPageKey(std::string_view key) {
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    throw JsonError(
        QStringLiteral("missing required key %1").arg(QLatin1String(key.data(), qsizetype(key.size()))));
}

double pageRealOf(const json::BytesValue& o, const char* key) {
    const json::BytesValue& v = requiredBytes(o, key);
    if (!v.IsNumber())
        throw JsonError(QStringLiteral("\"%1\" is not a number").arg(QLatin1String(key)));
    return v.GetDouble();
}

QDate pageDateOf(const json::BytesValue& o, const char* key) {
    const json::BytesValue& v = requiredBytes(o, key);
    if (!v.IsString())
        throw JsonError(QStringLiteral("\"%1\" is not a date").arg(QLatin1String(key)));
    return pageDateOfText(key, json::bytes::textOf(v));
}

// T must offer fromJsonBytes here, where the QJsonObject overload calls fromJson; a line type used
// with both needs both.
template <typename T>
QList<T> pageListOf(const json::BytesValue& o, const char* key) {
    const json::BytesValue& v = requiredBytes(o, key);
    if (!v.IsArray())
        throw JsonError(QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key)));
    QList<T> out;
    out.reserve(qsizetype(v.Size()));
    for (auto item = v.Begin(), end = v.End(); item != end; ++item) {
        if (!item->IsObject())
            throw JsonError(QStringLiteral("\"%1\" holds a value that is no object").arg(QLatin1String(key)));
        out.append(T::fromJsonBytes(*item));
    }
    return out;
}

template <typename T>
QJsonArray pageArrayOf(const QList<T>& items) {
    QJsonArray out;
    for (const T& item : items)
        out.append(item.toJson());
    return out;
}

} // namespace

// ---- numbers -------------------------------------------------------------------------------------

QString ReportNumber::text() const {
    if (integer)
        return QString::number(qint64(value));
    // Infinity and NaN have no decimal part, so they leave before ".0" could be added to them.
    if (!std::isfinite(value))
        return QString::number(value);
    // The shortest digits that read back as the same double: 7.9 gives "7.9". A real 3 gives "3",
    // which has neither point nor exponent and becomes "3.0"; "1e+21" has an exponent and stays as
    // it is.
    QString out = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!out.contains(u'.') && !out.contains(u'e'))
        out += QStringLiteral(".0");
    return out;
}

ReportNumber ReportNumber::fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
    if (!v.isDouble())
        throw JsonError(QStringLiteral("\"%1\" is not a number").arg(key));
    // The parser keeps a number written without a fraction or exponent as an integer.
    const QCborValue kind = QCborValue::fromJsonValue(v);
    // The kind found here is not final for a reply read through QJsonDocument: applyNumberKinds
    // may still turn an integer into a real.
    if (kind.isInteger())
        return ofInteger(kind.toInteger());
    return ofReal(v.toDouble());
}

ReportNumber ReportNumber::fromJsonBytesValue(const json::BytesValue& v, QLatin1StringView key) {
    if (!v.IsNumber())
        throw JsonError(QStringLiteral("\"%1\" is not a number").arg(key));
    // The reader holds a number written with a fraction or an exponent (a zero too) as a double,
    // one written as digits alone as an integer.
    return {v.GetDouble(), !v.IsDouble()};
}

QJsonValue ReportNumber::toJsonValue() const {
    // Digits past what a whole number holds (the reader keeps them as their double) are written
    // as that double: the cast would be undefined, and gave the smallest whole number here.
    constexpr double wholeEnd = 9223372036854775808.0; // 2^63
    // The bounds differ because qint64 runs from -2^63 to 2^63 - 1: -2^63 itself is still written
    // whole, while 2^63 fails the second test and is written as a double.
    if (integer && value >= -wholeEnd && value < wholeEnd)
        return QJsonValue(qint64(value));
    return QJsonValue(value);
}

// ---- inventory -----------------------------------------------------------------------------------

ReportInventoryCommonStatsDetail ReportInventoryCommonStatsDetail::fromJson(const QJsonObject& o) {
    // Checked before the general reader runs, so a missing or null key is refused by name.
    requirePageKeys(o, {"id", "code2", "name", "toOnHand", "toValue"});
    return json::readModel<ReportInventoryCommonStatsDetail>(o);
}

ReportInventoryCommonStatsDetail ReportInventoryCommonStatsDetail::fromJsonBytes(const json::BytesValue& o) {
    // Checks the required keys during the one walk over the line's members. The list has to match
    // the one in fromJson, or the two readings would refuse different replies.
    return json::bytes::readModel<ReportInventoryCommonStatsDetail>(
        o, {"id", "code2", "name", "toOnHand", "toValue"}, missingPageKey);
}

QJsonObject ReportInventoryCommonStatsDetail::toJson() const {
    return json::writeModel(*this);
}

ReportInventoryCommonStats ReportInventoryCommonStats::fromJson(const QJsonObject& o) {
    ReportInventoryCommonStats out;
    QJsonValue holder;
    out.comId = json::toInt64(requiredValue(o, "comId", holder), QStringView(u"comId"));
    // The keyword is kept as the JSON value it came as, without a type check.
    out.keyword = o.value(u"keyword");
    // Undefined and null are different values to Qt. Turning a missing keyword into null makes it
    // compare equal to one sent as null, and toJson then writes the key.
    if (out.keyword.isUndefined())
        out.keyword = QJsonValue(QJsonValue::Null);
    out.toOnHand = pageRealOf(o, "toOnHand");
    out.toValue = pageRealOf(o, "toValue");
    const QJsonValue created = o.value(u"createTime");
    // Optional, unlike the totals: a value that is not text leaves createTime empty instead of
    // failing the read.
    if (created.isString())
        out.createTime = json::parseDateTime(created.toString());
    out.detail = pageListOf<ReportInventoryCommonStatsDetail>(o, "detail");
    return out;
}

ReportInventoryCommonStats ReportInventoryCommonStats::fromJsonBytes(const json::BytesValue& o) {
    ReportInventoryCommonStats out;
    out.comId = json::bytes::read<qint64>(requiredBytes(o, "comId"), QLatin1StringView("comId"));
    const json::BytesValue* keyword = json::bytes::member(o, "keyword");
    // Gives null for a missing keyword, so this reading and fromJson agree.
    out.keyword = keyword ? json::bytes::toQt(*keyword) : QJsonValue(QJsonValue::Null);
    out.toOnHand = pageRealOf(o, "toOnHand");
    out.toValue = pageRealOf(o, "toValue");
    const json::BytesValue* created = json::bytes::member(o, "createTime");
    if (created && created->IsString())
        out.createTime = json::parseDateTime(json::bytes::textOf(*created));
    out.detail = pageListOf<ReportInventoryCommonStatsDetail>(o, "detail");
    return out;
}

QJsonObject ReportInventoryCommonStats::toJson() const {
    // A missing createTime is written as null and not left out; both readers take that null as no
    // time, so the record survives the round trip.
    return {{QStringLiteral("comId"), comId},
            {QStringLiteral("keyword"), keyword},
            {QStringLiteral("toOnHand"), toOnHand},
            {QStringLiteral("toValue"), toValue},
            {QStringLiteral("createTime"),
             createTime ? QJsonValue(json::dateTimeText(*createTime)) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("detail"), pageArrayOf(detail)}};
}

// ---- product profit ------------------------------------------------------------------------------

ReportProductProfitStatsDetail ReportProductProfitStatsDetail::fromJson(const QJsonObject& o) {
    // unitName is not in the list, so a product without a unit is not refused here.
    requirePageKeys(o, {"id", "name", "quantity", "revenue", "profit"});
    return json::readModel<ReportProductProfitStatsDetail>(o);
}

ReportProductProfitStatsDetail ReportProductProfitStatsDetail::fromJsonBytes(const json::BytesValue& o) {
    return json::bytes::readModel<ReportProductProfitStatsDetail>(
        o, {"id", "name", "quantity", "revenue", "profit"}, missingPageKey);
}

QJsonObject ReportProductProfitStatsDetail::toJson() const {
    return json::writeModel(*this);
}

ReportProductProfitStats ReportProductProfitStats::fromJson(const QJsonObject& o) {
    ReportProductProfitStats out;
    QJsonValue holder;
    // One holder serves the three required values below, which works because each is converted
    // before the next call overwrites it.
    out.comId = json::toInt64(requiredValue(o, "comId", holder), QStringView(u"comId"));
    out.fromDate = pageDateOf(o, "fromDate");
    out.toDate = pageDateOf(o, "toDate");
    out.totalQuantity = ReportNumber::fromJsonValue(requiredValue(o, "totalQuantity", holder),
                                                    QLatin1StringView("totalQuantity"));
    out.totalRevenue = ReportNumber::fromJsonValue(requiredValue(o, "totalRevenue", holder),
                                                   QLatin1StringView("totalRevenue"));
    // Read as a plain double, so 120 and 120.0 cannot be told apart afterwards; totalRow presents
    // it as a real.
    out.totalProfit = pageRealOf(o, "totalProfit");
    out.detail = pageListOf<ReportProductProfitStatsDetail>(o, "detail");
    return out;
}

ReportProductProfitStats ReportProductProfitStats::fromJsonBytes(const json::BytesValue& o) {
    ReportProductProfitStats out;
    // The keys are read in the same order as in fromJson, so a reply with several faults is
    // refused for the same key by both.
    out.comId = json::bytes::read<qint64>(requiredBytes(o, "comId"), QLatin1StringView("comId"));
    out.fromDate = pageDateOf(o, "fromDate");
    out.toDate = pageDateOf(o, "toDate");
    out.totalQuantity = ReportNumber::fromJsonBytesValue(requiredBytes(o, "totalQuantity"),
                                                         QLatin1StringView("totalQuantity"));
    out.totalRevenue =
        ReportNumber::fromJsonBytesValue(requiredBytes(o, "totalRevenue"), QLatin1StringView("totalRevenue"));
    out.totalProfit = pageRealOf(o, "totalProfit");
    out.detail = pageListOf<ReportProductProfitStatsDetail>(o, "detail");
    return out;
}

QJsonObject ReportProductProfitStats::toJson() const {
    // Matches the plain day form that pageDateOfText tries first. A date that was never set is
    // written as empty text.
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    return {{QStringLiteral("comId"), comId},
            {QStringLiteral("fromDate"), fromDate.toString(pattern)},
            {QStringLiteral("toDate"), toDate.toString(pattern)},
            {QStringLiteral("totalQuantity"), totalQuantity.toJsonValue()},
            {QStringLiteral("totalRevenue"), totalRevenue.toJsonValue()},
            {QStringLiteral("totalProfit"), totalProfit},
            {QStringLiteral("detail"), pageArrayOf(detail)}};
}

namespace {

// Whether each number written under `key` in `text`, in text order, is written as a real.
QList<bool> realsUnder(const QByteArray& text, QByteArrayView key) {
    // Scans the raw text instead of parsing it, since parsing is what loses the written form. For
    // the key "quantity", the text [{"quantity":3.0},{"quantity": 4}] gives true, then false.
    QList<bool> out;
    // The quotes belong to the needle, so only a whole key matches and not a longer one that ends
    // in the same letters.
    const QByteArray needle = '"' + key.toByteArray() + '"';
    qsizetype at = 0;
    while ((at = text.indexOf(needle, at)) >= 0) {
        qsizetype i = at + needle.size();
        // Moved past the match before the checks below, so each `continue` goes on to the next
        // match instead of finding this one again.
        at = i;
        // Inside a text a quote is escaped, so the needle there is preceded by a backslash.
        if (at - needle.size() > 0 && text.at(at - needle.size() - 1) == '\\')
            continue;
        while (i < text.size() &&
               (text.at(i) == ' ' || text.at(i) == '\t' || text.at(i) == '\n' || text.at(i) == '\r'))
            ++i;
        // Without a colon the match is a value, as in "name":"quantity", and not a key.
        if (i >= text.size() || text.at(i) != ':')
            continue;
        ++i;
        while (i < text.size() &&
               (text.at(i) == ' ' || text.at(i) == '\t' || text.at(i) == '\n' || text.at(i) == '\r'))
            ++i;
        bool real = false;
        bool number = false;
        // Walks over the characters a number can have and stops at the first other one, such as a
        // comma or brace: -4 leaves `real` false, 7.9 and 1.2e1 set it.
        for (; i < text.size(); ++i) {
            const char ch = text.at(i);
            if (ch == '.' || ch == 'e' || ch == 'E')
                real = true;
            else if (!(ch == '-' || ch == '+' || (ch >= '0' && ch <= '9')))
                break;
            number = true;
        }
        // A key whose value is text, null or a list adds no entry. The count then falls short of
        // the lines, which applyKinds notices.
        if (number)
            out.append(real);
    }
    return out;
}

void applyKinds(const QList<bool>& reals, QList<ReportProductProfitStatsDetail>& lines,
                ReportNumber ReportProductProfitStatsDetail::*member) {
    // Entries are paired with lines by position alone, so with differing counts a kind could land
    // on the wrong line; the kinds from the first reading are kept instead.
    if (reals.size() != lines.size())
        return;
    // A value is an integer only if it was written without point or exponent and is whole. A 3
    // sent as 3.0 becomes a real and shows as "3.0"; a value of 7.9 stays a real whatever the text
    // says.
    for (qsizetype i = 0; i < lines.size(); ++i)
        (lines[i].*member).integer =
            !reals.at(i) && (lines[i].*member).value == std::trunc((lines[i].*member).value);
}

} // namespace

void ReportProductProfitStats::applyNumberKinds(const QByteArray& answerText) {
    // The three keys are matched separately, so a count that does not fit for one of them leaves
    // the other two to be applied.
    applyKinds(realsUnder(answerText, "quantity"), detail, &ReportProductProfitStatsDetail::quantity);
    applyKinds(realsUnder(answerText, "revenue"), detail, &ReportProductProfitStatsDetail::revenue);
    applyKinds(realsUnder(answerText, "profit"), detail, &ReportProductProfitStatsDetail::profit);
    const QList<bool> quantity = realsUnder(answerText, "totalQuantity");
    // A total is expected once in the reply. If its key is found with a number not at all or more
    // than once, the total keeps the kind it has.
    if (quantity.size() == 1)
        totalQuantity.integer = !quantity.first() && totalQuantity.value == std::trunc(totalQuantity.value);
    const QList<bool> revenue = realsUnder(answerText, "totalRevenue");
    if (revenue.size() == 1)
        totalRevenue.integer = !revenue.first() && totalRevenue.value == std::trunc(totalRevenue.value);
}

ReportProductProfitStatsDetail ReportProductProfitStats::totalRow() const {
    ReportProductProfitStatsDetail row;
    row.id = -1;
    row.name = kmt::tr(QStringLiteral("report_product_profit_stats_total"));
    // Copies the kinds as they are now, so after a reading through QJsonDocument applyNumberKinds
    // has to run before this row is made.
    row.quantity = totalQuantity;
    row.revenue = totalRevenue;
    // Marked as a real even when whole: a total profit of 5 shows as "5.0".
    row.profit = ReportNumber::ofReal(totalProfit);
    return row;
}

} // namespace kmt::report
