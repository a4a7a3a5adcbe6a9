/*
 * Pads numbers with zeros for display and makes MD5 texts.
 */
#include "kmt_shared_dep/utils/formatter/formatter.h"

#include <QCryptographicHash>

namespace kmt::formatter {

QString formatNumber(std::optional<qint64> value, int width) {
    return QString::number(value.value_or(0)).rightJustified(width, u'0');
}

QString formatBillNo(std::optional<qint64> value) {
    return formatNumber(value, 9);
}

QString formatDeviceCode(std::optional<qint64> value) {
    return formatNumber(value, 3);
}

QString formatDeviceCode(const QString& code) {
    bool ok = false;
    // The whole trimmed text must be a base 10 number: "12a" fails and counts as 0, while "007"
    // reads as 7 and is padded again.
    const qint64 n = code.trimmed().toLongLong(&ok);
    return formatDeviceCode(ok ? std::optional<qint64>(n) : std::optional<qint64>(0));
}

QString converMd5(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace kmt::formatter
