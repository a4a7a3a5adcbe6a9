/*
 * Saves, reads and deletes entries through SecureStorage in a real key store, each test under a
 * service name of its own. init() creates the storage, the tests wait for its asynchronous calls,
 * and cleanup() deletes the known keys before dropping it. One test starts six calls without
 * waiting and compares the order in which they finish. A test that writes under a new key must add
 * that key to cleanup(), or its entry stays behind in the key store.
 */
#include "kmt_core/token/data/secure_storage.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QTest>
#include <QUuid>

using namespace kmt;

// Runs against the session's real key store (scripts/test provides an unlocked gnome-keyring).
class TestSecureStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<SecureStorage> m_storage;

    // A fresh UUID keeps runs apart, so entries left by an interrupted run can't be read by a
    // later one.
    static QString uniqueService() {
        return QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() { m_storage = std::make_unique<SecureStorage>(uniqueService()); }
    // Runs after failed tests too. Keys a test never wrote are deleted as well, which relies on
    // deleting an absent key being a success.
    void cleanup() {
        for (const char* key : {"a", "b", SecureStorage::keyToken})
            kmt::test::await(m_storage->deleteData(QString::fromLatin1(key)));
        m_storage.reset();
    }

    void savedTextIsReadBack() {
        kmt::test::await(m_storage->saveData(QStringLiteral("a"), QStringLiteral("mật khẩu 123")));
        QCOMPARE(kmt::test::await(m_storage->readData(QStringLiteral("a"))), QStringLiteral("mật khẩu 123"));

        // Another instance of the program (same service) sees it too.
        SecureStorage other(m_storage->service());
        QCOMPARE(kmt::test::await(other.readData(QStringLiteral("a"))), QStringLiteral("mật khẩu 123"));
    }

    void absentKeyReadsAsNone() {
        QCOMPARE(kmt::test::await(m_storage->readData(QStringLiteral("never-written"))), std::nullopt);
    }

    void deleteRemovesAndDeletingAgainSucceeds() {
        kmt::test::await(m_storage->saveData(QStringLiteral("a"), QStringLiteral("x")));
        kmt::test::await(m_storage->deleteData(QStringLiteral("a")));
        QCOMPARE(kmt::test::await(m_storage->readData(QStringLiteral("a"))), std::nullopt);
        kmt::test::await(m_storage->deleteData(QStringLiteral("a")));
    }

    void servicesDoNotShareKeys() {
        kmt::test::await(m_storage->saveData(QStringLiteral("a"), QStringLiteral("x")));
        // This second service is only read, so cleanup() has nothing to remove for it.
        SecureStorage other(uniqueService());
        QCOMPARE(kmt::test::await(other.readData(QStringLiteral("a"))), std::nullopt);
    }

    // Requests made one after another without waiting are served in that order: a read sees every
    // write made before it and none made after it.
    void requestsAreServedInTheOrderMade() {
        QList<QString> log;
        // The coroutine reaches `log` through the lambda object, so `record` and `done` must
        // outlive the tasks they return.
        auto record = [&log](QCoro::Task<std::optional<QString>> task, QString name) -> QCoro::Task<> {
            const std::optional<QString> v = co_await std::move(task);
            log.append(name + u'=' + v.value_or(QStringLiteral("none")));
        };
        auto done = [&log](QCoro::Task<> task, QString name) -> QCoro::Task<> {
            co_await std::move(task);
            log.append(name);
        };

        const QString key = QStringLiteral("b");
        // QCoro tasks start when they are created, so all six requests are made, in this order,
        // before the first wait below.
        auto t1 = done(m_storage->saveData(key, QStringLiteral("1")), QStringLiteral("save1"));
        auto t2 = record(m_storage->readData(key), QStringLiteral("read"));
        auto t3 = done(m_storage->saveData(key, QStringLiteral("2")), QStringLiteral("save2"));
        auto t4 = record(m_storage->readData(key), QStringLiteral("read"));
        auto t5 = done(m_storage->deleteData(key), QStringLiteral("delete"));
        auto t6 = record(m_storage->readData(key), QStringLiteral("read"));
        // Waits for the last request first: if the order holds, the five before it have logged by
        // then.
        kmt::test::await(std::move(t6));
        kmt::test::await(std::move(t1));

        QCOMPARE(log, (QList<QString>{QStringLiteral("save1"), QStringLiteral("read=1"),
                                      QStringLiteral("save2"), QStringLiteral("read=2"),
                                      QStringLiteral("delete"), QStringLiteral("read=none")}));
    }
};

QTEST_GUILESS_MAIN(TestSecureStorage)
#include "tst_secure_storage.moc"
