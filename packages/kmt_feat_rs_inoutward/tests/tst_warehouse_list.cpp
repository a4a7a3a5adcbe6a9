// The stock-document list: chips from the display configuration and the permissions, the query of
// a period, paging, the order of days and rows, search, late replies and the add button's right,
// against a server on loopback.

#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/basic_function.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_rs_inoutward/features/warehouse/controller/warehouse_ctrl.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::rs_inoutward;

namespace {

// Builds one document row of the list's reply. A type of 0 or less and an empty date leave their
// keys out altogether, so listRow(4, 0, ...) stands for a row without a type rather than one of
// type 0. The number reads "NK" and the id whatever the type is: listRow(50, 2, ...) is an issue
// named NK50.
QJsonObject listRow(qint64 id, int type, const QString& date, double total) {
    QJsonObject row{{"id", id},
                    {"no", QStringLiteral("NK%1").arg(id)},
                    {"productTypes", 1},
                    {"quantity", 1},
                    {"totalAmount", total},
                    {"customerName", "NCC A"}};
    if (type > 0)
        row.insert("type", type);
    if (!date.isEmpty())
        row.insert("date", date);
    return row;
}

// Puts rows and the period's two totals into the envelope of an accepted reply. The totals are
// passed in and not summed from the rows, so a test can tell whether the controller reads them
// from the reply or adds them up itself. listPage({}) is an accepted page without rows.
QJsonObject listPage(const QJsonArray& rows, double in = 0, double out = 0) {
    return test::accepted(
        QJsonObject{{"comId", 2001}, {"inWardAmount", in}, {"outWardAmount", out}, {"inOutWardList", rows}});
}

// Makes count receipts with ids running up from first: listRun(11, 3) gives 11, 12 and 13. They
// share one date and time, so they fall into a single day.
QJsonArray listRun(int first, int count) {
    QJsonArray out;
    for (int i = 0; i < count; ++i)
        out.append(listRow(first + i, 1, "2024-02-15T08:00:00", 1000));
    return out;
}

using Chip = std::optional<std::tuple<bool, QString, int>>; // active, display name, position

} // namespace

// Drives the list's controller without a window, through a real HTTP exchange with the fixture's
// server. The controllers are locals of the test functions and hold plain pointers from
// listServices(), so they are gone before cleanup() releases the objects behind those pointers.
class TestWarehouseList : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    // Built on app's clock and registry, so it has to be released before app.
    std::unique_ptr<DateFilterManager> dates;
    // Filled with every known right by init(); the tests about rights grant a shorter list
    // afterwards.
    std::unique_ptr<Permission> permission;
    // Holds a pointer to app's feedback, so it too must go before app.
    std::unique_ptr<BasicFunction> gate;

    // Fills the services by hand instead of through RsInOutWardServices::with(), so that the
    // windows flag can be set on whatever platform the tests run. The pointers are borrowed from
    // the members above: call it after init(), and let no controller outlive the test function.
    RsInOutWardServices listServices(bool tablet = false, bool windows = false) {
        RsInOutWardServices s;
        s.request = &app->request;
        s.appInfor = &app->appInfor;
        s.registry = &app->registry;
        s.permission = permission.get();
        s.gate = gate.get();
        s.tablet = tablet;
        s.windows = windows;
        s.clock = &app->clock;
        s.dateFilter = dates.get();
        return s;
    }

    // Replaces the display configuration by at most two entries. An empty Chip leaves its entry
    // out, which is not the same as an entry that is there with active false.
    void setChips(const Chip& import, const Chip& exports) {
        QList<DisplayConfigModel> entries;
        const auto add = [&](const QString& code, const Chip& chip) {
            if (!chip)
                return;
            DisplayConfigModel e;
            e.code = code;
            e.active = std::get<0>(*chip);
            e.displayName = std::get<1>(*chip);
            e.position = std::get<2>(*chip);
            entries.append(e);
        };
        // The receipts' entry goes in first whatever its position, so an order taken from the list
        // instead of from position would show up in the "issues placed first" row.
        add(QStringLiteral("NK"), import);
        add(QStringLiteral("XK"), exports);
        app->appInfor.listDisplayConfig = entries;
        // The map is made from the list, so it has to be rebuilt after the list is replaced;
        // otherwise the lookup would still answer from the earlier entries.
        app->appInfor.convertListDisplayConfigToMap();
    }

    // Brings a new controller to rest after its first load. The feedback is set before onInit(),
    // so a message raised while loading is recorded too.
    void startList(WarehouseCtrlImp& list) {
        list.setFeedback(&app->feedback);
        list.onInit();
        // The load is asynchronous: the event loop has to turn until no action is running, before
        // rows or requests can be compared.
        QTRY_COMPARE(list.runningActions(), 0);
    }

    // The query of the latest list request. At least one must have been recorded, as last() may
    // not be called on an empty list; the cases that expect no request return before they get
    // here.
    QUrlQuery lastQuery() const { return app->server.requestsTo("GET", WarehouseUrl::getAll).last().query; }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init() {
        app = std::make_unique<test::AppFixture>();
        // A fixed moment, so that the period and the day labels don't depend on the day of the
        // run. 2024 is a leap year, which puts the end of "this month" on the 29th.
        app->clock.setNow(QDateTime(QDate(2024, 2, 15), QTime(10, 20, 35)));
        dates = std::make_unique<DateFilterManager>(app->clock, &app->registry);
        permission = std::make_unique<Permission>();
        // The default for tests that are not about rights. A later grantFromLogin() is expected to
        // replace this set, not to add to it: the row granting just "0101" must end up without
        // chips.
        permission->grantFromLogin(Permission::knownCodes());
        gate = std::make_unique<BasicFunction>(nullptr, &app->feedback, nullptr);
        // The company the queries must carry as comId.
        app->appInfor.lastCompany.id = 2001;
        setChips(Chip({true, "", 1}), Chip({true, "", 2}));
        // The fallback answer is an accepted page without rows, which is enough for tests that
        // look at requests alone. A test that needs rows registers its own reply for the same
        // path, and the later one counts.
        app->server.on("GET", WarehouseUrl::getAll, test::FakeReply::json(200, listPage({})));
    }
    // Releases in the reverse order of init(): gate and dates point into app, so app goes last.
    void cleanup() {
        gate.reset();
        permission.reset();
        dates.reset();
        app.reset();
    }

    // In these rows chips lists the expected types in their order on show, 1 for receipts and 2
    // for issues, and loadedType is the type the first request must carry.
    void chipsFollowTheDisplayConfigurationAndTheRights_data() {
        QTest::addColumn<Chip>("import");
        QTest::addColumn<Chip>("exports");
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<QList<int>>("chips");
        QTest::addColumn<int>("loadedType");
        QTest::addColumn<bool>("body");
        // 2202 is the right to the receipts chip and 2302 the right to the issues chip, as the
        // rows with a single right show.
        const QStringList both{"2202", "2302"};
        QTest::newRow("both active, both granted")
            << Chip({true, "", 1}) << Chip({true, "", 2}) << both << QList<int>{1, 2} << 1 << true;
        // Positions 5 and 1 turn the order round: the issues come first, and as the first chip is
        // the one selected, type 2 is loaded.
        QTest::newRow("issues placed first")
            << Chip({true, "Nhập", 5}) << Chip({true, "Xuất", 1}) << both << QList<int>{2, 1} << 2 << true;
        // An inactive entry takes its chip away even though the right to it is granted.
        QTest::newRow("NK inactive: issues only")
            << Chip({false, "", 1}) << Chip({true, "", 2}) << both << QList<int>{2} << 2 << true;
        // The other way round: both entries are active, but without 2202 the receipts chip is
        // missing and the list opens on type 2.
        QTest::newRow("2302 alone: the issues chip") << Chip({true, "", 1}) << Chip({true, "", 2})
                                                     << QStringList{"2302"} << QList<int>{2} << 2 << true;
        // Without a chip nothing is asked (loadedType 0): neither kind may be shown.
        QTest::newRow("no right: no chips, nothing loaded")
            << Chip({true, "", 1}) << Chip({true, "", 2}) << QStringList{"0101"} << QList<int>{} << 0 << true;
        // Differs from the row above in body: hasBody() follows the display configuration, not the
        // rights. Missing rights leave an empty page standing, while two inactive entries take the
        // body away.
        QTest::newRow("both inactive: an empty body, nothing loaded")
            << Chip({false, "", 1}) << Chip({false, "", 2}) << both << QList<int>{} << 0 << false;
    }
    void chipsFollowTheDisplayConfigurationAndTheRights() {
        QFETCH(Chip, import);
        QFETCH(Chip, exports);
        QFETCH(QStringList, granted);
        QFETCH(QList<int>, chips);
        QFETCH(int, loadedType);
        QFETCH(bool, body);
        // The entries and the rights replace the defaults of init() before the controller is
        // built, so its first load already goes by them.
        setChips(import, exports);
        permission->grantFromLogin(granted);
        WarehouseCtrlImp list(listServices());
        startList(list);
        QList<int> types;
        for (const WarehouseFilterModel& chip : list.filters())
            types.append(chip.type);
        QCOMPARE(types, chips);
        QCOMPARE(list.hasBody(), body);
        // Without a chip neither the start nor a refresh may send a request, and there is no query
        // to look at, hence the early return. Both checks come after the running actions have
        // ended, so a request sent by them would have been recorded.
        if (loadedType == 0) {
            QVERIFY(app->server.requestsTo("GET", WarehouseUrl::getAll).isEmpty());
            list.refresh();
            QTRY_COMPARE(list.runningActions(), 0);
            QVERIFY(app->server.requestsTo("GET", WarehouseUrl::getAll).isEmpty());
            return;
        }
        QCOMPARE(list.selectedType(), loadedType);
        QCOMPARE(lastQuery().queryItemValue("type"), QString::number(loadedType));
    }

    // Forty rows a page is the Windows build's size alone: other desktops in the wide layout ask ten.
    void onlyWindowsAsksFortyRowsAPage_data() {
        // Sets the wide layout alone; the Windows flag comes from the build in this test, so the
        // expected size does not change between the two rows.
        QTest::addColumn<bool>("tablet");
        QTest::newRow("phone") << false;
        QTest::newRow("desktop, wide layout") << true;
    }
    // Goes through RsInOutWardServices::with(), where the windows flag gets its value, whereas
    // listServices() would set it by hand.
    void onlyWindowsAsksFortyRowsAPage() {
        QFETCH(bool, tablet);
        FeatureServices base;
        base.request = &app->request;
        base.appInfor = &app->appInfor;
        base.tablet = tablet;
#ifdef Q_OS_WIN
        const bool windowsBuild = true;
#else
        const bool windowsBuild = false;
#endif
        RsInOutWardServices services = RsInOutWardServices::with(base);
        QCOMPARE(services.windows, windowsBuild);
        // The base carries the request, the app's state and the layout; what else the controller
        // works with is filled in here, with the fixed clock among it.
        services.clock = &app->clock;
        services.dateFilter = dates.get();
        services.registry = &app->registry;
        services.permission = permission.get();
        services.gate = gate.get();
        WarehouseCtrlImp list(services);
        startList(list);
        QCOMPARE(lastQuery().queryItemValue("size"),
                 windowsBuild ? QStringLiteral("40") : QStringLiteral("10"));
    }

    void theFirstQueryAsksThisMonth_data() {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QString>("size");
        QTest::newRow("elsewhere: 10") << false << "10";
        QTest::newRow("Windows: 40") << true << "40";
    }
    // Here the flag is set through listServices(), so both page sizes are covered on whatever
    // platform the test runs.
    void theFirstQueryAsksThisMonth() {
        QFETCH(bool, windows);
        QFETCH(QString, size);
        WarehouseCtrlImp list(listServices(false, windows));
        startList(list);
        const QUrlQuery query = lastQuery();
        QCOMPARE(query.queryItemValue("comId"), QStringLiteral("2001"));
        // Both ends of the period are sent with the time 00:00, the last day included.
        // FullyDecoded turns percent-encoded characters back, so the date can be compared as plain
        // text.
        QCOMPARE(query.queryItemValue("fromDate", QUrl::FullyDecoded), QStringLiteral("2024-02-01 00:00"));
        QCOMPARE(query.queryItemValue("toDate", QUrl::FullyDecoded), QStringLiteral("2024-02-29 00:00"));
        // Pages count from 0.
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("0"));
        QCOMPARE(query.queryItemValue("size"), size);
        QCOMPARE(list.periodLabel(), QStringLiteral("wareHouse_thisMonth"));
    }

    // Five rows over two days, in mixed order. Row 2 has a blank instead of the "T" between date
    // and time, and must be read like the others; row 4 has no type.
    void daysAndRowsComeNewestFirstWithTheirFigures() {
        app->server.on("GET", WarehouseUrl::getAll,
                       test::FakeReply::json(200, listPage({listRow(1, 1, "2024-02-14T09:00:00", 100000),
                                                            listRow(2, 1, "2024-02-14 14:30:00", 250000),
                                                            listRow(3, 1, "2024-02-15T08:00:00", 0.7),
                                                            listRow(4, 0, "2024-02-15T09:00:00", 999),
                                                            listRow(5, 1, "2024-02-15T07:00:00", 0.1)},
                                                           1000000, 0)));
        WarehouseCtrlImp list(listServices());
        startList(list);
        QCOMPARE(list.listData.size(), 4); // the row without a type is dropped
        // The total is the reply's own figure: the rows that are kept add up to 350,000.8, not to
        // a million.
        QCOMPARE(list.inWardAmount(), 1000000.0);
        QCOMPARE(list.days.size(), 2);
        QCOMPARE(list.days.at(0).key, QStringLiteral("2024-02-15"));
        // Rows 3 and 5. Row 4 has the same date but was dropped, so neither the count nor the sum
        // includes its 999.
        QCOMPARE(list.days.at(0).count, 2);
        QCOMPARE(list.days.at(0).sum, 0.8); // exact: 0.7 + 0.1
        QCOMPARE(list.days.at(1).key, QStringLiteral("2024-02-14"));
        QCOMPARE(list.days.at(1).count, 2);
        QCOMPARE(list.days.at(1).sum, 350000.0);
        // Days start closed: only headers.
        QCOMPARE(list.rows().size(), 2);
        // The labels are relative to the clock set in init(), 15 February 2024.
        QCOMPARE(list.rows().at(0).dayLabel, QStringLiteral("home_today"));
        QCOMPARE(list.rows().at(1).dayLabel, QStringLiteral("home_yesterday"));
        list.toggleDay(QStringLiteral("2024-02-14"));
        // Two headers and the two documents of the opened day. They follow their own header: index
        // 0 is the 15th, 1 the 14th, and 2 and 3 the documents of the 14th.
        QCOMPARE(list.rows().size(), 4);
        QCOMPARE(list.rows().at(2).item.id, 2); // 14:30 before 09:00
        QCOMPARE(list.rows().at(3).item.id, 1);
        // The second toggle closes the day again and leaves the headers.
        list.toggleDay(QStringLiteral("2024-02-14"));
        QCOMPARE(list.rows().size(), 2);
    }

    void aSearchOpensEveryDayAndHeadersStayOpen() {
        app->server.on("GET", WarehouseUrl::getAll,
                       test::FakeReply::json(200, listPage({listRow(1, 1, "2024-02-14T09:00:00", 1),
                                                            listRow(2, 1, "2024-02-10T09:00:00", 1)})));
        WarehouseCtrlImp list(listServices());
        startList(list);
        // The blanks around the word are cut off before it is sent.
        list.search(QStringLiteral("  NK1 "));
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(lastQuery().queryItemValue("keyword"), QStringLiteral("NK1"));
        QVERIFY(list.isSearching());
        // Two headers and one document under each, although no day was opened by hand.
        QCOMPARE(list.rows().size(), 4);
        // While a search is on, a tap on a header changes nothing: the rows stay, and the day is
        // not noted as opened either.
        list.toggleDay(QStringLiteral("2024-02-10"));
        QCOMPARE(list.rows().size(), 4);
        QVERIFY(list.expandedDays().isEmpty());
    }

    // No end of the list: an empty page appends nothing, and the next pull asks the page after it.
    void loadMoreAppendsAndAnEmptyPageIsPassed() {
        // The query after the path narrows a reply to the requests that carry it, so each page
        // gets its own answer. Page 1 brings a total of 99, which must not take the place of page
        // 0's 5.
        app->server.on("GET", WarehouseUrl::getAll + "?page=0",
                       test::FakeReply::json(200, listPage(listRun(1, 10), 5)));
        app->server.on("GET", WarehouseUrl::getAll + "?page=1",
                       test::FakeReply::json(200, listPage(listRun(11, 3), 99)));
        app->server.on("GET", WarehouseUrl::getAll + "?page=2", test::FakeReply::json(200, listPage({})));
        WarehouseCtrlImp list(listServices());
        startList(list);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // Ten rows of page 0 and three of page 1.
        QCOMPARE(list.listData.size(), 13);
        // The totals are the first page's.
        QCOMPARE(list.inWardAmount(), 5.0);
        // The index of the page loaded last, counted from 0.
        QCOMPARE(list.pageIndex(), 1);
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        // The index moves on although page 2 brought no rows; that is what makes the next pull ask
        // page 3.
        QCOMPARE(list.pageIndex(), 2);
        QCOMPARE(list.listData.size(), 13);
        // The list reports its end, yet the loadMore() below still sends a request. Page 3 has no
        // reply of its own here, so the fallback of init() answers it.
        QVERIFY(list.isEndOfList());
        list.loadMore();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::getAll).last().query.queryItemValue("page"),
                 QStringLiteral("3"));
    }

    void aFailedLoadKeepsTheRowsQuietly() {
        app->server.on("GET", WarehouseUrl::getAll, test::FakeReply::json(200, listPage(listRun(1, 2), 7)));
        WarehouseCtrlImp list(listServices());
        startList(list);
        // From here on the server refuses: the status is still 200 and the refusal is in the
        // envelope, so it's the content that must be recognised as a failure.
        app->server.on("GET", WarehouseUrl::getAll, test::FakeReply::json(200, test::refused("Lỗi")));
        list.refresh();
        QTRY_COMPARE(list.runningActions(), 0);
        // The rows and the total of the first load both stay, and the user is not told.
        QCOMPARE(list.listData.size(), 2);
        QCOMPARE(list.inWardAmount(), 7.0);
        QVERIFY(app->feedback.callsOf("snackBar").isEmpty());
    }

    void anOlderReplyNeverReplacesANewerOne() {
        WarehouseCtrlImp list(listServices());
        startList(list);
        // Registered after the first load, which init()'s empty page has answered. The reply for
        // type 1 is held back by 600 ms, so its three rows would come in after row 50 of type 2.
        app->server.on("GET", WarehouseUrl::getAll + "?type=1",
                       test::FakeReply::json(200, listPage(listRun(1, 3)), 600));
        app->server.on("GET", WarehouseUrl::getAll + "?type=2",
                       test::FakeReply::json(200, listPage({listRow(50, 2, "2024-02-15T08:00:00", 1)})));
        list.selectType(1);
        list.selectType(2);
        // Waits until the held-back reply is dealt with as well; a check made as soon as row 50 is
        // there would not see it being overwritten.
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(list.listData.size(), 1);
        QCOMPARE(list.listData.at(0).id, 50);
    }

    void theDateFilterSetsThePeriodAndResetReturnsToThisMonth() {
        WarehouseCtrlImp list(listServices());
        startList(list);
        dates->init();
        DateFilterModel* lastMonth = nullptr; // a preset that starts on 1 January
        // Goes through all the presets without stopping, so the last one starting on that day is
        // taken. Its end is therefore read from the preset below instead of being written out.
        for (DateFilterModel* m : dates->suggestTimeFilterModels())
            if (m->fromDate() == QStringLiteral("01/01/2024"))
                lastMonth = m;
        QVERIFY(lastMonth);
        // The filter's answer is a map with the chosen model under resultKey. The same key carries
        // a plain string when the user resets the filter.
        list.applyFilterResult(
            QVariantMap{{QLatin1String(DateFilterManager::resultKey), QVariant::fromValue(lastMonth)}});
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(lastQuery().queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2024-01-01 00:00"));
        // The preset writes its dates as dd/MM/yyyy and the query as yyyy-MM-dd, so the end is
        // converted before it is compared.
        const QString presetEnd = QDate::fromString(lastMonth->toDate(), QStringLiteral("dd/MM/yyyy"))
                                      .toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(lastQuery().queryItemValue("toDate", QUrl::FullyDecoded),
                 presetEnd + QStringLiteral(" 00:00"));
        QCOMPARE(list.periodLabel(), lastMonth->name());
        list.applyFilterResult(QVariantMap{{QLatin1String(DateFilterManager::resultKey),
                                            QString::fromLatin1(DateFilterManager::resetResult)}});
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(lastQuery().queryItemValue("fromDate", QUrl::FullyDecoded),
                 QStringLiteral("2024-02-01 00:00"));
        const int sent = app->server.requestsTo("GET", WarehouseUrl::getAll).size();
        // An invalid value is the answer of a filter left without a choice: the period stays and
        // no request is sent.
        list.applyFilterResult(QVariant());
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::getAll).size(), sent);
    }

    // The column chip is the type to stand on before the button is pressed; 0 means that no chip
    // is there to select.
    void theAddButtonNeedsTheRightOfTheChipOnShow_data() {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<int>("chip");
        QTest::addColumn<bool>("refused");
        QTest::newRow("receipts chip with 2202: opens") << QStringList{"2202", "2302"} << 1 << false;
        QTest::newRow("issues chip with 2302: opens") << QStringList{"2202", "2302"} << 2 << false;
        QTest::newRow("2302 alone, the issues chip: opens") << QStringList{"2302"} << 2 << false;
        QTest::newRow("2202 alone, the receipts chip: opens") << QStringList{"2202"} << 1 << false;
        QTest::newRow("no chip: the receipts' right, refused") << QStringList{"0101"} << 0 << true;
    }
    void theAddButtonNeedsTheRightOfTheChipOnShow() {
        QFETCH(QStringList, granted);
        QFETCH(int, chip);
        QFETCH(bool, refused);
        permission->grantFromLogin(granted);
        WarehouseCtrlImp list(listServices());
        startList(list);
        // With both rights the list opens on the receipts, so the row for the issues has to switch
        // first. With 2302 alone it already stands on type 2.
        if (chip != 0 && list.selectedType() != chip) {
            list.selectType(chip);
            QTRY_COMPARE(list.runningActions(), 0);
        }
        // Without chips the selected type is still 1, which is why the receipts' right is the one
        // that gets asked and refused.
        QCOMPARE(list.selectedType(), chip == 0 ? 1 : chip);
        // Counted after the first load and a possible switch, so that the reload caused by
        // addImport() is the only difference.
        const int loads = app->server.requestsTo("GET", WarehouseUrl::getAll).size();
        list.addImport();
        QTRY_COMPARE(list.runningActions(), 0);
        QCOMPARE(app->feedback.callsOf("errorMessage").size(), refused ? 1 : 0);
        // Back from the receipt flow the list reloads; a refusal opens nothing and reloads nothing.
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::getAll).size(), loads + (refused ? 0 : 1));
    }

    void aTappedDocumentIsMarkedAndShownBeside() {
        app->server.on("GET", WarehouseUrl::getAll,
                       test::FakeReply::json(200, listPage({listRow(8, 1, "2024-02-15T08:00:00", 1)})));
        app->server.on("GET", WarehouseUrl::urlGetWarehouseDetail(8),
                       test::FakeReply::json(200, test::accepted(QJsonObject{
                                                      {"id", 8}, {"no", "NK8"}, {"detail", QJsonArray{}}})));
        // The wide layout, in which the list holds the detail's controller itself.
        WarehouseCtrlImp list(listServices(true));
        startList(list);
        // The argument is the index in listData, not the document's id: index 0 is document 8.
        list.openDocument(0);
        QVERIFY(list.listData.at(0).isPicked);
        QCOMPARE(list.highlightedId(), 8);
        QCOMPARE(list.detailId(), 8);
        QVERIFY(list.detailCtrl());
        QTRY_COMPARE(list.detailCtrl()->no(), QStringLiteral("NK8"));
        // The detail's controller is registered under the document's id written as text, which
        // keeps the controllers of several documents apart.
        QCOMPARE(app->registry.find<WarehouseDetailCtrl>(QStringLiteral("8")), list.detailCtrl());
        // Shown again: the same controller, nothing asked again.
        WarehouseDetailCtrl* first = list.detailCtrl();
        list.openDocument(0);
        QCOMPARE(list.detailCtrl(), first);
        QCOMPARE(app->server.requestsTo("GET", WarehouseUrl::urlGetWarehouseDetail(8)).size(), 1);
    }
    // Two documents tapped quickly, the first one's answer coming after the second's: the pane
    // shows the second, and the first one's answer lands only in its own detail.
    void aLateDocumentLandsOnlyInItsOwnDetail() {
        app->server.on("GET", WarehouseUrl::getAll,
                       test::FakeReply::json(200, listPage({listRow(8, 1, "2024-02-15T08:00:00", 1),
                                                            listRow(9, 1, "2024-02-15T09:00:00", 1)})));
        // Document 8 is held back by 1500 ms and document 9 answers at once, so the answers arrive
        // in the opposite order of the taps.
        app->server.on(
            "GET", WarehouseUrl::urlGetWarehouseDetail(8),
            test::FakeReply::json(
                200, test::accepted(QJsonObject{{"id", 8}, {"no", "NK8"}, {"detail", QJsonArray{}}}), 1500));
        app->server.on("GET", WarehouseUrl::urlGetWarehouseDetail(9),
                       test::FakeReply::json(200, test::accepted(QJsonObject{
                                                      {"id", 9}, {"no", "NK9"}, {"detail", QJsonArray{}}})));
        WarehouseCtrlImp list(listServices(true));
        startList(list);
        list.openDocument(0);
        // Kept before the second tap, because detailCtrl() hands out the controller of document 9
        // afterwards.
        WarehouseDetailCtrl* first = list.detailCtrl();
        QVERIFY(first);
        // The second tap waits until the first request has reached the server; otherwise there
        // might be no late answer to test.
        QTRY_COMPARE(app->server.requestsTo("GET", WarehouseUrl::urlGetWarehouseDetail(8)).size(), 1);
        list.openDocument(1);
        QCOMPARE(list.detailId(), 9);
        QTRY_COMPARE(list.detailCtrl()->no(), QStringLiteral("NK9"));
        // The first controller lives on after the pane has moved to the other document, and takes
        // its own answer. Once it is in, the two checks below show that the pane has not moved
        // back.
        QTRY_COMPARE_WITH_TIMEOUT(first->no(), QStringLiteral("NK8"), 5000);
        QCOMPARE(list.detailCtrl()->no(), QStringLiteral("NK9"));
        QCOMPARE(list.detailId(), 9);
    }
};

// A main without a GUI application is enough, as no QML is loaded here.
QTEST_GUILESS_MAIN(TestWarehouseList)
#include "tst_warehouse_list.moc"
