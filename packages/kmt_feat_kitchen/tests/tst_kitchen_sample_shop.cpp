// The kitchen calls against the sample shop: sixty lines of eight tables and take-away orders,
// read as lines, dishes and tables in both columns and paged; one unit prepared and then served;
// a whole table prepared; more than waits refused.

#include "kmt_feat_kitchen/kitchen/component/kitchen_component.h"
#include "kmt_feat_kitchen/kitchen/processing/repository/processing_repository.h"
#include "support/await.h"
#include "support/sample_shop_link.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::kitchen;

// Runs ProcessingRepository against a new SampleShopLink for each test, so every test starts from
// its own shop. Reads go through pageOf and everything, which take a column (status 0 waiting, 1
// prepared) and a grouping (type 1 lines, 2 dishes, 3 tables). Updates mostly go through send,
// which has KitchenComponent shape the row before it is posted. The tests that change something
// then read the queue again, so they check the stored result as well as the reply.
class TestKitchenSampleShop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::SampleShopLink> shop;
    std::unique_ptr<ProcessingRepository> repo;

    QList<ProcessingModel> pageOf(int status, int type, int page = 0, int size = 20) {
        ProcessingRequest query;
        query.status = status;
        query.type = type;
        query.page = page;
        query.size = size;
        auto reply = test::await(repo->getAll(query));
        // A failed reply reads as an empty page, so everything() stops on it just as it does at
        // the end of the queue.
        return reply.status ? reply.data : QList<ProcessingModel>{};
    }

    QList<ProcessingModel> everything(int status, int type) {
        QList<ProcessingModel> out;
        // The first empty page ends the loop: 43 rows take five pages and a sixth, empty read. The
        // cap of 20 pages, or 200 rows, keeps the loop finite even if pages never run out.
        for (int page = 0; page < 20; ++page) {
            const QList<ProcessingModel> rows = pageOf(status, type, page, 10);
            if (rows.isEmpty())
                break;
            out.append(rows);
        }
        return out;
    }

    // Rows carry both quantities, so `status` must name the column the rows were read from.
    static double sumOf(const QList<ProcessingModel>& rows, int status) {
        double total = 0;
        for (const ProcessingModel& row : rows)
            total += status == 0 ? row.processingQuantity : row.processedQuantity;
        return total;
    }

    BaseResponsePos<QJsonValue> send(const ProcessingModel& shown, int action, int type) {
        ProcessingModel copy = KitchenComponent::itemRequest(shown, action);
        ProcessingUpdateRequest body;
        body.quantity = copy.localQuantity;
        // The status comes from `shown`, not from the copy, so callers first set it to the column
        // they read the row from.
        body.status = shown.status;
        body.type = type;
        body.billId = copy.billId;
        body.id = copy.id;
        body.haveTopping = !copy.toppings.isEmpty();
        body.productProductUnitId = copy.productProductUnitId;
        body.doneWithTable = copy.doneWithTable;
        return test::await(repo->updateStatus(body));
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        shop = std::make_unique<test::SampleShopLink>();
        QVERIFY(shop->start());
        // The repository gets raw pointers to objects the shop holds, so the shop must be started
        // first and must outlive it.
        repo = std::make_unique<ProcessingRepository>(shop->request.get(), shop->controller.get());
    }
    void cleanup() {
        // Reverse order of init(): the repository goes before the objects it points to.
        repo.reset();
        shop.reset();
    }

    void theQueueReadsAsLinesDishesAndTables() {
        const QList<ProcessingModel> lines = everything(0, 1);
        QVERIFY(lines.size() > 40);
        QCOMPARE(pageOf(0, 1, 0, 10).size(), 10);
        // Every line reads with its time; take-away lines have no table.
        bool takeAway = false;
        bool topped = false;
        bool cancelled = false;
        for (const ProcessingModel& line : lines) {
            QVERIFY(line.createTime.at.has_value());
            takeAway = takeAway || line.areaUnitName.isEmpty();
            topped = topped || !line.toppings.isEmpty();
            cancelled = cancelled || !line.deletes.isEmpty();
        }
        QVERIFY(takeAway);
        QVERIFY(topped);
        QVERIFY(cancelled);
        // The same quantities by dish and by table.
        const QList<ProcessingModel> dishes = everything(0, 2);
        const QList<ProcessingModel> tables = everything(0, 3);
        // Lines of the same dish merge into one row, so there must be fewer rows while the total
        // stays equal.
        QVERIFY(dishes.size() < lines.size());
        QCOMPARE(tables.size(), 9);
        QCOMPARE(sumOf(dishes, 0), sumOf(lines, 0));
        // Table rows are summed by totalQuantity, which sumOf does not read.
        double tableTotal = 0;
        for (const ProcessingModel& table : tables) {
            QVERIFY(!table.areaProcessing.isEmpty());
            tableTotal += table.totalQuantity;
        }
        QCOMPARE(tableTotal, sumOf(lines, 0));
        QVERIFY(!everything(1, 1).isEmpty());
    }

    void aUnitIsPreparedAndThenServed() {
        ProcessingModel first = pageOf(0, 1).first();
        first.status = 0;
        const double waiting = first.processingQuantity;
        // The prepared column already holds rows in the sample, so the test measures its growth
        // rather than its total.
        const double preparedBefore = sumOf(everything(1, 1), 1);
        QVERIFY(send(first, kitchen_action::one, 1).status);
        // A line may hold less than one unit: 0.5 waiting moves 0.5, while 3 waiting moves 1.
        const double moved = waiting < 1 ? waiting : 1;
        QCOMPARE(sumOf(everything(1, 1), 1), preparedBefore + moved);
        // Served: it leaves both columns.
        ProcessingModel prepared;
        for (const ProcessingModel& row : everything(1, 1))
            if (row.id == first.id)
                prepared = row;
        QCOMPARE(prepared.id, first.id);
        prepared.status = 1;
        QVERIFY(send(prepared, kitchen_action::all, 1).status);
        for (const ProcessingModel& row : everything(1, 1))
            QVERIFY(row.id != first.id);
    }

    void moreThanWaitsIsRefused() {
        const ProcessingModel first = pageOf(0, 1).first();
        ProcessingUpdateRequest body;
        // Built by hand because send() would take the quantity from itemRequest. With 2 waiting
        // this asks for 3.
        body.quantity = first.processingQuantity + 1;
        body.status = 0;
        body.type = 1;
        body.id = first.id;
        const auto reply = test::await(repo->updateStatus(body));
        QVERIFY(!reply.status);
        QVERIFY(!reply.failureText().isEmpty());
        // A refusal must not take even the part that was available.
        QCOMPARE(pageOf(0, 1).first().processingQuantity, first.processingQuantity);
    }

    void aWholeTableIsPrepared() {
        const QList<ProcessingModel> tables = everything(0, 3);
        ProcessingModel table = tables.first();
        table.status = 0;
        QVERIFY(send(table, kitchen_action::wholeTable, 3).status);
        for (const ProcessingModel& left : everything(0, 3))
            QVERIFY(left.id != table.id);
        // Exactly one group is gone, so the other tables kept their waiting dishes.
        QCOMPARE(everything(0, 3).size(), tables.size() - 1);
    }
};

// The .moc include below is needed because a Q_OBJECT class is defined in a .cpp file; without it
// the meta-object code would be missing.
QTEST_MAIN(TestKitchenSampleShop)
#include "tst_kitchen_sample_shop.moc"
