#pragma once

#include "kmt_core/app_info/app_infor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace kmt {

// The arithmetic of the quantity box (minus, number, plus). The box keeps its value as text; these
// give the next text and whether the box's change callback runs.
namespace quantity {

struct Change {
    QString text;
    bool runOnChange = true;
    bool operator==(const Change&) const = default;
};

// The value less `step`, never below 0.
Change minus(const QString& text, double step, int lastDecimal);
// The value plus `step`, never above `maxValue`. An empty box counts as 0, as minus and typing
// count it, so the first plus gives `step`.
Change plus(const QString& text, double step, double maxValue, int lastDecimal);
// A text typed into the box: formatted, capped at `maxValue`; a typed 0 runs no callback, an
// emptied box stays empty and does.
Change typed(const QString& text, double maxValue, int lastDecimal);

} // namespace quantity

// The quantity arithmetic for QML: each returns { text, runOnChange }.
class InputQuantityQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(InputQuantity)
    QML_SINGLETON
public:
    // Not default-constructible, so QML makes it through create() with the engine's login state.
    explicit InputQuantityQml(AppInfor* appInfor, QObject* parent = nullptr)
        : QObject(parent), m_appInfor(appInfor) {}
    static InputQuantityQml* create(QQmlEngine* engine, QJSEngine*);

    // The decimals a quantity keeps: the current company's quantity rounding scale (6 when
    // there is no company, or it has none).
    Q_INVOKABLE int quantityScale() const;
    static int quantityScaleOf(const AppInfor* appInfor);

    Q_INVOKABLE QVariantMap minus(const QString& text, double step, int lastDecimal) const;
    Q_INVOKABLE QVariantMap plus(const QString& text, double step, double maxValue, int lastDecimal) const;
    Q_INVOKABLE QVariantMap typed(const QString& text, double maxValue, int lastDecimal) const;

private:
    QPointer<AppInfor> m_appInfor;
};

} // namespace kmt
