#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt::area {

// The status tag of a reservation: its colours and label by status code. A code outside the four
// statuses draws as a grey tag without a label.
class ReservationComponent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static constexpr int tagWidth = 100;
    static constexpr int tagHeight = 25;

    Q_INVOKABLE static QColor tagBackground(int status);
    Q_INVOKABLE static QColor tagText(int status);
    Q_INVOKABLE static QString tagLabel(int status);
};

} // namespace kmt::area
