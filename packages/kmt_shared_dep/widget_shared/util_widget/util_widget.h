#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt {

class TextEditingController;

// The shared operations on a text field's controller that the forms and number inputs use, so
// every money input rewrites and places its caret the same way.
class UtilWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Puts `value` into the controller as a money text (CurrencyUtils::formatCurrencyForeign with
    // `lastDecimal` decimals and the cap `customMaxValue`), the caret after its last character. A
    // text with a second decimal point keeps its first one.
    static void buildInputDefault(TextEditingController* controller, const QVariant& value,
                                  std::optional<double> customMaxValue = std::nullopt, int lastDecimal = 6);
    // The caret after the last character of the controller's text, no selection.
    static void setPointerAfterText(TextEditingController* controller);

    // For QML; an absent or null `customMaxValue` means no cap, an absent `lastDecimal` 6.
    Q_INVOKABLE void inputDefault(kmt::TextEditingController* controller, const QVariant& value,
                                  const QVariant& customMaxValue = {},
                                  const QVariant& lastDecimal = {}) const;
    Q_INVOKABLE void pointerAfterText(kmt::TextEditingController* controller) const {
        setPointerAfterText(controller);
    }
};

} // namespace kmt
