#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/app_fixture.h"
#include "support/manual_link_state.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <vector>

class QTestData;

namespace kmt::test {

// The two window sizes every page test runs at: a phone held upright and a landscape tablet.
inline QSize phoneSize() {
    return {400, 860};
}
inline QSize tabletSize() {
    return {1280, 860};
}
inline QSize sizeOf(bool tablet) {
    return tablet ? tabletSize() : phoneSize();
}

// The `_data` table of a page test run in both layouts: the columns "tablet" (bool) and "size"
// (QSize) and the rows "phone" and "tablet".
//
//     void staffPage_data() { test::layouts(); }
//     void staffPage() { QFETCH(bool, tablet); ... }
//
// A table that crosses the layouts with more columns adds the columns first and then a row per
// layout through layoutRow():
//
//     test::layoutColumns();
//     QTest::addColumn<bool>("fromProfile");
//     test::layoutRow(false, "after login") << false;  // row "phone, after login"
void layouts();
void layoutColumns();
QTestData& layoutRow(bool tablet, const char* what = nullptr);

// A page test's world in one object: AppFixture's services (a FakeServer, the box store, the
// request service, RecordingFeedback as the feedback, a ManualClock) and every service the pages
// read as QML singletons, all in the one registry that both the controllers and the QML engine
// read. The permission table starts as at start-up, before a login loaded it (every right allowed;
// `permission.grantFromLogin(...)` narrows it); the device has a link (`link.set(false)` takes it
// away).
// Items are found and worked as with QmlHarness: KMT_CLICK(*page, "saveButton").
//
//     std::unique_ptr<test::PageFixture> page;              // made in init(), reset in cleanup()
//     void staffPage_data() { test::layouts(); }
//     void staffPage() {
//         QFETCH(bool, tablet);
//         auto* ctrl = page->start(new StaffManageCtrlImp(page->services(tablet)));
//         QVERIFY(page->show(QUrl("qrc:/.../StaffManagePage.qml"), ctrl, tablet));
//         KMT_CLICK(*page, "staffRow_1002");
//         KMT_VERIFY_QML_CLEAN(*page);
//     }
//
// At its end the pages go first, then the controllers it holds (closed if it started them), then
// the services.
// The registry answers with the first object put under a type: a test that brings its own service
// of a type the fixture has removes the fixture's first (`registry.remove<EnvSwitcher>()`).
class PageFixture : public AppFixture, public WindowDriver {
public:
    PageFixture();
    ~PageFixture();

    // The controllers' services for the layout; the navigator is switched to it as well.
    FeatureServices services(bool tablet);

    // Takes the controller: it is deleted after the pages.
    template <typename C>
    C* adopt(C* controller) {
        hold(controller, false);
        return controller;
    }
    // Takes the controller, gives it the fixture's RecordingFeedback (or `shown`, e.g. &popup to
    // see the popups and sheets in the window) and starts it (onInit); it is closed (onClose) and
    // deleted after the pages. A controller adopted before is started here.
    template <typename C>
    C* start(C* controller, Feedback* shown = nullptr) {
        controller->setFeedback(shown ? shown : &feedback);
        hold(controller, true);
        controller->onInit();
        return controller;
    }

    // Resizes and shows the window and loads the page at `url` with `controller` (when given) and
    // the other initial properties, sized to the window. Null when it fails (see problems()).
    QQuickItem* show(const QUrl& url, QObject* controller, QSize size, const QVariantMap& properties = {});
    QQuickItem* show(const QUrl& url, QObject* controller, bool tablet, const QVariantMap& properties = {}) {
        return show(url, controller, sizeOf(tablet), properties);
    }

    // The fixture's navigator with `routes` added, switched to the layout and attached to its host
    // page, which fills the shown window: for pages and sheets opened by route as the program
    // opens them (`navigator.toNamed`, or a feature's own opener). Null when it fails.
    QQuickItem* showNavigator(bool tablet, const QList<Route>& routes = {});

    // Deletes the pages loaded so far, then closes and deletes the controllers held, as at the
    // fixture's end; the services stay. For a test whose own services must go before the fixture's.
    void closePages();

    // The harness's parts, for what show() does not cover.
    QmlHarness& harness() { return *m_harness; }
    QQmlEngine& engine() { return m_harness->engine(); }
    QQuickWindow& window() { return m_harness->window(); }
    QObject* load(const QUrl& url, const QVariantMap& properties = {}) {
        return m_harness->load(url, properties);
    }
    QObject* loadText(const QByteArray& qml, const QVariantMap& properties = {}) {
        return m_harness->loadText(qml, properties);
    }
    // Every QML warning and error so far: KMT_VERIFY_QML_CLEAN(*page).
    QStringList problems() const { return m_harness->problems(); }

private:
    void hold(BaseController* controller, bool started);

    struct Held {
        BaseController* controller;
        bool started;
    };
    std::unique_ptr<QmlHarness> m_harness;
    std::vector<Held> m_controllers;

public:
    // Built in this order after the harness, each in the registry under its own type.
    ClockService clockService;
    TapGuard tapGuard;
    Permission permission;
    AppConfig config;
    ManualLinkState link;
    // Shows the popups in the harness's window; the controllers' feedback stays `feedback`.
    ShowPopup popup;
    Navigator navigator;
    ConfigTY connectivity;
    BasicFunction gate;
};

} // namespace kmt::test
