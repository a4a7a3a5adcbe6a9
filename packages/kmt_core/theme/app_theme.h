#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The one light theme of the program: the font, the type scale every page takes its text styles
// from, the page and title-bar background, cards, dialogs, buttons and icons. QML reads it as the
// Theme singleton (ThemeText shows a text in one style); install() sets it up for the process.
//
// The vendor's font is not free; DejaVu Sans (Debian's fonts-dejavu-core, full Vietnamese) stands
// in for it.
class AppTheme : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(QFont displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont titleMedium READ titleMedium CONSTANT)
    Q_PROPERTY(QFont titleSmall READ titleSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    // Text without a colour of its own: near-black, grey in the styles that say so.
    Q_PROPERTY(QColor textColor READ textColor CONSTANT)
    Q_PROPERTY(QColor secondaryTextColor READ secondaryTextColor CONSTANT)
    Q_PROPERTY(QColor pageBackground READ pageBackground CONSTANT)
    Q_PROPERTY(QColor titleBarColor READ pageBackground CONSTANT)
    Q_PROPERTY(QColor cardColor READ cardColor CONSTANT)
    Q_PROPERTY(QColor dialogColor READ dialogColor CONSTANT)
    Q_PROPERTY(QColor buttonColor READ buttonColor CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(QColor textButtonHighlight READ textButtonHighlight CONSTANT)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor CONSTANT)
    Q_PROPERTY(int iconSize READ iconSize CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconColor CONSTANT)

public:
    // The styles of the type scale.
    enum TextStyle {
        DisplayLarge,
        DisplayMedium,
        DisplaySmall,
        HeadlineMedium,
        HeadlineSmall,
        TitleLarge,
        TitleMedium,
        TitleSmall,
        BodyLarge,
        BodyMedium,
        BodySmall,
        LabelLarge,
    };
    Q_ENUM(TextStyle)

    using QObject::QObject;

    // Before the first QML page: the application font and the Material style's light theme in
    // the theme's colours.
    static void install();

    static QString fontFamily();
    // The style's font (family, pixel size, weight) and colour.
    Q_INVOKABLE static QFont font(kmt::AppTheme::TextStyle style);
    Q_INVOKABLE static QColor color(kmt::AppTheme::TextStyle style);

    static QFont displayLarge() { return font(DisplayLarge); }
    static QFont displayMedium() { return font(DisplayMedium); }
    static QFont displaySmall() { return font(DisplaySmall); }
    static QFont headlineMedium() { return font(HeadlineMedium); }
    static QFont headlineSmall() { return font(HeadlineSmall); }
    static QFont titleLarge() { return font(TitleLarge); }
    static QFont titleMedium() { return font(TitleMedium); }
    static QFont titleSmall() { return font(TitleSmall); }
    static QFont bodyLarge() { return font(BodyLarge); }
    static QFont bodyMedium() { return font(BodyMedium); }
    static QFont bodySmall() { return font(BodySmall); }
    static QFont labelLarge() { return font(LabelLarge); }

    static QColor textColor();
    static QColor secondaryTextColor();
    static QColor pageBackground();
    static QColor cardColor();
    static QColor dialogColor();
    static QColor buttonColor();
    static int buttonRadius() { return 10; }
    static QColor textButtonHighlight();
    static QColor indicatorColor();
    static int iconSize() { return 20; }
    static QColor iconColor();
};

} // namespace kmt
