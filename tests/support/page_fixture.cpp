/*
 * Builds the test data rows for both layouts and runs pages in the harness's window against
 * services shared through one registry. The constructor fills the registry; `services()` hands its
 * contents to controllers, and `hold()` records each controller so that `closePages()` can end it
 * once. `show()` loads a page into the window, and `showNavigator()` goes through it to load the
 * host that the navigator is attached to.
 */
#include "support/page_fixture.h"

#include <QTest>

#include <utility>

namespace kmt::test {

void layoutColumns() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<QSize>("size");
}

QTestData& layoutRow(bool tablet, const char* what) {
    const char* layout = tablet ? "tablet" : "phone";
    // Null and empty both give the bare layout name, without a trailing comma.
    if (!what || !*what)
        return QTest::newRow(layout) << tablet << sizeOf(tablet);
    return QTest::addRow("%s, %s", layout, what) << tablet << sizeOf(tablet);
}

void layouts() {
    layoutColumns();
    layoutRow(false);
    layoutRow(true);
}

PageFixture::PageFixture()
    : m_harness(std::make_unique<QmlHarness>(&registry)), clockService(&clock), tapGuard(clock),
      popup(&m_harness->engine(), &tapGuard), navigator(&m_harness->engine(), &registry),
      connectivity(&link, &feedback, nullptr, ConnectivitySettings{}),
      gate(&connectivity, &feedback, &navigator) {
    setDriven(&m_harness->window());
    // The explicit type files the service under Clock; deduction would file it under ClockService.
    registry.put<Clock>(&clockService);
    registry.put(&tapGuard);
    registry.put(&permission);
    registry.put(&config);
    registry.put<LinkState>(&link);
    registry.put(&popup);
    registry.put(&navigator);
    registry.put(&connectivity);
    registry.put(&gate);
}

PageFixture::~PageFixture() {
    closePages();
}

void PageFixture::closePages() {
    // The pages bound to a controller go before it.
    m_harness->unloadAll();
    // Emptying the list first means a second call, such as the destructor's after a test's own,
    // deletes nothing twice.
    const std::vector<Held> held = std::exchange(m_controllers, {});
    // Newest first, so a controller goes before those held earlier.
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        if (it->started)
            it->controller->onClose();
        delete it->controller;
    }
}

// A controller adopted and then started keeps one entry, its flag turning from false to true, so
// it is closed and deleted once.
void PageFixture::hold(BaseController* controller, bool started) {
    for (Held& held : m_controllers) {
        if (held.controller == controller) {
            held.started = held.started || started;
            return;
        }
    }
    m_controllers.push_back({controller, started});
}

FeatureServices PageFixture::services(bool tablet) {
    navigator.setTabletLayout(tablet);
    FeatureServices s = FeatureServices::from(registry);
    s.tablet = tablet;
    return s;
}

QQuickItem* PageFixture::show(const QUrl& url, QObject* controller, QSize size,
                              const QVariantMap& properties) {
    window().resize(size);
    window().show();
    // Design sizes scale to the window as they do to the program's window: without it they would
    // follow whatever screen the test platform reports.
    config.setWindow(&window());
    config.initDesignApp();
    QVariantMap props = properties;
    // Replaces any "controller" entry the caller put in `properties`.
    if (controller)
        props.insert(QStringLiteral("controller"), QVariant::fromValue(controller));
    // Null also when the root object is not a QQuickItem.
    auto* view = qobject_cast<QQuickItem*>(m_harness->load(url, props));
    if (view)
        view->setSize(size);
    return view;
}

QQuickItem* PageFixture::showNavigator(bool tablet, const QList<Route>& routes) {
    if (!routes.isEmpty())
        navigator.addRoutes(routes);
    navigator.setTabletLayout(tablet);
    QQuickItem* host = show(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml")), nullptr, tablet);
    // On failure the navigator stays unattached, but keeps the added routes and the layout.
    if (!host || !QTest::qWaitForWindowExposed(&window()))
        return nullptr;
    navigator.attach(host);
    return host;
}

} // namespace kmt::test
