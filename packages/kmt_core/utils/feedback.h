#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kmt {

// What the user sees of an outcome: the snack bar, the error popup and the modal dialogs.
// Controllers, the permission gate and the connectivity monitor talk to this interface; the
// program's implementation draws the popups in QML, tests record the calls.
//
// Every text is a translation key or a finished text. Each call returns at once; the user's
// choice reaches the caller only through the callbacks passed in.
class Feedback {
public:
    using Action = std::function<void()>;

    virtual ~Feedback() = default;

    // One floating bar at the bottom; `isSuccess` none is the neutral grey bar, true green, false red.
    virtual void showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) = 0;
    // A short toast at the bottom of the screen (white text on black).
    virtual void showToast(const QString& text) = 0;

    // The one error popup: not shown while another dialog is open; closes only through "Đóng".
    virtual void showErrorMessage(const QString& message) = 0;
    virtual void showDialogNotification(const QString& message, Action onClose = {},
                                        bool isActiveBack = true) = 0;
    virtual void showDialogConfirm(const QString& message, const QString& confirmLabel, Action onConfirm,
                                   Action onCancel = {},
                                   const QString& exitTitle = QStringLiteral("label_cancel"),
                                   const QString& title = QStringLiteral("label_notification")) = 0;
    // The no-connection dialog; `onCreateOrder` runs on its create-order button and closes nothing.
    virtual void showDialogNoInternet(Action onCreateOrder) = 0;
    // The dialog of a lost connection; the back key does not close it.
    virtual void showDialogOfflineMode(Action onOfflineMode) = 0;
    // Closes the top dialog when one is open, else does nothing.
    virtual void dismissDialog() = 0;
    virtual int openDialogCount() const = 0;
};

} // namespace kmt
