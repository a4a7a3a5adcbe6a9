#include "kmt_shared_dep/widget_shared/utils/show_popup.h"

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/platform_settings.h"
#include "kmt_core/wiring/qml_setup.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPopup, "kmt.popup")

namespace kmt {

namespace {

constexpr auto qmlFolder = "qrc:/Kmt/SharedDep/widget_shared/utils/";

bool tellsKind(const QString& message, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (message == QLatin1String(key) || message == qtTrId(key))
            return true;
    return false;
}

// How far a button may sit from the window's bottom edge and still belong to the page's bottom
// bar, and how tall such a bar may be.
constexpr qreal kBottomBarReach = 48;
constexpr qreal kBottomBarMaxHeight = 200;
// The gap between the snack bar and the bar it stays above.
constexpr qreal kSnackBarGap = 8;

// Whether a tap on `item` does something: a button, a mouse area (a page's own bar drawn as a
// rectangle, such as the goods receipt's continue bar) or an item with a tap handler.
bool takesTaps(const QQuickItem* item) {
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickMouseArea"))
        return true;
    const QObjectList& children = item->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* child) { return child->inherits("QQuickTapHandler"); });
}

// Lowers `top` to the top edge of every visible control of `item`'s tree that takes taps and sits
// at the bottom of `host` (a page's bottom bar), and of the footer of a page. `skip` (the bar
// being replaced) is left out.
void bottomBarTop(QQuickItem* item, QQuickItem* host, const QQuickItem* skip, qreal& top) {
    if (!item || item == skip || !item->isVisible() || item->opacity() <= 0)
        return;
    // A button's own parts are no bar of their own; a mouse area may hold a page's whole content.
    const bool button = item->inherits("QQuickAbstractButton");
    const bool tappable = takesTaps(item);
    QQuickItem* footer =
        item->inherits("QQuickPage") ? item->property("footer").value<QQuickItem*>() : nullptr;
    const auto consider = [&](QQuickItem* candidate) {
        if (!candidate || !candidate->isVisible() || candidate->height() <= 0)
            return;
        const QRectF box =
            candidate->mapRectToItem(host, QRectF(0, 0, candidate->width(), candidate->height()));
        if (box.bottom() >= host->height() - kBottomBarReach && box.bottom() <= host->height() + 1 &&
            box.top() >= host->height() - kBottomBarMaxHeight)
            top = std::min(top, box.top());
    };
    if (tappable)
        consider(item);
    consider(footer);
    if (button)
        return;
    for (QQuickItem* child : item->childItems())
        bottomBarTop(child, host, skip, top);
}

} // namespace

ShowPopup::ShowPopup(QQmlEngine* engine, TapGuard* tapGuard, QObject* parent)
    : QObject(parent), m_engine(engine), m_tapGuard(tapGuard) {}

ShowPopup::~ShowPopup() {
    for (const Dialog& d : std::as_const(m_dialogs))
        delete d.popup.data();
    delete m_snackBar.data();
}

void ShowPopup::attach(QQuickItem* host) {
    m_host = host;
}

ShowPopup::IconKind ShowPopup::iconKindFor(const QString& message) {
    if (tellsKind(message, {"error_errorConnectTimeOut"}))
        return IconKind::Timeout;
    if (tellsKind(message, {"error_error400", "error_error401", "error_error404", "error_error502",
                            "error_error503", "error_errorInternalServer"}))
        return IconKind::Warning;
    if (tellsKind(message, {"error_errorConnectFailedStr"}))
        return IconKind::NoConnection;
    return IconKind::Bell;
}

QObject* ShowPopup::create(const char* file, QVariantMap properties) {
    if (!m_host) {
        qCWarning(lcPopup) << "no window to show" << file << "over";
        return nullptr;
    }
    QQmlComponent component(m_engine, QUrl(QLatin1String(qmlFolder) + QLatin1String(file)),
                            QQmlComponent::PreferSynchronous);
    // A file that does not compile cannot be created (Qt 6.4 crashes trying): said, and nothing shown.
    if (component.isError()) {
        qCWarning(lcPopup).noquote() << file << component.errorString();
        return nullptr;
    }
    properties.insert(QStringLiteral("parent"), QVariant::fromValue<QObject*>(m_host.data()));
    QObject* popup = component.createWithInitialProperties(properties);
    if (!popup) {
        qCWarning(lcPopup).noquote() << file << component.errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(popup, QQmlEngine::CppOwnership);
    return popup;
}

void ShowPopup::openDialog(const char* file, QVariantMap properties, QHash<QString, Action> actions) {
    QObject* popup = create(file, std::move(properties));
    if (!popup)
        return;
    // The dialog keeps the objectName its QML file gives it, by which tests and flows find it.
    const QString id = QStringLiteral("dialog%1").arg(++m_serial);
    m_dialogs.append({popup, id, std::move(actions)});
    connect(popup, SIGNAL(buttonPressed(QString, bool)), this, SLOT(handleButton(QString, bool)));
    // However it closes (a button, the back key, dismissDialog), it stops counting at once; the
    // object goes when its fade-out is over.
    connect(popup, SIGNAL(aboutToHide()), this, SLOT(handleClosed()));
    connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    Q_EMIT openDialogCountChanged();
    QMetaObject::invokeMethod(popup, "open");
}

void ShowPopup::handleButton(const QString& button, bool byKey) {
    onButton(sender(), button, byKey);
}

void ShowPopup::handleClosed() {
    onClosed(sender());
}

void ShowPopup::onButton(QObject* popup, const QString& button, bool byKey) {
    const auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                 [popup](const Dialog& d) { return d.popup == popup; });
    if (it == m_dialogs.end())
        return;
    // The Enter key is deliberate; only taps pass the double-tap guard.
    if (!byKey && m_tapGuard && !m_tapGuard->tryTap(it->id + u'/' + button))
        return;
    const Action action = it->actions.value(button);
    // The no-connection dialog's order button leaves closing to its action (the order page takes
    // the dialog's place); every other button closes its dialog first.
    if (button != u"createOrder")
        dismissDialog();
    if (action)
        action();
}

void ShowPopup::onClosed(QObject* popup) {
    const auto it = std::find_if(m_dialogs.begin(), m_dialogs.end(),
                                 [popup](const Dialog& d) { return d.popup == popup; });
    if (it != m_dialogs.end()) {
        m_dialogs.erase(it);
        Q_EMIT openDialogCountChanged();
    }
}

void ShowPopup::dismissDialog() {
    if (m_dialogs.isEmpty())
        return;
    const Dialog top = m_dialogs.takeLast();
    Q_EMIT openDialogCountChanged();
    if (top.popup)
        QMetaObject::invokeMethod(top.popup, "close");
}

QList<QObject*> ShowPopup::openDialogs() const {
    QList<QObject*> out;
    for (const Dialog& d : m_dialogs)
        out.append(d.popup.data());
    return out;
}

void ShowPopup::showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) {
    // One bar at a time: a new text replaces the one still showing.
    if (m_snackBar)
        QMetaObject::invokeMethod(m_snackBar, "close");
    // Above the page's bottom bar (its action buttons, the main page's tabs), never over it.
    qreal inset = 0;
    if (m_host) {
        const QQuickItem* previous = nullptr;
        if (m_snackBar)
            if (auto* content = m_snackBar->property("contentItem").value<QQuickItem*>())
                previous = content->parentItem();
        qreal top = m_host->height();
        bottomBarTop(m_host, m_host, previous, top);
        if (top < m_host->height())
            inset = m_host->height() - top + kSnackBarGap;
    }
    QObject* bar = create("SnackBar.qml", {{QStringLiteral("text"), text},
                                           {QStringLiteral("duration"), durationMs},
                                           {QStringLiteral("tone"), isSuccess ? (*isSuccess ? 1 : 2) : 0},
                                           {QStringLiteral("bottomClearance"), inset}});
    if (!bar)
        return;
    m_snackBar = bar;
    connect(bar, SIGNAL(closed()), bar, SLOT(deleteLater()));
    QMetaObject::invokeMethod(bar, "open");
}

void ShowPopup::showToast(const QString& text) {
    QObject* toast = create("Toast.qml", {{QStringLiteral("text"), text}});
    if (!toast)
        return;
    connect(toast, SIGNAL(closed()), toast, SLOT(deleteLater()));
    QMetaObject::invokeMethod(toast, "open");
}

void ShowPopup::showErrorMessage(const QString& message) {
    // At most one error popup, and none over another dialog: dropped without trace.
    if (openDialogCount() >= 1)
        return;
    showDialogNotification(message, {}, false);
}

void ShowPopup::showDialogNotification(const QString& message, Action onClose, bool isActiveBack) {
    openDialog("NotificationDialog.qml",
               {{QStringLiteral("message"), message},
                {QStringLiteral("iconKind"), int(iconKindFor(message))},
                {QStringLiteral("isActiveBack"), isActiveBack}},
               {{QStringLiteral("close"), std::move(onClose)}});
}

void ShowPopup::showDialogConfirm(const QString& message, const QString& confirmLabel, Action onConfirm,
                                  Action onCancel, const QString& exitTitle, const QString& title) {
    openDialog(
        "ConfirmDialog.qml",
        {{QStringLiteral("message"), message},
         {QStringLiteral("confirmLabel"), confirmLabel},
         {QStringLiteral("exitTitle"), exitTitle},
         {QStringLiteral("title"), title}},
        {{QStringLiteral("confirm"), std::move(onConfirm)}, {QStringLiteral("cancel"), std::move(onCancel)}});
}

void ShowPopup::showDialogCustom(QObject* content, const QString& confirmLabel, const QJSValue& onConfirm,
                                 const QJSValue& onCancel, const QString& exitTitle, const QString& title,
                                 const QColor& titleColor) {
    openDialog(
        "ConfirmDialog.qml",
        {{QStringLiteral("content"), QVariant::fromValue(content)},
         {QStringLiteral("custom"), true},
         {QStringLiteral("confirmLabel"), confirmLabel},
         {QStringLiteral("exitTitle"), exitTitle},
         {QStringLiteral("title"), title},
         {QStringLiteral("titleColor"), titleColor}},
        {{QStringLiteral("confirm"), fromJs(onConfirm)}, {QStringLiteral("cancel"), fromJs(onCancel)}});
}

void ShowPopup::showDialogNoInternet(Action onCreateOrder) {
    openDialog("NoInternetDialog.qml", {}, {{QStringLiteral("createOrder"), std::move(onCreateOrder)}});
}

void ShowPopup::showDialogOfflineMode(Action onOfflineMode) {
    openDialog("OfflineModeDialog.qml", {}, {{QStringLiteral("offlineMode"), std::move(onOfflineMode)}});
}

ShowPopup::Action ShowPopup::fromJs(const QJSValue& callback) {
    if (!callback.isCallable())
        return {};
    return [callback] { QJSValue(callback).call(); };
}

void ShowPopup::notify(const QString& message, const QJSValue& onClose, bool isActiveBack) {
    showDialogNotification(message, fromJs(onClose), isActiveBack);
}

void ShowPopup::confirm(const QString& message, const QString& confirmLabel, const QJSValue& onConfirm,
                        const QJSValue& onCancel, const QString& exitTitle, const QString& title) {
    showDialogConfirm(message, confirmLabel, fromJs(onConfirm), fromJs(onCancel), exitTitle, title);
}

void ShowPopup::openAppSetting() {
    const Registry* registry = registryOf(m_engine);
    kmt::openAppSetting(this, registry ? registry->find<Navigator>() : nullptr,
                        registry ? registry->find<PlatformSettings>() : nullptr);
}

void ShowPopup::snackBar(const QString& text, int durationMs, const QJSValue& isSuccess) {
    std::optional<bool> tone;
    if (isSuccess.isBool())
        tone = isSuccess.toBool();
    const QString shown = qtTrId(text.toUtf8().constData());
    showSnackBar(shown, BaseController::snackBarDuration(shown, durationMs), tone);
}

} // namespace kmt

#include "moc_show_popup.cpp"
