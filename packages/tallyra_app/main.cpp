// The program's entry: the application object, the command line, then the composition root.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_theme.h"
#include "tallyra_app/main/composition.h"
#include "tallyra_app/main/self_test.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QQuickStyle>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Qt Charts in QML needs a QApplication.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallyra"));
    QApplication::setOrganizationName(QStringLiteral("Tallyra"));
    kmt::AppTheme::install();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    if (!kmt::AppTranslation::install(app))
        std::fprintf(stderr, "The Vietnamese translation table is missing; texts show their keys.\n");

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption serverOption(
        QStringLiteral("server"), QStringLiteral("Use URL in place of the production server for this run."),
        QStringLiteral("URL"));
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"),
                                            QStringLiteral("Build every page in each layout and exit."));
    parser.addOptions({serverOption, selfTestOption});
    parser.process(app);

    tallyra::CompositionOptions options;
    if (parser.isSet(serverOption))
        options.addresses.production = parser.value(serverOption);
    tallyra::Composition composition(options);

    if (parser.isSet(selfTestOption))
        return tallyra::runSelfTest(composition.navigator, composition.registry);
    if (!composition.showMainWindow())
        return 1;
    return app.exec();
}
