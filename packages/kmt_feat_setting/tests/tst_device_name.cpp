// The device name: the records of the two device calls, the look-up, the registration and the
// take-over against the fake server, what is stored, and the sheet in both layouts.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_setting/feature/device_name/controller/device_name_ctrl.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt::setting;

namespace {

// These paths serve twice: to set the fake server's answers and to pick out the requests it
// received.
const QString kLookUp = QStringLiteral("/api/client/common/get-device-code/by-name");
const QString kRegister = QStringLiteral("/api/client/common/register-owner-device");

QJsonObject deviceEnvelope(const QJsonObject& data) {
    return kmt::test::accepted(data);
}

// The code is a QJsonValue so that a row can pass text, empty text or null. In a look-up answer an
// empty code means the name is free.
QJsonObject device(const QString& name, const QJsonValue& code) {
    return {{"taxCode", "0101234567"}, {"name", name}, {"deviceCode", code}};
}

} // namespace

// Apart from the record test, the tests drive a DeviceNameCtrlImp against a fixture with a fake
// server, recorded feedback, a store and a navigator. The usual path is getDeviceInfo(), a confirm
// question, then that question's action, which a test calls itself to play the user's answer. The
// outcome is read from the requests, the feedback, the company in appInfor and the store.
class TestDeviceName : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::PageFixture> app;

    // The controller works on the fixture's own members, so what it changes can be read from `app`
    // afterwards. Company data a test needs at the start has to be set before this call.
    DeviceNameCtrlImp* makeController() {
        return app->start(
            new DeviceNameCtrlImp(&app->request, &app->appInfor, &app->appBox, &app->navigator));
    }

    // A missing key reads as an empty string, which is how the tests check that no name was
    // stored.
    QString storedName() const {
        const QString key = QString::fromLatin1(kmt::app_info::keyDeviceName);
        return app->appBox.containsKey(key) ? app->appBox.get(key).toString() : QString();
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Done before any data function runs, because refusals_data() already looks up a
        // translated text while it builds its rows.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // Runs before each data row too, so no row sees the requests, feedback or stored name of
    // another.
    void init() {
        app = std::make_unique<kmt::test::PageFixture>();
        // A plain page under its own route, for the test that has to see the navigator go from
        // depth 1 back to 0.
        app->navigator.addRoutes(
            {{QStringLiteral("/sheet"), QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"))}});
        // Only the id and tax code are set: the device starts without a name or code, and tests
        // that need a registered one add both.
        app->appInfor.lastCompany.id = 2001;
        app->appInfor.lastCompany.taxCode = QStringLiteral("0101234567");
    }

    // Destroys the fixture at once. Otherwise the assignment in init() would build the next one
    // while the old one still existed.
    void cleanup() { app.reset(); }

    // Numeric codes are padded to three digits, so "5" reads as "005", while "1234" is long enough
    // and stays. Text that is not a number reads as "000", but empty text and null give an empty
    // string, which keeps "no code" apart from a bad one.
    void deviceCodeReads_data() {
        QTest::addColumn<QJsonValue>("code");
        QTest::addColumn<QString>("read");
        QTest::newRow("5") << QJsonValue("5") << QStringLiteral("005");
        QTest::newRow("1234 stays") << QJsonValue("1234") << QStringLiteral("1234");
        QTest::newRow("not a number") << QJsonValue("A1") << QStringLiteral("000");
        QTest::newRow("empty") << QJsonValue("") << QString();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QString();
    }

    void deviceCodeReads() {
        QFETCH(QJsonValue, code);
        QFETCH(QString, read);
        const DeviceResponse response = DeviceResponse::fromJson(device(QStringLiteral("Quầy"), code));
        QCOMPARE(response.deviceCode, read);
        QCOMPARE(response.name, QStringLiteral("Quầy"));
        // Holds for the empty and null rows as well: a record without a code still writes as many
        // keys as one with a code.
        QCOMPARE(response.toJson().keys().size(), 3);
        // A key of another kind fails the whole read.
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError, DeviceResponse::fromJson({{"name", 5}}));
    }

    void fieldStartsFromTheCompany() {
        app->appInfor.lastCompany.deviceName = QStringLiteral("Quầy 1");
        app->appInfor.lastCompany.deviceCode = QStringLiteral("003");
        // Made after the name and code are set, since the field takes its text from the company at
        // the start.
        auto controller = makeController();
        QCOMPARE(controller->deviceNameController()->text(), QStringLiteral("Quầy 1"));
        QCOMPARE(controller->deviceRequest.taxCode, QStringLiteral("0101234567"));
        QCOMPARE(controller->companyDeviceCode(), QStringLiteral("003"));
    }

    void blankNameSendsNothing() {
        auto controller = makeController();
        // Spaces alone count as blank, although spaces around a real name are kept, as the next
        // test shows.
        controller->deviceNameController()->setText(QStringLiteral("   "));
        controller->getDeviceInfo();
        // Something that must not happen cannot be polled for: QTRY_COMPARE with 0 would pass at
        // once. The wait gives a wrongly sent request time to arrive.
        QTest::qWait(50);
        QCOMPARE(app->server.requests().size(), 0);
        QCOMPARE(app->feedback.calls().size(), 0);
    }

    void aFreeNameIsRegisteredAsTyped() {
        // The empty code marks the name as free, which leads to the question about registering it.
        app->server.on("GET", kLookUp,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("  Quầy 2 ", ""))));
        // The server answers "7"; the notice, the company and the store below must all show it
        // padded, as 007.
        app->server.on("POST", kRegister,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("  Quầy 2 ", "7"))));
        // Puts one page on the navigator, so that closing the sheet can be seen at the end.
        app->navigator.open(QStringLiteral("/sheet"));
        auto controller = makeController();
        controller->deviceNameController()->setText(QStringLiteral("  Quầy 2 "));
        controller->getDeviceInfo();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        const auto sent = app->server.requestsTo("GET", kLookUp).first().query;
        // Full decoding gives the name back with its spaces and accented letters, so a name
        // trimmed before sending would fail here.
        QCOMPARE(sent.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded),
                 QStringLiteral("  Quầy 2 "));
        QCOMPARE(sent.queryItemValue(QStringLiteral("taxCode")), QStringLiteral("0101234567"));
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm")).first();
        // The dialog looks its texts up.
        QCOMPARE(kmt::tr(asked.text),
                 QStringLiteral("Tên này chưa được sử dụng, vui lòng bấm  \"Tiếp tục\"  để hoàn tất đặt "
                                "tên cho thiết bị"));
        // The look-up alone stores nothing; that waits for the user's answer.
        QVERIFY(storedName().isEmpty());

        asked.action();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("notification")).size(), 1);
        const QJsonObject body = app->server.requestsTo("POST", kRegister).first().jsonBody();
        // The body has just these two keys. The code is left out, as it is the server that assigns
        // it, and the name keeps its outer spaces.
        QCOMPARE(body, (QJsonObject{{"taxCode", "0101234567"}, {"name", "  Quầy 2 "}}));
        QCOMPARE(app->feedback.callsOf(QStringLiteral("notification")).first().text,
                 QStringLiteral("Đăng ký thành công. Mã thiết bị của bạn là 007"));
        // The result has to reach three places: the company in memory, the company saved in the
        // store, and the separate device-name key.
        QCOMPARE(app->appInfor.lastCompany.deviceCode.value_or(QString()), QStringLiteral("007"));
        QCOMPARE(app->appInfor.lastCompany.deviceName.value_or(QString()), QStringLiteral("  Quầy 2 "));
        QCOMPARE(app->appBox.lastCompany()->deviceCode.value_or(QString()), QStringLiteral("007"));
        QCOMPARE(storedName(), QStringLiteral("  Quầy 2 "));

        // Closing the notice closes the sheet.
        QCOMPARE(app->navigator.depth(), 1);
        app->feedback.callsOf(QStringLiteral("notification")).first().action();
        QCOMPARE(app->navigator.depth(), 0);
    }

    void takingOverARegisteredNameSendsNoRegistration() {
        // A code in the look-up answer means the name already belongs to a device, so the question
        // is about taking it over.
        app->server.on("GET", kLookUp,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 1", "5"))));
        // A registration sent by mistake would be answered with 9, so the 005 checked below can
        // only come from the look-up.
        app->server.on("POST", kRegister,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 1", "9"))));
        auto controller = makeController();
        controller->deviceNameController()->setText(QStringLiteral("Quầy 1"));
        controller->getDeviceInfo();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        const auto asked = app->feedback.callsOf(QStringLiteral("confirm")).first();
        QCOMPARE(asked.text, DeviceNameCtrlImp::takeOverQuestion());
        asked.action();
        // Polled, because the name may be stored some time after the action returns.
        QTRY_COMPARE(storedName(), QStringLiteral("Quầy 1"));
        QCOMPARE(app->appInfor.lastCompany.deviceCode.value_or(QString()), QStringLiteral("005"));
        QCOMPARE(app->server.requestsTo("POST", kRegister).size(), 0);
    }

    void cancellingChangesNothing() {
        app->server.on("GET", kLookUp,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 1", "5"))));
        auto controller = makeController();
        controller->deviceNameController()->setText(QStringLiteral("Quầy 1"));
        controller->getDeviceInfo();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        // The question may come without a cancel callback; leaving it unanswered is then the whole
        // cancellation.
        if (auto cancel = app->feedback.callsOf(QStringLiteral("confirm")).first().cancel)
            cancel();
        QTest::qWait(50);
        QVERIFY(storedName().isEmpty());
        // The optional must still be unset: init() gives the company no code, and a cancelled
        // take-over must not add one.
        QVERIFY(!app->appInfor.lastCompany.deviceCode);
    }

    // A registration whose answer was lost: the next tap on the same name looks it up before
    // anything is registered again.
    void aRegistrationWhoseAnswerWasLostIsLookedUpFirst_data() {
        // The first column is the server's answer to the second look-up, the one that has to
        // settle whether the lost registration went through.
        QTest::addColumn<kmt::test::FakeReply>("lookUpAgain");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("registered by the lost send")
            << kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 3", "7"))) << "stored";
        QTest::newRow("still free") << kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 3", "")))
                                    << "asked again";
        // An answer that is no JSON envelope says neither that the name is taken nor that it is
        // free.
        QTest::newRow("look-up unanswered")
            << kmt::test::FakeReply::raw(502, "<html><body>Bad Gateway</body></html>") << "not known";
    }
    void aRegistrationWhoseAnswerWasLostIsLookedUpFirst() {
        QFETCH(kmt::test::FakeReply, lookUpAgain);
        QFETCH(QString, outcome);
        // The answers are used in order: free at the first tap, then the row's own, then
        // registered with code 7. Only the "not known" row makes a third look-up and reaches the
        // last one.
        app->server.queue("GET", kLookUp,
                          {kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 3", ""))), lookUpAgain,
                           kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 3", "7")))});
        // A single dropped answer is queued, for the one registration this test allows.
        app->server.queue("POST", kRegister, {kmt::test::FakeReply::dropped()});
        auto controller = makeController();
        controller->deviceNameController()->setText(QStringLiteral("Quầy 3"));
        controller->getDeviceInfo();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        app->feedback.callsOf(QStringLiteral("confirm")).first().action();
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
        // The first attempt has to be over before the next tap, so that the tap is not made while
        // a save is still running.
        QTRY_VERIFY(!controller->isSaving());

        controller->getDeviceInfo();
        QTRY_COMPARE(app->server.requestsTo("GET", kLookUp).size(), 2);
        QTRY_VERIFY(!controller->isSaving());
        // The heart of the test: whatever the second look-up says, the second tap has not sent
        // another registration by itself.
        QCOMPARE(app->server.requestsTo("POST", kRegister).size(), 1);
        if (outcome == u"stored") {
            // The count stays at the one question of the first tap. The code now found is taken as
            // the result of this device's own lost send, so there is no take-over question and the
            // success notice follows directly.
            QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
            QCOMPARE(app->feedback.callsOf(QStringLiteral("notification")).size(), 1);
            QCOMPARE(app->feedback.callsOf(QStringLiteral("notification")).first().text,
                     QStringLiteral("Đăng ký thành công. Mã thiết bị của bạn là 007"));
            QCOMPARE(storedName(), QStringLiteral("Quầy 3"));
            QCOMPARE(app->appInfor.lastCompany.deviceCode.value_or(QString()), QStringLiteral("007"));
        } else if (outcome == u"asked again") {
            // Not taken: the free name is offered again, as at the first tap.
            QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 2);
            QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).last().text,
                     DeviceNameCtrlImp::freeNameQuestion());
            QVERIFY(storedName().isEmpty());
        } else {
            // With the state unknown, neither question is asked. A failure bar tells the user, and
            // nothing is stored.
            QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
            QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
            const auto bar = app->feedback.callsOf(QStringLiteral("snackBar")).first();
            QCOMPARE(bar.text, kmt::tr(QStringLiteral("device_registerStateUnknown")));
            QCOMPARE(bar.isSuccess, std::optional<bool>(false));
            QVERIFY(storedName().isEmpty());
            // Still kept: the next tap looks it up again and finds it.
            controller->getDeviceInfo();
            // The third look-up finds code 7 and ends in the success notice, still with one
            // registration sent and one question asked in all.
            QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("notification")).size(), 1);
            QCOMPARE(app->server.requestsTo("POST", kRegister).size(), 1);
            QCOMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        }
    }

    // An empty `registration` means the refusal comes at the look-up. `green` is the success flag
    // expected on the snack bar, and `shown` is its text.
    void refusals_data() {
        QTest::addColumn<QJsonObject>("lookUp");
        QTest::addColumn<QJsonObject>("registration");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("shown");
        QTest::newRow("look-up refused")
            << QJsonObject{{"status", false}, {"reason", "Không tìm thấy cửa hàng"}} << QJsonObject{} << false
            << "Không tìm thấy cửa hàng";
        // Used in rows that also carry a reason; those rows expect the reason to be shown, not
        // this message.
        const QJsonArray message{QJsonObject{{"code", "E1"}, {"message", "Yêu cầu không hợp lệ"}}};
        // The text expected when a refusal gives neither a reason nor a message.
        const QString generic = qtTrId("error_errorInternalServer");
        QTest::newRow("look-up refused, message and reason differ")
            << QJsonObject{{"status", false}, {"reason", "Không tìm thấy cửa hàng"}, {"message", message}}
            << QJsonObject{} << false << "Không tìm thấy cửa hàng";
        QTest::newRow("look-up refused, neither")
            << QJsonObject{{"status", false}} << QJsonObject{} << false << generic;
        // An accepted look-up without data shows its reason as a success, while a registration
        // without data, in the last row, shows its reason as a failure.
        QTest::newRow("look-up without data")
            << QJsonObject{{"status", true}, {"reason", "Đã xử lý"}} << QJsonObject{} << true << "Đã xử lý";
        // The look-up has to find the name free, or the flow would never get to the registration
        // being refused.
        QTest::newRow("registration refused")
            << deviceEnvelope(device("Quầy 3", ""))
            << QJsonObject{{"status", false}, {"reason", "Tên đã dùng"}} << false << "Tên đã dùng";
        QTest::newRow("registration refused, message and reason differ")
            << deviceEnvelope(device("Quầy 3", ""))
            << QJsonObject{{"status", false}, {"reason", "Tên đã dùng"}, {"message", message}} << false
            << "Tên đã dùng";
        QTest::newRow("registration refused, neither")
            << deviceEnvelope(device("Quầy 3", "")) << QJsonObject{{"status", false}} << false << generic;
        QTest::newRow("registration without data")
            << deviceEnvelope(device("Quầy 3", "")) << QJsonObject{{"status", true}, {"reason", "Lỗi"}}
            << false << "Lỗi";
    }

    void refusals() {
        QFETCH(QJsonObject, lookUp);
        QFETCH(QJsonObject, registration);
        QFETCH(bool, green);
        QFETCH(QString, shown);
        // The HTTP status follows the envelope's own flag: 200 when `status` is true, 400 when it
        // is false or missing.
        app->server.on("GET", kLookUp,
                       kmt::test::FakeReply::json(lookUp.value(u"status").toBool() ? 200 : 400, lookUp));
        app->server.on(
            "POST", kRegister,
            kmt::test::FakeReply::json(registration.value(u"status").toBool() ? 200 : 400, registration));
        auto controller = makeController();
        controller->deviceNameController()->setText(QStringLiteral("Quầy 3"));
        controller->getDeviceInfo();
        // Only rows with a registration answer get as far as the question, which must be accepted
        // to send the registration.
        if (!registration.isEmpty()) {
            QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
            app->feedback.callsOf(QStringLiteral("confirm")).first().action();
        }
        QTRY_COMPARE(app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto bar = app->feedback.callsOf(QStringLiteral("snackBar")).first();
        QCOMPARE(bar.text, shown);
        QCOMPARE(bar.isSuccess, std::optional<bool>(green));
        // Whichever call is refused, neither the store nor the company may change, and the loading
        // overlay must be gone.
        QVERIFY(storedName().isEmpty());
        QVERIFY(!app->appInfor.lastCompany.deviceCode);
        QVERIFY(!controller->isLoadingOverlay());
    }

    void sheet_data() {
        // Adds the `tablet` and `size` columns that sheet() fetches. The first argument of
        // layoutRow() chooses the tablet layout, so each layout is tried with a new and a
        // registered device.
        kmt::test::layoutColumns();
        QTest::addColumn<bool>("registered");
        kmt::test::layoutRow(false, "new") << false;
        kmt::test::layoutRow(false, "registered") << true;
        kmt::test::layoutRow(true, "new") << false;
        kmt::test::layoutRow(true, "registered") << true;
    }

    void sheet() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        QFETCH(bool, registered);
        if (registered) {
            app->appInfor.lastCompany.deviceName = QStringLiteral("Quầy 1");
            app->appInfor.lastCompany.deviceCode = QStringLiteral("005");
        }
        // Set before the controller and the page are made, so both start in the layout under test.
        app->navigator.setTabletLayout(tablet);
        auto* controller = makeController();
        QVERIFY(app->show(
            QUrl(tablet ? QStringLiteral("qrc:/Kmt/Feat/Setting/feature/device_name/ui/DeviceNamePageW.qml")
                        : QStringLiteral("qrc:/Kmt/Feat/Setting/feature/device_name/ui/DeviceNamePage.qml")),
            controller, size));
        QCOMPARE(app->find("sheetTitle")->property("text").toString(), QStringLiteral("Thông tin thiết bị"));
        // The name field is outlined with rounded corners.
        const QQuickItem* outline = app->find("deviceNameOutline");
        QVERIFY(outline && outline->isVisible());
        QCOMPARE(outline->property("radius").toReal(), 12.0);
        // The help is for a device without a name. The card and the Esc element replace it once
        // the device is registered.
        QCOMPARE(app->find("deviceNameHelp")->isVisible(), !registered);
        QCOMPARE(app->find("deviceNameCard")->isVisible(), registered);
        QCOMPARE(app->find("deviceNameEsc")->isVisible(), registered);
        // The property holds the key of the label, not its translation, so the expected values are
        // keys.
        QCOMPARE(app->find("deviceNameSubmit")->property("title").toString(),
                 registered ? QStringLiteral("label_update") : QStringLiteral("label_registerTitle"));
        if (registered) {
            QCOMPARE(app->find("deviceNameCode")->property("text").toString(), QStringLiteral("005"));
            QCOMPARE(app->find("deviceNameName")->property("text").toString(), QStringLiteral("Quầy 1"));
            QCOMPARE(app->find("deviceNameTaxCode")->property("text").toString(),
                     QStringLiteral("0101234567"));
        }
        // The button looks the name up.
        app->server.on("GET", kLookUp,
                       kmt::test::FakeReply::json(200, deviceEnvelope(device("Quầy 1", "5"))));
        // In the registered rows this is the name the device already has; pressing the button must
        // look it up all the same.
        controller->deviceNameController()->setText(QStringLiteral("Quầy 1"));
        KMT_CLICK(*app, "deviceNameSubmitButton");
        // Exactly one look-up per click, in both layouts and whether or not the device is
        // registered.
        QTRY_COMPARE(app->server.requestsTo("GET", kLookUp).size(), 1);
        KMT_VERIFY_QML_CLEAN(*app);
    }
};

// Lets a FakeReply be stored in a test data column and fetched from it.
Q_DECLARE_METATYPE(kmt::test::FakeReply)

QTEST_MAIN(TestDeviceName)
#include "tst_device_name.moc"
