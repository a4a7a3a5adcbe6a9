#include "kmt_core/theme/app_theme.h"

#include "kmt_core/theme/app_colors.h"

#include <QGuiApplication>

namespace kmt {

namespace {

struct StyleDef {
    int pixelSize;
    bool bold;
    bool grey;
};

StyleDef definitionOf(AppTheme::TextStyle style) {
    switch (style) {
    case AppTheme::DisplayLarge:
        return {36, true, false};
    case AppTheme::DisplayMedium:
        return {32, true, false};
    case AppTheme::DisplaySmall:
        return {26, true, false};
    case AppTheme::HeadlineMedium:
        return {24, true, false};
    case AppTheme::HeadlineSmall:
        return {22, false, false};
    case AppTheme::TitleLarge:
        return {20, false, false};
    case AppTheme::TitleMedium:
        return {14, false, false};
    case AppTheme::TitleSmall:
        return {12, false, true};
    case AppTheme::BodyLarge:
        return {16, false, false};
    case AppTheme::BodyMedium:
        return {14, false, true};
    case AppTheme::BodySmall:
        return {12, false, false};
    case AppTheme::LabelLarge:
        return {14, false, false};
    }
    return {14, false, false};
}

} // namespace

QString AppTheme::fontFamily() {
    return QStringLiteral("DejaVu Sans");
}

QFont AppTheme::font(TextStyle style) {
    const StyleDef s = definitionOf(style);
    QFont f(fontFamily());
    f.setPixelSize(s.pixelSize);
    f.setWeight(s.bold ? QFont::Bold : QFont::Normal);
    // Set, not left to the style: the Material style writes buttons and tabs in capitals, and a
    // Vietnamese text in capitals is wider (stacked marks) and no longer the text the screen
    // gives, so tabs and chips on phones were cut ("NHÓM SẢN P…").
    f.setCapitalization(QFont::MixedCase);
    return f;
}

QColor AppTheme::color(TextStyle style) {
    return definitionOf(style).grey ? secondaryTextColor() : textColor();
}

QColor AppTheme::textColor() {
    return AppColors::textPrimary();
}

QColor AppTheme::secondaryTextColor() {
    return AppColors::textSecondary();
}

QColor AppTheme::pageBackground() {
    return AppColors::background();
}

QColor AppTheme::cardColor() {
    return QColor(0xFA, 0xFA, 0xFA);
}

QColor AppTheme::dialogColor() {
    return AppColors::white();
}

QColor AppTheme::buttonColor() {
    return QColor(0x25, 0x27, 0x3F);
}

QColor AppTheme::textButtonHighlight() {
    QColor c = AppColors::white();
    c.setAlphaF(0.38f);
    return c;
}

QColor AppTheme::indicatorColor() {
    return QColor(0x9E, 0x9E, 0x9E);
}

QColor AppTheme::iconColor() {
    return AppColors::black();
}

void AppTheme::install() {
    QFont base = QGuiApplication::font();
    base.setFamily(fontFamily());
    QGuiApplication::setFont(base);
    // The Material style reads these once, when QML first imports the controls.
    const auto hex = [](const QColor& c) { return c.name(QColor::HexArgb).toLatin1(); };
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", "Light");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_PRIMARY", hex(AppColors::primary()));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_ACCENT", hex(AppColors::primary()));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_BACKGROUND", hex(pageBackground()));
    qputenv("QT_QUICK_CONTROLS_MATERIAL_FOREGROUND", hex(textColor()));
}

} // namespace kmt

#include "moc_app_theme.cpp"
