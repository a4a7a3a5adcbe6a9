// The lists whose rule is that every pull at the end asks the next page, each through its own
// controller against a server on loopback: after an empty next page the user's pull asks the page
// after it, while filling the view stops at the empty page.

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"
#include "kmt_feat_area/values/area_services.h"
#include "kmt_feat_customer/controller/customer_ctrl.h"
#include "kmt_feat_customer/controller/tab_history_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_feat_invoice/invoice/select_customer_invoice/select_customer_invoice_controller.h"
#include "kmt_feat_invoice/values/invoice_services.h"
#include "kmt_feat_processing_area/component/processing_area_services.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"
#include "kmt_feat_rs_inoutward/features/select_customer/controller/bottom_sheet_list_search_controller.h"
#include "kmt_feat_rs_inoutward/values/rs_inoutward_services.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/paging_steps.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <functional>
#include <memory>

using namespace kmt;

namespace {

const QString customers = QStringLiteral("/api/client/page/customer/get-all-with-paging");

// One row of each list, as its server sends it.
QJsonObject customerRow(int id) {
    return {{"id", id},
            {"comId", 2001},
            {"name", QStringLiteral("Khách %1").arg(id)},
            {"code", QStringLiteral("KH%1").arg(1000 + id)},
            {"type", 3}};
}
QJsonObject historyRow(int id) {
    return {{"id", id},  {"cardName", "Thẻ bạc"}, {"usageDate", "10/12/2026 18:00"},
            {"type", 1}, {"amount", 1.0},         {"point", 1.0}};
}
QJsonObject bookingRow(int id) {
    return {{"id", id},
            {"comId", 2001},
            {"customerName", "Trần Bình"},
            {"orderDate", "2024-01-16"},
            {"orderTime", "19:30"},
            {"peopleCount", 4},
            {"status", 0},
            {"createTime", "2024-01-15T08:05:00"},
            {"updateTime", "2024-01-15T08:05:00"}};
}
QJsonObject areaRow(int id) {
    return {{"id", id},
            {"comId", 2001},
            {"name", QStringLiteral("Bếp %1").arg(id)},
            {"setting", 1},
            {"active", 1}};
}
QJsonObject areaProductRow(int id) {
    return {{"id", id},
            {"comId", 2001},
            {"processingAreaId", 1},
            {"productProductUnitId", id},
            {"code2", QStringLiteral("SP%1").arg(id)},
            {"name", QStringLiteral("Món %1").arg(id)},
            {"unit", "Ly"}};
}
QJsonObject invoiceRow(int id) {
    return {{"id", id},
            {"customerName", QStringLiteral("Khách %1").arg(id)},
            {"arisingDate", "05/03/2024"},
            {"ikey", QStringLiteral("IK%1").arg(id)},
            {"totalAmount", 108000},
            {"amount", 100000}};
}
QJsonObject warehouseProductRow(int id) {
    return {{"productProductUnitId", id},
            {"productId", id * 10},
            {"productCode", QStringLiteral("SP%1").arg(id)},
            {"productName", QStringLiteral("Sản phẩm %1").arg(id)},
            {"unit", "Cái"},
            {"unitId", 3},
            {"purchasePrice", 1000},
            {"inventoryTracking", true},
            {"isPrimary", true},
            {"isDefault", false}};
}

// The server's pages for a scenario: page 0 full (as many rows as asked, or none when the first
// page is empty), page 1 empty (or refused), page 2 three rows.
enum class Scenario { EmptyNextPage, RefusedNextPage, EmptyFirstPage };

QJsonObject pageOf(const QUrlQuery& query, const std::function<QJsonObject(int)>& row, bool paged,
                   Scenario scenario) {
    const int page = query.queryItemValue("page").toInt();
    if (page == 1 && scenario == Scenario::RefusedNextPage)
        return test::refusedSaying(QString(), QStringLiteral("Hết phiên"));
    const int size = query.hasQueryItem("size") ? query.queryItemValue("size").toInt() : 10;
    const int count = page == 0 ? (scenario == Scenario::EmptyFirstPage ? 0 : size) : page == 2 ? 3 : 0;
    QJsonArray rows;
    for (int i = 0; i < count; ++i)
        rows.append(row(page * 100 + i + 1));
    return paged ? test::acceptedPage(rows, 100) : test::accepted(rows);
}

} // namespace

class TestListRules : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // The list under test, started, and the path its pages come from.
    struct List {
        BaseRefreshController* ctrl = nullptr;
        QString path;
    };

    List make(const QString& name, bool tablet, Scenario scenario) {
        const FeatureServices base = page->services(tablet);
        const auto serve = [this, scenario](const QString& path, std::function<QJsonObject(int)> row,
                                            bool paged = true) {
            page->server.on("GET", path, [row, paged, scenario](const test::RecordedRequest& request) {
                return test::FakeReply::json(200, pageOf(request.query, row, paged, scenario));
            });
        };
        if (name == u"customers") {
            customer::CustomerServices s;
            static_cast<FeatureServices&>(s) = base;
            serve(customers, customerRow);
            return {page->start(new customer::CustomerCtrlImp(s)), customers};
        }
        if (name == u"card history") {
            customer::CustomerServices s;
            static_cast<FeatureServices&>(s) = base;
            const QString path = QStringLiteral("/api/client/page/card/history/get-all");
            serve(path, historyRow, false);
            return {page->start(new customer::TabHistoryCtrlImp(s, 604)), path};
        }
        if (name == u"reservations") {
            const QString path = QStringLiteral("/api/client/page/reservation/get-with-paging");
            serve(path, bookingRow);
            return {page->start(new area::ReservationCtrlImp(area::AreaServices::with(base))), path};
        }
        if (name == u"processing areas") {
            const QString path = QStringLiteral("/api/client/page/processing-area/get-with-paging");
            serve(path, areaRow);
            return {page->start(new processing_area::ProcessingAreaCtrlImp(
                        processing_area::ProcessingAreaServices::with(base))),
                    path};
        }
        if (name == u"area product picker") {
            const QString path = QStringLiteral("/api/client/page/product-processing-area/get-with-paging");
            serve(path, areaProductRow);
            auto* picker = page->start(new processing_area::AddProductProcessingAreaCtrlImp(
                processing_area::ProcessingAreaServices::with(base), nullptr));
            picker->reopen();
            return {picker, path};
        }
        if (name == u"invoices") {
            const QString path = QStringLiteral("/api/client/page/invoice/get-with-paging");
            serve(path, invoiceRow, false);
            return {page->start(new invoice::InvoicesCtrlImp(invoice::InvoiceServices::with(base))), path};
        }
        if (name == u"buyer picker") {
            serve(customers, customerRow);
            return {page->start(new invoice::SelectCustomerInvoiceControllerImp(
                        invoice::InvoiceServices::with(base))),
                    customers};
        }
        if (name == u"supplier picker") {
            serve(customers, customerRow);
            return {page->start(new rs_inoutward::BottomSheetListSearchController(
                        rs_inoutward::RsInOutWardServices::with(base), 3)),
                    customers};
        }
        // The goods receipt's products.
        const QString path = QStringLiteral("/api/client/page/product/get-with-paging");
        serve(path, warehouseProductRow);
        serve(customers, customerRow);
        page->server.on("GET", QStringLiteral("/api/client/page/product-group/get-all-for-offline"),
                        test::FakeReply::json(200, test::acceptedPage({})));
        return {page->start(new rs_inoutward::CreateImportWarehouseCtrlImp(
                    rs_inoutward::RsInOutWardServices::with(base))),
                path};
    }

    QStringList pagesAsked(const QString& path) { return test::pagesAsked(page->server, path); }

    // The "size" of every page asked from `path`, in the order asked.
    QStringList sizesAsked(const QString& path) {
        QStringList out;
        for (const test::RecordedRequest& r : page->server.requestsTo("GET", path))
            out.append(r.query.queryItemValue("size"));
        return out;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        page = std::make_unique<test::PageFixture>();
        test::await(page->appBox.put(QStringLiteral("key_com_id"), 2001));
        page->appInfor.lastCompany.id = 2001;
    }
    void cleanup() { page.reset(); }

    // Each list with its page size, in both layouts: after an empty next page the user's pull
    // asks the page after it while filling the view stops there; a refused next page keeps the
    // rows and the index, and the next pull asks it again; an empty first page ends the filling.
    void eachListPagesByItsRule_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("scenario");
        QTest::addColumn<QString>("pageSize");
        const std::pair<const char*, Scenario> scenarios[] = {
            {"empty next page then a pull", Scenario::EmptyNextPage},
            {"refused next page", Scenario::RefusedNextPage},
            {"empty first page", Scenario::EmptyFirstPage}};
        // The same page size on phones and on tablets (the two pickers ask 20 on a tablet only
        // when refreshed).
        const std::pair<const char*, const char*> lists[] = {
            {"customers", "10"},        {"card history", "10"},        {"reservations", "10"},
            {"processing areas", "10"}, {"area product picker", "10"}, {"invoices", "10"},
            {"buyer picker", "10"},     {"supplier picker", "10"},     {"goods-receipt products", "40"}};
        for (const auto& [name, size] : lists)
            for (const auto& [scenario, code] : scenarios)
                for (bool tablet : {false, true})
                    QTest::addRow("%s, %s, %s", name, scenario, tablet ? "tablet" : "phone")
                        << QString::fromLatin1(name) << tablet << int(code) << QString::fromLatin1(size);
    }
    void eachListPagesByItsRule() {
        QFETCH(QString, list);
        QFETCH(bool, tablet);
        QFETCH(int, scenario);
        QFETCH(QString, pageSize);
        const List shown = make(list, tablet, Scenario(scenario));
        BaseRefreshController* ctrl = shown.ctrl;
        QTRY_COMPARE(pagesAsked(shown.path), QStringList{"0"});
        QTRY_VERIFY(!ctrl->isRefreshing() && ctrl->runningActions() == 0);

        if (Scenario(scenario) == Scenario::EmptyFirstPage) {
            QCOMPARE(ctrl->listItem()->rowCount(), 0);
            // Filling stops at the empty page; only the invoices, whose list ends at a short page
            // that is not empty, ask the next one first.
            const bool asksOn = list == u"invoices";
            QCOMPARE(ctrl->isEndOfList(), !asksOn);
            ctrl->fillView();
            QTest::qWait(100);
            QTRY_VERIFY(!ctrl->isLoadingMore());
            const QStringList filled = asksOn ? QStringList{"0", "1"} : QStringList{"0"};
            QCOMPARE(pagesAsked(shown.path), filled);
            QVERIFY(ctrl->isEndOfList());
            // The user's pull still asks the next page.
            ctrl->loadMore();
            QTRY_COMPARE(pagesAsked(shown.path).size(), filled.size() + 1);
            QCOMPARE(pagesAsked(shown.path).last(), QString::number(filled.size()));
            QTRY_VERIFY(!ctrl->isLoadingMore());
            QCOMPARE(sizesAsked(shown.path), QStringList(filled.size() + 1, pageSize));
            return;
        }

        // A view the first page does not fill asks the next one.
        const int firstRows = ctrl->listItem()->rowCount();
        QVERIFY(firstRows >= 10);
        ctrl->fillView();
        QTRY_COMPARE(pagesAsked(shown.path), (QStringList{"0", "1"}));
        QTRY_VERIFY(!ctrl->isLoadingMore());
        QCOMPARE(ctrl->listItem()->rowCount(), firstRows);
        if (Scenario(scenario) == Scenario::RefusedNextPage) {
            // The refused page leaves the rows and the index; filling does not ask it again, the
            // user's pull does.
            QCOMPARE(ctrl->pageIndex(), 0);
            QVERIFY(!ctrl->isEndOfList());
            ctrl->fillView();
            QTest::qWait(100);
            QCOMPARE(pagesAsked(shown.path), (QStringList{"0", "1"}));
            ctrl->loadMore();
            QTRY_COMPARE(pagesAsked(shown.path), (QStringList{"0", "1", "1"}));
            QTRY_VERIFY(!ctrl->isLoadingMore());
            QCOMPARE(sizesAsked(shown.path), QStringList(3, pageSize));
            return;
        }
        QVERIFY(ctrl->isEndOfList());
        // Filling the view stops at the empty page.
        ctrl->fillView();
        QTest::qWait(100);
        QCOMPARE(pagesAsked(shown.path), (QStringList{"0", "1"}));
        // The user's next pull asks the page after it.
        ctrl->loadMore();
        QTRY_COMPARE(pagesAsked(shown.path), (QStringList{"0", "1", "2"}));
        QTRY_VERIFY(!ctrl->isLoadingMore());
        QCOMPARE(ctrl->pageIndex(), 2);
        QVERIFY(ctrl->listItem()->rowCount() > firstRows);
        QCOMPARE(sizesAsked(shown.path), QStringList(3, pageSize));
    }
};

QTEST_MAIN(TestListRules)
#include "tst_list_rules.moc"
