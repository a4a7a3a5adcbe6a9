/*
 * Builds card outlines as painter paths and turns them into SVG path data for QML. The ticket and
 * coupon draw their notches as arcs in the outline and then subtract circles; the torn strip is a
 * single path. ClippersQml wraps each builder, passing its result through toSvgPath().
 */
#include "kmt_core/utils/clippers.h"

namespace kmt::clippers {

namespace {

QPainterPath circle(QPointF centre, qreal diameter) {
    QPainterPath p;
    p.addEllipse(centre, diameter / 2, diameter / 2);
    return p;
}

// An undefined, null or non-numeric value gives none, so the builder uses its middle position. A 0
// is kept as a real position.
std::optional<qreal> optionalNumber(const QVariant& v) {
    bool ok = false;
    const qreal n = v.toDouble(&ok);
    return v.isValid() && !v.isNull() && ok ? std::optional<qreal>(n) : std::nullopt;
}

} // namespace

QPainterPath dolDurma(QSizeF size, qreal notchSize, std::optional<qreal> position) {
    const qreal w = size.width(), h = size.height(), r = notchSize;
    // Measured from the top, d is the lower end of both notches: with h = 100, r = 20 and no
    // position, d is 50 and the notches span 30 to 50.
    const qreal d = h - position.value_or(h / 2);
    QPainterPath outer;
    outer.moveTo(0, 0);
    outer.lineTo(0, d - r);
    // Arc angles count counter-clockwise from three o'clock; negative sweeps run clockwise.
    outer.arcTo(QRectF(-r / 2, d - r, r, r), 90, -180);
    outer.lineTo(0, h);
    outer.lineTo(w, h);
    outer.lineTo(w, d);
    // The right side is drawn upwards, so the arc starts at its lower end, 270 degrees, and passes
    // through 180 to bulge into the card.
    outer.arcTo(QRectF(w - r / 2, d - r, r, r), 270, -180);
    outer.lineTo(w, 0);
    outer.closeSubpath();
    QPainterPath corners;
    for (const QPointF c : {QPointF(0, 0), QPointF(w, 0), QPointF(0, h), QPointF(w, h)})
        corners.addPath(circle(c, 30));
    return outer.subtracted(corners);
}

QPainterPath cupon(QSizeF size, qreal notchSize, std::optional<qreal> position) {
    const qreal w = size.width(), h = size.height(), r = notchSize;
    const qreal v = position.value_or(w / 2);
    QPainterPath outer;
    outer.moveTo(0, 0);
    outer.lineTo(w - v - r, 0);
    // Sweeps counter-clockwise through the lowest point, into the card. With w = 200, r = 20 and v
    // = 100 the notch spans x = 80 to 100.
    outer.arcTo(QRectF(w - v - r, -r / 2, r, r), 180, 180);
    outer.lineTo(w, 0);
    outer.lineTo(w, h);
    outer.lineTo(w - v, h);
    outer.arcTo(QRectF(w - v - r, h - r / 2, r, r), 0, 180);
    outer.lineTo(0, h);
    outer.closeSubpath();
    QPainterPath bites;
    for (int i = 1; i <= 4; ++i) {
        // Centres sit at fifths of the height: for h = 100 at 20, 40, 60 and 80, each bite 10
        // across.
        bites.addPath(circle(QPointF(0, i * h / 5), h / 10));
        bites.addPath(circle(QPointF(w, i * h / 5), h / 10));
    }
    return outer.subtracted(bites);
}

QPainterPath clipPathList(QSizeF size) {
    // The width is split into 31 units: eleven teeth of one unit and ten slots of two.
    const qreal w = size.width(), h = size.height(), b = w / 31;
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(0, h);
    for (int i = 1; i <= 11; ++i) {
        const int c = 3 * i;
        // For w = 310, b is 10 and the first pass cuts a slot from x = 10 to 30.
        p.lineTo((c - 2) * b, h);
        p.lineTo((c - 2) * b, 10);
        // The last pass only reaches the right edge, so it gets no rounded top; its closing point,
        // 33 units along, lies outside the view.
        if (i < 11)
            p.quadTo((c - 1) * b, 0, c * b, 10);
        p.lineTo(c * b, h);
    }
    p.lineTo(w - w / 20, h);
    p.lineTo(w, h);
    p.lineTo(w, 0);
    p.closeSubpath();
    return p;
}

QString toSvgPath(const QPainterPath& path) {
    QString out;
    const auto num = [](qreal v) { return QString::number(v, 'g', 10); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            out += QStringLiteral("M %1 %2 ").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            out += QStringLiteral("L %1 %2 ").arg(num(e.x), num(e.y));
            break;
        // A cubic curve takes three elements: this one holds the first control point, the next two
        // the second control point and the end. Arcs and quadratic curves are stored this way too,
        // so no other curve command is needed.
        case QPainterPath::CurveToElement: {
            const auto c2 = path.elementAt(i + 1);
            const auto end = path.elementAt(i + 2);
            out += QStringLiteral("C %1 %2 %3 %4 %5 %6 ")
                       .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(end.x), num(end.y));
            // Steps over the two data elements just read; the loop's own increment then moves to
            // the next command.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return out.trimmed();
}

} // namespace kmt::clippers

namespace kmt {

QString ClippersQml::dolDurma(qreal width, qreal height, qreal notchSize, const QVariant& position) const {
    return clippers::toSvgPath(
        clippers::dolDurma(QSizeF(width, height), notchSize, clippers::optionalNumber(position)));
}

QString ClippersQml::cupon(qreal width, qreal height, qreal notchSize, const QVariant& position) const {
    return clippers::toSvgPath(
        clippers::cupon(QSizeF(width, height), notchSize, clippers::optionalNumber(position)));
}

QString ClippersQml::clipPathList(qreal width, qreal height) const {
    return clippers::toSvgPath(clippers::clipPathList(QSizeF(width, height)));
}

} // namespace kmt

#include "moc_clippers.cpp"
