// A machine without a reachable key store (no Secret Service in the session, as on a minimal
// desktop): this process's session bus points nowhere before anything talks to D-Bus, so every
// request to the real key store fails as it would there.

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/await.h"
#include "support/map_translator.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

const QString textKeyStore = QStringLiteral("Không kết nối được kho khóa bảo mật");
const QString unreachableTextUnexpected = QStringLiteral("Đã có lỗi xảy ra");

QString uniqueService() {
    return QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// What the request threw, or an empty text when it went through.
QCoro::Task<QString> failureOf(QCoro::Task<> request) {
    try {
        co_await std::move(request);
    } catch (const kmt::SecureStorageError& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

// A controller whose action saves a secret, as the login does with the credentials.
class UnreachableSavingController : public kmt::BaseController {
public:
    explicit UnreachableSavingController(kmt::SecureStorage* storage)
        : kmt::BaseController(nullptr), m_storage(storage) {}
    kmt::Action<> save() {
        setIsLoading(true);
        co_await m_storage->saveData(QString::fromLatin1(kmt::SecureStorage::keyLoginPassword),
                                     QStringLiteral("sample-123"));
        saved = true;
    }
    bool saved = false;

private:
    kmt::SecureStorage* m_storage;
};

} // namespace

class TestKeyStoreUnreachable : public QObject {
    Q_OBJECT

    kmt::test::MapTranslator m_texts{
        {{"error_keyStoreUnavailable", textKeyStore}, {"error_unexpected", unreachableTextUnexpected}}};

private Q_SLOTS:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tallyra-test-bus");
        KMT_TEST_INIT();
    }

    void everyRequestFailsWithTheKeyStoreError() {
        kmt::SecureStorage storage(uniqueService());
        const QString key = QString::fromLatin1(kmt::SecureStorage::keyToken);
        QVERIFY(!kmt::test::await(failureOf(storage.saveData(key, QStringLiteral("t")))).isEmpty());
        QVERIFY(!kmt::test::await(failureOf(storage.deleteData(key))).isEmpty());
        // A failed request hands the turn on: the next one is served (and fails) too.
        const QString read = kmt::test::await([](kmt::SecureStorage* s, QString k) -> QCoro::Task<QString> {
            try {
                co_await s->readData(k);
            } catch (const kmt::SecureStorageError& e) {
                co_return QString::fromUtf8(e.what());
            }
            co_return QString();
        }(&storage, key));
        QVERIFY(!read.isEmpty());
    }

    void anActionThatNeedsTheKeyStoreSaysSoAndWhatToDo() {
        kmt::SecureStorage storage(uniqueService());
        kmt::test::RecordingFeedback feedback;
        UnreachableSavingController controller(&storage);
        controller.setFeedback(&feedback);
        controller.launch(controller.save());
        QTRY_COMPARE(feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        QVERIFY(!controller.saved);
        QVERIFY(!controller.isLoading());
        // Not the generic text: the user learns which part of the machine is missing.
        const QString shown = feedback.callsOf(QStringLiteral("errorMessage")).constFirst().text;
        QCOMPARE(shown, textKeyStore);
        QCOMPARE(controller.message(), textKeyStore);
        QCOMPARE(feedback.calls().size(), 1);
    }

    void theStoreStillOpensWithoutTheSecrets() {
        // The start goes on to the login page: the box opens with no token.
        QTemporaryDir dir;
        kmt::SecureStorage storage(uniqueService());
        kmt::BoxStore store;
        store.init(dir.filePath(QStringLiteral("store")));
        kmt::registerAdapters(store);
        kmt::AppBox box(&store, &storage);
        kmt::test::await(box.open(QString::fromLatin1(kmt::app_info::BOX_APP)));
        QVERIFY(box.isOpen());
        QVERIFY(box.token().isEmpty());
        QVERIFY(!box.containsKey(QString::fromLatin1(kmt::app_info::keyToken)));
    }
};

QTEST_GUILESS_MAIN(TestKeyStoreUnreachable)
#include "tst_key_store_unreachable.moc"
