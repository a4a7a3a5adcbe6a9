#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace kmt {
class AppBox;
class BoxStore;
class ConfigTY;
class Navigator;
class Registry;
class SilentReLogin;
} // namespace kmt

namespace tallyra {

// The start-up sequence behind "/splash_app": opens the local store, prepares the offline boxes
// and the printers (the steps the packages register, kmt_core/wiring/startup_steps.h) and decides
// where the user goes: "/login" without a stored login, else the silent re-login. Lives for the
// whole run; the sequence runs once.
//
// When the store, the offline boxes or the print boxes cannot be opened, the sequence stops
// there and the splash shows why and how to go on (failed, failureReason).
class SplashController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY failedChanged)
    Q_PROPERTY(QString storeFolder READ storeFolder CONSTANT)
    // Whether the sequence has begun: the splash's first frame is on the screen (or was waited for
    // long enough), so the splash may now load its picture.
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
public:
    struct Services {
        kmt::Registry* registry;
        kmt::BoxStore* store;
        kmt::AppBox* appBox;
        kmt::Navigator* navigator;
        kmt::ConfigTY* connectivity;
        // Used when no package registers the re-login.
        kmt::SilentReLogin* fallbackReLogin;
    };
    SplashController(Services services, QString storeFolder, QObject* parent = nullptr);

    static SplashController* create(QQmlEngine* engine, QJSEngine*);

    // Starts the sequence; later calls do nothing.
    void start();
    // The sequence itself; completes once the login decision is taken or a step failed.
    QCoro::Task<> run();

    bool started() const { return m_started; }
    bool failed() const { return !m_failureReason.isEmpty(); }
    QString failureReason() const { return m_failureReason; }
    QString storeFolder() const { return m_storeFolder; }

    // Ends the program from the failure card.
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void startedChanged();
    void failedChanged();

private:
    QCoro::Task<> initBoxStore();
    bool checkSessionLogin() const;
    void fail(const QString& reason);
    void decideLogin();

    Services m_s;
    QString m_storeFolder;
    bool m_started = false;
    QString m_failureReason;
};

} // namespace tallyra
