// The settings package's pages in both layouts with populated controllers: what each shows and
// what its controls do. With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_setting/feature/change_password/change_password_ctrl.h"
#include "kmt_feat_setting/feature/config/config_ctrl_imp.h"
#include "kmt_feat_setting/feature/config_account/config_account_ctrl.h"
#include "kmt_feat_setting/feature/display_config/display_config_ctrl.h"
#include "kmt_feat_setting/feature/history_version/history_version_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/manual_link_state.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::setting;

namespace {

QUrl page(const QString& file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/Setting/feature/") + file);
}

QJsonObject envelope(const QJsonValue& data) {
    return {{"status", true}, {"reason", ""}, {"message", QJsonArray{}}, {"data", data}};
}

DisplayConfigModel entry(const char* code, int position, const char* name,
                         std::optional<QString> parent = {}) {
    DisplayConfigModel m;
    m.code = QLatin1String(code);
    m.displayName = QString::fromUtf8(name);
    m.position = position;
    m.active = true;
    m.isHiddenAble = true;
    m.isRenameAble = true;
    m.parentCode = parent;
    return m;
}

const QList<DisplayConfigModel>& entries() {
    static const QList<DisplayConfigModel> list = {
        entry("HOME", 1, "Trang chủ"),
        entry("BILL", 2, "Hóa đơn"),
        entry("DC/DH", 3, "Đang xử lý", QStringLiteral("BILL")),
        entry("HT/DH", 4, "Hoàn thành", QStringLiteral("BILL")),
        entry("INVOICE_CONFIG", 5, "Cài đặt"),
        entry("HD/CD", 6, "Hóa đơn điện tử", QStringLiteral("INVOICE_CONFIG")),
        entry("BH/CD", 7, "Bán hàng", QStringLiteral("INVOICE_CONFIG")),
        entry("CI/CD", 8, "Cấu hình in", QStringLiteral("INVOICE_CONFIG")),
    };
    return list;
}

} // namespace

class TestSettingPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<test::QmlHarness> harness;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<TapGuard> guard;
    std::unique_ptr<ShowPopup> popup;
    std::unique_ptr<AppConfig> config;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<test::ManualLinkState> link;
    // The controllers' own registry; it outlives them (the harness's goes first at cleanup).
    std::unique_ptr<Registry> ctrlRegistry;
    std::unique_ptr<BaseController> ctrl;

    void layouts() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << false << QSize(400, 820);
        QTest::newRow("tablet") << true << QSize(1280, 860);
    }

    QQuickItem* show(const QString& file, BaseController* controller, const QSize& size) {
        harness->window().resize(size);
        harness->window().show();
        auto* view = qobject_cast<QQuickItem*>(
            harness->load(page(file), {{"controller", QVariant::fromValue<QObject*>(controller)}}));
        if (view)
            view->setSize(size);
        return view;
    }

    void shoot(const QString& name) { KMT_SCREENSHOT(*harness, name); }

    static void waitIdle(BaseController& c) { QTRY_VERIFY_WITH_TIMEOUT(c.runningActions() == 0, 10000); }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    void init() {
        app = std::make_unique<test::AppFixture>();
        app->setToken(QStringLiteral("tok"));
        harness = std::make_unique<test::QmlHarness>();
        clock = std::make_unique<ManualClock>();
        guard = std::make_unique<TapGuard>(*clock);
        popup = std::make_unique<ShowPopup>(&harness->engine(), guard.get());
        config = std::make_unique<AppConfig>();
        permission = std::make_unique<Permission>();
        navigator = std::make_unique<Navigator>(&harness->engine(), &harness->registry());
        gate = std::make_unique<BasicFunction>(nullptr, popup.get(), navigator.get());
        link = std::make_unique<test::ManualLinkState>(true);
        ctrlRegistry = std::make_unique<Registry>();
        Registry& r = harness->registry();
        r.put(guard.get());
        r.put(popup.get());
        r.put(config.get());
        r.put(permission.get());
        r.put(navigator.get());
        r.put(gate.get());
        r.put(&app->appInfor);

        LastCompany& company = app->appInfor.lastCompany;
        company.id = 2001;
        company.deviceCode = QStringLiteral("MAY01");
        company.taxAuthCodePrefix = QStringLiteral("M1-25-PCAN1");
        company.bilvantoInvoiceUrl = QStringLiteral("https://hoadon.example.vn/phoco");
        company.bilvantoInvoiceAccount = QStringLiteral("phoco-admin");
        test::await(app->appInfor.updateDisplayConfig(entries()));
        QJsonObject storeConfig{{"comId", 2001},
                                {"invoiceType", 0},
                                {"invoicePattern", "1C25TPC | 01GTKT"},
                                {"typeDiscount", 1},
                                {"invoiceMethod", 2},
                                {"overStock", 1},
                                {"discountVat", 1},
                                {"isBuyer", 0},
                                {"taxReductionType", 1},
                                {"voucherApply", 1},
                                {"combineVoucherApply", 1}};
        app->server.on("GET", QStringLiteral("/api/client/page/config/get-company-configs/2001"),
                       test::FakeReply::json(200, envelope(storeConfig)));
        const QJsonArray patterns{QJsonObject{{"pattern", "1C25TPC"}}, QJsonObject{{"pattern", "2C25TBC"}}};
        app->server.on(
            "GET", QStringLiteral("/api/client/common/get-owner-info/2001"),
            test::FakeReply::json(
                200, envelope(QJsonObject{{"comId", 2001},
                                          {"taxRegisterCode", "M1-25-PCAN1"},
                                          {"bilvantoInvoiceUrl", "https://hoadon.example.vn/phoco"},
                                          {"bilvantoInvoiceAccount", "phoco-admin"},
                                          {"patterns", patterns}})));
        app->server.on(
            "GET", QStringLiteral("/api/client/page/config/get-display_config"),
            test::FakeReply::json(
                200, envelope(QJsonObject{{"id", 1},
                                          {"companyId", 2001},
                                          {"value", DisplayConfigModel::listToJsonText(entries())}})));
    }

    void cleanup() {
        harness.reset();
        if (ctrl) {
            ctrl->onClose();
            ctrl.reset();
        }
        ctrlRegistry.reset();
        gate.reset();
        navigator.reset();
        popup.reset();
        guard.reset();
        clock.reset();
        link.reset();
        permission.reset();
        config.reset();
        app.reset();
    }

    void storeConfiguration_data() { layouts(); }
    void storeConfiguration() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = new ConfigCtrlImp(&app->request, &app->appInfor, link.get(), nullptr);
        ctrl.reset(c);
        c->setFeedback(popup.get());
        c->setEmbedded(tablet);
        c->onInit();
        waitIdle(*c);
        QVERIFY(show(tablet ? "config/ui/ConfigPageW.qml" : "config/ui/ConfigPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*harness, "configInvoiceGroup");
        QCOMPARE(harness->find("configAppBar")->isVisible(), !tablet);
        // The invoice group: the prefix, the whole pattern (text on both sides of "|"), the kinds.
        QCOMPARE(harness->find("configTaxAuthCodeValue")->property("text").toString(),
                 QStringLiteral("M1-25-PCAN1"));
        QCOMPARE(harness->find("configPatternValue")->property("text").toString(),
                 QStringLiteral("1C25TPC | 01GTKT"));
        QCOMPARE(harness->find("configDeviceCodeValue")->property("text").toString(),
                 QStringLiteral("MAY01"));
        QCOMPARE(harness->find("configInvoiceMethodValue")->property("text").toString(),
                 QStringLiteral("Token - Mới tạo lập"));
        QVERIFY(harness->find("configSellGroup")->isVisible());
        QVERIFY(harness->find("configPrintGroup")->isVisible());
        // The sales group opens on a tap; the reduction rows follow the kind and the reduction.
        QVERIFY(!harness->find("configSellRows")->isVisible());
        KMT_CLICK(*harness, "configSellHead");
        QTRY_VERIFY(harness->find("configSellRows")->isVisible());
        QVERIFY(!harness->find("configSellHelp")->isVisible());
        QVERIFY(harness->find("configCombineVoucher")->isVisible());
        // The pattern choice opens its sheet with the owner's patterns.
        KMT_CLICK(*harness, "configPatternLine");
        KMT_WAIT_FOR_ITEM(*harness, "pattern_2C25TBC");
        // The chosen pattern (the first part of "1C25TPC | 01GTKT") is marked in red.
        const auto colourOf = [this](const char* name) {
            return harness->find(name)->property("color").value<QColor>();
        };
        QVERIFY(harness->find("pattern_1C25TPC")->property("chosen").toBool());
        QVERIFY(!harness->find("pattern_2C25TBC")->property("chosen").toBool());
        QVERIFY(colourOf("patternText_1C25TPC") != colourOf("patternText_2C25TBC"));
        const QColor marked = colourOf("patternText_1C25TPC");
        shoot(QStringLiteral("setting_store_config_sheet_") + (tablet ? "tablet" : "phone"));
        KMT_CLICK(*harness, "pattern_2C25TBC");
        QTRY_COMPARE(c->config().invoicePattern, QStringLiteral("2C25TBC"));
        QCOMPARE(c->config().invoiceType, 0);
        QTRY_VERIFY(!harness->find("pattern_2C25TBC") || !harness->find("pattern_2C25TBC")->isVisible());
        // Opened again (past the double-tap guard), the sheet marks the new choice and no longer
        // the old one.
        clock->advance(3000);
        KMT_CLICK(*harness, "configPatternLine");
        KMT_WAIT_FOR_ITEM(*harness, "pattern_2C25TBC");
        QVERIFY(harness->find("pattern_2C25TBC")->property("chosen").toBool());
        QVERIFY(!harness->find("pattern_1C25TPC")->property("chosen").toBool());
        QCOMPARE(colourOf("patternText_2C25TBC"), marked);
        clock->advance(3000);
        KMT_CLICK(*harness, "pattern_2C25TBC");
        QTRY_VERIFY(!harness->find("pattern_2C25TBC") || !harness->find("pattern_2C25TBC")->isVisible());
        shoot(QStringLiteral("setting_store_config_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void displayConfiguration_data() { layouts(); }
    void displayConfiguration() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = new DisplayConfigCtrlImp(&app->request, &app->appInfor, nullptr, navigator.get(),
                                           ctrlRegistry.get());
        ctrl.reset(c);
        c->setFeedback(popup.get());
        c->setEmbedded(tablet);
        ctrlRegistry->put<DisplayConfigCtrl>(c);
        c->onInit();
        waitIdle(*c);
        QVERIFY(show(tablet ? "display_config/ui/DisplayConfigPageW.qml"
                            : "display_config/ui/DisplayConfigPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*harness, "displayConfigItem_BILL");
        QCOMPARE(harness->find("displayConfigState_BILL")->property("text").toString(),
                 QStringLiteral("Bật"));
        QCOMPARE(harness->find("displayConfigAppBar") != nullptr, !tablet);
        if (tablet) {
            QVERIFY(harness->find("displayConfigNoSelection")->isVisible());
            KMT_CLICK(*harness, "displayConfigItem_BILL");
            KMT_WAIT_FOR_ITEM(*harness, "displayConfigChild1");
            QCOMPARE(harness->find("displayConfigChild0Name")->property("text").toString(),
                     QStringLiteral("Đang xử lý"));
            // Switching the parent off switches the children off.
            KMT_CLICK(*harness, "displayConfigParentSwitch");
            QTRY_VERIFY(!c->detailCtrl()->isParentActive());
            QCOMPARE(harness->find("displayConfigChild1Switch")->property("checked").toBool(), false);
        }
        shoot(QStringLiteral("setting_display_config_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void displayConfigurationDetail() {
        DisplayConfigInfo info;
        info.value = entries();
        auto* c = new DisplayConfigDetailCtrlImp(&app->request, nullptr, ctrlRegistry.get());
        ctrl.reset(c);
        c->setFeedback(popup.get());
        c->initData(info.value.at(1), info);
        c->onInit();
        QVERIFY(show("display_config/ui/DisplayConfigDetailPage.qml", c, QSize(400, 820)));
        KMT_WAIT_FOR_ITEM(*harness, "displayConfigChild1");
        QCOMPARE(harness->find("displayConfigDetailAppBar")->isVisible(), true);
        // A rename: the pencil opens the input; a blank name shows the message.
        KMT_CLICK(*harness, "displayConfigChild0Rename");
        KMT_WAIT_FOR_ITEM(*harness, "displayConfigChild0Input");
        KMT_TYPE_TEXT(*harness, "displayConfigChild0Input", " ");
        shoot(QStringLiteral("setting_display_config_detail_phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void eInvoiceLink_data() { layouts(); }
    void eInvoiceLink() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = new ConfigAccountCtrlImp(&app->request, &app->appInfor, nullptr);
        ctrl.reset(c);
        c->setFeedback(popup.get());
        c->setEmbedded(tablet);
        c->onInit();
        QVERIFY(show("config_account/ui/ConfigAccountPage.qml", c, size));
        KMT_WAIT_FOR_ITEM(*harness, "configAccountHeader");
        QCOMPARE(harness->find("configAccountUrl")->property("text").toString(),
                 QStringLiteral("https://hoadon.example.vn/phoco"));
        QCOMPARE(harness->find("configAccountAccount")->property("text").toString(),
                 QStringLiteral("phoco-admin"));
        QCOMPARE(harness->find("configAccountPassword")->property("text").toString(), QString());
        QCOMPARE(harness->find("configAccountLater")->isVisible(), !tablet);
        KMT_TYPE_TEXT(*harness, "configAccountPassword", "12345");
        QTRY_VERIFY(harness->find("configAccountPasswordError")->isVisible());
        QCOMPARE(harness->find("configAccountPasswordError")->property("text").toString(),
                 QStringLiteral("Mật khẩu phải từ 6 đến 50 ký tự"));
        shoot(QStringLiteral("setting_einvoice_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void changePassword_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << false << false << QSize(400, 820);
        QTest::newRow("phone, after login") << false << true << QSize(400, 820);
        QTest::newRow("tablet") << true << false << QSize(1280, 860);
        QTest::newRow("tablet, after login") << true << true << QSize(1280, 860);
    }
    void changePassword() {
        QFETCH(bool, tablet);
        QFETCH(bool, forced);
        QFETCH(QSize, size);
        auto* c = new ChangePasswordCtrImp(&app->request, nullptr);
        ctrl.reset(c);
        c->setFeedback(popup.get());
        c->setChangePasswordFromLogin(forced);
        c->onInit();
        QVERIFY(show(tablet ? "change_password/ui/ChangePasswordPageW.qml"
                            : "change_password/ui/ChangePasswordPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*harness, "changePasswordCurrentField");
        QCOMPARE(harness->find("changePasswordAppBar")->isVisible(), !tablet && !forced);
        QCOMPARE(harness->find("changePasswordCancel")->isVisible(), forced);
        KMT_TYPE_TEXT(*harness, "changePasswordNewField", "abcdef1");
        KMT_TYPE_TEXT(*harness, "changePasswordConfirmField", "abc def2"); // the blank never arrives
        QCOMPARE(c->confirmPasswordController(), QStringLiteral("abcdef2"));
        QTRY_VERIFY(harness->find("changePasswordConfirmError")->isVisible());
        QCOMPARE(harness->find("changePasswordConfirmError")->property("text").toString(),
                 QStringLiteral("Mật khẩu xác nhận không trùng khớp với mật khẩu mới"));
        shoot(QStringLiteral("setting_change_password_") + (tablet ? "tablet" : "phone") +
              (forced ? "_forced" : ""));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void versionHistory_data() { layouts(); }
    void versionHistory() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        auto* c = new HistoryVersionCtrl();
        ctrl.reset(c);
        QVERIFY(show(tablet ? "history_version/ui/HistoryVersionPageW.qml"
                            : "history_version/ui/HistoryVersionPage.qml",
                     c, size));
        KMT_WAIT_FOR_ITEM(*harness, "historyVersion_2.11.1");
        QCOMPARE(harness->find("historyVersionList")->property("count").toInt(), 25);
        QCOMPARE(harness->find("historyVersionAppBar")->isVisible(), !tablet);
        shoot(QStringLiteral("setting_history_") + (tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestSettingPages)
#include "tst_setting_pages.moc"
