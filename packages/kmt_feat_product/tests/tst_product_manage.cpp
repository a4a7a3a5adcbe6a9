// The management page's tabs and titles from the display configuration, and the hosts of both
// layouts.

#include "kmt_core/route/navigator.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/controller/product_manage_ctrl.h"
#include "kmt_feat_product/controller/product_topping_ctrl.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "support/app_fixture.h"
#include "support/map_translator.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>
#include <optional>

#include <memory>

using namespace kmt;
using namespace kmt::product;

namespace {

// One entry: code, active, position, display name ("" for none).
struct ManageEntry {
    // SP, NSP and NBK give tabs and PRODUCT_GROUP gives the page title; a code outside the three
    // tab codes must leave the tab list as it is.
    QString code;
    bool active = true;
    int position = 0;
    // None: the server sent no name; "" is a name the store cleared.
    std::optional<QString> name;
};

// Flattens each tab to type, colon and title, so that one list comparison checks kinds, titles and
// order together. Type 1 titled "Nhóm sản phẩm" reads "1:Nhóm sản phẩm"; a cleared title leaves
// just "0:".
QStringList manageTitles(const QList<ProductFilterModel>& tabs) {
    QStringList out;
    for (const auto& tab : tabs)
        out.append(QString::number(tab.type) + u':' + tab.title);
    return out;
}

} // namespace

// Makes the list usable as a test data column. The macro specialises a Qt template, so it stands
// at global scope, after the anonymous namespace has closed.
Q_DECLARE_METATYPE(QList<ManageEntry>)

class TestProductManage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;

    // Replaces the whole configuration rather than adding to it. The map is derived from the list,
    // so the conversion has to follow the assignment, and both have to come before a controller is
    // built that reads the tabs.
    void setEntries(const QList<ManageEntry>& entries) {
        QList<DisplayConfigModel> list;
        for (const ManageEntry& e : entries) {
            DisplayConfigModel m;
            m.code = e.code;
            m.active = e.active;
            m.position = e.position;
            m.displayName = e.name;
            list.append(m);
        }
        app->appInfor.listDisplayConfig = list;
        app->appInfor.convertListDisplayConfigToMap();
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // The package's routes in the order of its route list; the sheets the editor opens by name
    // come after them.
    void routesComeInTheirListsOrder() {
        QStringList names;
        for (const kmt::Route& route : RoutePageProduct::route())
            names.append(route.name);
        // The comparison is exact: adding, removing or moving a route in the package's list needs
        // the same change here.
        QCOMPARE(names, (QStringList{"/product", "/prod_detail", "/library_detail", "/product_management",
                                     "/product_unit", "/product_topping", "/product_topping_detail",
                                     RoutePageProduct::unitDetail, RoutePageProduct::productProcessingArea}));
    }
    // Qt Test runs this before every data row as well as every test, so registrations and entries
    // of one row do not reach the next.
    void init() { app = std::make_unique<test::AppFixture>(); }
    void cleanup() { app.reset(); }

    void tabsFromTheDisplayConfiguration_data() {
        QTest::addColumn<QList<ManageEntry>>("entries");
        QTest::addColumn<QStringList>("tabs");
        // NBK at 2 is inactive and drops out; of the rest NSP at 1 comes before SP at 3, hence
        // type 1 and then type 0. The empty braces leave the names unset, so the translated
        // fallbacks show.
        QTest::newRow("groups first by position, toppings off")
            << QList<ManageEntry>{{"SP", true, 3, {}}, {"NSP", true, 1, {}}, {"NBK", false, 2, {}}}
            << QStringList{"1:Nhóm sản phẩm", "0:Sản phẩm"};
        QTest::newRow("all off or missing") << QList<ManageEntry>{{"SP", false, 1, "x"}} << QStringList{};
        // The entries come in the reverse of the expected order, so a tie settled by the
        // configuration's own order would fail here.
        QTest::newRow("equal positions keep the kinds' order")
            << QList<ManageEntry>{{"NBK", true, 1, {}}, {"NSP", true, 1, {}}, {"SP", true, 1, {}}}
            << QStringList{"0:Sản phẩm", "1:Nhóm sản phẩm", "2:Bán kèm"};
        QTest::newRow("names replace the fallbacks")
            << QList<ManageEntry>{{"SP", true, 2, "Món"}, {"NBK", true, 1, "Topping"}}
            << QStringList{"2:Topping", "0:Món"};
        QTest::newRow("a cleared name is shown cleared")
            << QList<ManageEntry>{{"SP", true, 1, ""}, {"NSP", true, 2, {}}}
            << QStringList{"0:", "1:Nhóm sản phẩm"};
        // PRODUCT_GROUP names the page and is no tab, even when active and named.
        QTest::newRow("other codes do not count")
            << QList<ManageEntry>{{"NV/US", true, 1, {}}, {"PRODUCT_GROUP", true, 1, "Hàng"}}
            << QStringList{};
    }
    void tabsFromTheDisplayConfiguration() {
        QFETCH(QList<ManageEntry>, entries);
        QFETCH(QStringList, tabs);
        // Nothing reads this variable again; it is named so that it lives until the titles have
        // been compared.
        const test::MapTranslator texts({{"productGroup_product", QStringLiteral("Sản phẩm")},
                                         {"productGroup_productGroup", QStringLiteral("Nhóm sản phẩm")},
                                         {"productTopping_topping", QStringLiteral("Bán kèm")}});
        setEntries(entries);
        QCOMPARE(manageTitles(checkInitTab(&app->appInfor)), tabs);
    }

    void titlesWithAndWithoutTheirEntry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("desktop");
        QTest::newRow("no entry") << QString() << "Quản lý sản phẩm"
                                  << "Tất cả sản phẩm";
        QTest::newRow("named") << "Hàng hóa"
                               << "Hàng hóa"
                               << "Hàng hóa";
    }
    void titlesWithAndWithoutTheirEntry() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, desktop);
        const test::MapTranslator texts({{"product_manageTitle", QStringLiteral("Quản lý sản phẩm")},
                                         {"product_allGoods", QStringLiteral("Tất cả sản phẩm")}});
        // The row with an empty name adds no PRODUCT_GROUP entry at all, which is what brings up
        // the fallback of the key passed in.
        if (!name.isEmpty())
            setEntries({{"PRODUCT_GROUP", true, 1, name}});
        QCOMPARE(managementTitle(&app->appInfor, QStringLiteral("product_manageTitle")), phone);
        QCOMPARE(managementTitle(&app->appInfor, QStringLiteral("product_allGoods")), desktop);
    }

    void theDesktopHostChoosesItsFirstTab_data() {
        QTest::addColumn<QList<ManageEntry>>("entries");
        QTest::addColumn<int>("selected");
        // NSP at 1 comes before SP at 3, so the host starts on type 1 although type 0 is the
        // lowest kind.
        QTest::newRow("groups first") << QList<ManageEntry>{{"SP", true, 3, ""}, {"NSP", true, 1, ""}} << 1;
        QTest::newRow("no tab") << QList<ManageEntry>{} << -1;
    }
    void theDesktopHostChoosesItsFirstTab() {
        QFETCH(QList<ManageEntry>, entries);
        QFETCH(int, selected);
        setEntries(entries);
        ProductServices services = ProductServices::from(app->registry);
        services.tablet = true;
        // The host picks its first tab while it is constructed, so the entries and the tablet flag
        // must be set before this line.
        ProductWindowManageCtrlImp host(services);
        QCOMPARE(host.selectedType(), selected);
        QVERIFY(host.productWindowCtrl());
        QVERIFY(host.productGroupCtrl());
        QVERIFY(host.productGroupDetailCtrl());
        // Its panes are found by the types the pages ask for.
        QCOMPARE(app->registry.find<ProductGroupDetailCtrl>(), host.productGroupDetailCtrl());
        // Neither row has an NBK entry, yet type 2 is accepted: the selection is not checked
        // against the tabs shown.
        host.selectTab(2);
        QCOMPARE(host.selectedType(), 2);
        // The host lives on this function's stack while the registry lives in the fixture until
        // cleanup, so closing must take the pane controllers out before the host is destroyed.
        host.onClose();
        QVERIFY(!app->registry.isRegistered<ProductGroupDetailCtrl>());
    }

    // The topping button empties the topping-group editor, also when its tab was already chosen;
    // the other buttons leave their editors as they were.
    void theToppingButtonEmptiesItsEditor() {
        setEntries({{"SP", true, 1, ""}, {"NBK", true, 2, ""}});
        ProductServices services = ProductServices::from(app->registry);
        services.tablet = true;
        ProductWindowManageCtrlImp host(services);
        ProductToppingDetailCtrl* toppingForm = host.productToppingDetailCtrl();
        QVERIFY(toppingForm);
        // Round one comes from type 0, the first tab by position; round two starts with type 2
        // already selected, so the emptying cannot hang on a change of selection.
        for (int round = 0; round < 2; ++round) {
            toppingForm->setIsCreate(false);
            toppingForm->setNameText(QStringLiteral("Thạch"));
            host.selectTab(2);
            QCOMPARE(toppingForm->isCreate(), true);
            QCOMPARE(toppingForm->nameText(), QString());
        }
        // The loop left the name empty, so it is filled again to show that choosing another tab
        // keeps it.
        toppingForm->setNameText(QStringLiteral("Thạch"));
        host.selectTab(0);
        QCOMPARE(toppingForm->nameText(), QStringLiteral("Thạch"));
        host.onClose();
        QVERIFY(!app->registry.isRegistered<ProductGroupDetailCtrl>());
    }
};

// No window is shown here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestProductManage)
#include "tst_product_manage.moc"
