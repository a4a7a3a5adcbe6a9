/*
 * Opens the HTTP log list and builds its controller. Both the clipboard check and a tap on the
 * floating button go through the navigator under one route name, but only the tap passes the hint
 * along. The route's factory reads it back from the arguments and hands the page the very button
 * the opener owns.
 */
#include "kmt_core/route/route_page_core.h"

#include "kmt_core/route/route_args.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/access_code.h"
#include "kmt_core/wiring/qml_setup.h"

namespace kmt {

HttpLog::HttpLog(Navigator* navigator, QObject* parent) : QObject(parent), m_navigator(navigator) {
    connect(&m_button, &httplog::DebugButton::tapped, this, [this] {
        if (m_navigator)
            m_navigator->open(route_names::httpLog, HttpLogArgs{.hint = hint()}.toArgs());
    });
}

HttpLog* HttpLog::create(QQmlEngine* engine, QJSEngine*) {
    return qmlService<HttpLog>(engine);
}

bool HttpLog::showHttpLog(QQuickItem* place) {
    // Checked before anything is shown, so a wrong clipboard leaves no button behind.
    if (!access_code::clipboardHolds(access_code::httpLog()) || !m_navigator)
        return false;
    if (place)
        m_button.showDebugBtn(place);
    m_navigator->open(route_names::httpLog);
    return true;
}

QString HttpLog::hint() {
    return QStringLiteral("All HTTP requests of this client, newest first (the last 50).");
}

HttpLogCtrl::HttpLogCtrl(httplog::LogPoolManager* pool, httplog::DebugButton* button, QString hint)
    : m_pool(pool), m_button(button), m_hint(std::move(hint)) {}

QList<Route> RoutePageCore::route() {
    return {
        {route_names::httpLog,
         QUrl(QStringLiteral("qrc:/Kmt/Core/ui/HttpLogPage.qml")),
         {},
         [](Registry& registry, const QVariantMap& args) -> BaseController* {
             // The opener may not be registered; the page then gets a null button instead of a
             // crash here.
             auto* opener = registry.find<HttpLog>();
             return new HttpLogCtrl(registry.find<httplog::LogPoolManager>(),
                                    opener ? opener->debugButton() : nullptr,
                                    HttpLogArgs::fromArgs(args).hint);
         }},
    };
}

} // namespace kmt

#include "moc_route_page_core.cpp"
