#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// kmt::formatter for QML: Formatter.formatBillNo(bill.billNo) is "000000042". A number argument
// that is absent, null or not a whole number counts as 0.
class FormatterQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Formatter)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString formatNumber(const QVariant& value, int width) const;
    Q_INVOKABLE QString formatBillNo(const QVariant& value) const;
    // A number, or a device code as the server sends it (text).
    Q_INVOKABLE QString formatDeviceCode(const QVariant& value) const;
};

} // namespace kmt
