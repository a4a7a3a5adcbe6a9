#include "tallyra_app/main/self_test.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/qml_message_trap.h"

#include <QCoreApplication>
#include <QQuickItem>

namespace tallyra {

QStringList selfTest(kmt::Navigator& navigator, kmt::Registry& registry) {
    QStringList problems;
    for (const kmt::Route& route : navigator.routes()) {
        for (const bool tablet : {false, true}) {
            const QString where =
                route.name + (tablet ? QStringLiteral(" (tablet)") : QStringLiteral(" (phone)"));
            kmt::QmlMessageTrap trap;
            std::unique_ptr<kmt::BaseController> controller(route.controller ? route.controller(registry, {})
                                                                             : new kmt::BaseController());
            QStringList errors;
            std::unique_ptr<QQuickItem> page(navigator.buildPage(route, tablet, controller.get(), &errors));
            QCoreApplication::processEvents();
            page.reset();
            for (const QString& e : errors + trap.messages())
                problems.append(where + QStringLiteral(": ") + e);
        }
    }
    return problems;
}

} // namespace tallyra
