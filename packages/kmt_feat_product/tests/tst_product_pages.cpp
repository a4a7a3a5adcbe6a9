// The catalogue's pages in both layouts with controllers filled from a server on loopback: the
// management page with its tabs, the product list, the group list and the group form.
// With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_product/controller/product_ctrl.h"
#include "kmt_feat_product/controller/product_group_ctrl.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

QJsonObject pagesList(const QJsonArray& rows) {
    return {{"status", true}, {"message", QJsonArray{}}, {"data", rows}, {"count", rows.size()}};
}

QJsonObject pagesProduct(qint64 id, const QString& code, const QString& name, bool tracked) {
    return {{"id", id},
            {"comId", 2001},
            {"code", code},
            {"code2", code},
            {"name", name},
            {"unit", "Ly"},
            {"salePrice", 29000},
            {"inventoryTracking", tracked},
            {"inventoryCount", 12},
            {"isDefault", false},
            {"imageUrl", ""}};
}

QJsonObject pagesGroup(qint64 id, const QString& name, int count) {
    return {{"id", id}, {"comId", 2001}, {"name", name}, {"description", ""}, {"productCount", count}};
}

QString pagesText(test::WindowDriver& harness, const char* name) {
    QQuickItem* item = harness.find(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

class TestProductPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    QQuickItem* load(const QString& file, bool tablet, QObject* controller) {
        return page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Product/ui/") + file), controller, tablet);
    }

    void setTabs(bool withGroupsFirst) {
        QList<DisplayConfigModel> entries;
        const auto add = [&entries](const char* code, int position, const QString& name) {
            DisplayConfigModel e;
            e.code = QLatin1String(code);
            e.active = true;
            e.position = position;
            e.displayName = name;
            entries.append(e);
        };
        add("PRODUCT_GROUP", 1, QStringLiteral("Hàng hóa"));
        add("SP", withGroupsFirst ? 3 : 1, QString());
        add("NSP", 2, QStringLiteral("Danh mục"));
        add("NBK", 4, QString());
        page->appInfor.listDisplayConfig = entries;
        page->appInfor.convertListDisplayConfigToMap();
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->permission.grantFromLogin(Permission::knownCodes());
        page->appInfor.lastUser.comId = 2001;
        page->server.on("GET", "/api/client/page/product/category-get-with-paging",
                        test::FakeReply::json(200, pagesList(QJsonArray{
                                                       pagesProduct(401, "CF01", "Cà phê sữa đá", true),
                                                       pagesProduct(402, "TS01", "Trà sữa", false),
                                                   })));
        const QJsonArray groups{pagesGroup(301, "Cà phê", 2), pagesGroup(303, "Ăn vặt", 0)};
        page->server.on("GET", "/api/client/page/product-group/get-all-for-offline",
                        test::FakeReply::json(200, pagesList(groups)));
        page->server.on("GET", "/api/client/page/product-group/get-with-paging",
                        test::FakeReply::json(200, pagesList(groups)));
        page->server.on(
            "GET", "/api/client/page/product/find-by-barcode/A/1",
            test::FakeReply::json(200, QJsonObject{{"status", true},
                                                   {"message", QJsonArray{}},
                                                   {"data", pagesProduct(402, "TS01", "Trà sữa", false)}}));
        page->server.on("GET", "/api/client/page/product-group/by-id/301",
                        test::FakeReply::json(200, QJsonObject{{"status", true},
                                                               {"message", QJsonArray{}},
                                                               {"data", pagesGroup(301, "Cà phê", 2)}}));
    }
    void cleanup() { page.reset(); }

    void managementPage_data() { test::layouts(); }
    void managementPage() {
        QFETCH(bool, tablet);
        setTabs(true);
        BaseController* host =
            tablet ? static_cast<BaseController*>(new ProductWindowManageCtrlImp(page->services(tablet)))
                   : new ProductManageCtrlImp(page->services(tablet));
        page->start(host);
        QVERIFY(load(tablet ? QStringLiteral("ProductWindowsManagementPage.qml")
                            : QStringLiteral("ProductManagementPage.qml"),
                     tablet, host));
        // Groups first (position 2), then products, then toppings.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productTab_1"));
        QVERIFY(page->find(QStringLiteral("productTab_0")));
        QVERIFY(page->find(QStringLiteral("productTab_2")));
        QCOMPARE(pagesText(*page, "productTab_1"), tablet ? QString() : QStringLiteral("Danh mục"));
        QCOMPARE(page->find(QStringLiteral("productManagementTitle"))->property("title").toString(),
                 QStringLiteral("Hàng hóa"));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupRow_301"));
        if (tablet) {
            auto* desk = static_cast<ProductWindowManageCtrlImp*>(host);
            QCOMPARE(desk->selectedType(), 1);
            QVERIFY(page->find(QStringLiteral("productTabCheck_1"))->isVisible());
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSave"));
            KMT_CLICK(*page, "productGroupRow_301");
            QTRY_COMPARE(desk->productGroupDetailCtrl()->isCreate(), false);
            QTRY_COMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                         QStringLiteral("Cà phê"));
            KMT_SCREENSHOT(*page, QStringLiteral("product_management_tablet"));
            KMT_CLICK(*page, "productTab_0");
            QCOMPARE(desk->selectedType(), 0);
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_401"));
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productNotYet"));
        } else {
            KMT_SCREENSHOT(*page, QStringLiteral("product_management_phone"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void managementPageWithoutTabs_data() { test::layouts(); }
    void managementPageWithoutTabs() {
        QFETCH(bool, tablet);
        BaseController* host =
            tablet ? static_cast<BaseController*>(new ProductWindowManageCtrlImp(page->services(tablet)))
                   : new ProductManageCtrlImp(page->services(tablet));
        page->start(host);
        QVERIFY(load(tablet ? QStringLiteral("ProductWindowsManagementPage.qml")
                            : QStringLiteral("ProductManagementPage.qml"),
                     tablet, host));
        QCOMPARE(page->find(QStringLiteral("productManagementTitle"))->property("title").toString(),
                 tablet ? QStringLiteral("Tất cả sản phẩm") : QStringLiteral("Quản lý sản phẩm"));
        QVERIFY(!page->find(QStringLiteral("productTab_0")));
        QVERIFY(!page->find(QStringLiteral("productListView")) ||
                !page->find(QStringLiteral("productListView"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void productList_data() { test::layouts(); }
    void productList() {
        QFETCH(bool, tablet);
        auto* ctrl = page->start(new ProductCtrlImp(page->services(tablet)));
        QVERIFY(load(QStringLiteral("ProductPage.qml"), tablet, ctrl));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productCard_401"));
        QCOMPARE(pagesText(*page, "productName_401"), QStringLiteral("Cà phê sữa đá"));
        QCOMPARE(pagesText(*page, "productPrice_401"), QStringLiteral("29,000 ₫"));
        QCOMPARE(pagesText(*page, "productStock_401"), QStringLiteral("Kho: 12 | Đơn vị tính: Ly"));
        QCOMPARE(pagesText(*page, "productStock_402"), QStringLiteral("Đơn vị tính: Ly"));
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupChip_1"));
            KMT_CLICK(*page, "productGroupChip_1");
            QTRY_COMPARE(ctrl->selectedGroupId().toLongLong(), 303);
            KMT_CLICK(*page, "productGroupSheetButton");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productGroupSheetCell_301"));
            KMT_CLICK(*page, "productGroupSheetCell_301");
            KMT_CLICK(*page, "skipButton");
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productGroupSheetCell_301"));
            QCOMPARE(ctrl->selectedGroupId().toLongLong(), 303);

            // Without a camera the code is typed (or typed by a hand-held scanner) and looked up.
            QVERIFY(!ctrl->hasCamera());
            KMT_CLICK(*page, "productBarcode");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("productBarcodeField"));
            KMT_TYPE_TEXT(*page, "productBarcodeField", "A/1");
            QTest::keyClick(&page->window(), Qt::Key_Return);
            QTRY_COMPARE(
                page->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/A/1").size(), 1);
            QCOMPARE(page->server.requestsTo("GET", "/api/client/page/product/find-by-barcode/A/1")
                         .first()
                         .rawPath,
                     QStringLiteral("/api/client/page/product/find-by-barcode/A%2F1"));
            KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("productCard_401"));
            QTRY_COMPARE(ctrl->rows().size(), 1);
            QCOMPARE(ctrl->rows().first().id, 402);
        }
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("product_list_tablet") : QStringLiteral("product_list_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void groupForm_data() { test::layouts(); }
    void groupForm() {
        QFETCH(bool, tablet);
        auto* form = page->start(new ProductGroupDetailCtrlImp(page->services(tablet), 301));
        QVERIFY(load(QStringLiteral("ProductGroupDetailRoutePage.qml"), tablet, form));
        QTRY_COMPARE(form->isCreate(), false);
        QTRY_COMPARE(page->find(QStringLiteral("productGroupName"))->property("text").toString(),
                     QStringLiteral("Cà phê"));
        QVERIFY(page->find(QStringLiteral("productGroupDelete"))->isVisible());
        QCOMPARE(page->find(QStringLiteral("productGroupSave"))->property("title").toString(),
                 QStringLiteral("productGroupDetail_save"));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("group_form_tablet") : QStringLiteral("group_form_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

QTEST_MAIN(TestProductPages)
#include "tst_product_pages.moc"
