/*
 * Drives the offline order storage through real stores on disk: saving and re-saving orders,
 * searching the catalogue, numbering, logout, upgrade, download and sudden process death. A Run
 * opens one store folder with its boxes, and the test class closes and rebuilds it to imitate a
 * restart, so data passes from the repositories through the boxes to disk and back. Each test
 * starts from an emptied folder with company 7 current. The same executable also serves as the
 * writer process for the kill test: main looks at the first argument and then either saves orders
 * endlessly or runs the tests.
 */
#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_from_be_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"
#include "sample_server/sample_server.h"
#include "support/await.h"
#include "support/map_translator.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <cstdio>

using namespace kmt;
using namespace kmt::bill;

namespace {

// First argument that turns this executable into the writer process. The kill test passes it,
// followed by the store folder and the secure storage service name.
constexpr char kSoakChild[] = "--offline-soak-child";
// Shared by the writer and the checks after each kill, so a stored order with any other number of
// lines shows up as a half-finished save.
constexpr int kLinesPerOrder = 20;

QString appBoxName() {
    return QString::fromLatin1(app_info::BOX_APP);
}

// One run of the program's storage: the store in `folder`, the application box and the offline
// boxes opened as the start-up opens them.
struct Run {
    BoxStore store;
    SecureStorage secure;
    AppBox appBox{&store, &secure};
    ManualClock clock;
    OfflineBoxStore boxes{&store, &appBox, &clock};

    // The steps depend on each other: the store gets its folder first, the adapters are registered
    // before a box is opened, and the application box is open before the offline boxes, which were
    // given a pointer to it. Both opens are awaited, so a constructed Run is ready for use.
    Run(const QString& folder, const QString& service) : secure(service) {
        store.init(folder);
        registerAdapters(store);
        test::await(appBox.open(appBoxName()));
        test::await(boxes.initOfflineBoxes());
    }
};

// Leaves id, code2 and createTime unset. A test that saves such an order under an existing id can
// therefore tell that the number and creation time it gets back came from the stored row and not
// from the caller.
OrderModelOffline newOrder(qint64 comId, double total) {
    OrderModelOffline order;
    order.comId = comId;
    order.totalAmount = total;
    order.customerName = QStringLiteral("Khách lẻ");
    order.billDate = QStringLiteral("2025-05-02 10:15:00");
    order.description = QStringLiteral("Ít đá");
    return order;
}

QList<OrderProductOffline> newLines(int count, double price) {
    QList<OrderProductOffline> lines;
    for (int i = 0; i < count; ++i) {
        OrderProductOffline line;
        line.productId = 400 + i;
        line.productProductUnitId = 5000 + i;
        line.productCode = QStringLiteral("SP%1").arg(i);
        line.productName = QStringLiteral("Món %1").arg(i);
        line.quantity = 1 + i % 3;
        line.unitPrice = price;
        line.amount = line.quantity * price;
        line.totalAmount = line.amount;
        line.position = i;
        lines.append(line);
    }
    return lines;
}

// Like the lines, the payment has neither its own id nor an order id until it is saved.
PaymentOffline newPayment(double amount) {
    PaymentOffline payment;
    payment.paymentMethod = QStringLiteral("Tiền mặt");
    payment.amount = amount;
    return payment;
}

// The soak's writer: saves orders of two companies until it is killed, printing one line per
// save that returned: "<comId> <id> <code2> <total>". Now and then it saves an earlier order again.
int saveUntilKilled(char* argv[]) {
    Run run(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    CreateOrderOfflineRepository repository(&run.boxes);
    QList<OrderModelOffline> saved;
    // There is no way out of this loop but a failed save or the kill. The total is 1000 times n,
    // so it grows with each save; the reader relies on that to tell an older state of an order
    // from a newer one.
    for (qint64 n = 0;; ++n) {
        const qint64 comId = n % 3 == 0 ? 2002 : 2001;
        OrderModelOffline order = newOrder(comId, 1000.0 * n);
        // At n = 7, 14, 21 and so on, a stored order goes in again with its id, number and
        // company, replacing the fresh one built above; its total alone is raised. The check for
        // an empty list keeps n = 0, which also divides by 7, from taking a remainder by zero.
        if (!saved.isEmpty() && n % 7 == 0) {
            order = saved.at(int(n % saved.size()));
            order.totalAmount = 1000.0 * n;
        }
        const auto answer = test::await(
            repository.saveOrder(order, newLines(kLinesPerOrder, 100.0 + n), newPayment(1000.0 * n)));
        // Leaving with code 2 ends the output, so the parent's wait for more lines fails instead
        // of hanging, and the reason reaches its error stream through the forwarded channel.
        if (!answer.isSuccess() || !answer.data) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(answer.message));
            return 2;
        }
        saved.append(*answer.data);
        // Printed after the save has returned, and from the answer rather than the input, so each
        // line is a promise that this id, number and total are stored. The parent splits it at the
        // spaces and expects exactly four parts.
        std::printf("%lld %lld %s %.1f\n", answer.data->comId, *answer.data->id,
                    qPrintable(answer.data->code2), answer.data->totalAmount);
        // Standard output is a pipe here and would be buffered in large blocks. Without the flush,
        // lines for finished saves would sit in this process and vanish with the kill, and the
        // parent would wait long for its count.
        std::fflush(stdout);
    }
}

// Turns a thrown exception into a value that a test can compare: the exception's text, or an empty
// string if the task finished normally. The task is taken by value so that it lives in this
// coroutine's frame for as long as it is awaited.
QCoro::Task<QString> failureOf(QCoro::Task<> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

} // namespace

// One temporary folder serves the whole class, emptied before each test, while the service name is
// new for each test. Pointers and references obtained from m_run are valid until the next reopen,
// so repositories have to be built again after it.
class TestOfflineStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_service;
    std::unique_ptr<Run> m_run;

    // The old Run is destroyed before the new one is built. A plain assignment from make_unique
    // would construct the new one first and have two stores open on the same folder at once.
    void reopen() {
        m_run.reset();
        m_run = std::make_unique<Run>(m_dir.path(), m_service);
    }
    // Sets the current company in the application box. Catalogue searches answer for this company,
    // whereas a saved order carries its own comId, which is why save can store orders for company
    // 9 while 7 is current.
    void setCompany(qint64 comId) {
        test::await(m_run->appBox.put(QString::fromLatin1(app_info::keyComId), comId));
    }
    OfflineBoxStore* boxes() { return &m_run->boxes; }

    // Without an id a new order is stored; with one, the order under that id is saved again with
    // fresh lines and a fresh payment. The answer is the order as stored, so its id can be
    // dereferenced by the tests.
    OrderModelOffline save(qint64 comId, int lines = 2, std::optional<qint64> id = std::nullopt) {
        CreateOrderOfflineRepository repository(boxes());
        OrderModelOffline order = newOrder(comId, 5000);
        order.id = id;
        const auto answer = test::await(repository.saveOrder(order, newLines(lines, 2500), newPayment(5000)));
        // QVERIFY expands to a plain return and cannot be used in a function that returns a value,
        // so a failure here aborts the whole test program with the repository's message.
        if (!answer.isSuccess() || !answer.data)
            qFatal("save failed: %s", qPrintable(answer.message));
        return *answer.data;
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        // Removes the folder itself as well, so the store is given a path that does not exist yet
        // and no test sees another's rows. It runs while no Run is open, since cleanup has dropped
        // the last one.
        QDir(m_dir.path()).removeRecursively();
        m_service = QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        reopen();
        setCompany(7);
    }
    void cleanup() { m_run.reset(); }

    void boxesHaveTheirNamesAndSurviveARestart() {
        // A box's name is part of its table's name, so a different name would open a different,
        // empty table and orders already on a device would no longer be found. Changing these
        // strings needs a way to carry the old rows over.
        QCOMPARE(boxes()->orders().name(), QStringLiteral("OrderOfflineAdapterTallyrav.2.7.2"));
        QCOMPARE(boxes()->customers().name(), QStringLiteral("CustomerOfflineAdapterTallyrav.2.7.2"));
        const OrderModelOffline order = save(7);
        reopen();
        QVERIFY(m_run->store.isAdapterRegistered(61));
        QCOMPARE(boxes()->orders().getAs<OrderModelOffline>(QString::number(*order.id))->code2, order.code2);
    }

    // A store that cannot open says why, and the program has no boxes rather than empty ones.
    void openingFailureSaysWhy() {
        // This store never gets its init call, so opening the boxes has to fail. Afterwards isOpen
        // is false and asking for a box throws, so a caller cannot mistake the failure for an
        // empty list of orders.
        BoxStore closed;
        OfflineBoxStore boxes(&closed, nullptr, &m_run->clock);
        const QString why = test::await(failureOf(boxes.initOfflineBoxes()));
        QVERIFY2(why.startsWith(u"the offline boxes cannot be opened: ") && why.contains(u"not open"),
                 qPrintable(why));
        QVERIFY(!boxes.isOpen());
        QVERIFY_THROWS_EXCEPTION(BoxError, boxes.orders());
    }

    // A group id of 0 means no group filter and an empty key means no text filter; given together,
    // both must match. The first row expects 12 products with a page size of 10, so the product
    // list is not cut at the page. Company 9 has a product named like product 2, which no row may
    // return.
    void productSearch_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("groupId");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("all, past a page")
            << QString() << qint64(0) << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QTest::newRow("name, other case") << QStringLiteral("TRÀ SỮA") << qint64(0) << QList<qint64>{2};
        QTest::newRow("no diacritics folding") << QStringLiteral("tra sua") << qint64(0) << QList<qint64>{};
        QTest::newRow("part of a barcode") << QStringLiteral("0000000") << qint64(0) << QList<qint64>{3};
        QTest::newRow("barcode letters, other case")
            << QStringLiteral("ab-9") << qint64(0) << QList<qint64>{3};
        QTest::newRow("group") << QString() << qint64(31) << QList<qint64>{2, 4};
        QTest::newRow("group and key") << QStringLiteral("sữa") << qint64(31) << QList<qint64>{2};
    }
    void productSearch() {
        QFETCH(QString, key);
        QFETCH(qint64, groupId);
        QFETCH(QList<qint64>, expected);
        QList<ProductOffline> products;
        // Stored out of key order, with another company's product among them.
        for (qint64 id : {12, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
            ProductOffline p;
            p.productProductUnitId = id;
            p.comId = 7;
            p.productName = QStringLiteral("Món %1").arg(id);
            if (id == 2)
                p.productName = QStringLiteral("Trà sữa");
            if (id == 3)
                p.barcode = QStringLiteral("8930000000AB-9");
            if (id == 2 || id == 4) {
                ProductGroupOffline g;
                g.id = 31;
                p.groups = {g};
            }
            products.append(p);
        }
        ProductOffline other;
        other.productProductUnitId = 99;
        other.comId = 9;
        other.productName = QStringLiteral("Trà sữa");
        products.append(other);
        OfflineRepository repository(boxes());
        QVERIFY(repository.putProducts(products).isSuccess());

        BaseRequestWithItem request;
        request.key = key;
        request.groupId = groupId;
        request.pageSize = 10;
        const auto answer = repository.getListProduct(request);
        QCOMPARE(answer.status, 2);
        QList<qint64> found;
        for (const ProductOffline& p : answer.data->listResult)
            found.append(p.productProductUnitId);
        QCOMPARE(found, expected);
    }

    // Unlike products, groups are cut at the page size. With accents and case ignored the order is
    // an vat, banh, ca phe, do an, dua, tra, and a page of 4 ends at "đồ ăn". Company 9's group
    // would sort ahead of them all, so it would be seen at once if it slipped in.
    void groupsAlphabeticalAndAtMostAPage() {
        QList<ProductGroupOffline> groups;
        const QStringList names{QStringLiteral("Trà"), QStringLiteral("đồ ăn"),  QStringLiteral("Bánh"),
                                QStringLiteral("Dừa"), QStringLiteral("Cà phê"), QStringLiteral("Ăn vặt")};
        for (int i = 0; i < names.size(); ++i) {
            ProductGroupOffline g;
            g.id = 100 + i;
            g.comId = 7;
            g.name = names[i];
            g.code = QStringLiteral("G%1").arg(i);
            groups.append(g);
        }
        ProductGroupOffline other;
        other.id = 200;
        other.comId = 9;
        other.name = QStringLiteral("A của công ty khác");
        groups.append(other);
        OfflineRepository repository(boxes());
        QVERIFY(repository.putProductGroups(groups).isSuccess());

        BaseRequestWithItem request;
        request.pageSize = 4;
        auto answer = repository.getListProductGroup(request);
        QStringList found;
        for (const auto& g : answer.data->listResult)
            found.append(g.name);
        // "đ" sorts as "d" (not after "z"), accents and case do not count.
        QCOMPARE(found, (QStringList{QStringLiteral("Ăn vặt"), QStringLiteral("Bánh"),
                                     QStringLiteral("Cà phê"), QStringLiteral("đồ ăn")}));
        request.pageSize = 10;
        // The key is matched against the code as well, ignoring case: "g1" finds the code G1,
        // which belongs to the second name stored.
        request.key = QStringLiteral("g1");
        answer = repository.getListProductGroup(request);
        QCOMPARE(answer.data->listResult.size(), 1);
        QCOMPARE(answer.data->listResult[0].name, QStringLiteral("đồ ăn"));
    }

    // Customers come newest first; one without an update time cannot be placed by the sort, and
    // the whole list answers its error.
    void customersNewestFirstAndAnUndatedOneFailsTheList() {
        QList<CustomerBo> customers;
        for (int i = 0; i < 4; ++i) {
            CustomerBo c;
            c.id = 700 + i;
            c.comId = 7;
            c.name = QStringLiteral("Khách %1").arg(i);
            c.phoneNumber = QStringLiteral("09000%1").arg(i);
            // Spreads the dates so that neither the ids nor the order of storing give the answer:
            // i = 0, 1, 2, 3 falls on day 1, 4, 3, 2. Newest first is therefore 701, 702, 703,
            // 700.
            c.updateTime = QDateTime(QDate(2025, 1, 1 + (i * 3) % 4), QTime(8, 0));
            customers.append(c);
        }
        OfflineRepository repository(boxes());
        QVERIFY(repository.putCustomers(customers).isSuccess());
        BaseRequestWithItem request;
        request.pageSize = 20;
        request.page = 3; // every query answers its first page
        auto answer = repository.getListCustomer(request);
        QCOMPARE(answer.status, 2);
        QList<qint64> ids;
        for (const auto& c : answer.data->listResult)
            ids.append(c.id);
        QCOMPARE(ids, (QList<qint64>{701, 702, 703, 700}));
        request.key = QStringLiteral("090002");
        answer = repository.getListCustomer(request);
        QCOMPARE(answer.data->listResult.size(), 1);
        QCOMPARE(answer.data->listResult[0].id, qint64(702));

        const test::MapTranslator texts({{"label_errorCode", "Mã lỗi :"}});
        CustomerBo undated;
        undated.id = 704;
        undated.comId = 7;
        undated.name = QStringLiteral("Khách 4");
        QVERIFY(repository.putCustomers({undated}).isSuccess());
        // With the phone key still set, the undated customer would not match and the list could
        // succeed. Clearing it brings customer 704 into the list, and the answer becomes status 5
        // without data.
        request.key.clear();
        answer = repository.getListCustomer(request);
        QCOMPARE(answer.status, 5);
        QVERIFY(!answer.data);
        QVERIFY2(answer.message.startsWith(QStringLiteral("Mã lỗi :")), qPrintable(answer.message));
    }

    void specialLinesAndToppingProduct() {
        OfflineRepository repository(boxes());
        // With nothing stored the answer still holds a product, a blank one with unit id 0, so
        // callers have to test the id and not just whether data is there.
        QCOMPARE(repository.getProductDefault().data->productProductUnitId, qint64(0));
        QList<ProductOffline> products;
        for (auto [id, code, topping] : {std::tuple{5L, "SP1", false}, std::tuple{6L, "SPGC", false},
                                         std::tuple{7L, "SP7", false}, std::tuple{8L, "SP8", true}}) {
            ProductOffline p;
            p.productProductUnitId = id;
            p.comId = 7;
            p.productCode = QLatin1String(code);
            p.haveTopping = topping;
            products.append(p);
        }
        QVERIFY(repository.putProducts(products).isSuccess());
        QCOMPARE(repository.getProductDefault().data->productProductUnitId, qint64(5));
        QCOMPARE(repository.getProductNote().data->productProductUnitId, qint64(6));
        // Product 7 is stored but has no toppings, so this lookup answers the blank product for
        // it, just as for one that is missing; product 8 has toppings and is found.
        QCOMPARE(repository.getProductOffline(7).data->productProductUnitId, qint64(0));
        QCOMPARE(repository.getProductOffline(8).data->productProductUnitId, qint64(8));
    }

    // Each company counts from DH1 on its own, with one counter row per company. Reading the
    // latest number of a company that has no orders, such as 5, answers 0 and adds no row: two
    // counters remain after the three reads.
    void numbersPerCompany() {
        const OrderModelOffline first = save(7);
        const OrderModelOffline second = save(7);
        const OrderModelOffline other = save(9);
        QCOMPARE(first.code2, QStringLiteral("DH1"));
        QCOMPARE(second.code2, QStringLiteral("DH2"));
        QCOMPARE(other.code2, QStringLiteral("DH1"));
        OrderUtilsDbRepository numbers(boxes());
        QCOMPARE(*numbers.getOrderLatestCode2(7).data, qint64(2));
        QCOMPARE(*numbers.getOrderLatestCode2(9).data, qint64(1));
        QCOMPARE(*numbers.getOrderLatestCode2(5).data, qint64(0));
        const auto counters = boxes()->orderNumbers().valuesAs<OrderUtilsDb>();
        QCOMPARE(counters.size(), 2);
        QCOMPARE(counters[1].id, std::optional<qint64>(2));
        // Order ids, unlike the numbers, must differ between orders and stay within the tested
        // range; the boxes use them as keys.
        QVERIFY(first.id != second.id);
        QVERIFY(*first.id > 0 && *first.id < 900000);
    }

    // A re-save keeps the order's id and number and replaces its lines and payment.
    void resaveReplacesLines() {
        const OrderModelOffline first = save(7, 5);
        const OrderModelOffline again = save(7, 3, first.id);
        QCOMPARE(again.id, first.id);
        QCOMPARE(again.code2, first.code2);
        QCOMPARE(again.createTime, first.createTime);
        CreateOrderOfflineRepository repository(boxes());
        const auto stored = repository.getOrder(*first.id);
        QCOMPARE(stored.data->lines.size(), 3);
        QCOMPARE(stored.data->payments.size(), 1);
        // Counting the keys of the whole box, not just the order's lines, also catches rows that
        // were left behind: 5 lines replaced by 3 must leave 3 rows.
        QCOMPARE(boxes()->orderLines().keys().size(), 3);
        QCOMPARE(boxes()->payments().keys().size(), 1);
        // The next new order is DH2, so saving an order again does not use up a number.
        QCOMPARE(save(7).code2, QStringLiteral("DH2"));
    }

    // A re-save writes its lines over the order's stored rows: lines without an id take the
    // order's ids, the rows left over go, and no other order's line moves.
    void resaveKeepsTheStoredLineIds() {
        const OrderModelOffline first = save(7, 4);
        const OrderModelOffline other = save(7, 2);
        const QStringList before = boxes()->orderLines().keysWith(*first.id);
        const QStringList otherKeys = boxes()->orderLines().keysWith(*other.id);
        QCOMPARE(before.size(), 4);

        // Four rows shrink to three, which must be three of the four old keys; then three grow to
        // five, with the three kept and two added. Together with the other order's 2 untouched
        // rows that makes 7.
        save(7, 3, first.id);
        const QStringList shrunk = boxes()->orderLines().keysWith(*first.id);
        QCOMPARE(shrunk.size(), 3);
        for (const QString& key : shrunk)
            QVERIFY2(before.contains(key), qPrintable(key));

        save(7, 5, first.id);
        const QStringList grown = boxes()->orderLines().keysWith(*first.id);
        QCOMPARE(grown.size(), 5);
        for (const QString& key : shrunk)
            QVERIFY2(grown.contains(key), qPrintable(key));
        QCOMPARE(boxes()->orderLines().keysWith(*other.id), otherKeys);
        QCOMPARE(boxes()->orderLines().keys().size(), 7);
        QCOMPARE(CreateOrderOfflineRepository(boxes()).getOrder(*first.id).data->lines.size(), 5);
    }

    // Orders stored before the line and payment boxes kept the order id indexed are read, saved
    // again and cleaned up by it after the upgrade.
    void ordersStoredBeforeTheIndexAreFoundAfterIt() {
        const OrderModelOffline a = save(7, 3);
        const OrderModelOffline b = save(7, 2);
        {
            QSqlDatabase db = QSqlDatabase::database(m_run->store.connectionName(), false);
            QSqlQuery q(db);
            for (Box* box : {&boxes()->orderLines(), &boxes()->payments()})
                QVERIFY(q.exec(QStringLiteral("UPDATE \"box:%1\" SET ref = NULL").arg(box->name())));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM box_indexes")));
        }
        reopen();
        CreateOrderOfflineRepository repository(boxes());
        QCOMPARE(repository.getOrder(*a.id).data->lines.size(), 3);
        QCOMPARE(repository.getOrder(*a.id).data->payments.size(), 1);
        // Saving again must find the old lines through the rebuilt index. If it did not, the 3
        // earlier rows of order a would stay beside the new one and the box would hold 6 rows
        // instead of 3.
        save(7, 1, a.id);
        QCOMPARE(repository.getOrder(*a.id).data->lines.size(), 1);
        QCOMPARE(repository.getOrder(*b.id).data->lines.size(), 2);
        QCOMPARE(boxes()->orderLines().keys().size(), 3);
        QCOMPARE(boxes()->payments().keys().size(), 2);
        // Takes away the 2 lines of order b, leaving the single line of order a.
        QVERIFY(repository.deleteOldProduct(*b.id).isSuccess());
        QCOMPARE(boxes()->orderLines().keys().size(), 1);
    }

    // A line or payment id held by another order (a stale copy) is not taken over; ids the
    // order already holds are kept.
    void staleIdsAreNotTakenOver() {
        const OrderModelOffline a = save(7, 2);
        const OrderModelOffline b = save(7, 2);
        CreateOrderOfflineRepository repository(boxes());
        const StoredOfflineOrder storedA = *repository.getOrder(*a.id).data;
        const StoredOfflineOrder storedB = *repository.getOrder(*b.id).data;
        QList<OrderProductOffline> lines = storedA.lines;
        // Order a is saved with its own first line, but its second line and its payment carry ids
        // that belong to order b. Writing them under those ids would move the rows over to a and
        // leave b with one line and no payment.
        lines[1].id = storedB.lines[0].id;
        PaymentOffline payment = storedB.payments[0];
        payment.billId = 0;
        const auto answer = test::await(repository.saveOrder(storedA.order, lines, payment));
        QVERIFY(answer.isSuccess());
        const StoredOfflineOrder afterA = *repository.getOrder(*a.id).data;
        const StoredOfflineOrder afterB = *repository.getOrder(*b.id).data;
        QCOMPARE(afterB.lines.size(), 2);
        QCOMPARE(afterB.payments.size(), 1);
        QCOMPARE(afterB.payments[0].id, storedB.payments[0].id);
        QCOMPARE(afterA.lines.size(), 2);
        QCOMPARE(afterA.lines[0].id, storedA.lines[0].id);
        // The borrowed ids are replaced and the contents still stored, so order a ends with two
        // lines and one payment as well, and its own first line keeps its id.
        QVERIFY(afterA.lines[1].id != storedB.lines[0].id);
        QCOMPARE(afterA.payments.size(), 1);
        QVERIFY(afterA.payments[0].id != storedB.payments[0].id);
    }

    // An id named by two lines of one save stays with the first; the second gets a fresh one,
    // whether the id is new, already the order's, or the same for both lines.
    void anIdNamedTwiceStaysWithTheFirstLine() {
        CreateOrderOfflineRepository repository(boxes());
        QList<OrderProductOffline> lines = newLines(3, 1000);
        // The lines go in with ids 4242, 4242 and none. The first keeps 4242, and the other two
        // must come back with ids that differ from it and from each other.
        lines[0].id = 4242;
        lines[1].id = 4242;
        const auto first = test::await(repository.saveOrder(newOrder(7, 1), lines, newPayment(1)));
        QVERIFY(first.isSuccess());
        const StoredOfflineOrder stored = *repository.getOrder(*first.data->id).data;
        QCOMPARE(stored.lines.size(), 3);
        QCOMPARE(stored.lines[0].id, qint64(4242));
        QCOMPARE(stored.lines[0].productCode, QStringLiteral("SP0"));
        QVERIFY(stored.lines[1].id != 4242 && stored.lines[1].id > 0);
        QVERIFY(stored.lines[2].id != 4242 && stored.lines[2].id != stored.lines[1].id);

        // Again with two lines naming the order's own second id: the first of them keeps it.
        QList<OrderProductOffline> again = stored.lines;
        again[2].id = again[1].id;
        QVERIFY(test::await(repository.saveOrder(stored.order, again, stored.payments[0])).isSuccess());
        const StoredOfflineOrder after = *repository.getOrder(*first.data->id).data;
        QCOMPARE(after.lines.size(), 3);
        QCOMPARE(after.lines[0].id, qint64(4242));
        QCOMPARE(after.lines[1].id, stored.lines[1].id);
        QVERIFY(after.lines[2].id != stored.lines[1].id && after.lines[2].id != 4242);
        QCOMPARE(after.lines[2].productCode, QStringLiteral("SP2"));
        QCOMPARE(boxes()->orderLines().keys().size(), 3);
    }

    // Numbers stay above every waiting order's after the logout emptied the counters.
    void numberAfterLogoutIsAboveStoredOnes() {
        for (int i = 0; i < 3; ++i)
            save(7);
        // Empties the counters while the three unsent orders DH1 to DH3 stay. A counter starting
        // again at 1 would hand out DH1 a second time, so the next number has to come from the
        // highest one stored: 3 + 1 = 4.
        test::await(boxes()->deleteBox());
        QCOMPARE(boxes()->orderNumbers().keys().size(), 0);
        reopen();
        QCOMPARE(save(7).code2, QStringLiteral("DH4"));
    }

    // A write that fails reaches the caller as status 5, and nothing of the save is stored.
    void failedSaveIsReportedAndLeavesNothing() {
        save(7);
        const QStringList before = boxes()->orderLines().keys();
        // Another company's order id is refused.
        const test::MapTranslator texts({{"label_errorCode", "Mã lỗi :"}});
        CreateOrderOfflineRepository repository(boxes());
        OrderModelOffline order = newOrder(7, 1);
        // Takes the id of company 7's stored order and presents it as company 9's. The save has to
        // be refused before a line is written, which the unchanged list of line keys confirms.
        order.id = *boxes()->orders().valuesAs<OrderModelOffline>().first().id;
        order.comId = 9;
        const auto answer = test::await(repository.saveOrder(order, newLines(4, 1), newPayment(1)));
        QCOMPARE(answer.status, 5);
        QVERIFY(answer.message.startsWith(QStringLiteral("Mã lỗi :")));
        QVERIFY(answer.message.contains(u"another company"));
        QCOMPARE(boxes()->orderLines().keys(), before);

        // A failure in the middle of the transaction (the line box gone) rolls everything back.
        QSqlDatabase db = QSqlDatabase::database(m_run->store.connectionName(), false);
        // Removes the table behind the payment box while the store stays open, so a save fails on
        // a real database error although its order and lines are fine by themselves.
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE \"box:%1\"").arg(boxes()->payments().name()));
        const auto broken = test::await(repository.saveOrder(newOrder(7, 2), newLines(4, 1), newPayment(1)));
        QCOMPARE(broken.status, 5);
        QCOMPARE(boxes()->orders().keys().size(), 1);
        QCOMPARE(boxes()->orderLines().keys(), before);
        // The counter is part of the same transaction: it still says 1, so the failed save did not
        // use up number 2 and leaves no gap.
        QCOMPARE(*OrderUtilsDbRepository(boxes()).getOrderLatestCode2(7).data, qint64(1));
    }

    // Logout of company 7: its synced orders go with their lines and payments; its waiting and
    // failed orders and company 9's orders stay; the catalogue and counters are emptied.
    void logoutKeepsWaitingOrders() {
        const OrderModelOffline synced1 = save(7, 3);
        const OrderModelOffline synced2 = save(7, 2);
        const OrderModelOffline waiting = save(7, 4);
        const OrderModelOffline failed = save(7, 1);
        const OrderModelOffline otherSynced = save(9, 2);
        // An active value of 0 marks an order as synced and 2 as failed; the waiting order keeps
        // the value it was saved with. Writing straight to the order box changes just that field
        // and leaves lines, payments and counters as the saves made them.
        for (auto [order, active] : {std::pair{synced1, 0}, std::pair{synced2, 0}, std::pair{failed, 2},
                                     std::pair{otherSynced, 0}}) {
            OrderModelOffline changed = order;
            changed.active = active;
            boxes()->orders().put(QString::number(*order.id), QVariant::fromValue(changed));
        }
        OfflineRepository catalogue(boxes());
        ProductOffline p;
        // Belongs to company 9 although company 7 logs out: the catalogue is emptied whichever
        // company a row belongs to, while orders are chosen by company and state.
        p.comId = 9;
        p.productProductUnitId = 1;
        QVERIFY(catalogue.putProducts({p}).isSuccess());
        QVERIFY(catalogue.putCustomers({CustomerBo()}).isSuccess());
        QVERIFY(catalogue.putProductGroups({ProductGroupOffline()}).isSuccess());

        test::await(boxes()->deleteBox());
        reopen();

        QList<qint64> orders;
        for (const auto& o : boxes()->orders().valuesAs<OrderModelOffline>())
            orders.append(*o.id);
        // Both lists are sorted because the test is about which orders remain, not the order in
        // which the box returns them.
        std::sort(orders.begin(), orders.end());
        QList<qint64> expected{*waiting.id, *failed.id, *otherSynced.id};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(orders, expected);
        QMap<qint64, int> linesOf;
        for (const auto& l : boxes()->orderLines().valuesAs<OrderProductOffline>())
            ++linesOf[l.billId];
        QCOMPARE(linesOf.value(*waiting.id), 4);
        QCOMPARE(linesOf.value(*failed.id), 1);
        QCOMPARE(linesOf.value(*otherSynced.id), 2);
        // Three different order ids among the lines means that none are left from the two synced
        // orders; the counts above, 4, 1 and 2, show that the kept orders lost nothing.
        QCOMPARE(linesOf.size(), 3);
        QCOMPARE(boxes()->payments().keys().size(), 3);
        for (Box* box : {&boxes()->customers(), &boxes()->products(), &boxes()->productGroups(),
                         &boxes()->orderNumbers()})
            QVERIFY2(box->keys().isEmpty(), qPrintable(box->name()));
        setCompany(7);
        QCOMPARE(save(7).code2, QStringLiteral("DH5")); // above the failed DH4 that stayed
    }

    // The three downloads from the sample shop, stored and searched.
    void downloadTheSampleShop() {
        // The server runs inside this process on a free local port, and start answers 0 if it
        // could not listen. The objects below hold pointers to those declared before them, so
        // their order also keeps each one alive until its users are gone.
        sample::SampleServer server;
        const quint16 port = server.start();
        QVERIFY(port != 0);
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        EnvSwitcher env(addresses);
        httplog::LogPoolManager logPool;
        BaseRequest request(&env, &logPool);
        request.setDefaultOptions({5000, 5000});
        const QString token = server.issueToken(server.sampleUserName());
        request.setTokenProvider([token] { return token; });
        BaseController controller(&request);
        OfflineFromBERepository download(&request, &controller);

        const auto products = test::await(download.getListProductOffline());
        const auto groups = test::await(download.getListProductGroupOffline());
        const auto customers = test::await(download.getCustomersOffline());
        QVERIFY(products.status && groups.status && customers.status);
        QVERIFY(products.data.size() >= 6);
        // The catalogue lookups filter by the current company, and init set 7. Without this switch
        // to the sample shop's company the downloaded rows would be stored but not found.
        setCompany(2001);
        OfflineRepository repository(boxes());
        QVERIFY(repository.putProducts(products.data).isSuccess());
        QVERIFY(repository.putProductGroups(groups.data).isSuccess());
        QVERIFY(repository.putCustomers(customers.data).isSuccess());

        BaseRequestWithItem item;
        item.key = QStringLiteral("trà");
        QCOMPARE(repository.getListProduct(item).data->listResult.first().productName,
                 QStringLiteral("Trà đào cam sả"));
        // Bubble milk tea: the topping groups "Thêm" (four toppings) and "Chọn trân châu" (two).
        const auto tea = repository.getProductOffline(4112);
        QCOMPARE(tea.data->groupToppings.size(), 2);
        QCOMPARE(tea.data->groupToppings[0].products.size(), 4);
        QCOMPARE(tea.data->groupToppings[1].products.size(), 2);
        // A conversion unit is a row of its own: ground coffee by the kilo and by the pack.
        QStringList units;
        for (const ProductOffline& p : products.data)
            if (p.productCode == QLatin1String("CF10"))
                units.append(p.unit.value_or(QString()));
        QCOMPARE(units, (QStringList{QStringLiteral("Kg"), QStringLiteral("Gói 250g")}));
        QCOMPARE(repository.getProductDefault().data->productCode, QStringLiteral("SP1"));
        item.key.clear();
        item.pageSize = 100;
        // Every customer of the sample shop is dated, so the offline picker lists them all, the
        // most recently changed first.
        QVERIFY(std::all_of(customers.data.cbegin(), customers.data.cend(),
                            [](const CustomerBo& c) { return c.updateTime.has_value(); }));
        const auto list = repository.getListCustomer(item);
        QVERIFY2(list.isSuccess(), qPrintable(list.message));
        const QList<CustomerBo> listed = list.data->listResult;
        QCOMPARE(listed.size(), customers.data.size());
        for (qsizetype i = 1; i < listed.size(); ++i)
            QVERIFY(*listed[i - 1].updateTime >= *listed[i].updateTime);
    }

    // Saves that returned survive SIGKILL with every line and payment, numbered DH1, DH2, ... per
    // company without a number twice, and no half-stored order is left.
    void soakUnderSigkill() {
        // Closes the test's own store, so that the writer process has the folder to itself. From
        // here on each round opens a Run of its own.
        m_run.reset();
        QHash<QString, QByteArray> returned; // "comId id" -> code2
        QHash<QString, double> totals;
        auto* random = QRandomGenerator::global();
        for (int round = 0; round < 6; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kSoakChild), m_dir.path(), m_service});
            QVERIFY(child.waitForStarted());
            // Between 3 and 27 reported saves per round. Re-saves begin with a run's eighth save,
            // so even the shortest round adds 3 new orders, and six rounds give the 18 that the
            // last check asks for.
            const int wanted = 3 + random->bounded(25);
            QByteArray out;
            while (out.count('\n') < wanted) {
                QVERIFY2(child.waitForReadyRead(20000), "the writer stopped reporting");
                out += child.readAllStandardOutput();
            }
            QTest::qWait(random->bounded(30)); // land the kill anywhere in a save
            child.kill();
            QVERIFY(child.waitForFinished(5000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // Collects lines that were still in the pipe when the process died. They were printed
            // after their saves returned, so these orders must be found too.
            out += child.readAllStandardOutput();
            // Cuts at the last line break, which drops a line that the kill left half printed and
            // avoids an empty last entry.
            for (const QByteArray& line : out.left(out.lastIndexOf('\n')).split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                QCOMPARE(parts.size(), 4);
                const QString key = QString::fromLatin1(parts[0] + ' ' + parts[1]);
                if (returned.contains(key))
                    QCOMPARE(returned.value(key), parts[2]); // a re-save keeps its number
                returned.insert(key, parts[2]);
                totals.insert(key, parts[3].toDouble());
            }

            // Opens the folder just as the killed process left it. The Run lives until the end of
            // the round, so it is closed before the next writer starts on the same folder.
            Run run(m_dir.path(), m_service);
            QHash<qint64, OrderModelOffline> orders;
            for (const auto& o : run.boxes.orders().valuesAs<OrderModelOffline>())
                orders.insert(*o.id, o);
            // The box's key count is compared with the orders read back by id: a row that cannot
            // be read, or two rows holding the same id, would make the numbers differ.
            QCOMPARE(run.boxes.orders().keys().size(), orders.size()); // every row reads
            for (auto it = returned.cbegin(); it != returned.cend(); ++it) {
                const qint64 id = it.key().section(u' ', 1).toLongLong();
                // The check goes through the saves of all rounds so far, not just the last one, so
                // a later kill or reopening that damages older orders is noticed as well.
                QVERIFY2(orders.contains(id), qPrintable(QStringLiteral("order %1 was lost").arg(it.key())));
                QCOMPARE(orders[id].code2.toLatin1(), it.value());
                QCOMPARE(QString::number(orders[id].comId), it.key().section(u' ', 0, 0));
                // The last returned save of an order is the one stored (or a later, unreported one).
                QVERIFY(orders[id].totalAmount >= totals.value(it.key()));
            }
            QHash<qint64, int> lines;
            for (const auto& l : run.boxes.orderLines().valuesAs<OrderProductOffline>())
                ++lines[l.billId];
            QHash<qint64, int> payments;
            for (const auto& p : run.boxes.payments().valuesAs<PaymentOffline>())
                ++payments[p.billId];
            QHash<qint64, QList<qint64>> numbers;
            // Goes over the stored orders rather than the reported ones. A save may have been
            // stored just before the kill without being printed, and it too must have its 20
            // lines, its one payment and its place in the numbering.
            for (const auto& o : std::as_const(orders)) {
                QCOMPARE(lines.value(*o.id), kLinesPerOrder);
                QCOMPARE(payments.value(*o.id), 1);
                numbers[o.comId].append(*OrderUtilsDbRepository::numberOfCode(o.code2));
            }
            QCOMPARE(lines.size(), orders.size()); // no line without its order
            QCOMPARE(payments.size(), orders.size());
            for (auto it = numbers.begin(); it != numbers.end(); ++it) {
                // Sorted, the numbers of a company must read 1, 2, 3 and so on. For example 1, 2,
                // 2 fails at index 2, where 3 is expected, and so does 1, 2, 4, so one comparison
                // finds both repeats and gaps.
                std::sort(it->begin(), it->end());
                for (qsizetype i = 0; i < it->size(); ++i)
                    QCOMPARE(it->at(i), qint64(i + 1)); // DH1, DH2, ... none twice, none skipped
            }
        }
        QVERIFY(returned.size() >= 18);
    }
};

KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    // The writer branch comes before any test set-up, so the child never runs the tests or prints
    // their report into the output that the parent parses. Requiring four arguments makes the
    // folder and service name present before they are read. Each branch creates its own
    // QCoreApplication, as a process may have just one at a time.
    if (argc >= 4 && qstrcmp(argv[1], kSoakChild) == 0) {
        QCoreApplication app(argc, argv);
        return saveUntilKilled(argv);
    }
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestOfflineStore test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_store.moc"
