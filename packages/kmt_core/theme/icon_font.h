#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The program's icons: the Material Design icon font, bundled into the resources at build time
// with the table of its code points, so an icon is asked for by its name ("search", "close")
// and the program needs no font installed. QML draws them with KMTIcon.
class IconFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    using QObject::QObject;

    // The family to draw icons with; the font is loaded on first use.
    static QString family();
    // The character of the named icon; empty for a name the font does not have.
    Q_INVOKABLE static QString glyph(const QString& name);
    Q_INVOKABLE static bool has(const QString& name) { return !glyph(name).isEmpty(); }
    // How many icons the bundled table names (zero when the resources are missing).
    static qsizetype count();

    // Reads a code-point table: one "name hex" pair a line; lines of another shape are skipped.
    static QHash<QString, char32_t> parseCodepoints(const QByteArray& text);
};

} // namespace kmt
