#include "kmt_assets/translations/app_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace kmt::AppTranslation {

bool install(QCoreApplication& app) {
    const QLocale vietnamese(QLocale::Vietnamese, QLocale::Vietnam);
    auto* translator = new QTranslator(&app);
    if (!translator->load(vietnamese, QStringLiteral("tallyra"), QStringLiteral("_"),
                          QStringLiteral(":/i18n"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QLocale::setDefault(vietnamese);
    return true;
}

} // namespace kmt::AppTranslation
