// The floor calls against the sample shop: three areas of ten tables with their open bills, a
// table's bill read whole, the writes read back, a busy area's delete refused, and company 2002's
// 25 areas paged by twenty.

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_feat_area/features/table/repository/table_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

// Drives a real TableRepository over a SampleShopLink and judges the shop by what the repository
// reads back. Before each test init() starts a new link and builds the repository on that link's
// request and controller; cleanup() takes both down again. Most checks go through floorOf(), which
// fetches areas and tables in one paged call, so a write counts as done only once a later
// floorOf() shows it.
class TestTableSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    // Declared after shop because it works through raw pointers to objects shop owns: members are
    // destroyed in reverse order, so the repository goes first.
    std::unique_ptr<TableRepository> repo;

    // One size limits both the areas and the tables in each area. A failed reply becomes an empty
    // list, so a caller sees it as a size of 0, without the error text.
    QList<AreaResponse> floorOf(int size) {
        AreaPagingRequest query;
        query.areaSize = size;
        query.areaUnitSize = size;
        auto reply = test::await(repo->getAreaWithPaging(query));
        return reply.status ? reply.data : QList<AreaResponse>{};
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        // On failure QVERIFY returns from init(), so no repository is built on a link that did not
        // start.
        QVERIFY(shop->start());
        repo = std::make_unique<TableRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        repo.reset();
        shop.reset();
    }

    void theShopHasThreeAreasOfTenTablesSomeBusy() {
        const QList<AreaResponse> areas = floorOf(20);
        QCOMPARE(areas.size(), 3);
        int tables = 0;
        int busy = 0;
        const TableResponse* threeBills = nullptr;
        bool nullTotal = false;
        for (const AreaResponse& area : areas) {
            tables += int(area.units.size());
            for (const TableResponse& table : area.units) {
                busy += table.isUsed() ? 1 : 0;
                // Points into areas, which stays unchanged to the end of the test; both loops must
                // go by reference, or the pointer would outlive a copy. With several matches the
                // last one wins.
                if (table.usingBills.size() == 3)
                    threeBills = &table;
                for (const UsingBillResponse& bill : table.usingBills) {
                    nullTotal = nullTotal || !bill.totalAmount;
                    QVERIFY(bill.createTime.isValid());
                    // Measured against the running clock, not a fixed date: each bill must be at
                    // most two days old and not in the future.
                    QVERIFY(bill.createTime <= QDateTime::currentDateTime());
                    QVERIFY(bill.createTime >= QDateTime::currentDateTime().addDays(-2));
                }
            }
        }
        QCOMPARE(tables, 30);
        QVERIFY(busy >= 3);
        // Ends the test here if no table has three bills, before the pointer is used below.
        QVERIFY(threeBills);
        QVERIFY(nullTotal);
        // The last of the three holds a topping and a voucher, and opens whole.
        const qint64 billId = threeBills->usingBills.last().id.value_or(0);
        const auto bill = test::await(repo->getBillDetail(billId));
        QVERIFY(bill.status && bill.data);
        const OrderModelMB order = bill.data->mapToOrderModelMB();
        QCOMPARE(order.vouchers.size(), 1);
        QVERIFY(order.products && !order.products->isEmpty());
        QCOMPARE(order.products->first().toppings.size(), 1);
        QVERIFY(order.products->first().id.has_value());
        // Ties the bill back to the table it was listed under.
        QCOMPARE(order.areaUnitId, threeBills->id);
    }

    void writesReadBackAndABusyAreaStays() {
        AreaBaseRequest area;
        area.comId = 2001;
        area.name = QStringLiteral("Tầng thượng");
        QVERIFY(test::await(repo->createArea(area)).status);
        QList<AreaResponse> areas = floorOf(20);
        QCOMPARE(areas.size(), 4);
        // The new area's id is read from the floor, where it is expected last, after the three
        // that were there.
        const qint64 top = areas.last().id;
        QCOMPARE(areas.last().name, QStringLiteral("Tầng thượng"));

        AreaBaseRequest table;
        table.comId = 2001;
        table.areaId = top;
        table.name = QStringLiteral("Bàn T1");
        const auto created = test::await(repo->createTable(table));
        QVERIFY(created.status);
        // failureText() carries the server's message on success too.
        QCOMPARE(created.failureText(), QStringLiteral("Thêm bàn thành công"));
        areas = floorOf(20);
        QCOMPARE(areas.last().units.size(), 1);
        // Update and delete find the table by this id, which the request for creating it did not
        // have.
        table.id = areas.last().units.first().id;
        table.name = QStringLiteral("Bàn T2");
        QVERIFY(test::await(repo->updateTable(table)).status);
        QCOMPARE(floorOf(20).last().units.first().name, QStringLiteral("Bàn T2"));
        // The delete goes out without a name, but still with the id, the area and the company.
        table.name.reset();
        QVERIFY(test::await(repo->deleteTable(table)).status);
        QVERIFY(floorOf(20).last().units.isEmpty());

        // The first area has busy tables: its delete is refused and it stays.
        AreaBaseRequest busy;
        busy.id = areas.first().id;
        busy.comId = 2001;
        const auto refused = test::await(repo->deleteArea(busy));
        QVERIFY(!refused.status);
        QVERIFY(!refused.failureText().isEmpty());
        // Still the three first areas plus the added one.
        QCOMPARE(floorOf(20).size(), 4);
        AreaBaseRequest gone;
        gone.id = top;
        gone.comId = 2001;
        QVERIFY(test::await(repo->deleteArea(gone)).status);
        QCOMPARE(floorOf(20).size(), 3);
    }

    void aLargeShopIsPagedByItsSizes() {
        shop->signIn(QStringLiteral("0900000002"));
        QList<AreaResponse> areas = floorOf(20);
        QCOMPARE(areas.size(), 20);
        QCOMPARE(areas.first().units.size(), 12);
        // 40 exceeds the 25 areas, so a single page now holds them all, where 20 cut the list
        // short.
        areas = floorOf(40);
        QCOMPARE(areas.size(), 25);
    }
};

QTEST_MAIN(TestTableSampleShop)
#include "tst_table_sample_shop.moc"
