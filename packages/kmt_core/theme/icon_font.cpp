/*
 * Looks up icon characters by name and supplies the font family that draws them. The name table
 * and the family name are separate function-local statics, each filled on first use and kept for
 * the life of the process, so a failed load is logged once and not retried. Looking up a glyph
 * reads only the table and does not load the font.
 */
#include "kmt_core/theme/icon_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QLoggingCategory>

namespace kmt {

namespace {

Q_LOGGING_CATEGORY(lcIcons, "kmt.icons")

const QString fontPath = QStringLiteral(":/kmt/fonts/MaterialIcons-Regular.ttf");
const QString codepointsPath = QStringLiteral(":/kmt/fonts/material_icons.codepoints");

const QHash<QString, char32_t>& table() {
    static const QHash<QString, char32_t> codepoints = [] {
        QFile file(codepointsPath);
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcIcons) << "icon table missing from the resources:" << codepointsPath;
            return QHash<QString, char32_t>{};
        }
        return IconFont::parseCodepoints(file.readAll());
    }();
    return codepoints;
}

} // namespace

QHash<QString, char32_t> IconFont::parseCodepoints(const QByteArray& text) {
    QHash<QString, char32_t> result;
    for (const QByteArray& raw : text.split('\n')) {
        // simplified() also strips a trailing carriage return and collapses runs of spaces; a
        // blank line yields one empty part and is skipped.
        const QList<QByteArray> parts = raw.simplified().split(' ');
        if (parts.size() != 2 || parts.at(0).isEmpty())
            continue;
        bool ok = false;
        const uint code = parts.at(1).toUInt(&ok, 16);
        // "e8b6" parses to 0xE8B6; zero and values past Unicode's last code point are dropped.
        if (!ok || code == 0 || code > 0x10FFFF)
            continue;
        // A repeated name keeps its last code.
        result.insert(QString::fromLatin1(parts.at(0)), char32_t(code));
    }
    return result;
}

QString IconFont::family() {
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(fontPath);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        if (families.isEmpty()) {
            qCWarning(lcIcons) << "icon font missing from the resources:" << fontPath;
            return QString();
        }
        return families.constFirst();
    }();
    return loaded;
}

QString IconFont::glyph(const QString& name) {
    const auto it = table().constFind(name);
    if (it == table().cend())
        return QString();
    const char32_t code = it.value();
    // A code above 0xFFFF becomes a surrogate pair, so the string may hold two QChars.
    return QString::fromUcs4(&code, 1);
}

qsizetype IconFont::count() {
    return table().size();
}

} // namespace kmt

#include "moc_icon_font.cpp"
