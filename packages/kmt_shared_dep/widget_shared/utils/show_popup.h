#pragma once

#include "kmt_core/utils/feedback.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace kmt {

class TapGuard;

// The head icon of a notification, from the error kind its message tells.
namespace popup_icon {
Q_NAMESPACE
QML_NAMED_ELEMENT(PopupIcon)
enum class Kind { Bell, Timeout, Warning, NoConnection };
Q_ENUM_NS(Kind)
} // namespace popup_icon

// Every modal message of the program, drawn as QML popups over the window: the error popup,
// notices, confirmations, the no-connection and offline-mode dialogs, and the snack bar and toast.
// Controllers reach it as Feedback; pages call the same operations from QML with JS callbacks.
//
// One count of open dialogs keeps the error popup away while any dialog is open. A dialog
// button's tap passes the program's tap guard, closes the dialog and then runs its action.
class ShowPopup : public QObject, public Feedback {
    Q_OBJECT
    Q_PROPERTY(int openDialogCount READ openDialogCount NOTIFY openDialogCountChanged)
public:
    using IconKind = popup_icon::Kind;

    ShowPopup(QQmlEngine* engine, TapGuard* tapGuard, QObject* parent = nullptr);
    ~ShowPopup() override;

    // The item the popups are shown over (the window's content).
    Q_INVOKABLE void attach(QQuickItem* host);

    void showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) override;
    void showToast(const QString& text) override;
    Q_INVOKABLE void showErrorMessage(const QString& message) override;
    void showDialogNotification(const QString& message, Action onClose, bool isActiveBack) override;
    void showDialogConfirm(const QString& message, const QString& confirmLabel, Action onConfirm,
                           Action onCancel, const QString& exitTitle, const QString& title) override;
    void showDialogNoInternet(Action onCreateOrder) override;
    void showDialogOfflineMode(Action onOfflineMode) override;
    Q_INVOKABLE void dismissDialog() override;
    int openDialogCount() const override { return int(m_dialogs.size()); }

    // The same for pages, with JS functions as callbacks (undefined for none).
    Q_INVOKABLE void notify(const QString& message, const QJSValue& onClose = QJSValue(),
                            bool isActiveBack = true);
    Q_INVOKABLE void confirm(const QString& message, const QString& confirmLabel, const QJSValue& onConfirm,
                             const QJSValue& onCancel = QJSValue(),
                             const QString& exitTitle = QStringLiteral("label_cancel"),
                             const QString& title = QStringLiteral("label_notification"));
    // A confirmation around the page's own content (a Component).
    Q_INVOKABLE void showDialogCustom(QObject* content, const QString& confirmLabel,
                                      const QJSValue& onConfirm, const QJSValue& onCancel = QJSValue(),
                                      const QString& exitTitle = QStringLiteral("label_cancel"),
                                      const QString& title = QStringLiteral("label_notification"),
                                      const QColor& titleColor = QColor(Qt::black));
    Q_INVOKABLE void snackBar(const QString& text, int durationMs = 2000,
                              const QJSValue& isSuccess = QJSValue());
    // After a refused permission: the request to open the system's settings of the application
    // (kmt::openAppSetting with the program's navigator and platform settings).
    Q_INVOKABLE void openAppSetting();

    static IconKind iconKindFor(const QString& message);

    // The dialogs open now, bottom first; for tests.
    QList<QObject*> openDialogs() const;
    QObject* currentSnackBar() const { return m_snackBar; }

Q_SIGNALS:
    void openDialogCountChanged();

private:
    Q_SLOT void handleButton(const QString& button, bool byKey);
    Q_SLOT void handleClosed();

    struct Dialog {
        QPointer<QObject> popup;
        QString id;
        QHash<QString, Action> actions; // by button name
    };

    QObject* create(const char* file, QVariantMap properties);
    void openDialog(const char* file, QVariantMap properties, QHash<QString, Action> actions);
    void onButton(QObject* popup, const QString& button, bool byKey);
    void onClosed(QObject* popup);
    static Action fromJs(const QJSValue& callback);

    QQmlEngine* m_engine;
    TapGuard* m_tapGuard;
    QPointer<QQuickItem> m_host;
    QList<Dialog> m_dialogs;
    QPointer<QObject> m_snackBar;
    quint64 m_serial = 0;
};

} // namespace kmt
