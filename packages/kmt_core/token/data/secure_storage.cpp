#include "kmt_core/token/data/secure_storage.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <qt6keychain/keychain.h>

#include <memory>

Q_LOGGING_CATEGORY(lcSecure, "kmt.secure")

namespace kmt {

namespace {

struct JobDeleter {
    void operator()(QKeychain::Job* job) const { job->deleteLater(); }
};

} // namespace

SecureStorage::SecureStorage(QString service, QObject* parent)
    : QObject(parent), m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> SecureStorage::readData(QString key) {
    co_return co_await run(Op::Read, std::move(key), QString());
}

QCoro::Task<> SecureStorage::saveData(QString key, QString value) {
    co_await run(Op::Write, std::move(key), std::move(value));
}

QCoro::Task<> SecureStorage::deleteData(QString key) {
    co_await run(Op::Delete, std::move(key), QString());
}

QCoro::Task<std::optional<QString>> SecureStorage::run(Op op, QString key, QString value) {
    // Wait for this request's turn: requests are served strictly in the order they were made.
    const quint64 ticket = m_nextTicket++;
    while (m_serving != ticket)
        co_await qCoro(this, &SecureStorage::turnEnded);

    // Hand the turn on when this request ends, however it ends. The signal is queued so the
    // next request starts from the event loop, not from inside this coroutine's unwinding.
    // A job may outlive the storage (the program ends while it runs): then nothing of the storage
    // is touched any more.
    struct TurnGuard {
        QPointer<SecureStorage> self;
        ~TurnGuard() {
            if (!self)
                return;
            ++self->m_serving;
            QMetaObject::invokeMethod(self.data(), &SecureStorage::turnEnded, Qt::QueuedConnection);
        }
    } guard{this};

    std::unique_ptr<QKeychain::Job, JobDeleter> job;
    switch (op) {
    case Op::Read:
        job.reset(new QKeychain::ReadPasswordJob(m_service));
        break;
    case Op::Write: {
        auto* write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(value);
        job.reset(write);
        break;
    }
    case Op::Delete:
        job.reset(new QKeychain::DeletePasswordJob(m_service));
        break;
    }
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    // Started from the event loop, so the finished signal cannot come before we wait for it.
    QMetaObject::invokeMethod(job.get(), &QKeychain::Job::start, Qt::QueuedConnection);
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (!guard.self)
        throw SecureStorageError(QStringLiteral("key store %1: closed while the request ran").arg(key));

    const QKeychain::Error error = job->error();
    if (error == QKeychain::EntryNotFound && op != Op::Write)
        co_return std::nullopt;
    if (error != QKeychain::NoError) {
        // The key names the item; the value never reaches a log.
        qCWarning(lcSecure) << "key store" << key << "failed:" << job->errorString();
        throw SecureStorageError(QStringLiteral("key store %1: %2").arg(key, job->errorString()));
    }
    if (op == Op::Read)
        co_return static_cast<QKeychain::ReadPasswordJob*>(job.get())->textData();
    co_return std::nullopt;
}

} // namespace kmt

#include "moc_secure_storage.cpp"
