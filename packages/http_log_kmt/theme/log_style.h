#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt::httplog {

// The log pages' own look: plain black text on white, red for failures, green for a 200. The pages
// are developer pages and keep this look whatever the program's theme says.
class LogStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor text READ text CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor bar READ bar CONSTANT)
    Q_PROPERTY(QColor snackBar READ snackBar CONSTANT)
    Q_PROPERTY(QFont defText READ defText CONSTANT)
    Q_PROPERTY(QFont defTextBold READ defTextBold CONSTANT)
    Q_PROPERTY(QFont smallText READ smallText CONSTANT)
    Q_PROPERTY(QFont tipText READ tipText CONSTANT)
    Q_PROPERTY(int defSize READ defSize CONSTANT)
    Q_PROPERTY(int buttonSize READ buttonSize CONSTANT)
public:
    using QObject::QObject;

    static QColor text() { return QColor(0, 0, 0); }
    static QColor red() { return QColor(0xF4, 0x43, 0x36); }
    static QColor green() { return QColor(0x4C, 0xAF, 0x50); }
    static QColor white() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor card() { return QColor(0xF5, 0xF5, 0xF5); }
    static QColor bar() { return QColor(0xE0, 0xE0, 0xE0); }
    static QColor snackBar() { return QColor(0x32, 0x32, 0x32); }
    // Style.defText and Style.defTextBold: 14, the bold one for the status.
    static QFont defText() { return sized(14, false); }
    static QFont defTextBold() { return sized(14, true); }
    // The detail page's title (the address).
    static QFont smallText() { return sized(11, false); }
    // The red tip lines.
    static QFont tipText() { return sized(12, false); }
    static int defSize() { return 14; }
    // The floating button's diameter.
    static int buttonSize() { return 66; }

private:
    static QFont sized(int pixels, bool bold) {
        QFont font;
        font.setPixelSize(pixels);
        font.setBold(bold);
        // The pages' texts as written ("copy all"), never in the style's capitals.
        font.setCapitalization(QFont::MixedCase);
        return font;
    }
};

} // namespace kmt::httplog
