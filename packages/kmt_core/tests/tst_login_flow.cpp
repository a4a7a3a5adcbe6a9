/*
 * Drives the login and configuration repositories over HTTP against a sample server in the same
 * process, then checks what is left on disk and in secure storage. Tokens and records are put
 * through AppBox, and the request layer reads the token back from that box for its calls. For the
 * restart check the program closes its store and starts its own executable with a marker argument;
 * the child opens the same directory and service name and prints its state as JSON. The parent
 * compares that output with what it stored.
 */
#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/token/repo/login_repository.h"
#include "kmt_core/token/repo/store_config_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstdio>

using namespace kmt;

namespace {

// First argument that turns a run of this executable into the child process; main compares argv[1]
// with it.
constexpr auto kReadBackArg = "--read-back";

QString flowKey(const char* k) {
    return QString::fromLatin1(k);
}

// The status of the reply that ended `call` as a request failure; 0 when it was answered.
template <typename T>
QCoro::Task<int> failedStatusOf(QCoro::Task<T> call) {
    try {
        co_await std::move(call);
    } catch (const RequestError& error) {
        co_return error.httpStatus();
    }
    co_return 0;
}

// The child: a new run of the program that opens the store and prints the login state it finds.
int readBack(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    BoxStore store;
    store.init(QString::fromLocal8Bit(argv[2]));
    registerAdapters(store);
    SecureStorage secure(QString::fromLocal8Bit(argv[3]));
    AppBox box(&store, &secure);
    test::await(box.open(flowKey(app_info::BOX_APP)));
    AppInfor info(&box, &secure);
    // Fills info from the opened box, so it has to come after open(). The user name is fetched
    // separately from secure storage by the awaited call below.
    info.initData();
    test::await(info.getUsenamePassword());
    // A missing company id is printed as -1 so that it cannot pass for a real one. The invoice
    // password gets its own key because the JSON form of lastCompany leaves it out.
    const QJsonObject out{{"token", box.token()},
                          {"comId", box.comId().value_or(-1)},
                          {"userName", info.storedUserName()},
                          {"lastCompany", info.lastCompany.toJson()},
                          {"invoicePass", info.lastCompany.bilvantoInvoicePass.value_or(QString())},
                          {"lastUser", info.lastUser.toJson()}};
    // The parent parses the child's whole standard output as one JSON document, so nothing else
    // may be printed there.
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}

} // namespace

// A login against the sample server, stored the way the login procedure stores it, then read back
// by a new process.
class TestLoginFlow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Name under which SecureStorage keeps its entries; the child receives it too, so that both
    // processes see the same ones.
    QString m_service;
    sample::SampleServer m_server;
    std::unique_ptr<EnvSwitcher> m_env;
    httplog::LogPoolManager m_logPool;
    std::unique_ptr<BaseRequest> m_request;
    std::unique_ptr<BaseController> m_controller;
    std::unique_ptr<BoxStore> m_store;
    std::unique_ptr<SecureStorage> m_secure;
    // Holds raw pointers to the store and to the secure storage, so it must be destroyed before
    // either of them.
    std::unique_ptr<AppBox> m_box;

    // Joins the contents of the files directly in the store directory, without descending into
    // subdirectories, so that a test can search the raw bytes for text that must or must not be on
    // disk.
    QByteArray storeBytes() const {
        QByteArray all;
        QDirIterator it(m_dir.path(), QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                all += f.readAll();
        }
        return all;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The server is started once for all tests. Its port is known only after the start, so the
        // address is built afterwards; 0 means that it did not start.
        const quint16 port = m_server.start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        m_env = std::make_unique<EnvSwitcher>(addresses);
    }

    void init() {
        // Emptying the directory first, before a store opens it, keeps one test's records from
        // being found by the next.
        QDir(m_dir.path()).removeRecursively();
        // A new random name each time keeps these entries apart from those of other tests and
        // other runs.
        m_service = QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_store = std::make_unique<BoxStore>();
        m_store->init(m_dir.path());
        registerAdapters(*m_store);
        m_secure = std::make_unique<SecureStorage>(m_service);
        m_box = std::make_unique<AppBox>(m_store.get(), m_secure.get());
        kmt::test::await(m_box->open(flowKey(app_info::BOX_APP)));
        m_request = std::make_unique<BaseRequest>(m_env.get(), &m_logPool);
        m_request->setDefaultOptions({3000, 3000});
        // The provider asks the box for the token when it is called, so a token stored later in a
        // test is picked up without rebuilding the request. It captures a raw pointer, so no call
        // may be made once the box is gone.
        m_request->setTokenProvider([box = m_box.get()] { return box->token(); });
        m_controller = std::make_unique<BaseController>(m_request.get());
    }

    void cleanup() {
        // Secure storage entries are not in the temporary directory, so removing that directory
        // would not remove them. They are deleted here while m_secure still has the service name
        // they were saved under.
        for (const char* k : {SecureStorage::keyToken, SecureStorage::keyInvoicePassword,
                              SecureStorage::keyLoginUserName, SecureStorage::keyLoginPassword})
            kmt::test::await(m_secure->deleteData(flowKey(k)));
        // Users go before what they use: the controller points to the request, the request's
        // provider to the box, and the box to the store.
        m_controller.reset();
        m_request.reset();
        m_box.reset();
        m_store.reset();
    }

    // Without a token the server answers 401: no login, which ends the call as a request failure
    // (shown as the expired login), never as the server's refusal of the configuration.
    void withoutATokenTheCallEndsAsAnExpiredLogin() {
        StoreConfigRepository repo(m_request.get(), m_controller.get());
        // A result of 0 would mean that the call was answered, so 401 also proves that the
        // exception path was taken.
        QCOMPARE(kmt::test::await(failedStatusOf(repo.getConfigStore(2001))), 401);
    }

    void loginIsStoredAndANewProcessReadsItBack() {
        LoginRepository login(m_request.get(), m_controller.get());
        const LoginModel model{m_server.sampleUserName(), m_server.samplePassword(), std::nullopt};
        // The model has no company id; 2002 is given as the separate argument, and the server must
        // answer with that same company.
        const auto answer = kmt::test::await(login.getAuthenticate(model, 2002));
        QVERIFY(answer.status && answer.data);
        const LoginResponse& data = *answer.data;
        QVERIFY(!data.idToken.isEmpty());
        QCOMPARE(data.companyId, 2002);

        // What the login procedure stores.
        const auto company = std::find_if(data.companies.begin(), data.companies.end(),
                                          [&](const Company& c) { return c.id == data.companyId; });
        QVERIFY(company != data.companies.end());
        kmt::test::await(m_box->put(flowKey(app_info::keyToken), data.idToken));
        kmt::test::await(m_box->put(flowKey(app_info::keyComId), company->id));
        kmt::test::await(m_secure->saveData(flowKey(SecureStorage::keyLoginUserName), data.userName));
        kmt::test::await(m_secure->saveData(flowKey(SecureStorage::keyLoginPassword), model.password));
        kmt::test::await(
            m_box->put(flowKey(app_info::keyLastCompany), QVariant::fromValue(company->mapToLastCompany())));
        LastUser user;
        user.id = data.id;
        user.comId = data.companyId;
        user.fullname = data.fullName;
        user.username = data.userName;
        user.jwt = data.idToken;
        user.role = data.role;
        user.permissions = data.permissions;
        kmt::test::await(m_box->put(flowKey(app_info::keyLastUser), QVariant::fromValue(user)));

        // The configuration loaders, with the stored token on every request.
        AppInfor info(m_box.get(), m_secure.get());
        // Loads what was just put into the box, so it has to follow the puts above. The apply
        // calls below then change that loaded company record.
        info.initData();
        StoreConfigRepository config(m_request.get(), m_controller.get());
        const auto storeConfig = kmt::test::await(config.getConfigStore(2002));
        QVERIFY(storeConfig.status);
        kmt::test::await(info.applyStoreConfig(storeConfig));
        const auto owner = kmt::test::await(config.getOwnerInfo(2002));
        QVERIFY(owner.status);
        kmt::test::await(info.applyOwnerInfo(owner));
        QCOMPARE(info.lastCompany.invoicePattern, QStringLiteral("2C25TBC"));
        QVERIFY(info.displayConfig(QStringLiteral("BILL")));

        const QString token = data.idToken;
        // The box goes first because it points to the store. Both are closed before the files are
        // read and before the child opens the same directory.
        m_box.reset();
        m_store.reset(); // the program ends

        const QByteArray bytes = storeBytes();
        // Finding the company name shows that the files were really read and that text is stored
        // in a searchable form. Without this, the two checks for absence would also pass on an
        // empty byte array.
        QVERIFY(bytes.contains(company->name.toUtf8()));
        QVERIFY(!bytes.contains(token.toUtf8()));
        QVERIFY(!bytes.contains(model.password.toUtf8()));

        QProcess child;
        // Errors from the child go straight to this process's error output, which leaves standard
        // output to the JSON alone.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kReadBackArg), m_dir.path(), m_service});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
        const QJsonObject read = QJsonDocument::fromJson(child.readAllStandardOutput()).object();
        QCOMPARE(read.value("token").toString(), token);
        QCOMPARE(read.value("comId").toInteger(), 2002);
        QCOMPARE(read.value("userName").toString(), m_server.sampleUserName());
        const LastCompany readCompany = LastCompany::fromJson(read.value("lastCompany").toObject());
        // The record as it stands after both apply calls. The child must find the same one, so
        // those calls have to write their changes to the box and not just to info.
        LastCompany expected = info.lastCompany;
        expected.bilvantoInvoicePass.reset(); // not in the JSON form
        QCOMPARE(readCompany, expected);
        const LastUser readUser = LastUser::fromJson(read.value("lastUser").toObject());
        QCOMPARE(readUser, user);

        // Re-open for cleanup().
        init();
    }

    void ownerPasswordSurvivesInTheKeyStoreOnly() {
        LoginRepository login(m_request.get(), m_controller.get());
        // Here the company id 2001 is part of the model, unlike in the test above, where it is a
        // separate argument.
        const auto answer = kmt::test::await(
            login.getAuthenticate({m_server.sampleUserName(), m_server.samplePassword(), 2001}));
        QVERIFY(answer.data);
        // Has to be stored before getOwnerInfo() is called, since the request takes its token from
        // the box.
        kmt::test::await(m_box->put(flowKey(app_info::keyToken), answer.data->idToken));
        AppInfor info(m_box.get(), m_secure.get());
        info.lastCompany = answer.data->companies.first().mapToLastCompany();
        StoreConfigRepository config(m_request.get(), m_controller.get());
        kmt::test::await(info.applyOwnerInfo(kmt::test::await(config.getOwnerInfo(2001))));
        const QString password = info.lastCompany.bilvantoInvoicePass.value_or(QString());
        QVERIFY(!password.isEmpty());
        QCOMPARE(kmt::test::await(m_secure->readData(flowKey(SecureStorage::keyInvoicePassword))), password);
        QVERIFY(!storeBytes().contains(password.toUtf8()));
        // The box still hands out a company record that includes the password, although the files
        // searched above do not contain it.
        QCOMPARE(m_box->lastCompany()->bilvantoInvoicePass, password);
    }
};

// The marker is tested before anything else because readBack() creates its own QCoreApplication
// and a process may have just one. It also keeps the child's arguments away from Qt Test, which
// would read them as its own options. Four arguments are the program, the marker, the directory
// and the service name.
KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    if (argc >= 4 && qstrcmp(argv[1], kReadBackArg) == 0)
        return readBack(argc, argv);
    QCoreApplication app(argc, argv);
    TestLoginFlow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_login_flow.moc"
