#include "kmt_core/utils/micro_date_time.h"

#include "kmt_core/utils/json.h"

#include <QRegularExpression>

namespace kmt {

MicroDateTime::MicroDateTime(QDateTime value, int extraMicros)
    : dateTime(value.toLocalTime()), extraMicroseconds(qBound(0, extraMicros, 999)) {}

std::optional<MicroDateTime> MicroDateTime::parse(QStringView text) {
    // The fraction is read from the text itself (Qt rounds it to milliseconds, which can carry
    // into the next second): the first six digits give milliseconds and microseconds, further
    // digits are cut. The rest is parsed without it.
    static const QRegularExpression fraction(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}:\d{2})[.,](\d+))"));
    QString whole = text.toString();
    int millis = 0;
    int micros = 0;
    const QRegularExpressionMatch m = fraction.match(whole);
    if (m.hasMatch()) {
        const QString digits = (m.captured(2) + QStringLiteral("000000")).left(6);
        millis = digits.left(3).toInt();
        micros = digits.mid(3).toInt();
        whole = m.captured(1) + whole.mid(m.capturedEnd(0));
    }
    const auto parsed = json::parseDateTime(whole);
    if (!parsed)
        return std::nullopt;
    return MicroDateTime(parsed->addMSecs(millis), micros);
}

MicroDateTime MicroDateTime::fromJsonValue(const QJsonValue& v, QLatin1StringView key) {
    if (!v.isString())
        json::failKind(key, "text", v);
    const auto out = parse(v.toString());
    if (!out)
        json::failDateTime(key, v.toString());
    return *out;
}

QString MicroDateTime::toText() const {
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) +
           QStringLiteral("%1").arg(extraMicroseconds, 3, 10, QLatin1Char('0'));
}

} // namespace kmt
