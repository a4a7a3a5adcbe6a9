// The store pages in both layouts with a controller filled from a server on loopback: the
// current store's card, the owners with their branch counts and branches, and the store form.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_feat_company/company_manage/sub_controller/company_ctrl.h"
#include "kmt_feat_company/company_manage/sub_controller/details_company_ctrl.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QDir>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::company;

namespace {

QJsonObject storeJson(qint64 id, const QString& name, bool parent, const QString& address,
                      bool current = false) {
    return {{"id", id},         {"name", name},        {"address", address}, {"phone", "0243000111"},
            {"parent", parent}, {"isCurrent", current}};
}

// Owner 1 has a head store and two branches, owner 2 a head store only, which gives the branch
// counts 2 and 0. Store 13 has no address, to bring out the text its row shows instead.
QJsonObject ownersReply() {
    const QJsonArray data{
        QJsonObject{
            {"id", 1},
            {"name", "Công ty TNHH Ẩm thực Phố Cổ"},
            {"taxCode", "0101234567"},
            {"companies", QJsonArray{storeJson(11, "Cà phê Phố Cổ", true, "12 Hàng Bạc"),
                                     storeJson(12, "Quán Bún Chả Hương Liên", false, "24 Lê Văn Hưu", true),
                                     storeJson(13, "Tiệm Bánh Mì Hội An", false, "")}}},
        QJsonObject{{"id", 2},
                    {"name", "Công ty Cổ phần Trà Sen"},
                    {"taxCode", "0309876543"},
                    {"companies", QJsonArray{storeJson(21, "Trà Sen Quận 1", true, "8 Nguyễn Huệ")}}}};
    return test::acceptedPage(data);
}

void shoot(test::WindowDriver& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

// A missing item gives a text with its name rather than a null dereference, so the failed
// comparison tells which item was not found. An item without a text property gives an empty
// string.
QString textOf(test::WindowDriver& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

// Each test starts a controller on the scripted server, waits for its data, shows the QML page
// with it and then checks the items by name. The controllers and the window belong to the page
// fixture, which init() makes anew for each run, data rows included.
class TestCompanyPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // The callers verify the returned item before they look for anything inside the page.
    QQuickItem* load(const QString& file, bool tablet, BaseController* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Company/company_manage/ui/") + file), controller,
                          tablet);
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // Installed before a page is loaded, because the tests compare texts in Vietnamese, such
        // as the title of the form.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->permission.grantFromLogin(Permission::knownCodes());
        // Names store 12, the one flagged as current in the reply. The address is left unset, so
        // the card shows none although the reply has one for that store.
        page->appInfor.lastCompany.name = QStringLiteral("Quán Bún Chả Hương Liên");
        page->appInfor.lastCompany.ownerName = QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ");
        page->appInfor.lastCompany.taxCode = QStringLiteral("0101234567");
        page->server.on("GET", "/api/page/company/get-with-paging",
                        test::FakeReply::json(200, ownersReply()));
        // With a single owner the choice is settled without a tap: its tax code is the one
        // expected after the add button.
        page->server.on(
            "GET", "/api/page/company/get-company-owner/0",
            test::FakeReply::json(
                200, test::accepted(QJsonArray{QJsonObject{
                         {"id", 1}, {"name", "Công ty TNHH Ẩm thực Phố Cổ"}, {"taxCode", "0101234567"}}})));
    }
    void cleanup() { page.reset(); }

    void companyPage_data() { test::layouts(); }
    void companyPage() {
        QFETCH(bool, tablet);
        // adopt() and start() are separate steps here so that the list is in the registry before
        // it starts.
        auto* list = page->adopt(new CompanyCtrlImp(page->services(tablet)));
        page->registry.put<CompanyCtrl>(list);
        page->start(list);
        QTRY_COMPARE(list->storeCount(), 4);
        QVERIFY(
            load(tablet ? QStringLiteral("CompanyManageWindowPage.qml") : QStringLiteral("CompanyPage.qml"),
                 tablet, list));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("companyOwner_1"));
        QCOMPARE(textOf(*page, "companyCurrentName"), QStringLiteral("Quán Bún Chả Hương Liên"));
        // The current store's card has no address line when it has no address.
        QVERIFY(!page->find(QStringLiteral("companyCurrentAddress"))->isVisible());
        QCOMPARE(textOf(*page, "companyBranchCount_1"), QStringLiteral("2"));
        QCOMPARE(textOf(*page, "companyBranchCount_2"), QStringLiteral("0"));
        // The row of a collapsed branch is not found at all, rather than found and hidden, so its
        // absence is what is checked.
        QVERIFY(!page->find(QStringLiteral("companyRow_12")));
        KMT_CLICK(*page, "companyOwner_1");
        // Row 13 is the last branch of owner 1. Once it is there the group is complete, and a
        // missing row 11 means that the head store was left out.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("companyRow_13"));
        QVERIFY(!page->find(QStringLiteral("companyRow_11")));
        // Both rows have the mark and only its visibility differs.
        QVERIFY(page->find(QStringLiteral("companyCurrentMark_12"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("companyCurrentMark_13"))->isVisible());
        QCOMPARE(textOf(*page, "companyRowAddress_13"), QStringLiteral("Chưa có địa chỉ"));
        if (tablet) {
            QVERIFY(page->find(QStringLiteral("detailCompanyEmpty"))->isVisible());
            shoot(*page, QStringLiteral("company_tablet_empty"));
            KMT_CLICK(*page, "companyRow_12");
            auto* details = list->detailsCompanyCtrl();
            QTRY_COMPARE(details->nameController()->text(), QStringLiteral("Quán Bún Chả Hương Liên"));
            QVERIFY(!page->find(QStringLiteral("detailCompanyEmpty"))->isVisible());
            QCOMPARE(textOf(*page, "detailCompanyOwnerTaxCode"), QStringLiteral("0101234567"));
            shoot(*page, QStringLiteral("company_tablet_edit"));
            KMT_CLICK(*page, "companyAdd");
            QTRY_VERIFY(page->find(QStringLiteral("detailCompanyOwnerChoice"))->isVisible());
            // Polled because adding asks for the owners again. The text carries a label here,
            // whereas the card shown while editing holds the number alone.
            QTRY_COMPARE(textOf(*page, "detailCompanyChosenTaxCode"),
                         QStringLiteral("Mã số thuế: 0101234567"));
            shoot(*page, QStringLiteral("company_tablet_add"));
        } else {
            shoot(*page, QStringLiteral("company_phone"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void detailPage_data() {
        QTest::addColumn<bool>("adding");
        QTest::newRow("edit") << false;
        QTest::newRow("add") << true;
    }
    // Runs the form in the phone layout, on its own and with no list in the registry. An empty
    // optional makes it a form for a new store, a Company one for editing that store.
    void detailPage() {
        QFETCH(bool, adding);
        company::Company selected;
        selected.id = 12;
        selected.name = QStringLiteral("Quán Bún Chả Hương Liên");
        // The edit form is expected to show this owner name, so it has to be filled in by hand: no
        // list has flattened the owner into the store here.
        selected.comOwnerName = QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ");
        selected.comOwnerTaxCode = QStringLiteral("0101234567");
        auto* details = page->start(new DetailsCompanyCtrlImp(
            page->services(false), adding ? std::nullopt : std::optional(selected)));
        QTRY_COMPARE(details->runningActions(), 0);
        QVERIFY(load(QStringLiteral("DetailCompanyPage.qml"), false, details));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("detailCompanyPage"));
        QCOMPARE(page->find(QStringLiteral("appBarTitle"))->property("text").toString(),
                 adding ? QStringLiteral("Thêm cửa hàng") : QStringLiteral("Chỉnh sửa cửa hàng"));
        // Exactly one of the two is visible: the fixed card while editing, as the owner is given,
        // and the choice while adding.
        QCOMPARE(page->find(QStringLiteral("detailCompanyOwnerCard"))->isVisible(), !adding);
        QCOMPARE(page->find(QStringLiteral("detailCompanyOwnerChoice"))->isVisible(), adding);
        // The title property holds the translation key, so the key is compared here and not the
        // Vietnamese text.
        QCOMPARE(page->find(QStringLiteral("detailCompanySave"))->property("title").toString(),
                 adding ? QStringLiteral("companyManage_confirm") : QStringLiteral("companyManage_save"));
        if (!adding)
            QCOMPARE(textOf(*page, "detailCompanyOwnerName"), QStringLiteral("Công ty TNHH Ẩm thực Phố Cổ"));
        shoot(*page, adding ? QStringLiteral("company_detail_add_phone")
                            : QStringLiteral("company_detail_edit_phone"));
        // An empty name stops the save with the field's message; nothing is asked.
        details->nameController()->clear();
        KMT_CLICK(*page, "detailCompanySaveButton");
        QTRY_COMPARE(page->find(QStringLiteral("detailCompanyName_input_error"))->property("text").toString(),
                     QStringLiteral("Tên cửa hàng, chi nhánh không được để trống!"));
        QVERIFY(page->feedback.calls().isEmpty());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Pages are shown and clicked here, so this program needs an application object with GUI support.
QTEST_MAIN(TestCompanyPages)
#include "tst_company_pages.moc"
