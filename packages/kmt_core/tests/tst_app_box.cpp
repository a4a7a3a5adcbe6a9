/*
 * Checks that the application box splits what it is given: plain values and records go to the
 * SQLite file, while the token, the e-invoice password and the jwt stay out of it. Each test
 * starts with an empty folder and a new key store service, and a further startRun stands for a
 * restart, so what is read after it came from disk or the key store. The tests look at the box's
 * answers, the key store entries and the raw bytes of the files. The two tests of older files
 * write secrets behind the box's back and let a new run move them out.
 */
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/box_store_controller/init_box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "support/await.h"
#include "support/login_state_samples.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace kmt;

namespace {

const QString kToken = QStringLiteral("tok-9b1e6f0c4d2a8e77");
// Taken from the samples, so the byte searches look for exactly the values the tests write.
const QString kPassword = test::fullLastCompany().bilvantoInvoicePass.value();
const QString kJwt = test::fullLastUser().jwt.value();

QString key(const char* k) {
    return QString::fromLatin1(k);
}

} // namespace

// The application box against a real SQLite file and the session's real key store.
class TestAppBox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_service;
    std::unique_ptr<BoxStore> m_store;
    std::unique_ptr<SecureStorage> m_secure;
    std::unique_ptr<AppBox> m_box;

    // A run of the program: a fresh store, key store client and application box.
    void startRun() {
        // The box was given raw pointers to the store and the key store client, so it goes before
        // either of them is replaced.
        m_box.reset();
        m_store = std::make_unique<BoxStore>();
        // The assignment above has already destroyed the previous store, so the folder is opened
        // again only after that one is gone.
        m_store->init(m_dir.path());
        registerAdapters(*m_store);
        m_secure = std::make_unique<SecureStorage>(m_service);
        m_box = std::make_unique<AppBox>(m_store.get(), m_secure.get());
        kmt::test::await(m_box->open(key(app_info::BOX_APP)));
    }

    // Every byte the store keeps on disk: the database, its write-ahead log and shared memory.
    QByteArray storeBytes() const {
        QByteArray all;
        QDirIterator it(m_dir.path(), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            // An unreadable file adds nothing, so finding no secret in these bytes means something
            // only beside a check that finds the company's name in them.
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

    // Compares UTF-8 bytes, the form in which CBOR keeps text, so a secret inside an encoded
    // record is found too.
    static bool holds(const QByteArray& bytes, const QString& secret) {
        return bytes.contains(secret.toUtf8());
    }

    std::optional<QString> keyStore(const char* k) { return kmt::test::await(m_secure->readData(key(k))); }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        // This deletes the folder itself along with its content, hence the mkpath after it.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // A new service name for each test keeps entries left by a broken run from being read by a
        // later one.
        m_service = QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        startRun();
    }

    // The key store is not part of the temporary folder, so its entries are deleted by hand. This
    // needs m_secure, which stays alive until the next startRun replaces it.
    void cleanup() {
        for (const char* k : {SecureStorage::keyToken, SecureStorage::keyInvoicePassword})
            kmt::test::await(m_secure->deleteData(key(k)));
        m_box.reset();
        m_store.reset();
    }

    void tokenIsInTheKeyStoreAndInMemory() {
        QVERIFY(m_box->token().isEmpty());
        QVERIFY(!m_box->containsKey(key(app_info::keyToken)));
        kmt::test::await(m_box->put(key(app_info::keyToken), kToken));
        QCOMPARE(m_box->token(), kToken);
        QCOMPARE(m_box->get(key(app_info::keyToken)).toString(), kToken);
        QCOMPARE(keyStore(SecureStorage::keyToken), kToken);

        startRun(); // the next run reads it when the box opens
        QCOMPARE(m_box->token(), kToken);

        kmt::test::await(m_box->remove(key(app_info::keyToken)));
        QVERIFY(m_box->token().isEmpty());
        QCOMPARE(keyStore(SecureStorage::keyToken), std::nullopt);
    }

    void lastCompanyRoundTripsAllFieldsAcrossRuns() {
        const LastCompany written = test::fullLastCompany();
        kmt::test::await(m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(written)));
        // Without a new run the record could come from memory and the test would prove nothing
        // about storage.
        startRun();
        const std::optional<LastCompany> read = m_box->lastCompany();
        QVERIFY(read);
        QCOMPARE(*read, written); // the password included, from the key store
        QCOMPARE(m_box->get(key(app_info::keyLastCompany)).value<LastCompany>(), written);
    }

    void lastUserTakesTheTokenOfTheKeyStore() {
        kmt::test::await(m_box->put(key(app_info::keyToken), kToken));
        kmt::test::await(m_box->put(key(app_info::keyLastUser), QVariant::fromValue(test::fullLastUser())));
        startRun();
        LastUser expected = test::fullLastUser();
        // The sample's own jwt was put with the record, yet the token from the key store comes
        // back in its place.
        expected.jwt = kToken;
        QCOMPARE(m_box->lastUser(), expected);
    }

    void secretsNeverReachTheFile() {
        kmt::test::await(m_box->put(key(app_info::keyToken), kToken));
        kmt::test::await(m_box->put(key(app_info::keyLastUser), QVariant::fromValue(test::fullLastUser())));
        kmt::test::await(
            m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(test::fullLastCompany())));
        kmt::test::await(m_box->put(key(app_info::keyComId), 2001));

        // While the store is open, recent writes may still sit in the write-ahead log; closing it
        // can fold them into the database file. A secret could show up in either state, so the
        // bytes are searched before and after the close.
        const QByteArray open = storeBytes();
        QVERIFY(holds(open, *test::fullLastCompany().name)); // the check sees what the file holds
        QVERIFY(!holds(open, kToken));
        QVERIFY(!holds(open, kPassword));
        QVERIFY(!holds(open, kJwt));

        m_box.reset();
        m_store.reset();
        const QByteArray closed = storeBytes();
        QVERIFY(holds(closed, *test::fullLastCompany().name));
        QVERIFY(!holds(closed, kToken) && !holds(closed, kPassword) && !holds(closed, kJwt));
    }

    // A company put without a password must not inherit the one of the company before it, so the
    // put has to delete the key store entry, not merely leave it alone.
    void companyWithoutPasswordRemovesTheStoredOne() {
        kmt::test::await(
            m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(test::fullLastCompany())));
        LastCompany other = test::fullLastCompany(2002);
        other.bilvantoInvoicePass.reset();
        kmt::test::await(m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(other)));
        QCOMPARE(keyStore(SecureStorage::keyInvoicePassword), std::nullopt);
        QVERIFY(!m_box->lastCompany()->bilvantoInvoicePass);
    }

    void removingTheCompanyRemovesItsPassword() {
        kmt::test::await(
            m_box->put(key(app_info::keyLastCompany), QVariant::fromValue(test::fullLastCompany())));
        kmt::test::await(m_box->remove(key(app_info::keyLastCompany)));
        QVERIFY(!m_box->lastCompany());
        QCOMPARE(keyStore(SecureStorage::keyInvoicePassword), std::nullopt);
    }

    // A file written by an earlier version holds the token, the e-invoice password and the jwt.
    void olderFileIsMigratedOut() {
        // The application box goes first and the store stays open, so the writes below reach the
        // file without the box moving the secrets away.
        m_box.reset();
        {
            Box* raw = m_store->openBox(key(app_info::BOX_APP));
            raw->put(key(app_info::keyToken), kToken);
            QCborMap company = test::fullLastCompany().toBoxRecord();
            // Fields 20 and 4 are set by hand, so the records hold the password and the jwt
            // whatever toBoxRecord writes.
            company.insert(20, kPassword);
            QCborMap user = test::fullLastUser().toBoxRecord();
            user.insert(4, kJwt);
            // Plain SQL puts the encoded maps into the table with their type numbers, 51 for the
            // company and 50 for the user, so no adapter takes part in the writing.
            QSqlQuery q(QSqlDatabase::database(m_store->connectionName()));
            q.prepare(
                QStringLiteral("INSERT OR REPLACE INTO \"box:Tallyra\" (key, type, value) VALUES (?, ?, ?)"));
            for (const auto& [k, type, map] : {std::tuple{key(app_info::keyLastCompany), 51, company},
                                               std::tuple{key(app_info::keyLastUser), 50, user}}) {
                // Running the query resets the bind position, so each round fills the three
                // placeholders from the first one again: key, type, value.
                q.addBindValue(k);
                q.addBindValue(type);
                q.addBindValue(map.toCborValue().toCbor());
                QVERIFY(q.exec());
            }
            m_store.reset();
        }
        // Proves the setup: if the secrets had never reached the file, the checks after the next
        // run would pass for nothing.
        QVERIFY(holds(storeBytes(), kToken) && holds(storeBytes(), kPassword) && holds(storeBytes(), kJwt));

        startRun();
        // Raw bytes are searched, so a migration that only deleted or replaced rows could still
        // fail here: SQLite may leave old content in free pages or in the write-ahead log.
        const QByteArray bytes = storeBytes();
        QVERIFY(holds(bytes, *test::fullLastCompany().name));
        QVERIFY(!holds(bytes, kToken));
        QVERIFY(!holds(bytes, kPassword));
        QVERIFY(!holds(bytes, kJwt));
        QCOMPARE(keyStore(SecureStorage::keyToken), kToken);
        QCOMPARE(keyStore(SecureStorage::keyInvoicePassword), kPassword);
        QCOMPARE(m_box->token(), kToken);
        QCOMPARE(m_box->lastCompany(), test::fullLastCompany());

        // Nothing is lost in the next run either.
        startRun();
        QCOMPARE(m_box->token(), kToken);
        QCOMPARE(m_box->lastCompany(), test::fullLastCompany());
    }

    // Neither the key store nor the box holds a token here, so the jwt of the user record takes
    // its place. In olderFileIsMigratedOut both are present, and the token wins over the jwt.
    void olderJwtBecomesTheTokenWhenNoneIsStored() {
        m_box.reset();
        QCborMap user = test::fullLastUser().toBoxRecord();
        user.insert(4, kJwt);
        m_store->openBox(key(app_info::BOX_APP));
        QSqlQuery q(QSqlDatabase::database(m_store->connectionName()));
        q.prepare(QStringLiteral("INSERT INTO \"box:Tallyra\" (key, type, value) VALUES (?, 50, ?)"));
        q.addBindValue(key(app_info::keyLastUser));
        q.addBindValue(user.toCborValue().toCbor());
        QVERIFY(q.exec());

        startRun();
        QCOMPARE(m_box->token(), kJwt);
        QVERIFY(!holds(storeBytes(), kJwt));
    }

    void plainKeysPassThrough() {
        kmt::test::await(m_box->put(key(app_info::keyComId), 7));
        kmt::test::await(m_box->put(key(app_info::keyOnlyPrintDate), true));
        startRun();
        QCOMPARE(m_box->comId(), 7);
        QCOMPARE(m_box->get(key(app_info::keyOnlyPrintDate)).toBool(), true);
        // A key that was never put gives an invalid QVariant, which tells it apart from a stored
        // value.
        QVERIFY(!m_box->get(key(app_info::keyVisibleNoti)).isValid());
    }

    void initBoxStoreOpensTheRunsStoreWithTheStoredToken() {
        kmt::test::await(m_secure->saveData(key(SecureStorage::keyToken), kToken));
        // initBoxStore takes a prefix and no folder, so this store lies under the application's
        // data location, not in m_dir. The folder is therefore emptied before the test and removed
        // after it.
        const QString folder = app_info::storeFolder(QString::fromLatin1(app_info::storePrefixShell));
        QDir(folder).removeRecursively();
        {
            BoxStore store;
            // Built on the shared key store client, so opening the box finds the token saved
            // above. Declared after the store, it is also destroyed before it.
            AppBox box(&store, m_secure.get());
            kmt::test::await(initBoxStore(store, box, QString::fromLatin1(app_info::storePrefixShell)));
            QCOMPARE(store.folder(), folder);
            QVERIFY(store.isAdapterRegistered(LastCompany::kBoxTypeId));
            QVERIFY(store.isAdapterRegistered(LastUser::kBoxTypeId));
            QCOMPARE(box.token(), kToken);
            kmt::test::await(box.put(key(app_info::keyComId), 9));
        }
        // Checked after the block has closed the store, so the folder can be removed with no
        // database open in it.
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(BoxStore::kFileName))));
        QDir(folder).removeRecursively();
    }

    void storeFolderIsPerUserAndNamedAfterTheApplication() {
        const QString folder = app_info::storeFolder(QString::fromLatin1(app_info::storePrefixShell));
        QVERIFY(folder.endsWith(QStringLiteral("/KMT DEV Tallyra")));
        QVERIFY(folder.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        // The two prefixes end in different folder names, which keeps their stores apart.
        QVERIFY(app_info::storeFolder(QString::fromLatin1(app_info::storePrefixStandalone))
                    .endsWith(QStringLiteral("/KMT Tallyra")));
    }
};

QTEST_GUILESS_MAIN(TestAppBox)
#include "tst_app_box.moc"
