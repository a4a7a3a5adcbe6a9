#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <stdexcept>

namespace kmt {

// The scanner itself failed (no camera, no permission): the search ends with nothing shown.
class BarcodeScanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The camera barcode scanner: opens the camera view with a scan line of `lineColor` and a cancel
// button labelled `cancelText`, and answers the code read, or cancelledCode when the user
// cancelled. Throws BarcodeScanError when the scanner cannot run. Found in the registry.
class BarcodeScanner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    static inline const QString cancelledCode = QStringLiteral("-1");

    virtual QCoro::Task<QString> scanBarcode(QString lineColor, QString cancelText) = 0;

    // Whether an answer names a code worth looking up: not cancelled, not empty or blank.
    static bool isCode(const QString& answer) {
        return answer != cancelledCode && !answer.trimmed().isEmpty();
    }
};

} // namespace kmt
