/*
 * Installs the Vietnamese translators at start-up and then switches the default locale. Qt's
 * catalogues are optional and skipped one by one when absent, while the program's own table
 * decides the result. The application object owns each translator that stays installed.
 */
#include "kmt_assets/translations/app_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace kmt::AppTranslation {

namespace {
QLocale vietnameseLocale() {
    return QLocale(QLocale::Vietnamese, QLocale::Vietnam);
}
} // namespace

QList<QTranslator*> installQtTranslations(QCoreApplication& app, const QString& folder) {
    QList<QTranslator*> installed;
    for (const char* catalog : {"qtbase", "qtdeclarative", "qtmultimedia"}) {
        auto* translator = new QTranslator(&app);
        // Tries names built from catalogue, separator and locale, such as qtbase_vi.qm, inside the
        // folder.
        if (!translator->load(vietnameseLocale(), QLatin1String(catalog), QStringLiteral("_"), folder)) {
            delete translator;
            continue;
        }
        QCoreApplication::installTranslator(translator);
        installed.append(translator);
    }
    return installed;
}

bool install(QCoreApplication& app) {
    // Qt's texts first: a translator installed later is asked first, so the program's own wins.
    installQtTranslations(app);
    const QLocale vietnamese = vietnameseLocale();
    auto* translator = new QTranslator(&app);
    if (!translator->load(vietnamese, QStringLiteral("tallyra"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    // Reached only once the table is loaded, so a false return leaves the default locale as it
    // was.
    QLocale::setDefault(vietnamese);
    return true;
}

} // namespace kmt::AppTranslation
