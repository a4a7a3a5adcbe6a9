#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The input rules for QML text fields: after each edit a field asks for its text and caret,
//   const r = FormatterEnum.format(kind, maxLength, previousText, text, cursorPosition)
// and takes r.text and r.cursor. A maxLength of -1 or less means no limit.
class FormatterEnumQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FormatterEnum)
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap format(int kind, int maxLength, const QString& oldText, const QString& newText,
                                   int cursor) const;
    // The comma rule alone (CommaFormatter), for the one field given it on top of its kind: an
    // address typed on a keypad whose decimal key gives ",". The result as format()'s.
    Q_INVOKABLE QVariantMap comma(const QString& oldText, const QString& newText, int cursor) const;
};

} // namespace kmt
