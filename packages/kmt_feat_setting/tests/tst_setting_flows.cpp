// The settings pages' calls against the fake server on loopback, a real store in a temporary
// folder and the session's key store: what each reply stores and shows.

#include "kmt_core/wiring/permission.h"
#include "kmt_feat_account/controller/login.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/manual_link_state.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::setting;

namespace {

// The trailing 2001 is the company id in use, so both paths match only while init() sets
// lastCompany.id to 2001. The save path carries no id: there the company travels in the body as
// comId.
const QString configPath = QStringLiteral("/api/client/page/config/get-company-configs/2001");
const QString ownerPath = QStringLiteral("/api/client/common/get-owner-info/2001");
const QString savePath = QStringLiteral("/api/client/page/config/update-invoice-config");

// The four keys are written even when nothing is passed, so data is then present as null. A reply
// with no data key at all cannot be made here, which is why the "without data" cases build their
// object by hand.
QJsonObject envelope(bool status, const QJsonValue& data = QJsonValue::Null, const QString& reason = {},
                     const QJsonArray& message = {}) {
    return {{"status", status}, {"reason", reason}, {"message", message}, {"data", data}};
}

// The values are picked to differ from what the tests put in the saved record (overStock 0 against
// 1, isBuyer 1 against 0, invoiceType 1 against 2), so a check can tell which source a shown value
// came from. displayConfig is JSON text inside a string, not an array.
QJsonObject serverConfig() {
    return {{"comId", 2001},
            {"taxCode", "0101234567"},
            {"invoiceType", 1},
            {"invoicePattern", "1C25TPC"},
            {"typeDiscount", 0},
            {"invoiceMethod", 0},
            {"overStock", 0},
            {"discountVat", 0},
            {"isBuyer", 1},
            {"taxReductionType", 0},
            {"invDynamicDiscountName", 0},
            {"voucherApply", 1},
            {"combineVoucherApply", 0},
            {"businessType", 0},
            {"displayConfig", "[]"}};
}

// Builds one row per pattern, alike but for the pattern itself. The taxRegisterCode is what the
// page and the record later show as taxAuthCodePrefix. The reply names no e-invoice account, which
// the unlinking test relies on.
QJsonObject owner(const QJsonArray& patterns) {
    QJsonArray rows;
    for (const QJsonValue& p : patterns)
        rows.append(QJsonObject{{"pattern", p}, {"startDate", "2025-01-01"}, {"status", 1}});
    return {{"comId", 2001}, {"taxRegisterCode", "M1-25"}, {"patterns", rows}};
}

// Spins the event loop until the controller counts no running action, for at most ten seconds. If
// the count is already zero it returns at once, so it only waits for work that the call before it
// has counted before returning.
void waitIdle(BaseController& ctrl) {
    QTRY_VERIFY_WITH_TIMEOUT(ctrl.runningActions() == 0, 10000);
}

} // namespace

// Each test sets the fake server's replies and the saved company record, builds a controller on
// them, calls it as the page would and waits for it to fall idle. It then compares four places:
// the requests the server recorded, the feedback calls, the record in memory (appInfor) and what
// was persisted (appBox and secureStorage). A function ending in _data supplies the rows for the
// test of the same name. The fixture is made anew for each row, so nothing carries over.
class TestSettingFlows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Tells the store configuration page whether there is a connection; set(false) takes it
    // offline. The controllers get it and the fixture's objects as plain pointers, so they live as
    // locals of a test and are gone before cleanup() runs.
    std::unique_ptr<test::ManualLinkState> link;

    // Returns the page before its start: the caller runs onInit() itself, so a test can still
    // change the link, the record or the replies that the start will meet.
    std::unique_ptr<ConfigCtrlImp> storeConfig() {
        auto ctrl = std::make_unique<ConfigCtrlImp>(&app->request, &app->appInfor, link.get(), nullptr);
        ctrl->setFeedback(&app->feedback);
        ctrl->setEmbedded(true);
        return ctrl;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Prepares the common case: online, company 2001, and both start-up fetches answered with
    // success. A test that needs another answer registers the same path again, and the later
    // registration is the one served.
    void init() {
        app = std::make_unique<test::AppFixture>();
        link = std::make_unique<test::ManualLinkState>(true);
        app->setToken(QStringLiteral("tok"));
        // Must agree with the id at the end of configPath and ownerPath, otherwise the page asks
        // for paths that have no reply here.
        app->appInfor.lastCompany.id = 2001;
        app->server.on("GET", configPath, test::FakeReply::json(200, envelope(true, serverConfig())));
        app->server.on("GET", ownerPath,
                       test::FakeReply::json(200, envelope(true, owner({"1C25TT", "1C25TX"}))));
    }
    void cleanup() {
        link.reset();
        app.reset();
    }

    // A refusal shows the reply's reason, not its messages; the generic text when it has none.
    void saveSendsTheEditedCopyAndStoresItOnSuccess_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("shown");
        // The message text differs from the reason on purpose. In the row that carries both,
        // showing this text instead of "Từ chối" would fail the comparison.
        const QJsonArray message{QJsonObject{{"code", "E1"}, {"message", "Dữ liệu không hợp lệ"}}};
        // The expected text is a message key where the program supplies the wording, and the
        // literal reason where the server does.
        QTest::newRow("accepted") << true << QString() << QJsonArray() << "config_configSuccess";
        QTest::newRow("refused, message and reason differ") << false << "Từ chối" << message << "Từ chối";
        QTest::newRow("refused, reason only") << false << "Từ chối" << QJsonArray() << "Từ chối";
        QTest::newRow("refused, neither")
            << false << QString() << QJsonArray() << "error_errorInternalServer";
    }
    void saveSendsTheEditedCopyAndStoresItOnSuccess() {
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        QFETCH(QJsonArray, messages);
        QFETCH(QString, shown);
        // The saved record says otherwise than the server: the switches show what the shop last
        // saved; the body keeps the server's copy until a switch is moved.
        app->appInfor.lastCompany.overStock = 1;
        app->appInfor.lastCompany.isBuyer = 0;
        app->server.on("PUT", savePath,
                       test::FakeReply::json(200, envelope(accepted, QJsonValue::Null, reason, messages)));
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);
        QVERIFY(ctrl->isOverStock());
        QVERIFY(!ctrl->isShowBuyer());
        QCOMPARE(ctrl->configValue().value("overStock").toInt(), 0);
        QCOMPARE(ctrl->configValue().value("isBuyer").toInt(), 1);
        // The owner reply's rows arrive as plain pattern strings in the server's order.
        QCOMPARE(ctrl->patterns(), (QStringList{"1C25TT", "1C25TX"}));
        QCOMPARE(ctrl->taxAuthCodePrefix(), QStringLiteral("M1-25"));

        // Both calls set what the switches already show, yet the body has to change. Over-stock is
        // shown on from the saved 1 while the body holds the server's 0, and it must go out as 1;
        // isBuyer goes from 1 to 0 in the same way. Skipping a call because the switch did not
        // move would lose this.
        ctrl->selectOverStockType(true);
        ctrl->chooseShowBuyer(false);
        ctrl->saveConfig();
        waitIdle(*ctrl);
        const QList<test::RecordedRequest> puts = app->server.requestsTo("PUT", savePath);
        QCOMPARE(puts.size(), 1);
        // The order is checked on the raw bytes. A QJsonObject sorts its keys, so the parsed body
        // could no longer show how they were sent.
        const QByteArray body = puts.first().body;
        // Every key, in the server's order.
        QStringList order;
        for (const char* key :
             {"comId", "taxCode", "invoiceType", "invoicePattern", "typeDiscount", "invoiceMethod",
              "overStock", "discountVat", "isBuyer", "taxReductionType", "invDynamicDiscountName",
              "voucherApply", "combineVoucherApply", "businessType", "displayConfig"})
            order.append(key);
        // Each key must be found further on than the one before. A missing key gives -1, which is
        // never greater than the last position, so absence fails as well, even for the first key.
        // The quotes in the search keep a key from matching inside a longer one.
        qsizetype at = -1;
        for (const QString& key : order) {
            const qsizetype next = body.indexOf(('"' + key + '"').toUtf8());
            QVERIFY2(next > at, qPrintable(key));
            at = next;
        }
        const QJsonObject sent = puts.first().jsonBody();
        QCOMPARE(sent.value("overStock").toInt(), 1);
        QCOMPARE(sent.value("isBuyer").toInt(), 0);
        // A key that no control touched goes back with the server's value.
        QCOMPARE(sent.value("invoicePattern").toString(), QStringLiteral("1C25TPC"));

        const QList<test::RecordingFeedback::Call> snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().isSuccess, std::optional<bool>(accepted));
        // Read from the store, apart from the record in memory, so that the checks below cover
        // both copies.
        const std::optional<LastCompany> stored = app->appBox.lastCompany();
        QCOMPARE(snacks.first().text, shown);
        if (accepted) {
            // The reply carries null data, so the new values can only come from the copy that was
            // sent. The pattern shows it best: the record had none before the save, and the start
            // alone does not put it there, as the refused rows prove.
            QCOMPARE(app->appInfor.lastCompany.overStock, 1);
            QCOMPARE(app->appInfor.lastCompany.isBuyer, 0);
            QCOMPARE(app->appInfor.lastCompany.invoicePattern, QStringLiteral("1C25TPC"));
            QVERIFY(stored);
            QCOMPARE(stored->isBuyer, 0);
        } else {
            // isBuyer was 0 before the save and would be 0 after storing the edited copy too. The
            // missing invoicePattern is what shows that nothing of the refused configuration was
            // taken over.
            QCOMPARE(app->appInfor.lastCompany.isBuyer, 0); // as it was
            // The owner information was stored at start; the refused configuration was not.
            QVERIFY(!app->appInfor.lastCompany.invoicePattern);
            QVERIFY(stored);
            QVERIFY(!stored->invoicePattern);
        }
    }

    // The server's copy says "[]" and the entry is added only after the start has finished. The
    // body must therefore take the display configuration from appInfor at the moment of saving,
    // not from the copy fetched earlier.
    void saveSendsTheDisplayConfigurationInUse() {
        app->server.on("PUT", savePath, test::FakeReply::json(200, envelope(true)));
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);
        DisplayConfigModel entry;
        entry.code = QStringLiteral("HD/CD");
        entry.active = true;
        // The update is asynchronous; awaiting it makes sure that the save below meets the
        // finished list.
        test::await(app->appInfor.updateDisplayConfig({entry}));
        ctrl->saveConfig();
        waitIdle(*ctrl);
        const QString sent =
            app->server.requestsTo("PUT", savePath).first().jsonBody().value("displayConfig").toString();
        // The field is JSON text within the JSON body, so it is parsed a second time to reach the
        // entries.
        QCOMPARE(DisplayConfigModel::listFromJsonText(sent).size(), 1);
        QCOMPARE(DisplayConfigModel::listFromJsonText(sent).first().code, QStringLiteral("HD/CD"));
    }

    // Offline the save button does nothing: no request, no message.
    void offlineSaveDoesNothing() {
        auto ctrl = storeConfig();
        // Set before onInit(), so the start is offline too: the configuration fetch is not sent
        // either, as checked below.
        link->set(false);
        ctrl->onInit();
        waitIdle(*ctrl);
        ctrl->saveConfig();
        waitIdle(*ctrl);
        QVERIFY(app->server.requestsTo("PUT", savePath).isEmpty());
        QVERIFY(app->server.requestsTo("GET", configPath).isEmpty());
        QVERIFY(app->feedback.callsOf("noInternet").isEmpty());
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
    }

    // Each start-up step runs whatever the one before it got; a page whose settings never came
    // cannot save its defaults over the shop's settings, and says why.
    void startGoesOnWhateverTheFetchesGet_data() {
        QTest::addColumn<QString>("ownerKind");
        QTest::addColumn<QString>("configKind");
        // Crosses three outcomes of each fetch, nine rows in all, since neither fetch may depend
        // on how the other one ended. The two rows added afterwards cover a status and data that
        // do not go together.
        for (const char* owner : {"answered", "refused", "unanswered"})
            for (const char* config : {"answered", "refused", "unanswered"})
                QTest::addRow("owner %s, configuration %s", owner, config) << owner << config;
        // A company the server holds no configuration for: a success without data is a copy that
        // came; the page keeps its values, says nothing and saves them.
        QTest::addRow("owner answered, configuration answered without data") << "answered"
                                                                             << "without data";
        // A refusal that carries the configuration: the copy is taken whatever the status, shown,
        // and saved; nothing is reported.
        QTest::addRow("owner answered, configuration refused with data") << "answered"
                                                                         << "refused with data";
    }
    void startGoesOnWhateverTheFetchesGet() {
        QFETCH(QString, ownerKind);
        QFETCH(QString, configKind);
        // Turns a row's word into a reply. "answered" and "unanswered" share the last return and
        // differ only in the delay, so an unanswered fetch is a good reply that comes too late.
        // Its data must not show up on the page.
        const auto reply = [](const QString& kind, const QJsonObject& data) {
            if (kind == u"refused")
                return test::FakeReply::json(200, envelope(false, QJsonValue::Null, "Từ chối"));
            if (kind == u"without data")
                return test::FakeReply::json(200, QJsonObject{{"status", true}});
            if (kind == u"refused with data")
                return test::FakeReply::json(200, envelope(false, data, "Từ chối"));
            // Longer than the receive time-out below: no answer.
            return test::FakeReply::json(200, envelope(true, data), kind == u"unanswered" ? 3000 : 0);
        };
        // Shortens the waiting before the page starts, so that the delayed replies run out of
        // time.
        app->request.setDefaultOptions({2000, 300, 5000});
        app->server.on("GET", ownerPath, reply(ownerKind, owner({"1C25TT"})));
        app->server.on("GET", configPath, reply(configKind, serverConfig()));
        app->server.on("PUT", savePath, test::FakeReply::json(200, envelope(true)));
        // A reference to the live record, not a copy: the checks after the start and after the
        // save see whatever the page wrote into it. The values set here differ from the server's,
        // for example invoiceType 2 against 1.
        LastCompany& saved = app->appInfor.lastCompany;
        saved.invoiceType = 2;
        saved.deviceCode = QStringLiteral("POS-07");
        saved.overStock = 1;
        saved.roundScaleAmount = 3;
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);

        QCOMPARE(app->server.requestsTo("GET", ownerPath).size(), 1);
        QCOMPARE(app->server.requestsTo("GET", configPath).size(), 1);
        QVERIFY(!ctrl->isLoading());
        QCOMPARE(ctrl->deviceCode(), QStringLiteral("POS-07"));
        QVERIFY(ctrl->isOverStock());
        // This controller had no earlier list to fall back on, so without an owner answer the
        // patterns stay empty.
        QCOMPARE(ctrl->patterns(), ownerKind == u"answered" ? QStringList{"1C25TT"} : QStringList{});
        // The owner information leaves the rounding scales to the login.
        QCOMPARE(saved.roundScaleAmount, 3);
        // Two separate questions: copied means that the server's values reached the page, loaded
        // means that saving is allowed. A success without data is loaded but not copied: the page
        // keeps invoiceType 2 and an empty pattern, and may save them.
        const bool copied = configKind == u"answered" || configKind == u"refused with data";
        const bool loaded = copied || configKind == u"without data";
        // The last step ran: without a pattern the invoice kind is the saved one.
        QCOMPARE(ctrl->configValue().value("invoicePattern").toString(),
                 copied ? QStringLiteral("1C25TPC") : QString());
        // With a copy the body has the server's 1. Without one it has the saved 2, in the rows
        // where saving is refused as well.
        QCOMPARE(ctrl->configValue().value("invoiceType").toInt(), copied ? 1 : 2);
        // Only a refusal is reported; the configuration's silence is too, since saving is now
        // refused.
        const int reported = int(ownerKind == u"refused") + int(!loaded);
        QCOMPARE(app->feedback.callsOf("snackBar").size(), reported);

        ctrl->saveConfig();
        waitIdle(*ctrl);
        QCOMPARE(app->server.requestsTo("PUT", savePath).size(), loaded ? 1 : 0);
        const QList<test::RecordingFeedback::Call> snacks = app->feedback.callsOf("snackBar");
        // Pressing save adds exactly one message in each row: the success, or the reason why
        // nothing was sent.
        QCOMPARE(snacks.size(), reported + 1);
        QCOMPARE(snacks.last().text,
                 loaded ? QStringLiteral("config_configSuccess") : QStringLiteral("config_notLoaded"));
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(loaded));
        if (!loaded)
            QCOMPARE(saved.invoiceType, std::optional(2));
    }

    // The pattern sheet opens even when the patterns do not come, with the list it had.
    void patternSheetOpensWithThePreviousListWhenUnanswered() {
        app->request.setDefaultOptions({2000, 300, 5000});
        app->server.queue("GET", ownerPath,
                          {test::FakeReply::json(200, envelope(true, owner({"1C25TT", "1C25TX"}))),
                           test::FakeReply::json(200, envelope(true, owner({"2C25TAA"})), 3000)});
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);
        // Attached after the start, so it counts only what openPatternChoice() asks for.
        QSignalSpy sheet(ctrl.get(), &ConfigCtl::patternSheetRequested);
        ctrl->openPatternChoice();
        waitIdle(*ctrl);
        // One fetch from the start and one from opening the sheet: the old list is shown because
        // the new one failed to come, not because nobody asked.
        QCOMPARE(app->server.requestsTo("GET", ownerPath).size(), 2);
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(ctrl->patterns(), (QStringList{"1C25TT", "1C25TX"}));
    }

    void patternSearchIgnoresCase() {
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);
        // Setting the text and running the search are two calls; the list is compared only after
        // functionSearch().
        ctrl->setSearchText(QStringLiteral("tt"));
        ctrl->functionSearch();
        QCOMPARE(ctrl->patterns(), QStringList{"1C25TT"});
        // Searching "tx" straight after "tt" shows that each search begins from the full list.
        // Narrowing the previous result, 1C25TT alone, would find nothing.
        ctrl->setSearchText(QStringLiteral("tx"));
        ctrl->functionSearch();
        QCOMPARE(ctrl->patterns(), QStringList{"1C25TX"});
        // An empty text brings both patterns back.
        ctrl->setSearchText(QString());
        ctrl->functionSearch();
        QCOMPARE(ctrl->patterns().size(), 2);
        // The choice sheet opens after the patterns were fetched again.
        QSignalSpy sheet(ctrl.get(), &ConfigCtl::patternSheetRequested);
        ctrl->openPatternChoice();
        QTRY_COMPARE(sheet.size(), 1);
        // Offline differs from an unanswered fetch: the sheet stays closed, so the count remains 1
        // from the opening before, and an error message is shown instead.
        link->set(false);
        ctrl->openPatternChoice();
        waitIdle(*ctrl);
        QCOMPARE(sheet.size(), 1);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), 1);
    }

    // The patterns' owner information replaces the e-invoice account, absent values included: an
    // account the server no longer carries is unlinked here, its password gone from the key store.
    void ownerInformationUnlinksWhatItDoesNotCarry() {
        app->appInfor.lastCompany.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
        app->appInfor.lastCompany.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn");
        app->appInfor.lastCompany.bilvantoInvoicePass = QStringLiteral("phoco-pass");
        // Saved first, so that the account is really persisted before the fetch and the checks
        // below prove a removal, not a value that was never there.
        test::await(app->appInfor.saveLastCompany());
        auto ctrl = storeConfig();
        ctrl->onInit();
        waitIdle(*ctrl);
        // Checks the record in memory and the stored one alike. Dereferencing the stored one needs
        // a record in the box, which the save above provides.
        for (const LastCompany& c : {app->appInfor.lastCompany, *app->appBox.lastCompany()}) {
            QVERIFY(!c.bilvantoInvoiceAccount);
            QVERIFY(!c.bilvantoInvoiceUrl);
            QVERIFY(!c.bilvantoInvoicePass);
            QCOMPARE(c.taxAuthCodePrefix, QStringLiteral("M1-25"));
        }
        QVERIFY(!test::await(
            app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyInvoicePassword))));
    }

    // Whatever the status the reply's reason shows, green or red; a refusal without one shows the
    // generic text.
    void eInvoiceLink_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonArray>("messages");
        QTest::addColumn<QString>("shown");
        const QJsonArray message{QJsonObject{{"code", "E1"}, {"message", "Tài khoản bị khóa"}}};
        // A success carries a reason here, and the snack bar must show that text as it came.
        QTest::newRow("accepted") << true << "Đã kết nối" << QJsonArray() << "Đã kết nối";
        QTest::newRow("refused, message and reason differ") << false << "Sai" << message << "Sai";
        QTest::newRow("refused, reason only") << false << "Sai" << QJsonArray() << "Sai";
        QTest::newRow("refused, neither")
            << false << QString() << QJsonArray() << "error_errorInternalServer";
    }
    void eInvoiceLink() {
        QFETCH(bool, accepted);
        QFETCH(QString, reason);
        QFETCH(QJsonArray, messages);
        QFETCH(QString, shown);
        const QString path = QStringLiteral("/api/client/common/config/login/bil-vanto");
        app->server.on("POST", path,
                       test::FakeReply::json(200, envelope(accepted, QJsonValue::Null, reason, messages)));
        // Set before onInit(), which fills the form's address field from the record.
        app->appInfor.lastCompany.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn/phoco");
        ConfigAccountCtrlImp ctrl(&app->request, &app->appInfor, nullptr);
        ctrl.setFeedback(&app->feedback);
        QList<QUrl> opened;
        // Replaces the launching of a browser: the addresses are collected and success is
        // returned, so the number of openings can be compared.
        ctrl.setUrlLauncher([&opened](const QUrl& url) {
            opened.append(url);
            return true;
        });
        ctrl.onInit();
        QCOMPARE(ctrl.urlController(), QStringLiteral("https://hoadon.example.vn/phoco"));
        QVERIFY(ctrl.passwordController().isEmpty());
        ctrl.openBilvantoUrl();
        QCOMPARE(opened.size(), 1);

        // Five characters fail before anything is sent.
        ctrl.setAccountController(QStringLiteral("  an  "));
        ctrl.setPasswordController(QStringLiteral("12345"));
        ctrl.verifyAccount();
        waitIdle(ctrl);
        QCOMPARE(ctrl.passwordError(), QStringLiteral("configAccount_errorPassword"));
        QVERIFY(app->server.requestsTo("POST", path).isEmpty());

        // Nine characters typed, seven once the blanks are cut off. The trimmed form is what goes
        // to the server and, on success, into the key store.
        ctrl.setPasswordController(QStringLiteral(" secret1 "));
        ctrl.verifyAccount();
        waitIdle(ctrl);
        // The attempt with five characters sent nothing, so the first recorded request belongs to
        // this second attempt.
        const QJsonObject sent = app->server.requestsTo("POST", path).first().jsonBody();
        QCOMPARE(sent.value("username").toString(), QStringLiteral("an"));
        QCOMPARE(sent.value("password").toString(), QStringLiteral("secret1"));
        QCOMPARE(app->feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(accepted));
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, shown);
        // Read before the branches because both need it: an accepted link keeps the password, a
        // refused one must leave the key store without it.
        const std::optional<QString> kept =
            test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyInvoicePassword)));
        // The form keeps what was typed (a page that stays, as the tablet's pane, shows it still).
        QCOMPARE(ctrl.passwordController(), QStringLiteral(" secret1 "));
        QCOMPARE(ctrl.accountController(), QStringLiteral("  an  "));
        if (accepted) {
            QCOMPARE(app->appInfor.lastCompany.bilvantoInvoiceAccount, QStringLiteral("an"));
            QCOMPARE(kept, std::optional<QString>(QStringLiteral("secret1")));
            // The record as written to the file holds no password.
            const QCborMap record = app->appInfor.lastCompany.toBoxRecord();
            QVERIFY(!record.value(20).isString());
            // Searches the whole JSON text, so the password would be found under whichever key it
            // was written.
            QVERIFY(!QJsonDocument(app->appInfor.lastCompany.toJson()).toJson().contains("secret1"));
        } else {
            QVERIFY(!app->appInfor.lastCompany.bilvantoInvoiceAccount);
            QVERIFY(!kept);
        }

        // A server address other than http(s) is never opened.
        app->appInfor.lastCompany.bilvantoInvoiceUrl = QStringLiteral("file:///etc/passwd");
        ctrl.initAccount();
        ctrl.openBilvantoUrl();
        QCOMPARE(opened.size(), 1);
    }

    // After a change the program logs in again; a re-login that does not log in shows the reply's
    // reason (the generic text for a refusal without one), red when refused and green when the
    // server accepted it without sending the session, and the user stays on the page.
    void changePassword_data() {
        // The login columns matter only when the change is accepted and the user is not logged in
        // again. In the other rows loginStatus, loginReason, loginMessages and loginShown do not
        // affect the result.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("loginStatus");
        QTest::addColumn<QString>("loginReason");
        QTest::addColumn<QJsonArray>("loginMessages");
        QTest::addColumn<QString>("loginShown");
        const QJsonArray message{QJsonObject{{"code", "E1"}, {"message", "Sai mật khẩu"}}};
        QTest::newRow("changed, logged in again")
            << true << true << true << QString() << QJsonArray() << QString();
        QTest::newRow("duplicate refused")
            << false << false << false << QString() << QJsonArray() << QString();
        QTest::newRow("changed, re-login refused, message and reason differ")
            << true << false << false << "Tài khoản đã bị khóa" << message << "Tài khoản đã bị khóa";
        QTest::newRow("changed, re-login refused, reason only")
            << true << false << false << "Tài khoản đã bị khóa" << QJsonArray() << "Tài khoản đã bị khóa";
        QTest::newRow("changed, re-login refused, neither")
            << true << false << false << QString() << QJsonArray() << "error_errorInternalServer";
        // A status of true with null data is no login: there is no session to use, so the page
        // stays open although the message is green.
        QTest::newRow("changed, re-login accepted without data")
            << true << false << true << "Mời đăng nhập lại" << message << "Mời đăng nhập lại";
    }
    // Runs the page against a real Login, so the change of password, the key store and the second
    // login are tested as one chain.
    void changePassword() {
        QFETCH(bool, accepted);
        QFETCH(bool, loggedIn);
        QFETCH(bool, loginStatus);
        QFETCH(QString, loginReason);
        QFETCH(QJsonArray, loginMessages);
        QFETCH(QString, loginShown);
        // The services hold plain pointers, so the objects they point at must outlive the login.
        // For the same reason the login is declared before the page controller that uses it.
        Permission permission;
        account::LoginServices services;
        services.request = &app->request;
        services.appBox = &app->appBox;
        services.appInfor = &app->appInfor;
        services.secureStorage = &app->secureStorage;
        services.permission = &permission;
        services.clock = &app->clock;
        account::Login login(services);
        QSignalSpy opened(&login, &account::Login::pageOpened);
        // Puts the state of a logged-in user into the stores. The old password here is the value
        // that must be replaced on success and left alone on a refusal.
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginUserName), "0900000002"));
        test::await(
            app->secureStorage.saveData(QString::fromLatin1(SecureStorage::keyLoginPassword), "old-pass1"));
        test::await(app->appBox.put(QStringLiteral("key_com_id"), 2002));
        const QString path = QStringLiteral("/api/client/user/change-password");
        // The reply's reason is a code, which the page turns into its own message key: the
        // duplicate code becomes changePassword_reasonDuplicate.
        app->server.on(
            "POST", path,
            test::FakeReply::json(200, envelope(accepted, QJsonValue::Null,
                                                accepted ? "changePassword_SUCCESS"
                                                         : "changePassword_PASSWORD_DUPLICATE_CODE")));
        const QJsonObject company{{"id", 2002}, {"name", "Bún chả"}};
        // The session belongs to company 2002, the same id as in the box and in the companies
        // list, and not to the 2001 that init() prepared.
        const QJsonObject session{
            {"id_token", "tok-2"}, {"userName", "0900000002"},       {"id", 1002},
            {"companyId", 2002},   {"permissionList", QJsonArray{}}, {"companies", QJsonArray{company}}};
        // When the change itself is refused a working session still stands ready. The later check
        // that no login was sent therefore shows that none was tried, not that one failed.
        app->server.on("POST", QStringLiteral("/api/client/common/authenticate"),
                       test::FakeReply::json(
                           200, accepted && !loggedIn
                                    ? envelope(loginStatus, QJsonValue::Null, loginReason, loginMessages)
                                    : envelope(true, session)));
        // The replies from init() are for 2001, so company 2002 gets its own. Both are refusals
        // without data, and the login must open its page all the same.
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2002"),
                       test::FakeReply::json(200, envelope(false)));
        app->server.on("GET", QStringLiteral("/api/client/common/get-owner-info/2002"),
                       test::FakeReply::json(200, envelope(false)));

        ChangePasswordCtrImp ctrl(&app->request, &login);
        ctrl.setFeedback(&app->feedback);
        ctrl.onInit();
        ctrl.setCurrentPasswordController(QStringLiteral("old-pass1"));
        ctrl.setNewPasswordController(QStringLiteral("new-pass1"));
        // Differs from the new password in its last character, so confirm() has to stop before
        // sending anything.
        ctrl.setConfirmPasswordController(QStringLiteral("new-pass2"));
        ctrl.confirm();
        waitIdle(ctrl);
        QVERIFY(app->server.requestsTo("POST", path).isEmpty()); // the repeat differs

        // Only the repeat is corrected; the other two fields must have survived the failed attempt
        // for the request to carry old-pass1.
        ctrl.setConfirmPasswordController(QStringLiteral("new-pass1"));
        ctrl.setIsLogoutAll(true);
        ctrl.confirm();
        waitIdle(ctrl);
        const QJsonObject sent = app->server.requestsTo("POST", path).first().jsonBody();
        QCOMPARE(sent.value("oldPassword").toString(), QStringLiteral("old-pass1"));
        QCOMPARE(sent.value("isLogoutAll").toBool(), true);
        const QList<test::RecordingFeedback::Call> snacks = app->feedback.callsOf("snackBar");
        // The first message tells the outcome of the change. The mismatch before it raised no
        // snack bar, so with a failed login the total is exactly two.
        QCOMPARE(snacks.first().text, accepted ? QStringLiteral("changePassword_success")
                                               : QStringLiteral("changePassword_reasonDuplicate"));
        const std::optional<QString> password =
            test::await(app->secureStorage.readData(QString::fromLatin1(SecureStorage::keyLoginPassword)));
        if (accepted) {
            // Holds for each accepted row, a failed login included: the server has already changed
            // the password, and keeping the old one would leave the key store out of step with it.
            QCOMPARE(password, std::optional<QString>(QStringLiteral("new-pass1")));
            const QJsonObject relogin =
                app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate"))
                    .first()
                    .jsonBody();
            QCOMPARE(relogin.value("password").toString(), QStringLiteral("new-pass1"));
            if (loggedIn) {
                // Waited for, because the page may be opened a little after the controller has
                // fallen idle.
                QTRY_COMPARE(opened.size(), 1);
                QCOMPARE(opened.first().first().toString(), QStringLiteral("/page_builder"));
                QVERIFY(ctrl.newPasswordController().isEmpty());
            } else {
                QCOMPARE(snacks.size(), 2);
                QCOMPARE(snacks.last().text, loginShown);
                QCOMPARE(snacks.last().isSuccess, std::optional<bool>(loginStatus));
                QCOMPARE(opened.size(), 0);
                // With no login the form is left as typed; it is emptied only once the user is in
                // again.
                QCOMPARE(ctrl.newPasswordController(), QStringLiteral("new-pass1"));
            }
        } else {
            QCOMPARE(password, std::optional<QString>(QStringLiteral("old-pass1")));
            QVERIFY(
                app->server.requestsTo("POST", QStringLiteral("/api/client/common/authenticate")).isEmpty());
            QCOMPARE(ctrl.newPasswordController(), QStringLiteral("new-pass1")); // kept
        }
    }

    // A refused fetch of the store configuration, its invoice patterns or the display
    // configuration shows the server's message; the page goes on with what it has.
    void refusedFetchShowsTheServersMessage_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("displayPage");
        // The flag picks the controller that makes the fetch. In the two store rows only the named
        // path is refused; the other one keeps its success from init(), so a single message is
        // expected.
        QTest::newRow("store configuration") << configPath << false;
        QTest::newRow("invoice patterns") << ownerPath << false;
        QTest::newRow("display configuration")
            << QStringLiteral("/api/client/page/config/get-display_config") << true;
    }

    void refusedFetchShowsTheServersMessage() {
        QFETCH(QString, path);
        QFETCH(bool, displayPage);
        // For these fetches the message's text is shown rather than the reason "LOCKED", the
        // reverse of the saves above, where the reason wins over the messages.
        const QString text = QStringLiteral("Công ty đang bị tạm khóa");
        app->server.on("GET", path,
                       test::FakeReply::json(
                           200, envelope(false, QJsonValue::Null, "LOCKED",
                                         QJsonArray{QJsonObject{{"code", "LOCKED"}, {"message", text}}})));
        std::unique_ptr<BaseController> ctrl;
        if (displayPage) {
            // The owner pointer takes the controller on the next line. The typed pointer is kept
            // only to reach parents(), which the base class pointer is not used for.
            auto* list = new DisplayConfigCtrlImp(&app->request, &app->appInfor, nullptr, nullptr, nullptr);
            ctrl.reset(list);
            ctrl->setFeedback(&app->feedback);
            ctrl->onInit();
            waitIdle(*ctrl);
            QVERIFY(list->parents().isEmpty());
        } else {
            auto config = storeConfig();
            config->onInit();
            waitIdle(*config);
            // Both calls went out: a refusal of the first does not stop the second.
            QCOMPARE(app->server.requestsTo("GET", configPath).size(), 1);
            QCOMPARE(app->server.requestsTo("GET", ownerPath).size(), 1);
            QVERIFY(!config->isLoading());
            // Hands the controller over so that it outlives this block and both kinds are closed
            // by the same call at the end. config is empty from here on.
            ctrl = std::move(config);
        }
        const QList<test::RecordingFeedback::Call> shown = app->feedback.callsOf("snackBar");
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, text);
        QCOMPARE(shown.first().isSuccess, std::optional<bool>(false));
        ctrl->onClose();
    }

    // A display-configuration fetch that succeeds without data changes nothing and says nothing.
    void displayConfigFetchWithoutDataChangesNothing() {
        DisplayConfigModel entry;
        entry.code = QStringLiteral("BILL");
        entry.active = true;
        // One entry is put in first; with an empty list, a reply that wiped it could not be
        // noticed.
        test::await(app->appInfor.updateDisplayConfig({entry}));
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-display_config"),
                       test::FakeReply::json(200, QJsonObject{{"status", true}}));
        DisplayConfigCtrlImp list(&app->request, &app->appInfor, nullptr, nullptr, nullptr);
        list.setFeedback(&app->feedback);
        list.onInit();
        waitIdle(list);
        // Proves that the fetch went out, so the unchanged list below is the result of the reply
        // and not of a request that was never made.
        QCOMPARE(app->server.requestsTo("GET", QStringLiteral("/api/client/page/config/get-display_config"))
                     .size(),
                 1);
        QVERIFY(app->feedback.calls().isEmpty());
        QCOMPARE(app->appInfor.listDisplayConfig.size(), 1);
        QVERIFY(app->appInfor.displayConfigMap().contains(QStringLiteral("BILL")));
        list.onClose();
    }

    // Follows one reordering from the fetched list through the detail page to the request, and
    // back to the list's second fetch.
    void displayConfigSaveSendsTheSortedListAndRefreshes() {
        // Declared before the list controller, which is given its address, so that it outlives it.
        Registry registry;
        QList<DisplayConfigModel> entries;
        // The flags are the same for each entry; an entry without a parent code is a top one, the
        // others hang below the parent they name.
        const auto add = [&entries](const char* code, int position, std::optional<QString> parent) {
            DisplayConfigModel m;
            m.code = QLatin1String(code);
            m.displayName = QLatin1String(code);
            m.position = position;
            m.active = true;
            m.isHiddenAble = true;
            m.isRenameAble = true;
            m.parentCode = parent;
            entries.append(m);
        };
        // The positions have gaps (4, 7, 9), so the renumbering done by the save can be seen in
        // the result.
        add("BILL", 1, std::nullopt);
        add("A", 4, QStringLiteral("BILL"));
        add("B", 7, QStringLiteral("BILL"));
        add("C", 9, QStringLiteral("BILL"));
        const QJsonObject info{{"id", 1},
                               {"companyId", 2001},
                               {"value", DisplayConfigModel::listToJsonText(entries)},
                               {"description", ""}};
        const QString getPath = QStringLiteral("/api/client/page/config/get-display_config");
        const QString putPath = QStringLiteral("/api/client/page/config/update-display_config");
        app->server.on("GET", getPath, test::FakeReply::json(200, envelope(true, info)));
        app->server.on("PUT", putPath,
                       test::FakeReply::json(
                           200, envelope(true, QJsonValue::Null, "",
                                         QJsonArray{QJsonObject{{"code", "OK"}, {"message", "Xong"}}})));
        DisplayConfigCtrlImp list(&app->request, &app->appInfor, nullptr, nullptr, &registry);
        list.setFeedback(&app->feedback);
        list.setEmbedded(true);
        registry.put<DisplayConfigCtrl>(&list);
        list.onInit();
        waitIdle(list);
        // Four entries but one parent: A, B and C are listed under BILL.
        QCOMPARE(list.parents().size(), 1);
        QCOMPARE(app->appInfor.listDisplayConfig.size(), 4); // the whole program follows
        // The cast gives null for another type of detail controller, so it is checked before it is
        // used.
        auto* detail = dynamic_cast<DisplayConfigDetailCtrlImp*>(list.detailCtrl());
        QVERIFY(detail);
        list.gotoDetail(0);
        QVERIFY(detail->hasSelection());
        // Moves the third child to the front: A, B, C becomes C, A, B.
        detail->reorder(2, 0);
        detail->submit();
        waitIdle(*detail);
        const test::RecordedRequest put = app->server.requestsTo("PUT", putPath).first();
        // The body keeps the server's key order, as it went out.
        const QByteArray raw = put.body;
        // The order of the keys is compared as text. A QJsonObject would put companyId first and
        // description before value, so the parsed body cannot show it.
        QVERIFY2(raw.startsWith(R"({"id":1,"companyId":2001,"value":")"), raw.constData());
        // Quotes inside the value text are escaped, so this unescaped sequence can match only
        // where the value's string ends and the next key begins.
        QVERIFY2(raw.indexOf(R"(","description":"")") > raw.indexOf(R"("value":)"), raw.constData());
        QVERIFY2(raw.endsWith(R"("description":""})"), raw.constData());
        const QJsonObject sent = put.jsonBody();
        const QList<DisplayConfigModel> saved =
            DisplayConfigModel::listFromJsonText(sent.value("value").toString());
        QStringList order;
        QList<int> positions;
        for (const DisplayConfigModel& m : saved) {
            order.append(m.code);
            positions.append(m.position);
        }
        // The parent stays first, followed by its children in their new order.
        QCOMPARE(order, (QStringList{"BILL", "C", "A", "B"}));
        // The parent keeps 1 and the children count on from 4, the lowest position they had: C
        // goes from 9 to 4, A from 4 to 5, B from 7 to 6.
        QCOMPARE(positions, (QList<int>{1, 4, 5, 6}));
        QCOMPARE(app->feedback.callsOf("snackBar").last().text, QStringLiteral("Xong"));
        // The list is fetched again after the save.
        QTRY_COMPARE(app->server.requestsTo("GET", getPath).size(), 2);
        // The second request has arrived, but its reply may still be on the way; the list is
        // closed only after it has been dealt with.
        waitIdle(list);
        list.onClose();
    }
};

// Creates the application object whose event loop the waits above spin. The class with Q_OBJECT is
// defined in this source file, so its generated moc code has to be included below it.
QTEST_MAIN(TestSettingFlows)
#include "tst_setting_flows.moc"
