#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/registry.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

#include <functional>

class QQmlEngine;

namespace kmt {

// One named route: a page component per layout and the factory of its controller.
struct Route {
    using Factory = std::function<BaseController*(Registry&, const QVariantMap& args)>;
    using Register = std::function<void(Registry&, BaseController*, const QString& tag)>;

    Route() = default;
    Route(QString name, QUrl phonePage, QUrl tabletPage = {}, Factory controller = {},
          Register registerAs = {})
        : name(std::move(name)), phonePage(std::move(phonePage)), tabletPage(std::move(tabletPage)),
          controller(std::move(controller)), registerAs(std::move(registerAs)) {}

    QString name;
    QUrl phonePage;
    QUrl tabletPage; // empty: the phone page serves both layouts
    Factory controller;
    // Also registers the controller under the type its callers look for: registerAs<FooCtrl>().
    Register registerAs;
};

// Registers a route's controller under As (an interface or base class of it) as well.
template <typename As>
Route::Register registerAs() {
    return [](Registry& registry, BaseController* controller, const QString& tag) {
        if (auto* typed = dynamic_cast<As*>(controller)) {
            registry.template put<As>(typed, tag);
            registry.template put<As>(typed);
        }
    };
}

// Owns the route table and drives the StackView of NavigatorHost.qml. A page is built with its
// controller as the required property "controller"; the controller is registered in the registry
// (under its own class and, with Route::registerAs, the type its callers name; untagged and tagged
// with the route name), started, and closed when the page is removed. A removed page's controller
// is deleted once none of its actions is suspended any more (BaseController::deleteWhenIdle).
//
// toNamed() completes with the page's result. The result is delivered from the event loop, never
// from inside back(), offNamed() or offAllNamed(): the awaiting code runs after the stack has
// settled, not in the middle of a removal.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY depthChanged)
    Q_PROPERTY(bool tabletLayout READ tabletLayout WRITE setTabletLayout NOTIFY tabletLayoutChanged)
public:
    Navigator(QQmlEngine* engine, Registry* registry, QObject* parent = nullptr);
    ~Navigator() override;

    // Removes every page, the embedded ones first, each before its controller, and lets go of the
    // host. For an owner about to delete the services the pages read, so that no page outlives
    // what its bindings read.
    void closeAll();

    void addRoutes(const QList<Route>& routes);
    const QList<Route>& routes() const { return m_routeList; }
    const Route* route(const QString& name) const;

    // The page shown in place of one that fails to build: it gets the controller and the error
    // in its required property "errorText". Without one, such a page is not opened.
    void setErrorPage(const QUrl& page) { m_errorPage = page; }

    bool tabletLayout() const { return m_tablet; }
    void setTabletLayout(bool tablet);

    // The StackView host (NavigatorHost.qml) pages are pushed into. The back key and Esc that
    // reach the host ask the top page to go back (its requestBack()); while a sheet, dialog or
    // menu is open over the pages, they close it instead (when it closes by Esc) and no page
    // sees them.
    Q_INVOKABLE void attach(QQuickItem* host);
    // What the back key does on a page alone on the stack with no page it replaced: the main
    // page's "press again to leave" (the program sets it). The last page is never taken off by a
    // page's request to go back, so Esc and a lone page's own arrow do nothing there.
    void setLonePageBack(std::function<void()> handler) { m_lonePageBack = std::move(handler); }

    // Opens a page and completes with what it returns when it closes (null when closed without).
    QCoro::Task<QVariant> toNamed(QString name, QVariantMap args = {});
    // The same for QML callers that do not wait.
    Q_INVOKABLE void open(const QString& name, const QVariantMap& args = {});
    // Replaces the top page by another (the top page's awaiter gets null).
    Q_INVOKABLE void offNamed(const QString& name, const QVariantMap& args = {});
    // Replaces the whole stack by one page.
    Q_INVOKABLE void offAllNamed(const QString& name, const QVariantMap& args = {});
    // Closes the top page with a result.
    Q_INVOKABLE void back(const QVariant& result = {});
    // Whether `page`, the top page, has a page to return to: one below it, or the one it replaced
    // (offNamed) when it is alone on the stack.
    Q_INVOKABLE bool canLeave(QQuickItem* page) const;
    // The way back of a page that must never be a dead end: closes `page` when another is below
    // it, else brings back the page it replaced, with that page's arguments. Does nothing for a
    // page that is not on top or has nowhere to return to.
    Q_INVOKABLE void leave(QQuickItem* page);

    int depth() const { return int(m_stack.size()); }
    QString currentRoute() const;
    QQuickItem* currentPage() const;

    // A route's controller, made by its factory (a plain BaseController without one), owned by
    // C++ and given the program's feedback unless the factory set one.
    BaseController* makeController(const Route& route, const QVariantMap& args);
    // What every route's controller goes through before it serves: registered under the route's
    // name, its own type and the route's interface, then started. Pushed, embedded and pane
    // controllers all take this path, so each is found the same way.
    void startController(const Route& route, BaseController* controller);
    // A route's controller shown as a pane beside `host` (made with makeController): registered as
    // startController does, then adopted by `host` (BaseController::adoptPane), which starts it
    // and closes, unregisters and deletes it with itself.
    void adoptPane(BaseController* host, const Route& route, BaseController* pane);

    // Builds a page with its controller without showing it; the caller owns both. Used by the
    // self-test and the page tests. Returns null and fills `errors` when the page fails to build.
    QQuickItem* buildPage(const Route& route, bool tablet, BaseController* controller, QStringList* errors);

    // Shows a route's page inside another page (a tab of the main page) instead of pushing it:
    // the controller is made by the route's factory, registered like a pushed page's (registerAs
    // included) and started, and the page fills `owner`. Page and controller go (the controller
    // closed, taken out of the registry and deleted once idle) with release(), when `owner` is
    // destroyed, or when the stacked page holding `owner` is removed, whichever comes first.
    // Null when there is no such route or its page cannot be built.
    Q_INVOKABLE QQuickItem* embed(const QString& name, QQuickItem* owner, const QVariantMap& args = {});
    QQuickItem* embedRoute(const Route& route, QQuickItem* owner, const QVariantMap& args = {});
    Q_INVOKABLE void release(QQuickItem* page);
    // The controller of an embedded page, or null.
    BaseController* embeddedController(QQuickItem* page) const;
    int embeddedCount() const { return int(m_embedded.size()); }

Q_SIGNALS:
    void depthChanged();
    void tabletLayoutChanged();

private:
    struct Entry;
    Entry* push(const QString& name, const QVariantMap& args, QQuickItem* replacing = nullptr);
    void replaceTop(const QString& name, const QVariantMap& args, bool restoring);
    void removeTop(const QVariant& result);
    void holdPresses();
    void removeEntry(Entry* entry, const QVariant& result, bool popFromHost);
    void bury(QQuickItem* item, BaseController* controller);
    struct Embedded;
    void releaseEmbedded(qsizetype index, bool now);
    void releaseEmbeddedIn(QQuickItem* page);
    QQuickItem* buildErrorPage(const QString& error, BaseController* controller);
    Q_SLOT void settle();
    Q_SLOT void onPageBackRequested();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Takes the shortcut check of the back key or Esc in the host's window as a plain press while
    // the popup on top is still coming up, so that its own shortcut does not close it.
    bool holdsOffShortcut(QObject* target, QEvent* event) const;
    class ShortcutGuard;
    ShortcutGuard* m_shortcutGuard = nullptr;

    QQmlEngine* m_engine;
    Registry* m_registry;
    QPointer<QQuickItem> m_host;
    // The host's window: its keys reach an open popup before any item.
    QPointer<QQuickWindow> m_keyWindow;
    bool m_tablet = false;
    QUrl m_errorPage;
    QList<Route> m_routeList;
    QList<Entry*> m_stack;
    QList<QPair<QPointer<QQuickItem>, QPointer<BaseController>>> m_graveyard;
    std::function<void()> m_lonePageBack;
    // The key whose press is asking the top page to go back right now (0: none, the page's arrow).
    int m_askingKey = 0;
    QList<Embedded*> m_embedded;
    // Released embedded pages whose deletion waits for the event loop; closeAll deletes them at
    // once, since a closing program may not return to the loop before its services go.
    QList<QPointer<QObject>> m_pendingGraves;
};

} // namespace kmt
