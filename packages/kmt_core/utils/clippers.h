#pragma once

#include <QObject>
#include <QPainterPath>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The outlines of ticket cards, coupon cards and the torn edge under an order summary. Each is
// a path in the view's own coordinates; what lies outside the view is not drawn.
namespace kmt::clippers {

// A ticket: a semicircular notch of diameter `notchSize` in each side, ending `position` above the
// bottom (half the height when none), and the four corners cut round (diameter 30).
QPainterPath dolDurma(QSizeF size, qreal notchSize, std::optional<qreal> position = std::nullopt);
// A coupon: a semicircular notch in the top and the bottom edge, `position` from the right (half
// the width when none), and four small bites in each side.
QPainterPath cupon(QSizeF size, qreal notchSize, std::optional<qreal> position = std::nullopt);
// A strip whose bottom edge has ten rounded slots cut out of it, like torn paper.
QPainterPath clipPathList(QSizeF size);

// The path as SVG path data, for QtQuick.Shapes' PathSvg.
QString toSvgPath(const QPainterPath& path);

} // namespace kmt::clippers

namespace kmt {

// The outlines for QML, as SVG path data: PathSvg { path: Clippers.dolDurma(width, height, 20) }.
class ClippersQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Clippers)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QString dolDurma(qreal width, qreal height, qreal notchSize,
                                 const QVariant& position = {}) const;
    Q_INVOKABLE QString cupon(qreal width, qreal height, qreal notchSize,
                              const QVariant& position = {}) const;
    Q_INVOKABLE QString clipPathList(qreal width, qreal height) const;
};

} // namespace kmt
