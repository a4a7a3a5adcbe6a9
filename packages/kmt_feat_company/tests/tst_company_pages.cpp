// The store pages in both layouts with a controller filled from a server on loopback: the
// current store's card, the owners with their branch counts and branches, and the store form.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "support/app_fixture.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::company;

namespace {

QJsonObject store(qint64 id, const QString& name, bool parent, const QString& address, bool current = false) {
    return {{"id", id},         {"name", name},        {"address", address}, {"phone", "0243000111"},
            {"parent", parent}, {"isCurrent", current}};
}

QJsonObject owners() {
    const QJsonArray data{
        QJsonObject{
            {"id", 1},
            {"name", "Công ty TNHH Ẩm thực Phố Cổ"},
            {"taxCode", "0101234567"},
            {"companies", QJsonArray{store(11, "Cà phê Phố Cổ", true, "12 Hàng Bạc"),
                                     store(12, "Quán Bún Chả Hương Liên", false, "24 Lê Văn Hưu", true),
                                     store(13, "Tiệm Bánh Mì Hội An", false, "")}}},
        QJsonObject{{"id", 2},
                    {"name", "Công ty Cổ phần Trà Sen"},
                    {"taxCode", "0309876543"},
                    {"companies", QJsonArray{store(21, "Trà Sen Quận 1", true, "8 Nguyễn Huệ")}}}};
    return {{"status", true}, {"message", QJsonArray{}}, {"data", data}, {"count", 2}};
}

void shoot(test::QmlHarness& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

QString textOf(test::QmlHarness& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

class TestCompanyPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<Permission> permission;
    std::unique_ptr<BasicFunction> gate;
    std::unique_ptr<test::QmlHarness> harness;
    ManualClock clock;
    std::unique_ptr<ClockService> clockService;
    std::unique_ptr<TapGuard> tapGuard;
    std::unique_ptr<AppConfig> config;
    // Outlive the pages bound to them: cleanup() drops the harness first.
    std::unique_ptr<BaseController> ctrl;

    CompanyServices services(bool tablet) {
        CompanyServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.appBox = &app->appBox;
        s.permission = permission.get();
        s.gate = gate.get();
        s.registry = &app->registry;
        s.tablet = tablet;
        return s;
    }

    QQuickItem* load(const QString& file, QSize size, BaseController* controller) {
        harness->window().resize(size);
        harness->window().show();
        auto* view = qobject_cast<QQuickItem*>(
            harness->load(QUrl(QStringLiteral("qrc:/Kmt/Feat/Company/company_manage/ui/") + file),
                          {{"controller", QVariant::fromValue<QObject*>(controller)}}));
        if (view)
            view->setSize(size);
        return view;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        app = std::make_unique<test::AppFixture>();
        permission = std::make_unique<Permission>();
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        harness = std::make_unique<test::QmlHarness>();
        clockService = std::make_unique<ClockService>(&clock);
        tapGuard = std::make_unique<TapGuard>(clock);
        config = std::make_unique<AppConfig>();
        harness->registry().put<Clock>(clockService.get());
        harness->registry().put(tapGuard.get());
        harness->registry().put(config.get());
        app->appInfor.lastCompany.name = QStringLiteral("Quán Bún Chả Hương Liên");
        app->appInfor.lastCompany.ownerName = QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ");
        app->appInfor.lastCompany.taxCode = QStringLiteral("0101234567");
        app->server.on("GET", "/api/page/company/get-with-paging", test::FakeReply::json(200, owners()));
        app->server.on(
            "GET", "/api/page/company/get-company-owner/0",
            test::FakeReply::json(
                200, QJsonObject{{"status", true},
                                 {"data", QJsonArray{QJsonObject{{"id", 1},
                                                                 {"name", "Công ty TNHH Ẩm thực Phố Cổ"},
                                                                 {"taxCode", "0101234567"}}}}}));
    }
    void cleanup() {
        harness.reset();
        if (ctrl)
            ctrl->onClose();
        ctrl.reset();
        config.reset();
        tapGuard.reset();
        clockService.reset();
        gate.reset();
        permission.reset();
        app.reset();
    }

    void companyPage_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("tablet") << true;
    }
    void companyPage() {
        QFETCH(bool, tablet);
        auto* list = new CompanyCtrlImp(services(tablet));
        ctrl.reset(list);
        app->registry.put<CompanyCtrl>(list);
        list->setFeedback(&app->feedback);
        list->onInit();
        QTRY_COMPARE(list->storeCount(), 4);
        QVERIFY(
            load(tablet ? QStringLiteral("CompanyManageWindowPage.qml") : QStringLiteral("CompanyPage.qml"),
                 tablet ? QSize(1280, 860) : QSize(400, 860), list));
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("companyOwner_1"));
        QCOMPARE(textOf(*harness, "companyCurrentName"), QStringLiteral("Quán Bún Chả Hương Liên"));
        // The current store's card has no address line when it has no address.
        QVERIFY(!harness->find(QStringLiteral("companyCurrentAddress"))->isVisible());
        QCOMPARE(textOf(*harness, "companyBranchCount_1"), QStringLiteral("2"));
        QCOMPARE(textOf(*harness, "companyBranchCount_2"), QStringLiteral("0"));
        QVERIFY(!harness->find(QStringLiteral("companyRow_12")));
        KMT_CLICK(*harness, "companyOwner_1");
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("companyRow_13"));
        QVERIFY(!harness->find(QStringLiteral("companyRow_11")));
        QVERIFY(harness->find(QStringLiteral("companyCurrentMark_12"))->isVisible());
        QVERIFY(!harness->find(QStringLiteral("companyCurrentMark_13"))->isVisible());
        QCOMPARE(textOf(*harness, "companyRowAddress_13"), QStringLiteral("Chưa có địa chỉ"));
        if (tablet) {
            QVERIFY(harness->find(QStringLiteral("detailCompanyEmpty"))->isVisible());
            shoot(*harness, QStringLiteral("company_tablet_empty"));
            KMT_CLICK(*harness, "companyRow_12");
            auto* details = list->detailsCompanyCtrl();
            QTRY_COMPARE(details->nameController()->text(), QStringLiteral("Quán Bún Chả Hương Liên"));
            QVERIFY(!harness->find(QStringLiteral("detailCompanyEmpty"))->isVisible());
            QCOMPARE(textOf(*harness, "detailCompanyOwnerTaxCode"), QStringLiteral("0101234567"));
            shoot(*harness, QStringLiteral("company_tablet_edit"));
            KMT_CLICK(*harness, "companyAdd");
            QTRY_VERIFY(harness->find(QStringLiteral("detailCompanyOwnerChoice"))->isVisible());
            QTRY_COMPARE(textOf(*harness, "detailCompanyChosenTaxCode"),
                         QStringLiteral("Mã số thuế: 0101234567"));
            shoot(*harness, QStringLiteral("company_tablet_add"));
        } else {
            shoot(*harness, QStringLiteral("company_phone"));
        }
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void detailPage_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("edit") << false;
        QTest::newRow("add") << true;
    }
    void detailPage() {
        QFETCH(bool, adding);
        Company selected;
        selected.id = 12;
        selected.name = QStringLiteral("Quán Bún Chả Hương Liên");
        selected.comOwnerName = QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ");
        selected.comOwnerTaxCode = QStringLiteral("0101234567");
        auto* details =
            new DetailsCompanyCtrlImp(services(false), adding ? std::nullopt : std::optional(selected));
        ctrl.reset(details);
        details->setFeedback(&app->feedback);
        details->onInit();
        QTRY_COMPARE(details->runningActions(), 0);
        QVERIFY(load(QStringLiteral("DetailCompanyPage.qml"), QSize(400, 860), details));
        KMT_WAIT_FOR_ITEM(*harness, QStringLiteral("detailCompanyPage"));
        QCOMPARE(harness->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 adding ? QStringLiteral("Thêm cửa hàng") : QStringLiteral("Chỉnh sửa cửa hàng"));
        QCOMPARE(harness->find(QStringLiteral("detailCompanyOwnerCard"))->isVisible(), !adding);
        QCOMPARE(harness->find(QStringLiteral("detailCompanyOwnerChoice"))->isVisible(), adding);
        QCOMPARE(harness->find(QStringLiteral("detailCompanySave"))->property("title").toString(),
                 adding ? QStringLiteral("companyManage_confirm") : QStringLiteral("companyManage_save"));
        if (!adding)
            QCOMPARE(textOf(*harness, "detailCompanyOwnerName"),
                     QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ"));
        shoot(*harness, adding ? QStringLiteral("company_detail_add_phone")
                               : QStringLiteral("company_detail_edit_phone"));
        // An empty name stops the save with the field's message; nothing is asked.
        details->nameController()->clear();
        KMT_CLICK(*harness, "detailCompanySaveButton");
        QTRY_COMPARE(
            harness->find(QStringLiteral("detailCompanyName_input_error"))->property("text").toString(),
            QStringLiteral("Tên cửa hàng, chi nhánh không được để trống!"));
        QVERIFY(app->feedback.calls().isEmpty());
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestCompanyPages)
#include "tst_company_pages.moc"
