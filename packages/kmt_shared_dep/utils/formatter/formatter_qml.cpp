/*
 * Lets QML pass loosely typed values to the number formatters, turning what is no usable whole
 * number into none, which they print as 0.
 */
#include "kmt_shared_dep/utils/formatter/formatter_qml.h"

#include "kmt_shared_dep/utils/formatter/formatter.h"

#include <cmath>
#include <optional>

namespace kmt {

namespace {

std::optional<qint64> wholeNumber(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    // 9.0e15 lies just below 2^53, so each whole double that passes is exact and fits a qint64.
    if (!ok || !std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15)
        return std::nullopt;
    return qint64(d);
}

} // namespace

QString FormatterQml::formatNumber(const QVariant& value, int width) const {
    return formatter::formatNumber(wholeNumber(value), width);
}

QString FormatterQml::formatBillNo(const QVariant& value) const {
    return formatter::formatBillNo(wholeNumber(value));
}

QString FormatterQml::formatDeviceCode(const QVariant& value) const {
    // Text goes to the overload that trims and parses it as an integer, without the detour through
    // double.
    if (value.typeId() == QMetaType::QString)
        return formatter::formatDeviceCode(value.toString());
    return formatter::formatDeviceCode(wholeNumber(value));
}

} // namespace kmt

#include "moc_formatter_qml.cpp"
