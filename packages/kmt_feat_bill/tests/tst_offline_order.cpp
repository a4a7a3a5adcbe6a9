// Selling without the server through the order page: the download at each online opening, the
// page filled from the offline boxes, offline saves numbered "DH1", "DH2", ... per company in the
// transaction that stores them, and a SIGKILL soak of the page's save.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_page_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_utils_db_repository.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/manual_link_state.h"
#include "support/map_translator.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QDeadlineTimer>
#include <QJsonArray>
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
using kmt::test::FakeReply;

namespace {

// The parent passes this flag first, then the store folder and the secure storage service name, so
// the child finds them in argv[2] and argv[3].
constexpr char kPageSoakChild[] = "--offline-page-soak-child";
// The catalogue helpers stamp this company id on their rows, and init() makes it the current
// company, so the two must stay the same number for the page to find what was stored.
constexpr qint64 kOffCompany = 7;

// One number serves as product id and unit id, so a test can name a product by a single value:
// unit 101 gives code "P101" and the box key "101". The company can be overridden to store goods
// for a second one.
ProductOffline offProduct(qint64 unit, const QString& name, double price, const QString& barcode,
                          qint64 comId = kOffCompany) {
    ProductOffline p;
    p.productProductUnitId = unit;
    p.productId = unit;
    p.comId = comId;
    p.productCode = QStringLiteral("P%1").arg(unit);
    p.productName = name;
    p.salePrice = price;
    p.vatRate = 8;
    p.barcode = barcode;
    p.feature = 1;
    p.active = true;
    return p;
}

// The name is set to the code as well, which is why the voucher line reads "SP1" when it comes
// fresh from the box. Price 0, the empty barcode and isDefault set these lines apart from goods
// for sale; SPGC gets feature 4, the other codes 3.
ProductOffline offSpecial(qint64 unit, const QString& code) {
    ProductOffline p = offProduct(unit, code, 0, QString());
    p.productCode = code;
    p.isDefault = true;
    p.feature = code == QLatin1String("SPGC") ? 4 : 3;
    return p;
}

ProductGroupOffline offGroup(qint64 id, const QString& name) {
    ProductGroupOffline g;
    g.id = id;
    g.comId = kOffCompany;
    g.name = name;
    g.code = QStringLiteral("G%1").arg(id);
    return g;
}

CustomerBo offCustomer(qint64 id, const QString& code, const QString& name) {
    CustomerBo c;
    c.id = id;
    c.comId = kOffCompany;
    c.code = code;
    c.name = name;
    // The update time moves with the id, one second per step, so customers 41 and 42 are stamped
    // 08:00:41 and 08:00:42 and never share a time.
    c.updateTime = QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(id);
    return c;
}

// Rows are written with their own toJson(), so the faked answer has the field names the types
// themselves use. An empty list still gives an accepted envelope, with an empty array in it.
template <typename T>
QJsonObject offEnvelope(const QList<T>& rows) {
    QJsonArray data;
    for (const T& row : rows)
        data.append(row.toJson());
    return test::accepted(data);
}

// The page's sheets: a payment handed over when asked, every print preview recorded.
class OfflineSheets : public OrderPageSheets {
public:
    // Left empty, the payment sheet answers nullopt, as if nothing had been handed over. Tests
    // that save through checkOrder(true) can leave it so and still get their preview.
    std::optional<PaymentMB> payment;
    QList<OrderModelMB> previews;
    std::function<void(const OrderModelMB&)> onPreview;

    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override {
        // The configured payment is copied before the amount is filled in, so one setting serves
        // several orders, each with its own total.
        std::optional<PaymentMB> out = payment;
        if (out)
            out->amount = argument.totalAmount;
        co_return out;
    }
    QCoro::Task<bool> openPreview(OrderModelMB order, int) override {
        // The order is recorded before the callback runs, so a callback that looks at previews
        // already finds it there.
        previews.append(order);
        if (onPreview)
            onPreview(order);
        co_return true;
    }
    QCoro::Task<std::optional<OrderProductMB>> openCancelDish(OrderProductMB, double) override {
        co_return std::nullopt;
    }
    // Ends at once instead of waiting, so the page's pauses cost the tests no time.
    QCoro::Task<> pause(int) override { co_return; }
};

PaymentMB cashPayment() {
    PaymentMB p;
    p.paymentMethod = QStringLiteral("Tiền mặt");
    return p;
}

// What the page needs to sell offline, over a store folder: the application box, the offline
// boxes, the request service, the link (online until `goOffline`), the sheets.
struct OfflineWorld {
    // Declared before connectivity, which keeps a pointer to it: members are destroyed in reverse
    // order, so the link outlives its user.
    test::ManualLinkState link;
    std::unique_ptr<ConfigTY> connectivity;
    std::unique_ptr<OfflineBoxStore> boxes;
    // Shared, because services() hands the same object to the page while the test keeps its own
    // handle to set the payment and read the previews.
    std::shared_ptr<OfflineSheets> sheets = std::make_shared<OfflineSheets>();

    // The store must be initialised and the application box usable before this call. The four
    // pointers are borrowed, so their owners have to outlive the world. The await makes the boxes
    // ready to read when open() returns.
    void open(BoxStore* store, AppBox* appBox, const Clock* clock, Feedback* feedback) {
        connectivity = std::make_unique<ConfigTY>(&link, feedback, nullptr, ConnectivitySettings{});
        boxes = std::make_unique<OfflineBoxStore>(store, appBox, clock);
        test::await(boxes->initOfflineBoxes());
    }
    // The link changes first and the check follows, so the check finds the new state; the other
    // way round it would still see the link up. Tests call this before building the page, because
    // the page picks its source while it opens.
    void goOffline() {
        link.set(false);
        test::await(connectivity->checkConnect(false));
    }
    // The connectivity and the boxes go out as raw pointers into this world, so a page built from
    // these services has to be destroyed before the world is.
    CreateOrderServices services(const FeatureServices& features, Clock* clock) {
        CreateOrderServices s;
        s.features = features;
        s.connectivity = connectivity.get();
        s.clock = clock;
        s.sheets = sheets;
        s.offlineBoxes = boxes.get();
        return s;
    }
};

// Polls until neither a save nor a print is running and nothing is loading; false means the time
// ran out. qWait() keeps the event loop turning, without which the awaited work could not go on.
// With nothing started it returns true at once, so call it after the action it should wait for.
bool waitIdle(CreateOrderCtrlImp& ctrl, int timeoutMs = 10000) {
    QDeadlineTimer deadline(kmt::test::widenedMs(timeoutMs));
    while (!deadline.hasExpired()) {
        if (!ctrl.isBusy(QStringLiteral("save")) && !ctrl.isBusy(QStringLiteral("print")) &&
            !ctrl.isLoading())
            return true;
        QTest::qWait(5);
    }
    return false;
}

// The soak's writer: a page sells offline until it is killed, printing one line for every
// receipt shown: "<comId> <id> <code> <lines> <total>".
int sellUntilKilled(char* argv[]) {
    // Locals are destroyed in reverse order, so the store stands first and the objects that point
    // to it follow. The only ways out are the kill and the two returns with code 2.
    BoxStore store;
    // The service name comes from the parent, so both processes reach the same secrets for the
    // application box in the shared folder.
    SecureStorage secure(QString::fromLocal8Bit(argv[3]));
    AppBox appBox(&store, &secure);
    ManualClock clock;
    test::RecordingFeedback feedback;
    // Default addresses are enough, since the page below is built only after goOffline() and sells
    // from the boxes.
    EnvSwitcher env(ServerAddresses{});
    httplog::LogPoolManager logPool;
    BaseRequest request(&env, &logPool);
    // The order matters: the store gets its folder, then the adapters for the stored types, and
    // only then is a box opened. The company id is not set here; it is already in the application
    // box the parent filled.
    store.init(QString::fromLocal8Bit(argv[2]));
    registerAdapters(store);
    test::await(appBox.open(QString::fromLatin1(app_info::BOX_APP)));
    OfflineWorld world;
    world.open(&store, &appBox, &clock, &feedback);
    world.goOffline();
    world.sheets->payment = cashPayment();
    world.sheets->onPreview = [](const OrderModelMB& order) {
        // Five fields parted by single spaces, which the parent splits on; a field with a space in
        // it would break its count.
        std::printf("%lld %lld %s %lld %.1f\n", qint64(kOffCompany), order.id.value_or(0),
                    qPrintable(order.code.value_or(QString())), qint64(order.lines().size()),
                    order.totalAmount);
        // Standard output to a pipe is buffered in blocks. Without the flush the parent would wait
        // for lines still held in this process, and the kill would lose receipts that had been
        // shown.
        std::fflush(stdout);
    };
    FeatureServices features;
    features.request = &request;
    features.appBox = &appBox;
    CreateOrderCtrlImp page(world.services(features, &clock));
    page.setFeedback(&feedback);
    page.onInit();
    for (int n = 0;; ++n) {
        // Read again for every order, because the page refills its grid after a save.
        const int rows = int(page.gridModel()->rows().size());
        // An order takes up to three neighbouring tiles, so with three rows or more they are
        // different products and the line count is n % 3 + 1. Giving up here ends the output,
        // which the parent notices.
        if (rows < 3) {
            std::fprintf(stderr, "the grid holds %d products\n", rows);
            return 2;
        }
        // With four rows, n = 0 taps row 0, n = 1 taps rows 1 and 2, and n = 2 taps rows 2, 3 and
        // 0, so stored orders have one to three lines.
        for (int i = 0; i <= n % 3; ++i)
            page.tapProduct((n + i) % rows, QStringLiteral("0"));
        // Even orders pass true and odd ones false, so the kill can fall into either way of
        // saving.
        page.checkOrder(n % 2 == 0);
        if (!waitIdle(page)) {
            std::fprintf(stderr, "the save did not end\n");
            return 2;
        }
    }
}

} // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, so a test
// starts with fresh boxes, an online link and company 7, and may drop tables without harm to the
// next.
class TestOfflineOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Holds pointers into the fixture above, so it is made after it and must go before it.
    std::unique_ptr<OfflineWorld> world;

    // Writes the company into the application box, where the offline code looks for it. Calling it
    // in the middle of a test switches company for pages opened afterwards.
    void setCompany(qint64 comId) {
        test::await(app->appBox.put(QString::fromLatin1(app_info::keyComId), comId));
    }
    // The registry has to be the fixture's own: the download test looks its data controller up
    // there.
    FeatureServices features() {
        FeatureServices f;
        f.request = &app->request;
        f.appInfor = &app->appInfor;
        f.appBox = &app->appBox;
        f.registry = &app->registry;
        return f;
    }
    // Runs the whole opening, so the link, the boxes and the sheets must be set up first. Offline
    // the page is already filled when this returns, and the tests compare the grid and the strip
    // without waiting.
    std::unique_ptr<CreateOrderCtrlImp> page(std::optional<ArgumentModel> argument = std::nullopt) {
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(world->services(features(), &app->clock),
                                                         std::move(argument));
        ctrl->setFeedback(&app->feedback);
        ctrl->onInit();
        return ctrl;
    }
    OfflineRepository repository() { return OfflineRepository(world->boxes.get()); }
    // Three goods for sale and the three special lines. The first two barcodes both contain "3100"
    // and the third does not, and only the first two products belong to group 1; the search and
    // filter rows rest on this.
    void storeCatalogue(int groups = 3) {
        QList<ProductOffline> products{offProduct(101, "Cà phê sữa", 29000, "893100"),
                                       offProduct(102, "Trà đào", 35000, "8931001"),
                                       offProduct(103, "Bánh mì", 20000, "77123"),
                                       offSpecial(901, "SP1"),
                                       offSpecial(902, "SPCK"),
                                       offSpecial(903, "SPGC")};
        // The group name inside the product differs from the "Nhóm A" stored for group 1 below, so
        // a filter that finds these products must go by the id.
        products[0].groups = {offGroup(1, "Đồ uống")};
        products[1].groups = {offGroup(1, "Đồ uống")};
        QVERIFY(repository().putProducts(products).isSuccess());
        QList<ProductGroupOffline> list;
        // The letter follows the id: 1 gives "Nhóm A", 10 gives "Nhóm J" and 12 gives "Nhóm L".
        for (int i = 1; i <= groups; ++i)
            list.append(offGroup(i, QStringLiteral("Nhóm %1").arg(QChar(u'A' + i - 1))));
        QVERIFY(repository().putProductGroups(list).isSuccess());
    }
    static QStringList gridNames(const CreateOrderCtrlImp& ctrl) {
        QStringList names;
        for (const OrderProductMB& p : ctrl.gridModel()->rows())
            names.append(p.productName);
        return names;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // A fixed time keeps the stored dates independent of the day the tests run.
        app->clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(9, 30)));
        world = std::make_unique<OfflineWorld>();
        world->open(&app->store, &app->appBox, &app->clock, &app->feedback);
        setCompany(kOffCompany);
    }
    // The world goes first, because its boxes and connectivity still point into the fixture.
    void cleanup() {
        world.reset();
        app.reset();
    }

    // ---- download ------------------------------------------------------------------------------

    void downloadStoresTheListsAndTheWalkInId_data() {
        QTest::addColumn<bool>("withWalkIn");
        QTest::addColumn<qint64>("walkInId");
        QTest::newRow("KH1 listed") << true << qint64(42);
        // Without a KH1 customer the key is still written, as 0, so an earlier walk-in id would
        // not stay behind.
        QTest::newRow("no KH1") << false << qint64(0);
    }
    void downloadStoresTheListsAndTheWalkInId() {
        QFETCH(bool, withWalkIn);
        QFETCH(qint64, walkInId);
        // KH2 is in the list in both rows and comes first, so the walk-in id has to be found by
        // the code KH1 and not by position.
        QList<CustomerBo> customers{offCustomer(41, "KH2", "Bình")};
        if (withWalkIn)
            customers.append(offCustomer(42, "KH1", "Khách lẻ"));
        app->server.on(
            "GET", OfflineFromBERepository::kProductsPath,
            FakeReply::json(200, offEnvelope<ProductOffline>({offProduct(101, "Cà phê", 1, "1")})));
        app->server.on(
            "GET", OfflineFromBERepository::kProductGroupsPath,
            FakeReply::json(200, offEnvelope<ProductGroupOffline>({offGroup(1, "A"), offGroup(2, "B")})));
        app->server.on("GET", OfflineFromBERepository::kCustomersPath,
                       FakeReply::json(200, offEnvelope<CustomerBo>(customers)));
        // Built without page(), whose onInit() would run the whole opening. Here only the
        // controllers are created, and the data controller is started by hand once its feedback is
        // set.
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(world->services(features(), &app->clock));
        ctrl->setFeedback(&app->feedback);
        ctrl->initControllers();
        GetDataCtrl* data = ctrl->createOrderOffCtrl->dataCtrl;
        QVERIFY(data);
        QCOMPARE(app->registry.find<GetDataCtrl>(), data);
        data->setFeedback(&app->feedback);
        data->onInit();
        // Waits for the key to exist rather than for its value: a missing key also converts to 0,
        // which is just what the "no KH1" row expects.
        QTRY_VERIFY(app->appBox.get(GetDataCtrl::buyerDefaultKey).isValid());
        QCOMPARE(app->appBox.get(GetDataCtrl::buyerDefaultKey).toLongLong(), walkInId);
        // Box keys are the ids as text.
        QCOMPARE(world->boxes->products().keys(), QStringList{"101"});
        QCOMPARE(world->boxes->productGroups().keys().size(), 2);
        QCOMPARE(world->boxes->customers().keys().size(), customers.size());
        QVERIFY(app->feedback.calls().isEmpty());
    }

    // A list that came back empty stores nothing, and the next list is asked for all the same;
    // what was stored before stays.
    void emptyListStoresNothingAndTheNextIsFetched() {
        // Stored beforehand, so that an empty answer which wiped the box would show.
        QVERIFY(repository().putProducts({offProduct(55, "Cũ", 1, "5")}).isSuccess());
        app->server.on("GET", OfflineFromBERepository::kProductsPath,
                       FakeReply::json(200, offEnvelope<ProductOffline>({})));
        app->server.on("GET", OfflineFromBERepository::kProductGroupsPath,
                       FakeReply::json(200, offEnvelope<ProductGroupOffline>({})));
        app->server.on("GET", OfflineFromBERepository::kCustomersPath,
                       FakeReply::json(200, offEnvelope<CustomerBo>({offCustomer(42, "KH1", "Khách lẻ")})));
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(world->services(features(), &app->clock));
        ctrl->initControllers();
        ctrl->createOrderOffCtrl->dataCtrl->setFeedback(&app->feedback);
        ctrl->createOrderOffCtrl->dataCtrl->onInit();
        // Customers are the only list with a row to store, so their arrival is the sign that the
        // download got past the two empty ones.
        QTRY_COMPARE(world->boxes->customers().keys(), QStringList{"42"});
        QCOMPARE(world->boxes->products().keys(), QStringList{"55"});
        QVERIFY(world->boxes->productGroups().keys().isEmpty());
        QCOMPARE(app->server.requestsTo("GET", OfflineFromBERepository::kProductGroupsPath).size(), 1);
    }

    // A product list that fails, lost on the way or refused by the box store, says so and the
    // groups and customers are still downloaded and stored.
    void aFailedProductDownloadStillStoresTheOthers_data() {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("answer dropped") << true;
        QTest::newRow("write refused") << false;
    }
    void aFailedProductDownloadStillStoresTheOthers() {
        QFETCH(bool, dropped);
        // In the first row the answer is an HTML error page and not an envelope. In the second the
        // answer is good and the failure comes later, when the product is written.
        app->server.on(
            "GET", OfflineFromBERepository::kProductsPath,
            dropped ? FakeReply::raw(502, "<html>Bad Gateway</html>")
                    : FakeReply::json(200, offEnvelope<ProductOffline>({offProduct(101, "Cà phê", 1, "1")})));
        app->server.on("GET", OfflineFromBERepository::kProductGroupsPath,
                       FakeReply::json(200, offEnvelope<ProductGroupOffline>({offGroup(1, "A")})));
        app->server.on("GET", OfflineFromBERepository::kCustomersPath,
                       FakeReply::json(200, offEnvelope<CustomerBo>({offCustomer(42, "KH1", "Khách lẻ")})));
        // Dropping the table under the opened box makes the write of the products fail in the
        // database. The connection is fetched by name without being opened anew, and the table
        // name needs its quotes because of the colon in it.
        if (!dropped) {
            QSqlDatabase db = QSqlDatabase::database(app->store.connectionName(), false);
            QVERIFY(QSqlQuery(db).exec(
                QStringLiteral("DROP TABLE \"box:%1\"").arg(world->boxes->products().name())));
        }
        auto ctrl = std::make_unique<CreateOrderCtrlImp>(world->services(features(), &app->clock));
        ctrl->initControllers();
        GetDataCtrl* data = ctrl->createOrderOffCtrl->dataCtrl;
        data->setFeedback(&app->feedback);
        data->onInit();
        QTRY_COMPARE(app->appBox.get(GetDataCtrl::buyerDefaultKey).toLongLong(), qint64(42));
        // The walk-in id can be there while an action is still finishing, so the boxes and the
        // messages are read only once nothing runs.
        QTRY_VERIFY(data->runningActions() == 0);
        QCOMPARE(world->boxes->productGroups().keys(), QStringList{"1"});
        QCOMPARE(world->boxes->customers().keys(), QStringList{"42"});
        // The failure was told.
        QVERIFY(!app->feedback.calls().isEmpty());
    }

    // ---- offline fill --------------------------------------------------------------------------

    void offlineFillLeavesOutSpecialLinesAndTakesTenGroups() {
        // Twelve groups, A to L, are two more than the page takes, so K and L must be missing from
        // the strip: "all" plus A to J makes 11 entries.
        storeCatalogue(12);
        test::await(app->appBox.put(GetDataCtrl::buyerDefaultKey, 42));
        world->goOffline();
        auto ctrl = page();
        QCOMPARE(gridNames(*ctrl), (QStringList{"Cà phê sữa", "Trà đào", "Bánh mì"}));
        // "all" and the first ten groups of the box, in the strip's descending order.
        QCOMPARE(ctrl->listCategory.size(), 11);
        QVERIFY(!ctrl->listCategory.first().id);
        QCOMPARE(ctrl->listCategory.at(1).name, QStringLiteral("Nhóm J"));
        QCOMPARE(ctrl->listCategory.last().name, QStringLiteral("Nhóm A"));
        // The special lines are kept off the grid but not lost: each is found by its code and goes
        // to its own place on the page.
        QCOMPARE(ctrl->calc.productVoucher.productCode, QStringLiteral("SP1"));
        QCOMPARE(ctrl->calc.productDiscountOrder.productCode, QStringLiteral("SPCK"));
        QCOMPARE(ctrl->productNote.productCode, QStringLiteral("SPGC"));
        QCOMPARE(ctrl->customerDefault.id, qint64(42));
        // Only the id was stored and the customers box is empty in this test, so the code cannot
        // have been read from a stored customer.
        QCOMPARE(ctrl->customerDefault.code, QStringLiteral("KH1"));
        // Opening offline must not even try the server.
        QVERIFY(app->server.requests().isEmpty());
    }

    // The key was never written here, unlike after a download that found no KH1, and the page must
    // come to the same id 0.
    void offlineWithoutADownloadHasNoWalkInCustomer() {
        storeCatalogue();
        world->goOffline();
        auto ctrl = page();
        QCOMPARE(ctrl->customerDefault.id, qint64(0));
        QVERIFY(ctrl->customerDefault.name.isEmpty());
    }

    void offlineSearchAndGroupFilter_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("groupRow"); // -1: no group chosen
        QTest::addColumn<QStringList>("names");
        // Matches inside the code and not only at its start: "3100" is in "893100" and "8931001"
        // but not in "77123".
        QTest::newRow("part of a barcode") << "3100" << -1 << QStringList{"Cà phê sữa", "Trà đào"};
        // The accented capitals must fold too, so comparing ASCII letters alone would not find
        // "Bánh mì".
        QTest::newRow("name without case") << "BÁNH" << -1 << QStringList{"Bánh mì"};
        QTest::newRow("group") << "" << 3 << QStringList{"Cà phê sữa", "Trà đào"};
        QTest::newRow("nothing") << "zzz" << -1 << QStringList{};
    }
    void offlineSearchAndGroupFilter() {
        QFETCH(QString, keyword);
        QFETCH(int, groupRow);
        QFETCH(QStringList, names);
        storeCatalogue();
        world->goOffline();
        auto ctrl = page();
        if (groupRow >= 0) {
            // Rows: all, C, B, A; group 1 is "Nhóm A".
            QCOMPARE(ctrl->listCategory.at(groupRow).id, std::optional<qint64>(1));
            ctrl->selectFilter(groupRow);
        } else {
            ctrl->search(keyword);
        }
        // Retried, as the grid need not be refilled yet when the search or filter call returns.
        QTRY_COMPARE(gridNames(*ctrl), names);
    }

    // The grid maps a stored product to its line only when the line is read: of a catalogue far
    // larger than a page, the tiles the view reads and the product tapped. A tap far down the
    // list, after a search too, adds its own product.
    void theGridMapsOnlyTheProductsReadOrTapped_data() {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("rows");
        QTest::newRow("the whole catalogue") << "" << 300;
        // "Món 2", "Món 20" to "Món 29", "Món 200" to "Món 299".
        QTest::newRow("after a search") << "món 2" << 111;
    }
    void theGridMapsOnlyTheProductsReadOrTapped() {
        QFETCH(QString, keyword);
        QFETCH(int, rows);
        QList<ProductOffline> products{offSpecial(901, "SP1"), offSpecial(902, "SPCK"),
                                       offSpecial(903, "SPGC")};
        // Name, unit and price all come from i, so the expected line can be worked out from the
        // unit alone: i = 7 gives "Món 7", unit 1007, price 10007 and barcode "55000007".
        for (int i = 0; i < 300; ++i)
            products.append(offProduct(1000 + i, QStringLiteral("Món %1").arg(i), 10000 + i,
                                       QStringLiteral("55%1").arg(i, 6, 10, QLatin1Char('0'))));
        QVERIFY(repository().putProducts(products).isSuccess());
        world->goOffline();
        auto ctrl = page();
        if (!keyword.isEmpty())
            ctrl->search(keyword);
        GadgetListModel<OrderProductMB>* model = ctrl->gridModel();
        // The count is 300 with 303 products stored, since the special lines stay out. For "món 2"
        // it is 1 + 10 + 100 = 111.
        QTRY_COMPARE(model->count(), rows);
        const GridRows& grid = ctrl->calc.listProduct;
        QCOMPARE(grid.size(), rows);
        // Counting the rows must not make a line; this is the baseline for the counts below.
        QCOMPARE(grid.madeCount(), 0);

        // A page of tiles read as the view reads them: those lines alone are made.
        const int nameRole = model->roleNames().key("productName");
        // unitAt() gives the expected name without making a line, so the count after the loop
        // comes from the model's reads alone.
        for (int row = 0; row < 40; ++row)
            QCOMPARE(model->data(model->index(row), nameRole).toString(),
                     QStringLiteral("Món %1").arg(grid.unitAt(row) - 1000));
        QCOMPARE(grid.madeCount(), 40);

        // The last tile, far past that page: its tap adds its own product and makes its line.
        const int last = rows - 1;
        const qint64 unit = grid.unitAt(last);
        ctrl->tapProduct(last, QStringLiteral("0"));
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
        const OrderProductMB& line = ctrl->calc.listProductOrder.first();
        QCOMPARE(line.productProductUnitId, unit);
        QCOMPARE(line.productName, QStringLiteral("Món %1").arg(unit - 1000));
        QCOMPARE(line.salePrice, double(10000 + unit - 1000));
        QCOMPARE(line.quantity, 1.0);
        // 40 lines read plus the one tapped. Reading that tile below must find the same line, so
        // the count stays at 41.
        QCOMPARE(grid.madeCount(), 41);
        // The tile shows the tap once the view reads it.
        QVERIFY(!model->isRead(last));
        QCOMPARE(model->at(last).quantity, 1.0);
        QVERIFY(model->at(last).isSelected);
        QCOMPARE(grid.madeCount(), 41);
    }

    // Offline the stored company's settings apply, and an order started at a table stays there.
    void offlineOpeningAppliesTheCompanyAndKeepsTheTable() {
        storeCatalogue();
        // Set before the page opens, as the page takes the settings over while opening. Discount
        // type 1 turns the discount on the whole order off.
        app->appInfor.lastCompany.invoiceType = 1;
        app->appInfor.lastCompany.discountType = 1;
        world->goOffline();
        ArgumentModel argument;
        TableToOrderModel table;
        table.areaUnitId = 5;
        table.areaUnitName = QStringLiteral("Bàn 5");
        argument.table = table;
        auto ctrl = page(argument);
        QCOMPARE(ctrl->invoiceType(), 1);
        QVERIFY(!ctrl->isOrderDiscount);
        QCOMPARE(ctrl->table.areaUnitId, std::optional<qint64>(5));
        QCOMPARE(ctrl->deliveryType(), 1);
        // A table without a bill can be sold to offline, so the message that
        // serverBillIsNotEditedOffline expects must not appear.
        QVERIFY(app->feedback.callsOf("noInternet").isEmpty());
    }

    // After an offline save the next order's voucher line is the stored one again: the name the
    // saved order's vouchers gave the line does not carry over to the next order.
    void theNextOfflineOrderTakesTheStoredVoucherLine() {
        storeCatalogue();
        world->goOffline();
        world->sheets->payment = cashPayment();
        auto ctrl = page();
        QCOMPARE(ctrl->calc.productVoucher.productName, QStringLiteral("SP1"));
        // As the applied vouchers name the line.
        ctrl->calc.productVoucher.productName = QStringLiteral("Giảm giá hè");
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        // Makes sure the order really went through; an empty order alone could have other causes.
        QCOMPARE(world->sheets->previews.size(), 1);
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        QCOMPARE(ctrl->calc.productVoucher.productCode, QStringLiteral("SP1"));
        QCOMPARE(ctrl->calc.productVoucher.productName, QStringLiteral("SP1"));
    }

    // A bill the server holds is not changed offline: the dialog says so when it opens, and its
    // save stores nothing.
    void serverBillIsNotEditedOffline() {
        storeCatalogue();
        world->goOffline();
        ArgumentModel argument;
        TableToOrderModel table;
        table.areaUnitId = 5;
        argument.table = table;
        OrderModelMB bill;
        bill.id = 555;
        bill.status = 0;
        // The bill passed with the table is what brings the first message, at opening; the second
        // comes from the attempt to save.
        argument.item = bill;
        auto ctrl = page(argument);
        QCOMPARE(app->feedback.callsOf("noInternet").size(), 1);
        ctrl->calc.orderModel.id = 555; // as if it had been loaded
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        QCOMPARE(app->feedback.callsOf("noInternet").size(), 2);
        QVERIFY(world->boxes->orders().keys().isEmpty());
        // The refused save leaves the tapped product on the page.
        QCOMPARE(ctrl->calc.listProductOrder.size(), 1);
    }

    // ---- offline save --------------------------------------------------------------------------

    void offlineSavesAreNumberedPerCompany() {
        storeCatalogue();
        world->goOffline();
        world->sheets->payment = cashPayment();
        auto ctrl = page();
        // Asking for the next code does not use it up: the first save below still gets DH1.
        QCOMPARE(ctrl->createOrderOffCtrl->genCode2(), QStringLiteral("DH1"));
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->tapProduct(1, QStringLiteral("0"));
        // The two saves pass false and true, and both must draw from the same counter.
        ctrl->checkOrder(false);
        QVERIFY(waitIdle(*ctrl));
        ctrl->tapProduct(2, QStringLiteral("0"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        QCOMPARE(world->sheets->previews.size(), 2);
        QCOMPARE(world->sheets->previews.at(0).code, std::optional<QString>("DH1"));
        QCOMPARE(world->sheets->previews.at(1).code, std::optional<QString>("DH2"));
        QCOMPARE(world->sheets->previews.at(0).lines().size(), 2);
        QCOMPARE(ctrl->createOrderOffCtrl->numberBillOffline, 2);
        QCOMPARE(ctrl->createOrderOffCtrl->latestCode2, qint64(2));
        // The page is ready for the next order, its grid refilled from the box.
        QVERIFY(ctrl->calc.listProductOrder.isEmpty());
        QCOMPARE(gridNames(*ctrl).size(), 3);

        CreateOrderOfflineRepository stored(world->boxes.get());
        // The stored order is looked up by the id the receipt carried, so a receipt without an id
        // would already fail here.
        const auto first = stored.getOrder(*world->sheets->previews.at(0).id);
        QVERIFY(first.data);
        QCOMPARE(first.data->order.code2, QStringLiteral("DH1"));
        QCOMPARE(first.data->order.active, 1);
        QCOMPARE(first.data->order.status, 1);
        QCOMPARE(first.data->lines.size(), 2);
        QCOMPARE(first.data->payments.size(), 1);
        // One piece of each at its sale price, 64000 in sum, with nothing added for the products'
        // vatRate of 8.
        QCOMPARE(first.data->payments.first().amount, 29000.0 + 35000.0);

        // Another company starts at 1.
        setCompany(9);
        // Stored under company 9, so the new page has a product of its own company to tap.
        QVERIFY(repository().putProducts({offProduct(201, "Nước", 10000, "1", 9)}).isSuccess());
        auto other = page();
        other->tapProduct(0, QStringLiteral("0"));
        other->checkOrder(true);
        QVERIFY(waitIdle(*other));
        QCOMPARE(world->sheets->previews.last().code, std::optional<QString>("DH1"));
    }

    // After an offline save the page reads again all it took from the boxes: the strip, the
    // special lines and the walk-in customer too, not the grid alone.
    void offlineSaveRereadsEverythingFromTheBoxes() {
        // A single product and no groups, special lines or walk-in id, so whatever the page shows
        // of these later must come from the reread.
        QVERIFY(repository().putProducts({offProduct(101, "Cà phê sữa", 29000, "893100")}).isSuccess());
        world->goOffline();
        auto ctrl = page();
        QCOMPARE(ctrl->listCategory.size(), 1);
        QCOMPARE(ctrl->customerDefault.id, qint64(0));
        QVERIFY(ctrl->productNote.productCode.isEmpty());
        // What a download finished meanwhile put into the boxes.
        storeCatalogue(2);
        test::await(app->appBox.put(GetDataCtrl::buyerDefaultKey, 42));
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        QCOMPARE(world->sheets->previews.size(), 1);
        // "all" and the two groups stored meanwhile.
        QCOMPARE(ctrl->listCategory.size(), 3);
        QCOMPARE(ctrl->customerDefault.id, qint64(42));
        QCOMPARE(ctrl->productNote.productCode, QStringLiteral("SPGC"));
        QCOMPARE(gridNames(*ctrl).size(), 3);
    }

    // An order stored offline and saved again keeps its number and takes none.
    void resaveKeepsItsCode() {
        storeCatalogue();
        world->goOffline();
        auto ctrl = page();
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        // A copy and not a reference, since the next preview is appended to the same list and may
        // move its elements.
        const OrderModelMB saved = world->sheets->previews.last();
        // A finished save leaves the page on a new order; giving it the stored id makes the next
        // save a resave.
        ctrl->calc.orderModel.id = saved.id;
        ctrl->tapProduct(1, QStringLiteral("0"));
        // A second tap on the same tile adds no second line. The stored order ends with one line,
        // so the resave replaced the line of the first save and did not add to it.
        ctrl->tapProduct(1, QStringLiteral("1"));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        QCOMPARE(world->sheets->previews.size(), 2);
        QCOMPARE(world->sheets->previews.last().id, saved.id);
        QCOMPARE(world->sheets->previews.last().code, std::optional<QString>("DH1"));
        QCOMPARE(world->boxes->orders().keys().size(), 1);
        // The counter is read as well as the code, because a number taken and then thrown away
        // would not show in the order itself.
        const auto counter = OrderUtilsDbRepository(world->boxes.get()).getOrderLatestCode2(kOffCompany);
        QCOMPARE(*counter.data, qint64(1));
        QCOMPARE(CreateOrderOfflineRepository(world->boxes.get()).getOrder(*saved.id).data->lines.size(), 1);
    }

    // A write that fails says why; the order stays on the page and no number is used up.
    void failedWriteKeepsTheOrder() {
        storeCatalogue();
        world->goOffline();
        const test::MapTranslator texts({{"label_errorCode", "Mã lỗi :"}});
        auto ctrl = page();
        ctrl->tapProduct(0, QStringLiteral("0"));
        ctrl->tapProduct(1, QStringLiteral("0"));
        // The table is dropped only after the order is filled, so the page opens normally and the
        // payment is the write that fails. The empty orders box and the counter at 0 then show
        // that the whole save was undone together.
        QSqlDatabase db = QSqlDatabase::database(app->store.connectionName(), false);
        QVERIFY(
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE \"box:%1\"").arg(world->boxes->payments().name())));
        ctrl->checkOrder(true);
        QVERIFY(waitIdle(*ctrl));
        const auto snacks = app->feedback.callsOf("snackBar");
        QVERIFY(!snacks.isEmpty());
        QVERIFY2(snacks.last().text.startsWith(QStringLiteral("Mã lỗi :")), qPrintable(snacks.last().text));
        QCOMPARE(snacks.last().isSuccess, std::optional<bool>(false));
        QVERIFY(world->sheets->previews.isEmpty());
        QCOMPARE(ctrl->calc.listProductOrder.size(), 2);
        QVERIFY(world->boxes->orders().keys().isEmpty());
        QCOMPARE(*OrderUtilsDbRepository(world->boxes.get()).getOrderLatestCode2(kOffCompany).data,
                 qint64(0));
    }

    // Every receipt the page showed belongs to an order stored whole (its lines and payment),
    // whenever the process is killed; numbers are DH1, DH2, ... without one twice or skipped.
    void pageSoakUnderSigkill() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path();
        // A fresh name for every run keeps the secrets of one run apart from those of another.
        const QString service =
            QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            // The catalogue the children sell from, in a store file of their own.
            BoxStore store;
            SecureStorage secure(service);
            AppBox appBox(&store, &secure);
            ManualClock clock;
            store.init(folder);
            registerAdapters(store);
            test::await(appBox.open(QString::fromLatin1(app_info::BOX_APP)));
            // The children read their company from here; they never set it themselves.
            test::await(appBox.put(QString::fromLatin1(app_info::keyComId), kOffCompany));
            OfflineBoxStore boxes(&store, &appBox, &clock);
            test::await(boxes.initOfflineBoxes());
            // Four goods, as the child refuses to sell from a grid of fewer than three. This store
            // is closed at the end of the block, before the first child opens the folder.
            QVERIFY(OfflineRepository(&boxes)
                        .putProducts({offProduct(101, "Cà phê sữa", 29000, "1"),
                                      offProduct(102, "Trà đào", 35000, "2"),
                                      offProduct(103, "Bánh mì", 20000, "3"),
                                      offProduct(104, "Nước", 10000, "4")})
                        .isSuccess());
        }
        // Kept over all rounds, so receipts from an earlier child are checked again after each
        // later kill.
        QHash<QString, QByteArray> shown; // id -> "code lines"
        auto* random = QRandomGenerator::global();
        // The rounds share one folder, so each child has to continue the numbering where the
        // killed one left it.
        for (int round = 0; round < 4; ++round) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same program; the flag makes its main function sell instead of test.
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kPageSoakChild), folder, service});
            QVERIFY(child.waitForStarted());
            // From 2 to 9 receipts, as bounded(8) gives 0 to 7.
            const int wanted = 2 + random->bounded(8);
            QByteArray out;
            // Counts line ends and not reads, as one read may bring half a line or several.
            while (out.count('\n') < wanted) {
                QVERIFY2(child.waitForReadyRead(30000), "the page stopped selling");
                out += child.readAllStandardOutput();
            }
            // 0 to 19 ms more, so the kill falls at varying points of the next save.
            QTest::qWait(random->bounded(20));
            child.kill();
            QVERIFY(child.waitForFinished(5000));
            // A killed process counts as crashed. A child that gave up with code 2 would have
            // ended normally and is caught here.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            // Receipts printed before the kill but not yet read are still in the pipe, and they
            // count as shown.
            out += child.readAllStandardOutput();
            // Cuts at the last line end, which drops a half-written line and leaves no empty part
            // for split().
            for (const QByteArray& line : out.left(out.lastIndexOf('\n')).split('\n')) {
                const QList<QByteArray> parts = line.split(' ');
                QCOMPARE(parts.size(), 5);
                // No id may come twice, neither within a round nor after a restart.
                QVERIFY(!shown.contains(QString::fromLatin1(parts[1])));
                // A line "7 12 DH3 2 64000.0" is kept as id "12" with the value "DH3 2".
                shown.insert(QString::fromLatin1(parts[1]), parts[2] + ' ' + parts[3]);
            }

            // Opened only once the child is dead, so what is checked is what reached the disk.
            // These objects are gone at the end of the round, before the next child starts.
            BoxStore store;
            SecureStorage secure(service);
            AppBox appBox(&store, &secure);
            ManualClock clock;
            store.init(folder);
            registerAdapters(store);
            test::await(appBox.open(QString::fromLatin1(app_info::BOX_APP)));
            OfflineBoxStore boxes(&store, &appBox, &clock);
            test::await(boxes.initOfflineBoxes());
            CreateOrderOfflineRepository stored(&boxes);
            for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
                const auto order = stored.getOrder(it.key().toLongLong());
                QVERIFY2(order.data, qPrintable(QStringLiteral("order %1 was lost").arg(it.key())));
                const QList<QByteArray> expected = it.value().split(' ');
                QCOMPARE(order.data->order.code2.toLatin1(), expected[0]);
                QCOMPARE(QByteArray::number(order.data->lines.size()), expected[1]);
                QCOMPARE(order.data->payments.size(), 1);
            }
            // Taken from every stored order and not only the shown ones: a kill between the write
            // and the preview leaves an order that was never printed but holds a number.
            QList<qint64> numbers;
            QHash<qint64, int> lines;
            for (const auto& l : boxes.orderLines().valuesAs<OrderProductOffline>())
                ++lines[l.billId];
            for (const auto& o : boxes.orders().valuesAs<OrderModelOffline>()) {
                QVERIFY(lines.value(*o.id) > 0); // no order without its lines
                numbers.append(*OrderUtilsDbRepository::numberOfCode(o.code2));
            }
            // Sorted, position i must hold i + 1. A double number, 1, 2, 2, fails at i = 2, and a
            // gap, 1, 3, fails at i = 1.
            std::sort(numbers.begin(), numbers.end());
            for (qsizetype i = 0; i < numbers.size(); ++i)
                QCOMPARE(numbers.at(i), qint64(i + 1));
        }
        // Four rounds of at least two receipts each.
        QVERIFY(shown.size() >= 8);
    }
};

KMT_TEST_OWN_MAIN(int argc, char* argv[]) {
    // The child branch comes before the test set-up and never returns to it. The argument count is
    // checked first, because sellUntilKilled() reads argv[2] and argv[3] unchecked.
    if (argc >= 4 && qstrcmp(argv[1], kPageSoakChild) == 0) {
        // The child needs an application object of its own, for the event loop that its awaits and
        // waits run on.
        QCoreApplication app(argc, argv);
        return sellUntilKilled(argv);
    }
    QCoreApplication app(argc, argv);
    KMT_TEST_INIT();
    TestOfflineOrder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_offline_order.moc"
