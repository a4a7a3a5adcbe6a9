/*
 * Stands in for the user-facing messages and dialogs by turning each request into a `Call` in one
 * list. Every show method passes through `record`, which stores the call and then emits `called`.
 * The dialog kinds, error messages included, also raise the open count, while snack bars and
 * toasts leave it alone. Running a recorded callback does not itself lower that count;
 * `dismissDialog` or `clear` does.
 */
#pragma once

#include "kmt_core/utils/feedback.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace kmt::test {

// A Feedback that draws nothing and records every call, so a test can check what the user
// would have seen and press the buttons by running the recorded callbacks. Dialogs count as
// open from their call until a dismissDialog.
class RecordingFeedback : public QObject, public kmt::Feedback {
    Q_OBJECT
public:
    struct Call {
        QString kind; // "snackBar", "toast", "errorMessage", "notification", "confirm", "noInternet",
                      // "offlineMode"
        QString text;
        // Stays 0 for every kind but "snackBar".
        int durationMs = 0;
        std::optional<bool> isSuccess;
        Action action; // the dialog's main button
        Action cancel;
    };

    void showSnackBar(const QString& text, int durationMs, std::optional<bool> isSuccess) override {
        record(QStringLiteral("snackBar"), text, durationMs, isSuccess);
    }
    void showToast(const QString& text) override { record(QStringLiteral("toast"), text); }
    void showErrorMessage(const QString& message) override {
        // `called` is emitted inside `record`, before the count goes up: a slot run directly by
        // the first dialog's signal still reads 0 open dialogs.
        record(QStringLiteral("errorMessage"), message);
        ++m_open;
    }
    // The close callback is kept as `action`; the flag is not recorded.
    void showDialogNotification(const QString& message, Action onClose, bool) override {
        record(QStringLiteral("notification"), message, 0, {}, std::move(onClose));
        ++m_open;
    }
    // Only the message and the two callbacks are kept, so the other strings cannot be checked from
    // the recorded call.
    void showDialogConfirm(const QString& message, const QString&, Action onConfirm, Action onCancel,
                           const QString&, const QString&) override {
        record(QStringLiteral("confirm"), message, 0, {}, std::move(onConfirm), std::move(onCancel));
        ++m_open;
    }
    void showDialogNoInternet(Action onCreateOrder) override {
        record(QStringLiteral("noInternet"), {}, 0, {}, std::move(onCreateOrder));
        ++m_open;
    }
    void showDialogOfflineMode(Action onOfflineMode) override {
        record(QStringLiteral("offlineMode"), {}, 0, {}, std::move(onOfflineMode));
        ++m_open;
    }
    void dismissDialog() override {
        // Counted even with nothing open: one dialog and two dismissals give 2 here and 0 open.
        ++m_dismissed;
        if (m_open > 0)
            --m_open;
    }
    int openDialogCount() const override { return m_open; }

    const QList<Call>& calls() const { return m_calls; }
    // Copies of the matching calls, oldest first; empty when `kind` was never recorded.
    QList<Call> callsOf(const QString& kind) const {
        QList<Call> out;
        for (const Call& c : m_calls)
            if (c.kind == kind)
                out.append(c);
        return out;
    }
    int dismissCount() const { return m_dismissed; }
    void clear() {
        m_calls.clear();
        m_dismissed = 0;
        m_open = 0;
    }

Q_SIGNALS:
    void called();

private:
    void record(const QString& kind, const QString& text, int durationMs = 0,
                std::optional<bool> isSuccess = {}, Action action = {}, Action cancel = {}) {
        Call call;
        call.kind = kind;
        call.text = text;
        call.durationMs = durationMs;
        call.isSuccess = isSuccess;
        call.action = std::move(action);
        call.cancel = std::move(cancel);
        // Stored before the signal, so a directly connected slot finds this call last in
        // `calls()`.
        m_calls.append(std::move(call));
        Q_EMIT called();
    }

    QList<Call> m_calls;
    int m_open = 0;
    int m_dismissed = 0;
};

} // namespace kmt::test
