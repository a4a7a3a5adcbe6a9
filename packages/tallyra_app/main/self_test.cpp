/*
 * Builds each of the navigator's routes as a phone and as a tablet page and collects the QML
 * problems, which runSelfTest prints to stderr and turns into an exit code.
 */
#include "tallyra_app/main/self_test.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/wiring/qml_message_trap.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <cstdio>

namespace tallyra {

QStringList selfTest(kmt::Navigator& navigator, kmt::Registry& registry) {
    QStringList problems;
    for (const kmt::Route& route : navigator.routes()) {
        for (const bool tablet : {false, true}) {
            const QString where =
                route.name + (tablet ? QStringLiteral(" (tablet)") : QStringLiteral(" (phone)"));
            // Set up before the controller and the page are made, so messages from building them
            // fall within its life.
            kmt::QmlMessageTrap trap;
            std::unique_ptr<kmt::BaseController> controller(route.controller ? route.controller(registry, {})
                                                                             : new kmt::BaseController());
            QStringList errors;
            std::unique_ptr<QQuickItem> page(navigator.buildPage(route, tablet, controller.get(), &errors));
            QCoreApplication::processEvents();
            // The page goes before the controller it was built with, and before the messages are
            // read, so those from its teardown count too.
            page.reset();
            for (const QString& e : errors + trap.messages())
                problems.append(where + QStringLiteral(": ") + e);
        }
    }
    return problems;
}

int runSelfTest(kmt::Navigator& navigator, kmt::Registry& registry) {
    const QStringList problems = selfTest(navigator, registry);
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    // The casts match %lld whatever width the size type has.
    std::fprintf(stderr, "self-test: %lld routes, %lld problems\n", qlonglong(navigator.routes().size()),
                 qlonglong(problems.size()));
    return problems.isEmpty() ? 0 : 1;
}

} // namespace tallyra
