#pragma once

// The outline a search field draws: its background's border colour and corner, read from what is
// drawn rather than from the properties handed down to it.

#include <QColor>
#include <QQuickItem>

namespace kmt::test {

struct SearchOutline {
    QColor color;
    qreal radius = -1;
};

// The outline of `field` (the shared search field's OutlinedField, `<name>Search`); an invalid
// colour and radius -1 when it draws none.
inline SearchOutline searchOutlineOf(const QQuickItem* field) {
    SearchOutline out;
    const auto* background = field ? field->property("background").value<QQuickItem*>() : nullptr;
    if (!background)
        return out;
    if (const auto* border = background->property("border").value<QObject*>())
        out.color = border->property("color").value<QColor>();
    out.radius = background->property("radius").toReal();
    return out;
}

} // namespace kmt::test
