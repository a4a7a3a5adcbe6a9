#include "kmt_core/route/navigator.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/tap_guard.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcNavigator, "kmt.navigator")

namespace kmt {

// One open page. `closed` carries the page's result to whoever awaits it.
struct Navigator::Entry : QObject {
    Q_OBJECT
public:
    QString name;
    QPointer<QQuickItem> item;
    QVariantMap args;
    QPointer<BaseController> controller;
    // The pages this one took the place of (offNamed), latest last, with their arguments.
    QList<QPair<QString, QVariantMap>> replaced;
    // Someone awaits `closed`: the awaiter deletes the entry once it has resumed.
    bool awaited = false;
    // The page has been in sight at rest: its push transition is over.
    bool shown = false;
Q_SIGNALS:
    void closed(const QVariant& result);
};

// A page shown inside another one (embed()).
struct Navigator::Embedded {
    QString name;
    QPointer<QQuickItem> owner;
    QPointer<QQuickItem> item;
    QPointer<BaseController> controller;
    QList<QMetaObject::Connection> connections;
};

namespace {

// Deletes an embedded page, then its controller, from the event loop: the call that releases
// them may come from a binding or a handler of the page itself.
class EmbeddedGrave : public QObject {
public:
    EmbeddedGrave(QQuickItem* item, BaseController* controller) : m_item(item), m_controller(controller) {}
    ~EmbeddedGrave() override {
        delete m_item.data();
        if (m_controller)
            m_controller->deleteWhenIdle();
    }

private:
    QPointer<QQuickItem> m_item;
    QPointer<BaseController> m_controller;
};

// The popup drawn over everything else of `window` that a key is for (a sheet, a dialog, a menu),
// or null. One that takes no key, a toast or a snack bar (neither modal nor closed by Esc), is
// passed over, and so is a tool tip, which only tells. A popup's own item sits in the window's
// overlay, its QObject parent the popup.
QObject* topPopup(QQuickWindow* window) {
    if (!window)
        return nullptr;
    constexpr int closeOnEscape = 0x10; // Popup.CloseOnEscape
    QObject* top = nullptr;
    qreal topZ = 0;
    for (QQuickItem* layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay"))
            continue;
        // In paint order: a higher z, or the later of two at one z, is drawn over.
        for (QQuickItem* item : layer->childItems()) {
            QObject* popup = item->parent();
            if (!item->isVisible() || !popup || !popup->inherits("QQuickPopup") ||
                popup->inherits("QQuickToolTip"))
                continue;
            if (!popup->property("modal").toBool() &&
                !(popup->property("closePolicy").toInt() & closeOnEscape))
                continue;
            if (!top || item->z() >= topZ) {
                top = popup;
                topZ = item->z();
            }
        }
    }
    return top;
}

} // namespace

// Watches the application's events for the shortcut check that comes before a key press: it is
// sent to the focused item, which no filter of the window sees.
class Navigator::ShortcutGuard : public QObject {
public:
    explicit ShortcutGuard(Navigator* navigator) : QObject(navigator), m_navigator(navigator) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return m_navigator->holdsOffShortcut(watched, event);
    }

private:
    Navigator* m_navigator;
};

Navigator::Navigator(QQmlEngine* engine, Registry* registry, QObject* parent)
    : QObject(parent), m_engine(engine), m_registry(registry) {}

Navigator::~Navigator() {
    closeAll();
}

void Navigator::closeAll() {
    while (!m_embedded.isEmpty())
        releaseEmbedded(m_embedded.size() - 1, true);
    while (!m_stack.isEmpty())
        removeTop({});
    if (m_host)
        m_host->removeEventFilter(this);
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    if (m_shortcutGuard)
        QCoreApplication::instance()->removeEventFilter(m_shortcutGuard);
    delete m_shortcutGuard;
    m_shortcutGuard = nullptr;
    m_host = nullptr;
    m_keyWindow = nullptr;
    settle();
    for (const QPointer<QObject>& grave : std::exchange(m_pendingGraves, {}))
        delete grave.data();
}

void Navigator::addRoutes(const QList<Route>& routes) {
    m_routeList.append(routes);
}

const Route* Navigator::route(const QString& name) const {
    for (const Route& r : m_routeList)
        if (r.name == name)
            return &r;
    return nullptr;
}

void Navigator::setTabletLayout(bool tablet) {
    if (m_tablet == tablet)
        return;
    m_tablet = tablet;
    Q_EMIT tabletLayoutChanged();
}

void Navigator::attach(QQuickItem* host) {
    m_host = host;
    // Popped pages are destroyed once the StackView's transition is over.
    connect(host, SIGNAL(busyChanged()), this, SLOT(settle()));
    // The back key and Esc that no item of the top page took reach the host.
    host->installEventFilter(this);
    // A sheet, dialog or menu over the pages is answered before any item of the window sees the
    // key: the window's own key events are watched.
    const auto watchWindow = [this] {
        if (m_keyWindow)
            m_keyWindow->removeEventFilter(this);
        m_keyWindow = m_host ? m_host->window() : nullptr;
        if (m_keyWindow)
            m_keyWindow->installEventFilter(this);
    };
    connect(host, &QQuickItem::windowChanged, this, watchWindow);
    watchWindow();
    if (!m_shortcutGuard) {
        m_shortcutGuard = new ShortcutGuard(this);
        QCoreApplication::instance()->installEventFilter(m_shortcutGuard);
    }
}

bool Navigator::holdsOffShortcut(QObject* target, QEvent* event) const {
    if (event->type() != QEvent::ShortcutOverride || !m_keyWindow)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Back && key != Qt::Key_Escape)
        return false;
    auto* item = qobject_cast<QQuickItem*>(target);
    if (target != m_keyWindow && (!item || item->window() != m_keyWindow))
        return false;
    // A popup takes the back key and Esc as its own shortcut, before the window sees the press.
    // One still coming into sight must not: taken as a plain press, the key reaches the window,
    // where it goes nowhere.
    QObject* popup = topPopup(m_keyWindow);
    if (!popup || popup->property("opened").toBool())
        return false;
    event->accept();
    return true;
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_host || (watched != m_host && watched != m_keyWindow))
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Back && key != Qt::Key_Escape)
        return false;
    if (watched == m_keyWindow) {
        // The key is for the popup on top, never for a page under it (a sheet that holds no focus
        // leaves the keys to the page): the popup closes when the key may close it (a question
        // that must be answered stays), and the page stays as it was.
        QObject* popup = topPopup(m_keyWindow);
        // A popup still coming into sight was not seen when the key was pressed (a key pressed
        // while a save ran meets the sheet that save opens): the key goes nowhere.
        if (popup && !popup->property("opened").toBool()) {
            event->accept();
            return true;
        }
        if (!popup) {
            // Nothing holds the focus (the on-screen keyboard was put away, which hands it up to
            // the window's root): the page on top takes it back, so the key reaches it as ever.
            QQuickItem* focused = m_keyWindow->activeFocusItem();
            if (QQuickItem* page = currentPage(); page && (!focused || focused == m_keyWindow->contentItem()))
                page->forceActiveFocus();
            return false;
        }
        constexpr int closeOnEscape = 0x10; // Popup.CloseOnEscape
        if (popup->property("closePolicy").toInt() & closeOnEscape)
            QMetaObject::invokeMethod(popup, "close");
        event->accept();
        return true;
    }
    // Only the top page answers, the way its bar's arrow does: through its requestBack(), which
    // a page with a step of its own before leaving (a question, a pane to close) redefines. A
    // page shown inside it never takes the key from it.
    QQuickItem* page = currentPage();
    // A page still sliding in has not been seen: the key was meant for what was there before (a
    // key pressed during a save that then opens its print preview), and the page stays.
    if (page && !m_stack.last()->shown) {
        event->accept();
        return true;
    }
    if (!page || page->metaObject()->indexOfMethod("requestBack()") < 0)
        return false;
    // A page that leaves by the default way (backRequested) is answered by this key: on a lone
    // page the back key and Esc differ.
    const int asking = std::exchange(m_askingKey, key);
    QMetaObject::invokeMethod(page, "requestBack");
    m_askingKey = asking;
    event->accept();
    return true;
}

QString Navigator::currentRoute() const {
    return m_stack.isEmpty() ? QString() : m_stack.last()->name;
}

QQuickItem* Navigator::currentPage() const {
    return m_stack.isEmpty() ? nullptr : m_stack.last()->item.data();
}

BaseController* Navigator::makeController(const Route& route, const QVariantMap& args) {
    BaseController* controller =
        route.controller ? route.controller(*m_registry, args) : new BaseController();
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    if (!controller->feedback())
        controller->setFeedback(m_registry->find<Feedback>());
    return controller;
}

void Navigator::startController(const Route& route, BaseController* controller) {
    m_registry->put(controller, route.name);
    m_registry->put(controller);
    if (route.registerAs)
        route.registerAs(*m_registry, controller, route.name);
    controller->onInit();
}

void Navigator::adoptPane(BaseController* host, const Route& route, BaseController* pane) {
    m_registry->put(pane, route.name);
    if (route.registerAs)
        route.registerAs(*m_registry, pane, route.name);
    host->adoptPane(pane, m_registry);
}

QQuickItem* Navigator::buildPage(const Route& route, bool tablet, BaseController* controller,
                                 QStringList* errors) {
    const QUrl url = tablet && !route.tabletPage.isEmpty() ? route.tabletPage : route.phonePage;
    QQmlComponent component(m_engine, url, QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        if (errors)
            for (const QQmlError& e : component.errors())
                errors->append(e.toString());
        return nullptr;
    }
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        if (errors) {
            for (const QQmlError& e : component.errors())
                errors->append(e.toString());
            if (object)
                errors->append(url.toString() + QStringLiteral(": the page is not an Item"));
        }
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

QQuickItem* Navigator::buildErrorPage(const QString& error, BaseController* controller) {
    if (m_errorPage.isEmpty())
        return nullptr;
    QQmlComponent component(m_engine, m_errorPage, QQmlComponent::PreferSynchronous);
    QObject* object = component.createWithInitialProperties(
        {{QStringLiteral("controller"), QVariant::fromValue(controller)},
         {QStringLiteral("errorText"), error}});
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCWarning(lcNavigator) << "the error page failed too:" << component.errors();
        delete object;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    return item;
}

Navigator::Entry* Navigator::push(const QString& name, const QVariantMap& args, QQuickItem* replacing) {
    const Route* r = route(name);
    if (!r) {
        qCWarning(lcNavigator) << "no route named" << name;
        return nullptr;
    }
    BaseController* controller = makeController(*r, args);
    QStringList errors;
    QQuickItem* item = buildPage(*r, m_tablet, controller, &errors);
    if (!item) {
        qCWarning(lcNavigator).noquote() << "page" << name << "failed:" << errors.join(u'\n');
        item = buildErrorPage(errors.join(u'\n'), controller);
    }
    if (!item) {
        delete controller;
        return nullptr;
    }
    // Pages built on BaseView ask to leave through backRequested (the back key).
    if (item->metaObject()->indexOfSignal("backRequested()") >= 0)
        connect(item, SIGNAL(backRequested()), this, SLOT(onPageBackRequested()));
    startController(*r, controller);

    auto* entry = new Entry;
    entry->name = name;
    entry->args = args;
    entry->item = item;
    entry->controller = controller;
    m_stack.append(entry);
    if (m_host) {
        if (replacing)
            QMetaObject::invokeMethod(m_host, "replacePage",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(replacing)),
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(item)));
        else
            QMetaObject::invokeMethod(m_host, "pushPage",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(item)));
    }
    // Without a transition the page is in sight at once; otherwise when the host comes to rest.
    entry->shown = !m_host || !m_host->property("busy").toBool();
    holdPresses();
    Q_EMIT depthChanged();
    return entry;
}

QCoro::Task<QVariant> Navigator::toNamed(QString name, QVariantMap args) {
    Entry* entry = push(name, args);
    if (!entry)
        co_return QVariant();
    entry->awaited = true;
    // The awaiter resumes through a queued call to the entry. Deleting the entry before that call
    // is delivered would drop it (a nested event loop such as QTest::qWait flushes deferred
    // deletes between passes), and the awaiting code would never resume; so the entry lives until
    // its awaiter has the result.
    const QVariant result = co_await qCoro(entry, &Entry::closed);
    entry->deleteLater();
    co_return result;
}

void Navigator::open(const QString& name, const QVariantMap& args) {
    push(name, args);
}

void Navigator::offNamed(const QString& name, const QVariantMap& args) {
    replaceTop(name, args, false);
}

void Navigator::replaceTop(const QString& name, const QVariantMap& args, bool restoring) {
    if (m_stack.isEmpty()) {
        push(name, args);
        return;
    }
    Entry* leaving = m_stack.last();
    // The new page takes the StackView's top in one transition; when it cannot be built, the
    // current page stays.
    Entry* coming = push(name, args, leaving->item);
    if (!coming)
        return;
    // What the leaving page had replaced stays remembered; a page brought back by leave() is the
    // one remembered last, so it is forgotten.
    coming->replaced = leaving->replaced;
    if (restoring)
        coming->replaced.removeLast();
    else
        coming->replaced.append({leaving->name, leaving->args});
    constexpr qsizetype remembered = 8;
    if (coming->replaced.size() > remembered)
        coming->replaced.removeFirst();
    m_stack.removeOne(leaving);
    removeEntry(leaving, {}, false);
}

void Navigator::offAllNamed(const QString& name, const QVariantMap& args) {
    // The host lets go of every page first, so none is deleted while it still holds it.
    if (m_host && !m_stack.isEmpty())
        QMetaObject::invokeMethod(m_host, "clearPages");
    while (!m_stack.isEmpty())
        removeEntry(m_stack.takeLast(), {}, false);
    push(name, args);
}

void Navigator::back(const QVariant& result) {
    if (!m_stack.isEmpty())
        removeTop(result);
}

bool Navigator::canLeave(QQuickItem* page) const {
    if (!page || m_stack.isEmpty() || m_stack.last()->item != page)
        return false;
    return m_stack.size() > 1 || !m_stack.last()->replaced.isEmpty();
}

void Navigator::leave(QQuickItem* page) {
    if (!canLeave(page))
        return;
    if (m_stack.size() > 1) {
        removeTop({});
        return;
    }
    const auto [name, args] = m_stack.last()->replaced.constLast();
    replaceTop(name, args, true);
}

void Navigator::onPageBackRequested() {
    // Later, not inside the page's own key handler: leaving destroys the page.
    QPointer<QQuickItem> page = qobject_cast<QQuickItem*>(sender());
    const int key = m_askingKey;
    QMetaObject::invokeMethod(
        this,
        [this, page, key] {
            // Only the page on top may leave; a page further down has no back key of its own.
            if (!page || m_stack.isEmpty() || m_stack.last()->item != page)
                return;
            if (m_stack.size() > 1) {
                removeTop({});
                return;
            }
            // The last page never goes: the window would stay empty until the program restarts.
            // A page that took another's place gives it back; otherwise only the back key has a
            // step here, the one the main page takes ("press again to leave").
            if (canLeave(page))
                leave(page);
            else if (key == Qt::Key_Back && m_lonePageBack)
                m_lonePageBack();
        },
        Qt::QueuedConnection);
}

void Navigator::removeTop(const QVariant& result) {
    removeEntry(m_stack.takeLast(), result, true);
    holdPresses();
}

void Navigator::holdPresses() {
    // The page below, or the one coming, lies under a double click's second click.
    if (auto* guard = m_registry ? m_registry->find<TapGuard>() : nullptr)
        guard->holdPresses();
}

QQuickItem* Navigator::embed(const QString& name, QQuickItem* owner, const QVariantMap& args) {
    const Route* r = route(name);
    if (!r) {
        qCWarning(lcNavigator) << "no route named" << name;
        return nullptr;
    }
    return embedRoute(*r, owner, args);
}

QQuickItem* Navigator::embedRoute(const Route& route, QQuickItem* owner, const QVariantMap& args) {
    if (!owner)
        return nullptr;
    BaseController* controller = makeController(route, args);
    QStringList errors;
    QQuickItem* item = buildPage(route, m_tablet, controller, &errors);
    if (!item) {
        qCWarning(lcNavigator).noquote() << "embedded page" << route.name << "failed:" << errors.join(u'\n');
        item = buildErrorPage(errors.join(u'\n'), controller);
    }
    if (!item) {
        delete controller;
        return nullptr;
    }
    item->setParentItem(owner);
    item->setSize(owner->size());

    auto* embedded = new Embedded;
    embedded->name = route.name;
    embedded->owner = owner;
    embedded->item = item;
    embedded->controller = controller;
    embedded->connections = {
        connect(owner, &QQuickItem::widthChanged, item, [item, owner] { item->setWidth(owner->width()); }),
        connect(owner, &QQuickItem::heightChanged, item, [item, owner] { item->setHeight(owner->height()); }),
        connect(owner, &QObject::destroyed, this,
                [this, embedded] {
                    if (const qsizetype at = m_embedded.indexOf(embedded); at >= 0)
                        releaseEmbedded(at, false);
                }),
    };
    m_embedded.append(embedded);

    startController(route, controller);
    return item;
}

void Navigator::release(QQuickItem* page) {
    for (qsizetype i = 0; i < m_embedded.size(); ++i)
        if (m_embedded.at(i)->item == page) {
            releaseEmbedded(i, false);
            return;
        }
}

BaseController* Navigator::embeddedController(QQuickItem* page) const {
    for (const Embedded* e : m_embedded)
        if (e->item == page)
            return e->controller;
    return nullptr;
}

void Navigator::releaseEmbedded(qsizetype index, bool now) {
    Embedded* embedded = m_embedded.takeAt(index);
    for (const QMetaObject::Connection& c : embedded->connections)
        disconnect(c);
    if (embedded->controller) {
        m_registry->removeObject(embedded->controller);
        embedded->controller->onClose();
    }
    if (embedded->item) {
        embedded->item->setVisible(false);
        embedded->item->setParentItem(nullptr);
    }
    auto* grave = new EmbeddedGrave(embedded->item, embedded->controller);
    if (now) {
        delete grave;
    } else {
        m_pendingGraves.removeIf([](const QPointer<QObject>& g) { return g.isNull(); });
        m_pendingGraves.append(grave);
        grave->deleteLater();
    }
    delete embedded;
}

void Navigator::releaseEmbeddedIn(QQuickItem* page) {
    if (!page)
        return;
    for (qsizetype i = m_embedded.size() - 1; i >= 0; --i) {
        for (QQuickItem* at = m_embedded.at(i)->owner; at; at = at->parentItem())
            if (at == page) {
                releaseEmbedded(i, false);
                break;
            }
    }
}

void Navigator::removeEntry(Entry* entry, const QVariant& result, bool popFromHost) {
    // The pages shown inside it leave with it, before its own controller closes.
    releaseEmbeddedIn(entry->item);
    if (m_host && entry->item && popFromHost)
        QMetaObject::invokeMethod(m_host, "popPage",
                                  Q_ARG(QVariant, QVariant::fromValue<QObject*>(entry->item.data())));
    if (entry->controller) {
        m_registry->removeObject(entry->controller);
        entry->controller->onClose();
    }
    bury(entry->item, entry->controller);
    Q_EMIT depthChanged();
    // From the event loop: whoever awaits the page resumes once this removal (and the rest of an
    // offAllNamed) is over.
    QMetaObject::invokeMethod(
        entry,
        [entry, result] {
            Q_EMIT entry->closed(result);
            if (!entry->awaited)
                entry->deleteLater();
        },
        Qt::QueuedConnection);
}

void Navigator::bury(QQuickItem* item, BaseController* controller) {
    m_graveyard.append({item, controller});
    // From the event loop even when the stack is at rest: a page that leaves without a transition
    // may be leaving from one of its own handlers, and must not be deleted under it.
    QMetaObject::invokeMethod(this, &Navigator::settle, Qt::QueuedConnection);
}

void Navigator::settle() {
    if (m_host && m_host->property("busy").toBool())
        return;
    if (!m_stack.isEmpty())
        m_stack.last()->shown = true;
    const auto dead = std::exchange(m_graveyard, {});
    for (const auto& [item, controller] : dead) {
        delete item.data();
        // An action of the controller may still be suspended: it goes when the last one has ended.
        if (controller)
            controller->deleteWhenIdle();
    }
}

} // namespace kmt

#include "moc_navigator.cpp"
#include "navigator.moc"
