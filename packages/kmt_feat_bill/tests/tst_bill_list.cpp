/*
 * Drives the bill list's controller from start to finish, with canned replies from a fake server
 * in some tests and a running sample server in others. ListWorld holds the app services, the
 * offline boxes and the controller, while ListSheets answers for the pages the list would open and
 * records what it was asked. A test prepares replies, configuration and offline orders, calls
 * start, which runs the first load, then acts and calls idle before it reads rows, sent requests
 * or shown messages. The first tests skip the controller and check the repository, the models and
 * the route arguments directly.
 */
#include "bill_test_support.h"
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/open_box/offline_box_store.h"
#include "kmt_feat_bill/order/data/repository/create_order_offline_repository.h"
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl_imp.h"
#include "kmt_feat_bill/order/repository/order_repository.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_shared_dep/config/app_config.h"
#include "sample_server/sample_server.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_entry.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::bill;

namespace {

const QString kListPath = QStringLiteral("/api/client/page/bill/get-with-paging");
const QString kCheckPath = QStringLiteral("/api/client/page/bill/check-bill-update");
const QString kDonePath = QStringLiteral("/api/client/page/bill/done-by-id");

// The pages the list opens, answered as the pages would.
class ListSheets : public OrderViewSheets {
public:
    // What the payment sheet hands back. It is unset by default, so a test that wants a completion
    // to go through has to fill it first.
    std::optional<PaymentMB> payment;
    // Either an OrderRequest wrapped in a QVariant or OrderViewSheets::filterRemoved. The default
    // is an invalid variant.
    QVariant filterResult;
    QList<PaymentArgument> payments;
    QList<qint64> notices;
    QList<ArgumentToOrderDetail> details;

    // Records the argument before answering, so an empty payments list proves that the sheet was
    // not opened. The answer comes without suspending.
    QCoro::Task<std::optional<PaymentMB>> openPayment(PaymentArgument argument) override {
        payments.append(argument);
        co_return payment;
    }
    QCoro::Task<> openCancelNotice(qint64 billId) override {
        notices.append(billId);
        co_return;
    }
    QCoro::Task<QVariant> openFilter(OrderRequest) override { co_return filterResult; }
    QCoro::Task<> openDetail(ArgumentToOrderDetail argument) override {
        details.append(argument);
        co_return;
    }
    QCoro::Task<> openCreateOrder() override { co_return; }
};

// An entry without a display name unless `name` gives one ("" included).
DisplayConfigModel listConfig(const QString& code, bool active, int position,
                              std::optional<QString> name = std::nullopt) {
    DisplayConfigModel config;
    config.code = code;
    config.active = active;
    config.position = position;
    config.displayName = name;
    return config;
}

// Leaves out active, the card and the vouchers on purpose of the parsing defaults, and uses the
// bill date as creation time as well. Id 42 gives the codes HD42 and DH42.
QJsonObject billRow(qint64 id, int status, const QString& billDate = QStringLiteral("2025-05-02T10:00:00")) {
    return {{"id", id},
            {"code", QStringLiteral("HD%1").arg(id)},
            {"code2", QStringLiteral("DH%1").arg(id)},
            {"totalAmount", 50000},
            {"customerId", 601},
            {"customerName", "Khách lẻ"},
            {"status", status},
            {"billDate", billDate},
            {"createTime", billDate}};
}

test::FakeReply listReply(const QJsonArray& rows, int delayMs = 0) {
    return test::FakeReply::json(200, test::acceptedPage(rows), delayMs);
}

// An answer about a write or a check rather than a page of rows. Every message gets the code 400,
// also in an accepted envelope, where it carries the success text.
test::FakeReply billListEnvelope(bool status, const QStringList& messages = {}) {
    QJsonArray list;
    for (const QString& m : messages)
        list.append(QJsonObject{{"code", "400"}, {"message", m}});
    return test::FakeReply::json(200, status ? test::accepted(QJsonValue::Null, list)
                                             : test::refused(QString(), list));
}

// The order of the members matters: boxes holds pointers into app, so it is declared after app and
// destroyed before it.
struct ListWorld {
    test::AppFixture app;
    OfflineBoxStore boxes{&app.store, &app.appBox, &app.clock};
    AppConfig appConfig;
    // start hands the ownership to the controller. From then on this is a borrowed pointer, valid
    // as long as ctrl lives, so start may run only once for a world.
    ListSheets* sheets = new ListSheets;
    OrderViewCtrlImp* ctrl = nullptr;

    ListWorld() {
        test::await(boxes.initOfflineBoxes());
        // The company the app works for. Orders saved for 2001 belong to this list; those saved
        // for 2002 must stay out of it.
        test::await(app.appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
    }
    // Runs before the members are destroyed, so the controller can still reach the boxes and the
    // app services while it closes.
    ~ListWorld() {
        if (ctrl) {
            ctrl->onClose();
            delete ctrl;
        }
    }

    // Performs the first load and waits for it. Replies, token, configuration and offline orders
    // that this load should see have to be in place before the call.
    void start(bool tablet = false) {
        FeatureServices services;
        services.request = &app.request;
        services.appInfor = &app.appInfor;
        services.appBox = &app.appBox;
        services.registry = &app.registry;
        services.tablet = tablet;
        ctrl = new OrderViewCtrlImp(services, &boxes, &appConfig, &app.clock,
                                    std::unique_ptr<OrderViewSheets>(sheets));
        // Set before onInit, so that messages shown during the first load are recorded too.
        ctrl->setFeedback(&app.feedback);
        ctrl->onInit();
        idle();
    }
    // Spins the event loop until the controller has no action running, for at most ten seconds.
    // Reading rows or requests without it would race with the replies.
    void idle() const { QTRY_VERIFY_WITH_TIMEOUT(ctrl->runningActions() == 0, 10000); }
    // Can also be called after start: a running list then follows the new configuration by itself,
    // which the test of the switched-off tab relies on. The list has to be filled before it is
    // converted to the map.
    void setConfigs(const QList<DisplayConfigModel>& configs) {
        app.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
        app.appInfor.listDisplayConfig = configs;
        app.appInfor.convertListDisplayConfigToMap();
    }
    // An order taken offline for `comId` with one line of the catalogue's first product.
    // Taken just now unless `billDate` ("yyyy-MM-dd HH:mm:ss") says when: once synced it is the
    // newest bill of the shop.
    OrderModelOffline saveOffline(qint64 comId, double total, const QString& billDate = {}) {
        const auto [order, line, payment] = test_data::oneLineCashOrder(
            comId, total,
            billDate.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                               : billDate,
            QStringLiteral("Cà phê sữa đá"));
        // Moves the test clock on by one second, so that two orders saved in a row meet different
        // clock times.
        app.clock.advance(1000);
        const auto saved =
            test::await(CreateOrderOfflineRepository(&boxes).saveOrder(order, {line}, payment));
        // A save that brings no data gives an empty order, which a test can notice by its missing
        // id or code2.
        return saved.data.value_or(OrderModelOffline());
    }
    // Has to run before start, since the first load already needs the address and the login. The
    // server picks the port, so nothing is fixed here.
    void useSampleServer(sample::SampleServer& server) {
        const quint16 port = server.start();
        app.env.setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        app.setToken(server.issueToken(server.sampleUserName()));
    }
    // Each row as "day server" or "day offline", in the list's order.
    QStringList rowDays() const {
        QStringList out;
        for (const OrderResponse& row : ctrl->rows()->rows())
            out.append(row.billDay() + (row.active == OrderResponse::serverBill
                                            ? QStringLiteral(" server")
                                            : QStringLiteral(" offline")));
        return out;
    }
    QStringList tabTitles() const {
        QStringList out;
        for (const StatusBill& tab : ctrl->statusTabs())
            out.append(tab.title);
        return out;
    }
};

} // namespace

class TestBillList : public QObject {
    Q_OBJECT

    std::unique_ptr<ListWorld> world;

private slots:
    void initTestCase() {
        KMT_TEST_INIT();
        // The expected texts in the data functions come from kmt::tr, so the translations must be
        // installed before the first of them runs. Qt Test calls initTestCase ahead of them all.
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }
    // Called before each test function and each data row, so no requests, messages or offline
    // orders carry over.
    void init() { world = std::make_unique<ListWorld>(); }
    // Also runs after a failed test, which closes the controller before the next world is built.
    void cleanup() { world.reset(); }

    void defaultQuerySendsBareStatusEmptyKeywordAndNoSort() {
        world->app.server.on("GET", kListPath, listReply({}));
        OrderRepository repository(&world->app.request, &world->app.appController);
        const auto page = test::await(repository.getListOrderFromBE(OrderRequest()));
        QVERIFY(page.status);
        const auto sent = world->app.server.requestsTo("GET", kListPath);
        QCOMPARE(sent.size(), 1);
        // Compared as raw text because a parsed query gives the same empty value for a bare status
        // and for "status=". The keyword keeps its equals sign, while the status and both dates go
        // out as bare keys.
        QCOMPARE(sent.first().rawQuery, QStringLiteral("page=0&size=10&keyword=&status&fromDate&toDate"));
    }

    void datesGoOutWithTheServersPattern() {
        world->app.server.on("GET", kListPath, listReply({}));
        OrderRepository repository(&world->app.request, &world->app.appController);
        OrderRequest request;
        request.status = 1;
        request.keyword = QStringLiteral("HD 1");
        request.fromDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        request.toDate = QDateTime(QDate(2025, 5, 2), QTime(0, 0));
        test::await(repository.getListOrderFromBE(request));
        const QUrlQuery query = world->app.server.requestsTo("GET", kListPath).first().query;
        // Midnight on 1 May 2025 goes out with a space between date and time, not with the T of
        // the ISO form. Decoding fully keeps the check independent of how the space and colons
        // were escaped.
        QCOMPARE(query.queryItemValue("fromDate", QUrl::FullyDecoded), QStringLiteral("2025-05-01 00:00:00"));
        QCOMPARE(query.queryItemValue("toDate", QUrl::FullyDecoded), QStringLiteral("2025-05-02 00:00:00"));
        QCOMPARE(query.queryItemValue("status"), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue("keyword", QUrl::FullyDecoded), QStringLiteral("HD 1"));
    }

    void rowWithoutActiveIsAServerBill() {
        // The row carries no active, card or vouchers, so parsing has to fill in the defaults.
        const OrderResponse row = OrderResponse::fromJson(billRow(8001, 0));
        QCOMPARE(row.active, OrderResponse::serverBill);
        QVERIFY(!row.customerCard);
        QVERIFY(!row.hasCard());
        QVERIFY(row.vouchers.isEmpty());
        // Writing the row back must not add keys for values the server did not send.
        QVERIFY(!row.toJson().contains(u"active"));
        QVERIFY(!row.toJson().contains(u"amount"));
    }

    void cancelFormsDifferInTheirThirdKeyOnly() {
        CancelUpdateOrderRequest request;
        request.billId = 42;
        request.comId = 2001;
        request.billCode = QStringLiteral("HD42");
        request.paymentMethod = QStringLiteral("Tiền mặt");
        const auto plain = request.toRequestMap().entries();
        const auto completed = request.toRequestMapCancelCompletedBill().entries();
        QCOMPARE(plain.size(), 3);
        QCOMPARE(completed.size(), 3);
        // Compares keys and values together, in order, so the two forms must agree on the first
        // two entries completely.
        QCOMPARE(plain.mid(0, 2), completed.mid(0, 2));
        QCOMPARE(plain.at(2).first, QStringLiteral("billCode"));
        QCOMPARE(completed.at(2).first, QStringLiteral("paymentMethod"));
    }

    void billDetailIsAskedByItsIdInThePath() {
        // The accepted envelope has null data. The test looks at the request alone and leaves the
        // answer unused.
        world->app.server.on("GET", QStringLiteral("/api/client/page/bill/by-id/42"), billListEnvelope(true));
        OrderRepository repository(&world->app.request, &world->app.appController);
        test::await(repository.getBillDetail(42));
        const auto sent =
            world->app.server.requestsTo("GET", QStringLiteral("/api/client/page/bill/by-id/42"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().rawQuery.isEmpty());
        QVERIFY(sent.first().body.isEmpty());
    }

    // The bill package's route arguments go as values and come back whole.
    void routeArgumentsTravelAsValues() {
        PaymentSheetArgs payment;
        payment.argument.totalAmount = 125000;
        payment.argument.haveCard = true;
        payment.argument.cardMoney = 30000;
        payment.refundAmount = 40000;
        // The metatype check shows that the argument lies in the map as its own type. A copy
        // turned into JSON could pass the comparison of contents below, but not this check.
        const QVariantMap paymentArgs = payment.toArgs();
        QCOMPARE(paymentArgs.value(PaymentSheetArgs::argumentKey).metaType(),
                 QMetaType::fromType<PaymentArgument>());
        const PaymentSheetArgs paymentBack = PaymentSheetArgs::fromArgs(paymentArgs);
        QCOMPARE(paymentBack.argument.toJson(), payment.argument.toJson());
        QCOMPARE(paymentBack.refundAmount, std::optional<double>(40000));
        // An unset refund must come back unset, since a refund of zero is a different statement.
        QVERIFY(!PaymentSheetArgs::fromArgs(PaymentSheetArgs{payment.argument, std::nullopt}.toArgs())
                     .refundAmount);

        OrderProductMB line;
        line.productName = QStringLiteral("Phở bò");
        line.quantity = 3;
        // The quantity to cancel, 2, differs from the line's own 3, so mixing up the two would
        // show.
        const QVariantMap dishArgs = CancelDishArgs{line, 2}.toArgs();
        QCOMPARE(dishArgs.value(CancelDishArgs::lineKey).metaType(), QMetaType::fromType<OrderProductMB>());
        const CancelDishArgs dishBack = CancelDishArgs::fromArgs(dishArgs);
        QCOMPARE(dishBack.line.toJson(), line.toJson());
        QCOMPARE(dishBack.quantity, 2.0);

        OrderRequest current;
        current.status = 1;
        current.fromDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        QCOMPARE(BillFilterArgs::fromArgs(BillFilterArgs{current}.toArgs()).current, current);
    }

    void tabsFollowTheDisplayConfiguration_data() {
        QTest::addColumn<QList<DisplayConfigModel>>("configs");
        QTest::addColumn<QStringList>("titles");
        // An inactive entry adds no tab, and the tab of every status does not depend on the
        // configuration.
        QTest::newRow("none active: the tab of every status only")
            << QList<DisplayConfigModel>{listConfig(OrderViewCtrlImp::processingCode, false, 1)}
            << QStringList{kmt::tr(QStringLiteral("bills_all"))};
        // The tabs follow the position and not the order of the list: cancelled at 0 comes before
        // processing at 3, and the inactive completed entry is dropped.
        QTest::newRow("cancelled at 0, processing at 3, completed off")
            << QList<DisplayConfigModel>{listConfig(OrderViewCtrlImp::processingCode, true, 3),
                                         listConfig(OrderViewCtrlImp::completeCode, false, 1),
                                         listConfig(OrderViewCtrlImp::cancelCode, true, 0)}
            << QStringList{kmt::tr(QStringLiteral("bills_all")), kmt::tr(QStringLiteral("bills_cancel")),
                           kmt::tr(QStringLiteral("bills_processing"))};
        QTest::newRow("a display name is the title")
            << QList<DisplayConfigModel>{listConfig(OrderViewCtrlImp::completeCode, true, 2,
                                                    QStringLiteral("Đã xong"))}
            << QStringList{kmt::tr(QStringLiteral("bills_all")), QStringLiteral("Đã xong")};
        // An empty name differs from an absent one: absent falls back to the translated title, as
        // in the rows above, while "" is taken as it is. QString() matches it because Qt compares
        // null and empty strings as equal.
        QTest::newRow("a name given as blank stays blank")
            << QList<DisplayConfigModel>{listConfig(OrderViewCtrlImp::completeCode, true, 2, QString(""))}
            << QStringList{kmt::tr(QStringLiteral("bills_all")), QString()};
    }
    void tabsFollowTheDisplayConfiguration() {
        QFETCH(QList<DisplayConfigModel>, configs);
        QFETCH(QStringList, titles);
        world->app.server.on("GET", kListPath, listReply({}));
        world->setConfigs(configs);
        world->start();
        QCOMPARE(world->tabTitles(), titles);
        QVERIFY(!world->ctrl->statusTabs().first().status);
        // Position -1 sorts the tab of every status ahead of an entry configured at 0.
        QCOMPARE(world->ctrl->statusTabs().first().position, -1);
    }

    void selectedTabSwitchedOffFallsBackToAllAndReloads() {
        world->app.server.on("GET", kListPath, listReply({}));
        world->setConfigs({listConfig(OrderViewCtrlImp::completeCode, true, 1)});
        world->start();
        // Chooses the tab of completed bills; the argument is the bill status, which the query
        // then carries as status=1.
        world->ctrl->onChangePage(1);
        world->idle();
        QCOMPARE(world->app.server.requestsTo("GET", kListPath).last().query.queryItemValue("status"),
                 QStringLiteral("1"));
        const qsizetype before = world->app.server.requestsTo("GET", kListPath).size();

        // Takes away the tab that is currently chosen while the list is running.
        world->setConfigs({listConfig(OrderViewCtrlImp::completeCode, false, 1)});
        world->idle();
        QVERIFY(!world->ctrl->selectedStatus().isValid());
        const auto sent = world->app.server.requestsTo("GET", kListPath);
        // Exactly one more request: the fallback has to reload, but not once for the tabs and
        // again for the selection.
        QCOMPARE(sent.size(), before + 1);
        // Bare status between two ampersands, so a leftover "status=1" would not match.
        QVERIFY(sent.last().rawQuery.contains(QStringLiteral("&status&")));
        QCOMPARE(sent.last().query.queryItemValue("page"), QStringLiteral("0"));
    }

    void blankSearchSendsAnEmptyKeywordAndClearsTheFilterMark() {
        world->app.server.on("GET", kListPath, listReply({}));
        world->start();
        // The blanks around the text are trimmed before it is sent, so "  HD1 " asks for "HD1".
        world->ctrl->search(QStringLiteral("  HD1 "));
        world->idle();
        QVERIFY(world->ctrl->isFilter());
        QCOMPARE(world->app.server.requestsTo("GET", kListPath).last().query.queryItemValue("keyword"),
                 QStringLiteral("HD1"));
        // Trimming leaves nothing, which counts as no search: the keyword goes out empty and the
        // mark is cleared.
        world->ctrl->search(QStringLiteral("   "));
        world->idle();
        QVERIFY(!world->ctrl->isFilter());
        QVERIFY(world->app.server.requestsTo("GET", kListPath)
                    .last()
                    .rawQuery.contains(QStringLiteral("keyword=&")));
    }

    void stalePageAfterANewerSearchIsDropped() {
        world->app.server.on("GET", kListPath, listReply({}));
        world->start();
        // The answer to the first search takes 600 ms and the one to the second comes at once, so
        // the replies arrive in the opposite order of the searches.
        world->app.server.on("GET", kListPath + QStringLiteral("?keyword=old"),
                             listReply({billRow(1, 0)}, 600));
        world->app.server.on("GET", kListPath + QStringLiteral("?keyword=new"), listReply({billRow(2, 0)}));
        world->ctrl->search(QStringLiteral("old"));
        // Gives the first request time to leave. Without the pause the second search could replace
        // it before it was sent, and no late answer would exist.
        QTest::qWait(50);
        world->ctrl->search(QStringLiteral("new"));
        // Waits for both searches, so the late page has arrived by the time the rows are checked.
        world->idle();
        QCOMPARE(world->ctrl->rows()->count(), 1);
        QCOMPARE(world->ctrl->rows()->at(0).id, 2);
    }

    // The sheet's query stands for the list's whole: no status and no keyword of its own, so the
    // tab's status and the search text stop applying until the next tab change or search.
    void filterResultReplacesTheWholeQuery() {
        world->app.server.on("GET", kListPath, listReply({}));
        world->setConfigs({listConfig(OrderViewCtrlImp::completeCode, true, 1)});
        world->start();
        // Sets a status and a keyword first, so that the test can see both of them disappear from
        // the query.
        world->ctrl->onChangePage(1);
        world->ctrl->search(QStringLiteral("DH5"));
        world->idle();
        QCOMPARE(world->app.server.requestsTo("GET", kListPath).last().query.queryItemValue("status"),
                 QStringLiteral("1"));
        // Carries dates alone; its status and keyword stay unset.
        OrderRequest chosen;
        chosen.fromDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        chosen.toDate = QDateTime(QDate(2025, 5, 1), QTime(0, 0));
        world->sheets->filterResult = QVariant::fromValue(chosen);
        world->ctrl->showFilterPage();
        world->idle();
        const auto filtered = world->app.server.requestsTo("GET", kListPath).last();
        // The status is bare although the completed tab was chosen, and the keyword is empty
        // although a search was running.
        QVERIFY2(filtered.rawQuery.startsWith(QStringLiteral("page=0&size=10&keyword=&status&fromDate=")),
                 qPrintable(filtered.rawQuery));
        QCOMPARE(filtered.query.queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2025-05-01 00:00:00"));
        QVERIFY(world->ctrl->isFilter());
        // A blank search clears the mark, though the dates still apply.
        world->ctrl->search(QStringLiteral("  "));
        world->idle();
        QVERIFY(!world->ctrl->isFilter());
        QCOMPARE(world->app.server.requestsTo("GET", kListPath)
                     .last()
                     .query.queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2025-05-01 00:00:00"));

        // Searches again so that both a keyword and the dates are in force when the filter is
        // removed.
        world->ctrl->search(QStringLiteral("DH5"));
        world->idle();
        world->sheets->filterResult = OrderViewSheets::filterRemoved;
        world->ctrl->showFilterPage();
        world->idle();
        const auto last = world->app.server.requestsTo("GET", kListPath).last();
        // Equal to the default query: removing the filter takes away the dates and the keyword
        // together.
        QCOMPARE(last.rawQuery, QStringLiteral("page=0&size=10&keyword=&status&fromDate&toDate"));
        QVERIFY(!world->ctrl->isFilter());
    }

    void refusedCheckRewritesTheUpdatePhraseOnlyForACompletion_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString phrase = kmt::tr(QStringLiteral("bills_updateOrderSuccess"));
        const QString done = kmt::tr(QStringLiteral("bills_complete")).toLower();
        // The phrase in lower case stands in the middle of the message and is replaced by the
        // completion's text, also in lower case; the words before it stay.
        QTest::newRow("lower case: rewritten")
            << (QStringLiteral("Không thể ") + phrase.toLower()) << (QStringLiteral("Không thể ") + done);
        // The replacement looks at upper and lower case, so the phrase with its capital letter is
        // left alone.
        QTest::newRow("capital first letter: unchanged") << phrase << phrase;
    }
    void refusedCheckRewritesTheUpdatePhraseOnlyForACompletion() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        world->app.server.on("GET", kListPath, listReply({billRow(8001, 0)}));
        // Two messages, so the test also shows how they are joined: with a comma and no space.
        world->app.server.on("GET", kCheckPath, billListEnvelope(false, {message, QStringLiteral("B")}));
        world->start();
        // Begins a completion on an open bill, which first asks the server whether the bill may
        // still be changed.
        world->ctrl->handlingOrder(QVariant::fromValue(world->ctrl->rows()->at(0)));
        world->idle();
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).last().text,
                 shown + QStringLiteral(",B"));
        // The refused check ends the completion before the payment sheet is opened.
        QVERIFY(world->sheets->payments.isEmpty());
        // Outside a completion the messages stay as the server wrote them.
        const bool allowed = test::await([](OrderViewCtrlImp* c) -> QCoro::Task<bool> {
            co_return co_await c->checkUpdateOrder(8001, false);
        }(world->ctrl));
        QVERIFY(!allowed);
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).last().text,
                 message + QStringLiteral(",B"));
    }

    void completionWithoutCreateTimePaysNow() {
        QJsonObject row = billRow(8001, 0);
        // Without the creation time the payment time has to come from the app's clock, which is
        // set to a fixed moment below.
        row.remove(u"createTime");
        world->app.server.on("GET", kListPath, listReply({row}));
        world->app.server.on("GET", kCheckPath, billListEnvelope(true));
        world->app.server.on("POST", QStringLiteral("/api/client/page/voucher/check-valid"), listReply({}));
        world->app.server.on("PUT", kDonePath, billListEnvelope(true, {QStringLiteral("Thành công")}));
        world->app.clock.setNow(QDateTime(QDate(2025, 6, 7), QTime(8, 9, 10)));
        world->start();
        PaymentMB payment;
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = 50000;
        // The sheet will answer with this payment, so the completion goes on to its PUT request.
        world->sheets->payment = payment;
        world->ctrl->handlingOrder(QVariant::fromValue(world->ctrl->rows()->at(0)));
        world->idle();
        const auto sent = world->app.server.requestsTo("PUT", kDonePath);
        QCOMPARE(sent.size(), 1);
        // The month, day, hour and minute keep their leading zeros: 7 June at 8:09:10 becomes
        // 2025-06-07 08:09:10.
        QCOMPARE(sent.first().jsonBody().value(u"paymentTime").toString(),
                 QStringLiteral("2025-06-07 08:09:10"));
        // Pins the size of the body, so a key that is added or lost shows up here.
        QCOMPARE(sent.first().jsonBody().keys().size(), 8);
        const auto snack = world->app.feedback.callsOf(QStringLiteral("snackBar")).last();
        // The success text is the server's own message, shown as it came.
        QCOMPARE(snack.text, QStringLiteral("Thành công"));
        QCOMPARE(snack.isSuccess, std::optional<bool>(true));
    }

    // The banner's "sync all" (on the list) and a row's "sync" (on the offline orders) tapped in
    // one turn of the event loop: one sync runs under the overlay with both buttons off, the
    // order goes to the sample server once and is one bill there.
    void bannerAndRowSyncInOneTurnSendTheOrderOnce() {
        sample::SampleServer server;
        world->useSampleServer(server);
        // Saved before start, so the controller already counts it when it comes up.
        const OrderModelOffline order = world->saveOffline(2001, 29000);
        world->start();
        OrderViewOfflineCtrl* offline = world->ctrl->orderViewOfflineCtrl();
        QCOMPARE(offline->quantityOffline(), 1);
        // Drops the exchanges of the first load, so that the count below covers the sync alone.
        world->app.logPool.clear();

        // Nothing between this call and the next one lets the event loop run, so the second tap
        // meets a sync that has begun but not finished. startSyncOne must answer false and leave
        // the running one alone.
        world->ctrl->syncAllFromBanner();
        QVERIFY(!offline->startSyncOne(*order.id));
        QVERIFY(offline->isSyncing());
        QVERIFY(world->ctrl->isLoadingOverlay());
        QTRY_VERIFY_WITH_TIMEOUT(!offline->isSyncing(), 10000);
        // The sync has ended at this point, but the list's own follow-up actions may still be
        // running; the overlay is checked after those.
        world->idle();
        QVERIFY(!world->ctrl->isLoadingOverlay());

        int syncRequests = 0;
        // Counts by path in the log of the app's own requests, as this test runs against the
        // sample server.
        for (const auto& exchange : world->app.logPool.logMap())
            if (exchange.reqOptions.url.path() == QStringLiteral("/api/client/page/offline-bill/sync"))
                ++syncRequests;
        QCOMPARE(syncRequests, 1);
        // In these tests an offline order has active 1 while it waits, 2 after a failure and 0
        // once it is synced.
        QCOMPARE(world->boxes.orders().getAs<OrderModelOffline>(QString::number(*order.id))->active, 0);
        int held = 0;
        // Looks in the server's own store for the code2 the order was given offline. A count of 2
        // would mean a double bill even if the app had shown one.
        for (const QJsonValue& bill :
             server.fixture(QStringLiteral("bill_list.json")).value(u"bills").toArray())
            held += bill.toObject().value(u"code2").toString() == order.code2 ? 1 : 0;
        QCOMPARE(held, 1);
        // The gate is open again: the next tap syncs.
        QVERIFY(!offline->isSyncing());
    }

    // Waiting orders older than the newest server bill join their own day, above that day's server
    // bills: each day is headed once and the days run newest first, also after the next page.
    void offlineOrdersJoinTheirDayNewestFirst() {
        // The first page ends on 1 May, while the offline orders lie on 2 May, 1 May and 30 April:
        // one on a day of its own, one on a shared day and one older than the whole page.
        world->app.server.on("GET", kListPath + QStringLiteral("?page=0"),
                             listReply({billRow(1, 0, QStringLiteral("2025-05-03T18:00:00")),
                                        billRow(2, 1, QStringLiteral("2025-05-03T09:00:00")),
                                        billRow(3, 1, QStringLiteral("2025-05-01T12:00:00"))}));
        world->app.server.on("GET", kListPath + QStringLiteral("?page=1"),
                             listReply({billRow(4, 1, QStringLiteral("2025-05-01T08:00:00")),
                                        billRow(5, 1, QStringLiteral("2025-04-30T08:00:00"))}));
        world->app.server.on("GET", kListPath + QStringLiteral("?page=2"), listReply({}));
        world->saveOffline(2001, 10000, QStringLiteral("2025-05-02 10:00:00"));
        world->saveOffline(2001, 20000, QStringLiteral("2025-05-01 15:00:00"));
        world->saveOffline(2001, 30000, QStringLiteral("2025-04-30 07:00:00"));
        world->start();
        // The order of 30 April is shown although no server bill of that day is loaded yet.
        QCOMPARE(world->rowDays(),
                 (QStringList{"2025-05-03 server", "2025-05-03 server", "2025-05-02 offline",
                              "2025-05-01 offline", "2025-05-01 server", "2025-04-30 offline"}));
        // Counts both kinds: one offline order and one server bill.
        QCOMPARE(world->ctrl->quantityOf(QStringLiteral("2025-05-01")), 2);

        // The second page brings another bill of 1 May and the first server bill of 30 April. Both
        // have to join the days already shown, below the offline orders.
        world->ctrl->loadMore();
        world->idle();
        QCOMPARE(world->rowDays(),
                 (QStringList{"2025-05-03 server", "2025-05-03 server", "2025-05-02 offline",
                              "2025-05-01 offline", "2025-05-01 server", "2025-05-01 server",
                              "2025-04-30 offline", "2025-04-30 server"}));
        QCOMPARE(world->ctrl->quantityOf(QStringLiteral("2025-04-30")), 2);

        // Offline, the list holds the offline orders alone, days newest first too.
        world->appConfig.setIsOffline(true);
        world->ctrl->showListOffline(true);
        QCOMPARE(world->rowDays(),
                 (QStringList{"2025-05-02 offline", "2025-05-01 offline", "2025-04-30 offline"}));
    }

    // A page whose days come mixed still heads each day once: its rows join their day, newest
    // day first, each day's rows in the server's order.
    void aPageOfMixedDaysHeadsEachDayOnce() {
        world->app.server.on("GET", kListPath + QStringLiteral("?page=0"),
                             listReply({billRow(1, 1, QStringLiteral("2025-05-01T12:00:00")),
                                        billRow(2, 1, QStringLiteral("2025-05-03T09:00:00")),
                                        billRow(3, 1, QStringLiteral("2025-05-01T08:00:00")),
                                        billRow(4, 1, QStringLiteral("2025-05-03T18:00:00"))}));
        world->app.server.on("GET", kListPath + QStringLiteral("?page=1"), listReply({}));
        world->start();
        QCOMPARE(world->rowDays(), (QStringList{"2025-05-03 server", "2025-05-03 server", "2025-05-01 server",
                                                "2025-05-01 server"}));
        QList<qint64> ids;
        for (const OrderResponse& row : world->ctrl->rows()->rows())
            ids.append(row.id);
        // Days are sorted, rows within a day are not: bill 2 from 09:00 stays ahead of bill 4 from
        // 18:00 because the server sent it first.
        QCOMPARE(ids, (QList<qint64>{2, 4, 1, 3}));
        QCOMPARE(world->ctrl->quantityOf(QStringLiteral("2025-05-03")), 2);
        QCOMPARE(world->ctrl->quantityOf(QStringLiteral("2025-05-01")), 2);
    }

    // A cancel from a row asks the page the list stands on again, then the first page.
    void cancelReloadsTheCurrentPageThenTheFirst() {
        world->app.server.on("GET", kListPath + QStringLiteral("?page=0"), listReply({billRow(1, 0)}));
        world->app.server.on("GET", kListPath + QStringLiteral("?page=1"),
                             listReply({billRow(2, 0, QStringLiteral("2025-05-01T10:00:00"))}));
        world->app.server.on("PUT", QStringLiteral("/api/client/page/bill/cancel-by-id"),
                             billListEnvelope(true));
        world->start();
        // Moves the list to page 1, so that the current page and the first page are different
        // requests.
        world->ctrl->loadMore();
        world->idle();
        QCOMPARE(world->ctrl->pageIndex(), 1);
        const qsizetype before = world->app.server.requestsTo("GET", kListPath).size();

        world->ctrl->cancelOrder(QVariant::fromValue(world->ctrl->rows()->at(1)));
        // The feedback records the confirmation question with its action; calling the action is
        // the tap on "yes". Until then no cancel is sent.
        world->app.feedback.callsOf(QStringLiteral("confirm")).last().action();
        world->idle();
        const auto asked = world->app.server.requestsTo("GET", kListPath).mid(before);
        // Two requests in a fixed order, page 1 and then page 0, after which the list stands on
        // the first page again.
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).query.queryItemValue("page"), QStringLiteral("1"));
        QCOMPARE(asked.at(1).query.queryItemValue("page"), QStringLiteral("0"));
        QCOMPARE(world->ctrl->pageIndex(), 0);
        QCOMPARE(world->ctrl->rows()->at(0).id, 1);
    }

    // A cancel the server took stays a success when the list's reload after it fails: the kitchen
    // still gets its cancel notice and the cashier the success text, no error.
    void aFailedReloadAfterACancelStillSendsTheNotice_data() { test_data::failedReloadRows(); }
    void aFailedReloadAfterACancelStillSendsTheNotice() {
        QFETCH(bool, tablet);
        QFETCH(bool, dropped);
        // An active KITCHEN entry turns on the kitchen flow, without which a cancel opens no
        // notice.
        world->setConfigs({listConfig(QStringLiteral("KITCHEN"), true, 0)});
        world->app.server.on("GET", kListPath, listReply({billRow(1, 0)}));
        world->app.server.on("PUT", QStringLiteral("/api/client/page/bill/cancel-by-id"),
                             billListEnvelope(true));
        world->start(tablet);
        // Replaces the reply after the first load has succeeded, so only the reload after the
        // cancel fails: with a bare 502 or with a refusal in the envelope.
        world->app.server.on("GET", kListPath,
                             dropped ? test::FakeReply::raw(502, "<html>Bad Gateway</html>")
                                     : billListEnvelope(false, {QStringLiteral("Từ chối")}));
        world->ctrl->cancelOrder(QVariant::fromValue(world->ctrl->rows()->at(0)));
        world->app.feedback.callsOf(QStringLiteral("confirm")).last().action();
        world->idle();
        // The failed reload must not make the app send the cancel again.
        QCOMPARE(
            world->app.server.requestsTo("PUT", QStringLiteral("/api/client/page/bill/cancel-by-id")).size(),
            1);
        QCOMPARE(world->sheets->notices, QList<qint64>{1});
        const auto shown = world->app.feedback.callsOf(QStringLiteral("snackBar"));
        // One message in total, so the reload's failure adds none beside the success text.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, kmt::tr(QStringLiteral("order_cancelSuccess")));
        QVERIFY(shown.first().isSuccess.value_or(false));
        QVERIFY(world->app.feedback.callsOf(QStringLiteral("errorMessage")).isEmpty());
        QVERIFY(world->app.feedback.callsOf(QStringLiteral("noInternet")).isEmpty());
        // On a tablet the pane is cleared even though the reload failed; 0 means that no bill is
        // shown.
        if (tablet)
            QCOMPARE(world->ctrl->detailBillId(), 0);
    }

    // Tablets: two bills chosen quickly, the first one's detail answered after the second's: the
    // pane shows, and acts on, the bill chosen last.
    void theLastBillChosenWinsThePane() {
        // The delay decides which answer arrives last: 700 ms for bill 1, none for bill 2.
        const auto detailOf = [](qint64 id, int delayMs) {
            QJsonObject bill = billRow(id, 0);
            bill.insert("products", QJsonArray{});
            return test::FakeReply::json(200, test::accepted(bill), delayMs);
        };
        world->app.server.on("GET", kListPath, listReply({billRow(1, 0), billRow(2, 0)}));
        world->app.server.on("GET", QStringLiteral("/api/client/page/bill/by-id/1"), detailOf(1, 700));
        world->app.server.on("GET", QStringLiteral("/api/client/page/bill/by-id/2"), detailOf(2, 0));
        world->start(true);
        OrderDetailCtrl* detail = world->ctrl->detailCtrl();
        QVERIFY(detail);
        world->ctrl->goToOrderDetail(1, false, QVariant::fromValue(world->ctrl->rows()->at(0)));
        // Waits until the first request has reached the server, so that the two really overlap
        // when the second bill is chosen.
        QTRY_COMPARE(
            world->app.server.requestsTo("GET", QStringLiteral("/api/client/page/bill/by-id/1")).size(), 1);
        world->ctrl->goToOrderDetail(2, false, QVariant::fromValue(world->ctrl->rows()->at(1)));
        QTRY_COMPARE(detail->orderDetail().id, std::optional<qint64>(2));
        // Bill 2 is already shown here, but the answer for bill 1 is still under way. Waiting for
        // it makes the checks below test that it is dropped.
        QTRY_VERIFY_WITH_TIMEOUT(detail->runningActions() == 0, 10000);
        QCOMPARE(world->ctrl->detailBillId(), 2);
        QCOMPARE(detail->orderDetail().id, std::optional<qint64>(2));
    }

    // Against the sample server: the company's waiting and failed offline orders come above the
    // first page, the waiting one is counted and synced, then listed as a server bill.
    void offlineOrdersAboveTheFirstPageThenSynced() {
        sample::SampleServer server;
        world->useSampleServer(server);
        const OrderModelOffline waiting = world->saveOffline(2001, 29000);
        const OrderModelOffline failed = world->saveOffline(2001, 35000);
        // Belongs to another company, so it must be neither listed, counted nor synced.
        const OrderModelOffline other = world->saveOffline(2002, 40000);
        QVERIFY(!waiting.code2.isEmpty() && !failed.code2.isEmpty() && !other.code2.isEmpty());
        // Marks the order as failed through the same repository the app uses; a refused change
        // throws and ends the test here.
        OrderOfflineRepository(&world->boxes)
            .changeActivateOrder(2, QStringLiteral("Lỗi"), *failed.id)
            .throwIfRefused();
        world->start();
        OrderViewOfflineCtrl* offline = world->ctrl->orderViewOfflineCtrl();
        // Only the waiting order counts: the failed one and the other company's are left out.
        QCOMPARE(offline->quantityOffline(), 1);
        // A full page from the server plus the two offline orders of this company.
        QCOMPARE(world->ctrl->rows()->count(), OrderRequest::pageSize + 2);
        QCOMPARE(world->ctrl->rows()->at(0).code2, failed.code2); // newest first
        QCOMPARE(world->ctrl->rows()->at(1).code2, waiting.code2);
        QCOMPARE(world->ctrl->rows()->at(2).active, OrderResponse::serverBill);

        QVERIFY(offline->startSyncAll());
        QTRY_VERIFY_WITH_TIMEOUT(!offline->isBusy(OrderViewOfflineCtrl::syncKey), 10000);
        world->idle();
        QCOMPARE(offline->quantityOffline(), 0);
        // The sync touches the waiting order alone. The failed one stays at 2 and the other
        // company's at 1.
        QCOMPARE(world->boxes.orders().getAs<OrderModelOffline>(QString::number(*waiting.id))->active, 0);
        QCOMPARE(world->boxes.orders().getAs<OrderModelOffline>(QString::number(*failed.id))->active, 2);
        QCOMPARE(world->boxes.orders().getAs<OrderModelOffline>(QString::number(*other.id))->active, 1);
        // The failed order still comes first; the synced one is a server bill now.
        QCOMPARE(world->ctrl->rows()->at(0).code2, failed.code2);
        // Searches by the code given offline, as the synced bill need not be on the first page.
        world->ctrl->search(waiting.code2);
        world->idle();
        const QList<OrderResponse> found = world->ctrl->rows()->rows();
        // Exactly one match, so the order is listed as a server bill and has not been sent twice.
        QCOMPARE(std::count_if(found.cbegin(), found.cend(),
                               [&](const OrderResponse& r) {
                                   return r.code2 == waiting.code2 && r.active == OrderResponse::serverBill;
                               }),
                 1);
    }

    // The sample server no longer knows the login (it restarted): the list and the offline sync
    // both say the login has expired, where they read as an empty list and a failure of the
    // server; the waiting order stays waiting.
    void anExpiredLoginSaysSoOnTheListAndTheSync() {
        sample::SampleServer server;
        world->useSampleServer(server);
        const OrderModelOffline waiting = world->saveOffline(2001, 29000);
        QVERIFY(waiting.id);
        // Replaces the good token after the order is saved, so both the first load and the sync
        // meet an unknown login.
        world->app.setToken(QStringLiteral("a token the server never issued"));
        const QString expired =
            QStringLiteral("Phiên đăng nhập đã hết hạn. Quý khách vui lòng đăng nhập lại");
        const auto errors = [this] {
            QStringList out;
            for (const auto& call : world->app.feedback.callsOf(QStringLiteral("errorMessage")))
                out.append(call.text);
            return out;
        };
        world->start();
        // One message from the load, and no snack bar beside it.
        QCOMPARE(errors(), QStringList{expired});
        QVERIFY(world->app.feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        // Closes the first message, so that the sync has to raise its own; the list of errors then
        // holds the text twice.
        world->app.feedback.dismissDialog();

        OrderViewOfflineCtrl* offline = world->ctrl->orderViewOfflineCtrl();
        QCOMPARE(offline->quantityOffline(), 1);
        QVERIFY(offline->startSyncAll());
        QTRY_VERIFY_WITH_TIMEOUT(!offline->isBusy(OrderViewOfflineCtrl::syncKey), 10000);
        world->idle();
        QCOMPARE(errors(), QStringList({expired, expired}));
        QVERIFY(world->app.feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        // The order is still counted and keeps active 1, so it can be synced after a new login.
        QCOMPARE(offline->quantityOffline(), 1);
        QCOMPARE(world->boxes.orders().getAs<OrderModelOffline>(QString::number(*waiting.id))->active, 1);
    }

    // On a tablet the detail pane follows: a completed bill is shown, a cancel clears it.
    void tabletDetailPaneFollowsCompleteAndCancel() {
        sample::SampleServer server;
        world->useSampleServer(server);
        world->start(true);
        // Asks for the open bills, status 0, which are the ones that can be completed.
        world->ctrl->onChangePage(0);
        world->idle();
        const QList<OrderResponse> open = world->ctrl->rows()->rows();
        // Picks a bill without vouchers, so no voucher has a say in the completion. The rows were
        // copied into open, so the iterator stays valid when the list reloads.
        const auto plain = std::find_if(open.cbegin(), open.cend(),
                                        [](const OrderResponse& r) { return r.vouchers.isEmpty(); });
        QVERIFY(plain != open.cend());
        PaymentMB payment;
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = plain->totalAmount;
        world->sheets->payment = payment;
        world->ctrl->handlingOrder(QVariant::fromValue(*plain));
        world->idle();
        QCOMPARE(world->ctrl->detailBillId(), plain->id);
        QVERIFY(!world->ctrl->detailIsOrderOffline());
        // On a tablet the bill goes to the pane beside the list, so no detail page is opened.
        QVERIFY(world->sheets->details.isEmpty());

        world->ctrl->cancelOrder(QVariant::fromValue(world->ctrl->rows()->at(0)));
        world->app.feedback.callsOf(QStringLiteral("confirm")).last().action();
        world->idle();
        QCOMPARE(world->ctrl->detailBillId(), 0);
    }

    // Against the sample server: tabs and pages, a completion with a payment, cancels with the
    // kitchen flow off and on.
    void sampleShopBills() {
        sample::SampleServer server;
        const quint16 port = server.start();
        QVERIFY(port != 0);
        world->app.env.setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        world->app.setToken(server.issueToken(server.sampleUserName()));
        world->start();
        QCOMPARE(world->ctrl->rows()->count(), OrderRequest::pageSize);
        world->ctrl->loadMore();
        world->idle();
        QCOMPARE(world->ctrl->rows()->count(), 2 * OrderRequest::pageSize);
        world->ctrl->loadMore();
        world->idle();
        // The third page is a short one: with 10 rows asked for at a time, the list grows from 10
        // to 20 and then to 25.
        QCOMPARE(world->ctrl->rows()->count(), 25);

        world->ctrl->onChangePage(0);
        world->idle();
        QList<OrderResponse> open = world->ctrl->rows()->rows();
        QVERIFY(!open.isEmpty());
        // Confirms that the tab's status reached the server and that its answer replaced the mixed
        // rows.
        for (const OrderResponse& row : open)
            QCOMPARE(row.status, 0);
        const auto plain = std::find_if(open.cbegin(), open.cend(),
                                        [](const OrderResponse& r) { return r.vouchers.isEmpty(); });
        QVERIFY(plain != open.cend());
        // Copied out so that the id can still be compared after the list has reloaded.
        const OrderResponse toComplete = *plain;

        PaymentMB payment;
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = toComplete.totalAmount;
        world->sheets->payment = payment;
        world->ctrl->handlingOrder(QVariant::fromValue(toComplete));
        world->idle();
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).last().isSuccess,
                 std::optional<bool>(true));
        // The completed bill now has another status, so it must be gone from the tab of open
        // bills.
        for (const OrderResponse& row : world->ctrl->rows()->rows())
            QVERIFY(row.id != toComplete.id);

        // Kitchen flow off: the cancel reloads and says nothing.
        const OrderResponse first = world->ctrl->rows()->at(0);
        // The completion has already shown a message, so the silent cancel is checked against the
        // count before it.
        const qsizetype snacks = world->app.feedback.callsOf(QStringLiteral("snackBar")).size();
        world->ctrl->cancelOrder(QVariant::fromValue(first));
        world->app.feedback.callsOf(QStringLiteral("confirm")).last().action();
        world->idle();
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).size(), snacks);
        QVERIFY(world->sheets->notices.isEmpty());
        for (const OrderResponse& row : world->ctrl->rows()->rows())
            QVERIFY(row.id != first.id);

        // Kitchen flow on: the cancel notice opens, then the success text.
        world->ctrl->setIsKitchen(true);
        // Read anew, because the first cancel reloaded the list and another bill stands on top.
        const OrderResponse second = world->ctrl->rows()->at(0);
        world->ctrl->cancelOrder(QVariant::fromValue(second));
        world->app.feedback.callsOf(QStringLiteral("confirm")).last().action();
        world->idle();
        QCOMPARE(world->sheets->notices, QList<qint64>{second.id});
        QCOMPARE(world->app.feedback.callsOf(QStringLiteral("snackBar")).last().text,
                 kmt::tr(QStringLiteral("order_cancelSuccess")));
    }
};

// Runs the tests under a QCoreApplication without a display, the instance initTestCase installs
// the translations on.
QTEST_GUILESS_MAIN(TestBillList)

#include "tst_bill_list.moc"
