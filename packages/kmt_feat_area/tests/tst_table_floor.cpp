// The tables page's controller against a server on loopback: the floor query and its sizes, the
// counts, the tap on a table with every branch of the hand-off to the order page (answered by a
// stand-in of the order page), a table's bill as the order page receives it, and the elapsed time
// on the registered clock.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/component/table_component.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_area/features/table/utils/table_utils.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "support/await.h"
#include "support/bytes_reading.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

namespace {

// The total is a JSON value and not a number so that a test can send null or a text in its place.
// Without an opening time the bill dates from 08:00, one hour before the clock set in init.
QJsonObject floorBill(qint64 id, const QJsonValue& total, const QString& opened = "2024-01-15T08:00:00") {
    return {{"id", id},
            {"comId", 2001},
            {"areaUnitId", 0},
            {"status", 0},
            {"totalAmount", total},
            {"createTime", opened},
            {"updateTime", opened}};
}

// A table without bills gets no usingBills key at all, not an empty list, so the free tables in
// these tests also check that the missing key is accepted.
QJsonObject floorTable(qint64 id, qint64 areaId, const QString& name, const QJsonArray& bills = {}) {
    QJsonObject out{{"id", id},
                    {"comId", 2001},
                    {"areaId", areaId},
                    {"name", name},
                    {"createTime", "2024-01-01T08:00:00"},
                    {"updateTime", "2024-01-01T08:00:00"}};
    if (!bills.isEmpty())
        out.insert("usingBills", bills);
    return out;
}

QJsonObject floorArea(qint64 id, const QString& name, const QJsonArray& units) {
    return {{"id", id},
            {"comId", 2001},
            {"name", name},
            {"createTime", "2024-01-01T08:00:00"},
            {"updateTime", "2024-01-01T08:00:00"},
            {"units", units}};
}

QJsonObject floorReply(const QJsonArray& areas) {
    return test::acceptedPage(areas);
}

// Data goes out only with an accepted reply; a refusal carries its message and drops whatever data
// was passed.
QJsonObject floorEnvelope(bool status, const QString& message, const QJsonValue& data = QJsonValue::Null) {
    const QJsonArray messages{test::message("X", message)};
    return status ? test::accepted(data, messages) : test::refused("Lỗi", messages);
}

// Two areas: "Tầng 1" with five tables (tables 11 and 12 busy, 12 with three bills, one of them
// without a total) and "Sân" with one free table.
QJsonArray sampleFloor() {
    // The tests count on these numbers: of five tables in the first area two are busy and three
    // free, and the bills of table 12 add up to 100000 + 20000 = 120000, the oldest opened at
    // 07:00.
    const QJsonArray first{floorTable(11, 1, "Bàn 1", {floorBill(501, 150000)}),
                           floorTable(12, 1, "Bàn 2",
                                      {floorBill(502, 100000, "2024-01-15T07:00:00"),
                                       floorBill(503, QJsonValue::Null), floorBill(504, 20000)}),
                           floorTable(13, 1, "Bàn 3"), floorTable(14, 1, "Bàn 4"),
                           floorTable(15, 1, "Bàn 5")};
    return {floorArea(1, "Tầng 1", first), floorArea(2, "Sân", {floorTable(21, 2, "Bàn S1")})};
}

// One area of `tables` tables (ids 901...), answered as a server does: at most "areaUnitSize"
// of them.
test::FakeReply oneLongArea(const test::RecordedRequest& request, int tables) {
    // With 25 tables, a query for 20 gets ids 901 to 920 and a query for 40 gets all 25. A query
    // without the key reads as 0 and would get an area with no tables.
    const int asked = request.query.queryItemValue("areaUnitSize").toInt();
    QJsonArray units;
    for (int t = 1; t <= qMin(tables, asked); ++t)
        units.append(floorTable(900 + t, 9, QStringLiteral("Bàn %1").arg(t)));
    return test::FakeReply::json(200, floorReply({floorArea(9, "Sảnh", units)}));
}

} // namespace

class TestTableFloor : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // The arguments the order page's stand-in was opened with, newest last.
    QList<QVariantMap> orderPageArgs;

    // Returns after the first floor has been answered, so floorQueries() already holds one entry.
    // With picking set, the page serves to choose a table and does not open orders.
    TableCtrlImp* floor(bool picking = false) {
        auto* ctrl = page->start(new TableCtrlImp(AreaServices::with(page->services(false)), picking));
        // The lambda takes the plain return that QTRY_COMPARE makes on failure, which this
        // function could not compile because it returns a pointer.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    QList<test::RecordedRequest> floorQueries() const {
        return page->server.requestsTo("GET", TableUrl::floor);
    }

    // Answers the order page once it is on top.
    void answerOrderPage(const QVariant& result) {
        // The page must be on top before it is closed; going back earlier would act on whichever
        // page is current at that moment.
        QTRY_COMPARE(page->navigator.currentRoute(), QString(route_names::createOrder));
        // The result goes back to the opener as the order page's answer. An empty variant stands
        // for closing it with nothing to hand over, and an order's map for an order that still
        // needs a table.
        page->navigator.back(result);
    }

    QStringList shown(const QString& kind) const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(kind))
            out.append(call.text);
        return out;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Builds a fresh fixture for each test and data row. The clock stands at 09:00 on 15 January,
    // one hour after the sample bills were opened and two hours after the oldest one.
    void init() {
        page = std::make_unique<test::PageFixture>();
        // Signed in with every right; a test takes some away.
        page->permission.grantFromLogin(Permission::knownCodes());
        // Belongs to the test object, which outlives the fixture, so without this a test would
        // count the previous test's openings.
        orderPageArgs.clear();
        page->clock.setNow(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        // Has to be stored before a controller starts, hence the await; the first test expects to
        // find this value in the controller.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, floorReply(sampleFloor())));
        // The order page, a stand-in that records how it was opened.
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        page->navigator.addRoutes({{QString(route_names::createOrder),
                                    blank,
                                    {},
                                    [this](Registry&, const QVariantMap& args) -> BaseController* {
                                        // Recorded when the page is built, so the size of this
                                        // list is the number of times an order page was opened.
                                        orderPageArgs.append(args);
                                        return new BaseController();
                                    }}});
    }
    void cleanup() { page.reset(); }

    // ---- the floor query ----------------------------------------------------------------

    void theFirstLoadAsksTwentyOfEachWithANullReservation() {
        auto* ctrl = floor();
        const auto asked = floorQueries();
        QCOMPARE(asked.size(), 1);
        // No reservation goes out as the bare key and not as an omitted one.
        QCOMPARE(asked.first().rawQuery, QStringLiteral("areaSize=20&areaUnitSize=20&reservationId"));
        // The reply has two areas. The controller puts an entry with id 0 for all areas in front,
        // so the reply's first area is at index 1 here and in the tests below.
        QCOMPARE(ctrl->areaList.size(), 3);
        QCOMPARE(ctrl->areaList.at(0).id, 0);
        QCOMPARE(ctrl->areaList.at(0).name, QStringLiteral("Tất cả"));
        QCOMPARE(ctrl->areaList.at(2).name, QStringLiteral("Sân"));
        QCOMPARE(ctrl->comId, 2001);
    }

    void loadMoreAsksTwentyMoreWithoutTheLoadingStateAndRefreshStartsAgain() {
        // There are no page numbers in this query. More is asked by making both sizes larger, 20,
        // then 40, then 60, and each answer is the floor from its start again.
        auto* ctrl = floor();
        // Created after the first load has ended, so that load's own changes of the loading state
        // are not in the count.
        QSignalSpy loading(ctrl, &BaseController::isLoadingChanged);
        ctrl->loadMore();
        QTRY_COMPARE(floorQueries().size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(floorQueries().at(1).rawQuery, QStringLiteral("areaSize=40&areaUnitSize=40&reservationId"));
        // The state must not even flicker: a single change up or down during the load-more would
        // be counted.
        QCOMPARE(loading.count(), 0);
        ctrl->loadMore();
        QTRY_COMPARE(floorQueries().size(), 3);
        QCOMPARE(floorQueries().at(2).rawQuery, QStringLiteral("areaSize=60&areaUnitSize=60&reservationId"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->refresh();
        QTRY_COMPARE(floorQueries().size(), 4);
        QCOMPARE(floorQueries().at(3).rawQuery, QStringLiteral("areaSize=20&areaUnitSize=20&reservationId"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(loading.count() >= 2); // up and down again for the refresh
        QVERIFY(!ctrl->isLoading());
    }

    // Two loads overlap and the older one is answered last. Its floor must be dropped, however
    // late it comes, because it was asked with the smaller size.
    void theNewestLoadWinsWhateverArrivesLast() {
        // The first load (20) answers late with one area; the load-more (40) answers at once.
        page->server.queue("GET", TableUrl::floor,
                           {test::FakeReply::json(200, floorReply({floorArea(9, "Cũ", {})}), 400),
                            test::FakeReply::json(200, floorReply(sampleFloor()))});
        // Started directly and not through floor(), which would wait for the slow first answer and
        // leave nothing to overlap.
        auto* ctrl = page->start(new TableCtrlImp(AreaServices::with(page->services(false))));
        ctrl->loadMore();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The late reply would give two entries, the one for all areas and its own; three means
        // that the newer floor stayed.
        QCOMPARE(ctrl->areaList.size(), 3);
        QCOMPARE(ctrl->areaList.at(1).name, QStringLiteral("Tầng 1"));
    }

    // Filling the view (the list kit's rule, as the page asks it while the floor is shorter than
    // its view): each time the bigger floor, until one brings no table beyond the floor shown;
    // the user's pull still asks on after that.
    void fillingTheViewAsksBiggerFloorsUntilOneBringsNothingNew_data() {
        // The sizes listed include the first load's 20. The last size in each row is the query
        // that brought nothing new and so ended the filling.
        QTest::addColumn<int>("tables");
        QTest::addColumn<QStringList>("sizesFilled");
        QTest::addColumn<int>("shown");
        // 20 shows 20 tables, 40 brings the other five, and 60 brings the same 25 again, which
        // ends it. A floor of 25 in answer to 40 is not yet taken as the end.
        QTest::newRow("25 tables") << 25 << QStringList{"20", "40", "60"} << 25;
        QTest::newRow("45 tables") << 45 << QStringList{"20", "40", "60", "80"} << 45;
        // The size fits the floor exactly, so one more query is needed to learn that there is
        // nothing beyond it.
        QTest::newRow("20 tables") << 20 << QStringList{"20", "40"} << 20;
        // Even a first floor far below the size asked is followed by one more query; the end is
        // judged by comparing two floors and not by a short answer.
        QTest::newRow("5 tables") << 5 << QStringList{"20", "40"} << 5;
    }
    void fillingTheViewAsksBiggerFloorsUntilOneBringsNothingNew() {
        QFETCH(int, tables);
        QFETCH(QStringList, sizesFilled);
        QFETCH(int, shown);
        // The reply is worked out for each request from the size asked. The table count is
        // captured by value, so the stored function keeps its own copy.
        page->server.on("GET", TableUrl::floor,
                        [tables](const test::RecordedRequest& r) { return oneLongArea(r, tables); });
        auto* ctrl = floor();
        const auto sizesAsked = [this] {
            QStringList out;
            for (const auto& r : floorQueries())
                out.append(r.query.queryItemValue("areaUnitSize"));
            return out;
        };
        QSignalSpy loading(ctrl, &BaseController::isLoadingChanged);
        // As the page does while the floor is short: ask again whenever nothing is on its way.
        for (int i = 0; i < sizesFilled.size() + 2; ++i) {
            // The loop makes more calls than there are floors left to ask. With 25 tables it runs
            // five times: the first two calls ask 40 and 60, and the last three must send nothing.
            ctrl->fillView();
            // Both conditions are awaited, because a call made while a floor is still on its way
            // would send nothing and use up a round.
            QTRY_VERIFY(!ctrl->isLoadingMore() && ctrl->runningActions() == 0);
        }
        QCOMPARE(sizesAsked(), sizesFilled);
        QVERIFY(ctrl->isEndOfList());
        // Index 1 is the reply's single area, behind the entry for all areas.
        QCOMPARE(ctrl->areaList.at(1).units.size(), qsizetype(shown));
        QCOMPARE(ctrl->areaList.at(1).units.last().name.value_or(QString()),
                 QStringLiteral("Bàn %1").arg(shown));
        QCOMPARE(loading.count(), 0);
        // The user's pull still asks a bigger floor.
        ctrl->loadMore();
        QTRY_COMPARE(sizesAsked().size(), sizesFilled.size() + 1);
        // The pull goes on from the last size asked. With 25 tables three sizes were asked, so the
        // next is 20 * 3 + 20 = 80, although the end of the list had been reached.
        QCOMPARE(sizesAsked().last(), QString::number(20 * sizesFilled.size() + 20));
        QTRY_VERIFY(!ctrl->isLoadingMore() && ctrl->runningActions() == 0);
        // A refresh starts from 20 and lets filling ask on again.
        ctrl->refresh();
        QTRY_VERIFY(!ctrl->isRefreshing() && ctrl->runningActions() == 0);
        QCOMPARE(sizesAsked().last(), QStringLiteral("20"));
        // The end mark belongs to the floor that was filled; a refresh takes it away, even for the
        // floors that fit into the first 20.
        QCOMPARE(ctrl->isEndOfList(), false);
    }

    // A bigger floor on its way is asked once, however often the view asks meanwhile; refused,
    // it is not asked again by filling, only by the user's pull.
    void aBiggerFloorIsAskedOnceAndARefusedOneWaitsForThePull() {
        page->server.on("GET", TableUrl::floor,
                        [](const test::RecordedRequest& r) { return oneLongArea(r, 25); });
        auto* ctrl = floor();
        // Registered after floor() has returned, so the first 20 tables are shown and the refusal
        // meets the query for 40. The delay keeps that query open while the next calls are made.
        page->server.on("GET", TableUrl::floor,
                        test::FakeReply::json(200, floorEnvelope(false, "Hết phiên"), 300));
        ctrl->fillView();
        QVERIFY(ctrl->isLoadingMore());
        ctrl->fillView();
        // A pull does not get past a query already on its way either. Of the three calls here one
        // is sent, which makes two queries with the first load.
        ctrl->loadMore();
        QTRY_VERIFY(!ctrl->isLoadingMore() && ctrl->runningActions() == 0);
        QCOMPARE(floorQueries().size(), 2);
        QCOMPARE(shown("snackBar"), QStringList{"Hết phiên"});
        // The refusal leaves the 20 tables as they were.
        QCOMPARE(ctrl->areaList.at(1).units.size(), qsizetype(20));
        // Without the stop after a refusal, a page still shorter than its view would repeat the
        // refused query for as long as it is open.
        ctrl->fillView();
        QTest::qWait(100);
        QTRY_VERIFY(ctrl->runningActions() == 0);
        QCOMPARE(floorQueries().size(), 2);
        // The pull asks again, and the answer shows.
        page->server.on("GET", TableUrl::floor,
                        [](const test::RecordedRequest& r) { return oneLongArea(r, 25); });
        ctrl->loadMore();
        QTRY_COMPARE(floorQueries().size(), 3);
        // All 25 tables arrive, so a refusal holds back the filling but not the user.
        QTRY_COMPARE(ctrl->areaList.at(1).units.size(), qsizetype(25));
    }

    // The reason is shown in the snack bar, and both the areas and the counts stay those of the
    // last accepted floor.
    void aRefusedFloorKeepsTheFloorAndSaysWhy() {
        auto* ctrl = floor();
        page->server.on("GET", TableUrl::floor,
                        test::FakeReply::json(200, floorEnvelope(false, "Hết phiên")));
        ctrl->refresh();
        QTRY_COMPARE(shown("snackBar"), QStringList{"Hết phiên"});
        QCOMPARE(ctrl->areaList.size(), 3);
        QCOMPARE(ctrl->totalUsedTables(), 2);
    }

    // One unreadable area fails the whole reply. The list is left with a single entry, where the
    // sample floor gives three, and one error message is shown.
    void anAreaWithoutItsIdBreaksTheWholeFloor() {
        QJsonObject broken = floorArea(3, "Lỗi", {});
        broken.remove("id");
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, floorReply({broken})));
        auto* ctrl = floor();
        QCOMPARE(ctrl->areaList.size(), 1);
        QCOMPARE(page->feedback.callsOf("errorMessage").size(), 1);
    }

    void recordsReadTheirDefaultsAndWriteBackInTheirOrder() {
        // An area without units and times, a table without bills, a bill without a total.
        const AreaResponse bare = AreaResponse::fromJson(QJsonObject{{"id", 4}, {"name", "Trống"}});
        QVERIFY(bare.units.isEmpty());
        // The absent comId and times are written as null and the absent units as an empty list.
        // The keys come out in alphabetical order, since QJsonObject keeps them sorted.
        QCOMPARE(
            QJsonDocument(bare.toJson()).toJson(QJsonDocument::Compact),
            QByteArray(
                R"({"comId":null,"createTime":null,"id":4,"name":"Trống","units":[],"updateTime":null})"));
        const TableResponse free = TableResponse::fromJson(floorTable(9, 4, "Bàn 9"));
        QVERIFY(!free.isUsed());
        const TableResponse busy = TableResponse::fromJson(
            floorTable(10, 4, "Bàn 10", {floorBill(1, QJsonValue::Null), floorBill(2, 500.0)}));
        QVERIFY(busy.isUsed());
        // A bill without a total adds nothing to the sum, and the table still counts as busy
        // because of it.
        QCOMPARE(busy.totalOfBills(), 500.0);
        // All seven keys are written back, the null total among them.
        QCOMPARE(busy.usingBills.first().toJson().keys().size(), 7);
        // A null reservation goes out as the bare key; a given one with its value.
        AreaPagingRequest query;
        query.areaSize = 40;
        query.areaUnitSize = 40;
        query.reservationId = 5;
        QCOMPARE(query.toQuery().toQuery(), QStringLiteral("areaSize=40&areaUnitSize=40&reservationId=5"));
    }

    // The floor read straight from the reply's bytes: the areas, tables and bills of the floor
    // read through QJsonDocument, and its refusals with the same errors.
    void theFloorReadFromItsBytesReadsAsFromItsMap_data() {
        // The last column says whether the body must be readable. In the refused rows with two
        // areas the sound one comes first, so the reading fails after it has already taken
        // something in.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reads");
        const auto reply = [](const QJsonArray& areas) {
            return QJsonDocument(floorReply(areas)).toJson(QJsonDocument::Compact);
        };
        QJsonObject noName = floorArea(3, "", {});
        noName.insert("name", QJsonValue::Null);
        QJsonObject noId = floorArea(3, "Lỗi", {});
        noId.remove("id");
        // The number is sent as the text "100"; it must be refused and not converted.
        QJsonObject badBill = floorBill(7, "100");
        QJsonObject badTime = floorTable(8, 1, "Bàn 8");
        badTime.insert("createTime", "hôm qua");
        QTest::newRow("the sample floor") << reply(sampleFloor()) << true;
        QTest::newRow("an area without its name") << reply({noName}) << false;
        QTest::newRow("an area without its id") << reply({floorArea(1, "Tầng 1", {}), noId}) << false;
        QTest::newRow("a bill's total as text")
            << reply({floorArea(1, "A", {floorTable(8, 1, "B", {badBill})})}) << false;
        QTest::newRow("a table's time that is no date") << reply({floorArea(1, "A", {badTime})}) << false;
        QTest::newRow("an area that is no map") << reply({floorArea(1, "A", {}), 4}) << false;
    }

    // The comparison runs both readings over the same body. They have to agree on the records and
    // on the error alike, so a rule changed in one reader must be changed in the other.
    void theFloorReadFromItsBytesReadsAsFromItsMap() {
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        test::compareListReadings<AreaResponse>(body, reads);
    }

    void theBillIsAskedByItsIdInThePath() {
        page->server.on("GET", TableUrl::billById + "57",
                        test::FakeReply::json(200, floorEnvelope(true, "", QJsonObject{{"id", 57}})));
        // Declared before the repository that points to it, so it is destroyed after it.
        BaseController owner(&page->request);
        TableRepository repository(&page->request, &owner);
        const auto reply = test::await(repository.getBillDetail(57));
        QCOMPARE(page->server.requests().last().path, QStringLiteral("/api/client/page/bill/by-id/57"));
        QVERIFY(reply.data);
        // Only "id": empty texts, no lines, no payment.
        const OrderModelMB order = reply.data->mapToOrderModelMB();
        QCOMPARE(order.id, std::optional<qint64>(57));
        QVERIFY(!order.payment);
        // Either form of no products is accepted here, an absent list or an empty one.
        QVERIFY(!order.products || order.products->isEmpty());
    }

    // ---- counts -------------------------------------------------------------------------

    void countsFollowTheReplysAreas() {
        // The two count lists have one entry for each area of the reply and none for the entry of
        // all areas, so they are one shorter than areaList. Index 0 in them is the area at index 1
        // there.
        auto* ctrl = floor();
        QCOMPARE(ctrl->usedTableCounts, (QList<int>{2, 0}));
        QCOMPARE(ctrl->emptyTableCounts, (QList<int>{3, 1}));
        QCOMPARE(ctrl->totalUsedTables(), 2);
        QCOMPARE(ctrl->totalEmptyTables(), 4);
        // At the start no single area is chosen, so the shown counts equal the totals: 3 + 1 = 4
        // free tables.
        QCOMPARE(ctrl->shownEmptyTables(), 4);
        ctrl->scrollerToItem(1);
        QCOMPARE(ctrl->currentAreaId(), 1);
        QCOMPARE(ctrl->shownUsedTables(), 2);
        QCOMPARE(ctrl->shownEmptyTables(), 3);
        // A table with three bills, one without a total: count 3, the sum of the others.
        const auto* rows = static_cast<GadgetListModel<AreaRow>*>(ctrl->areas());
        // Row 1 is the first area of the reply, and table 1 in it is table 12, the one with three
        // bills.
        const TableCell busy = rows->at(1).tables.at(1).value<TableCell>();
        QCOMPARE(busy.billCount, 3);
        QCOMPARE(busy.total, 120000.0);
        // Since the first of its bills, opened at 07:00.
        QCOMPARE(busy.elapsed, QStringLiteral("2 giờ"));
    }

    // Uses 25 areas, more than the first load's size of 20, so the totals must come from the areas
    // received and not from the size asked. Each area has one busy and one free table, which makes
    // every total equal to the number of areas.
    void twentyFiveAreasAreAllCountedAndAGoneCurrentAreaShowsTheTotals() {
        QJsonArray areas;
        for (int i = 1; i <= 25; ++i)
            areas.append(floorArea(
                i, QStringLiteral("Khu %1").arg(i),
                {floorTable(i * 100, i, "A", {floorBill(i, 1000)}), floorTable(i * 100 + 1, i, "B")}));
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, floorReply(areas)));
        auto* ctrl = floor();
        QCOMPARE(ctrl->usedTableCounts.size(), 25);
        QCOMPARE(ctrl->totalUsedTables(), 25);
        QCOMPARE(ctrl->totalEmptyTables(), 25);
        ctrl->scrollerToItem(25);
        // Position 25 in the strip and area id 25 agree because position 0 is taken by the entry
        // for all areas.
        QCOMPARE(ctrl->currentAreaId(), 25);
        QCOMPARE(ctrl->shownUsedTables(), 1);
        // The current area is deleted: the next floor has no area 25.
        areas.removeLast();
        page->server.on("GET", TableUrl::floor, test::FakeReply::json(200, floorReply(areas)));
        ctrl->refresh();
        QTRY_COMPARE(ctrl->usedTableCounts.size(), 24);
        // The chosen id is no longer in the floor. The shown counts fall back to the totals, 24
        // and 24, instead of staying at the deleted area's 1.
        QCOMPARE(ctrl->shownUsedTables(), 24);
        QCOMPARE(ctrl->shownEmptyTables(), 24);
    }

    void emptyCountsAreWrittenWithALeadingZeroFromOneToNine_data() {
        // The zero is put in front of 1 to 9 only, so 0 itself stays "0" and 12 is left as it is.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("7") << 7 << "07";
        QTest::newRow("1") << 1 << "01";
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("12") << 12 << "12";
    }
    void emptyCountsAreWrittenWithALeadingZeroFromOneToNine() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(TableCtrlImp::emptyCountText(count), text);
    }

    // ---- the tap --------------------------------------------------------------------------

    void pickingReturnsTheTableEvenWhenBusy() {
        auto* ctrl = floor(true);
        QSignalSpy picked(ctrl, &TableCtrl::tablePicked);
        // The arguments are whether the table is busy, the area's id and the table's id.
        ctrl->funcOnTapTable(true, 1, 12);
        QCOMPARE(picked.count(), 1);
        // The table leaves through the signal in the same shape the order page is opened with. No
        // item is set and fromTablePage is false, since the order that asked for the table is
        // already open elsewhere.
        const bill::CreateOrderArgs back = bill::CreateOrderArgs::fromArgs(picked.first().first().toMap());
        QVERIFY(back.argument);
        QVERIFY(!back.argument->item);
        QCOMPARE(back.argument->fromTablePage, false);
        QCOMPARE(back.argument->table->areaUnitId, 12);
        QCOMPARE(back.argument->table->areaUnitName, QStringLiteral("Bàn 2"));
        QCOMPARE(back.argument->table->areaId, 1);
        // Picking ends with the signal: no sheet of bills although the table is busy, and no order
        // page.
        QVERIFY(ctrl->sheets().isEmpty());
        QVERIFY(orderPageArgs.isEmpty());
    }

    // Follows both branches of a plain tap, then a second tap during the hand-off. The counts at
    // the end show that one order page was opened and that its closing loaded the floor again.
    void aBusyTableListsItsBillsAndAFreeOneOpensANewOrder() {
        auto* ctrl = floor();
        ctrl->funcOnTapTable(true, 1, 12);
        QCOMPARE(ctrl->sheets(), QStringList{sheet::bills});
        const auto* bills = static_cast<GadgetListModel<BillOfTable>*>(ctrl->billsOfTable());
        QCOMPARE(bills->rows().size(), 3);
        QCOMPARE(bills->at(0).openedAt, QStringLiteral("15/01/2024 07:00"));
        // A bill without a total is listed with 0.
        QCOMPARE(bills->at(1).total, 0.0);
        // Positions start at 1, so the third bill, at index 2, has position 3.
        QCOMPARE(bills->at(2).position, 3);
        ctrl->dismissSheet(sheet::bills);
        QVERIFY(orderPageArgs.isEmpty());

        ctrl->funcOnTapTable(false, 1, 13);
        QTRY_COMPARE(orderPageArgs.size(), 1);
        const auto opened = bill::CreateOrderArgs::fromArgs(orderPageArgs.first()).argument;
        QVERIFY(opened);
        QVERIFY(!opened->item);
        QCOMPARE(opened->fromTablePage, true);
        QCOMPARE(opened->table->areaUnitId, 13);
        QCOMPARE(opened->table->areaName, QStringLiteral("Tầng 1"));
        // Nothing is waiting in the application box, which reads as 0 and not as an absent value.
        QCOMPARE(opened->table->reservationId, 0);
        // A second tap while the order page is open starts no second hand-off.
        ctrl->funcOnTapTable(false, 1, 14);
        answerOrderPage({});
        // The second query is the reload after the order page closed; waiting for it also gives a
        // wrongly accepted second tap time to show.
        QTRY_COMPARE(floorQueries().size(), 2);
        QCOMPARE(orderPageArgs.size(), 1);
    }

    void theTableCarriesTheWaitingReservationAndAnUnlistedAreaIsZero_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("reservation");
        QTest::newRow("key 42") << QVariant(42) << qint64(42);
        QTest::newRow("no key") << QVariant() << qint64(0);
    }
    void theTableCarriesTheWaitingReservationAndAnUnlistedAreaIsZero() {
        QFETCH(QVariant, stored);
        QFETCH(qint64, reservation);
        // Stored before the controller starts. In the other row the key is not written at all,
        // which is different from writing an empty value.
        if (stored.isValid())
            test::await(page->appBox.put(QString::fromLatin1(app_info::keyReservationId), stored));
        auto* ctrl = floor();
        TableResponse table;
        table.id = 77;
        table.name = "Bàn lạ";
        // The floor has no area 99. The table keeps its own id 77, but its area becomes 0 with an
        // empty name and does not keep the 99 that was passed in.
        ctrl->getTable(99, table);
        QCOMPARE(ctrl->selectedTable.reservationId, reservation);
        QCOMPARE(ctrl->selectedTable.areaId, 0);
        QCOMPARE(ctrl->selectedTable.areaName, QString());
        QCOMPARE(ctrl->selectedTable.areaUnitId, 77);
    }

    void withoutTheTapRightOnlyThePopupShows() {
        // Takes the place of the full rights from init. The floor still loads; what is refused is
        // the tap, and it opens neither the form, nor the bills, nor the order page.
        page->permission.grantFromLogin({"0302"});
        auto* ctrl = floor();
        ctrl->funcOnTapTable(false, 1, 13);
        QCOMPARE(shown("errorMessage"), QStringList{"label_accessDenied"});
        QVERIFY(ctrl->sheets().isEmpty());
        QTest::qWait(50);
        QVERIFY(orderPageArgs.isEmpty());
    }

    // An order page that closes with an order leaves it pending. The next tapped table receives
    // it, and a busy table then skips its list of bills, since the user is placing an order and
    // not looking one up.
    void aReturnedOrderWaitsForTheNextTableEvenABusyOne() {
        auto* ctrl = floor();
        ctrl->funcOnTapTable(false, 1, 13);
        OrderModelMB moving;
        moving.id = 900;
        moving.code = "HD900";
        answerOrderPage(moving.toJson().toVariantMap());
        // keyFromTablePage marks that an order is waiting for a table; the last line of this test
        // waits for the same flag to go down.
        QTRY_VERIFY(ctrl->pendingOrder.keyFromTablePage);
        QCOMPARE(ctrl->pendingOrder.code, QStringLiteral("HD900"));
        // The reload after the closed page has to end first, because a tap made during a running
        // hand-off is not taken.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The busy table takes the pending order instead of listing its bills.
        ctrl->funcOnTapTable(true, 1, 12);
        QTRY_COMPARE(orderPageArgs.size(), 2);
        QVERIFY(ctrl->sheets().isEmpty());
        const auto opened = bill::CreateOrderArgs::fromArgs(orderPageArgs.at(1)).argument;
        QCOMPARE(opened->item->code, QStringLiteral("HD900"));
        QCOMPARE(opened->table->areaUnitId, 12);
        // Closing with an empty answer ends the wait. If the pending order stayed, it would be put
        // on the next table tapped as well.
        answerOrderPage({});
        QTRY_VERIFY(!ctrl->pendingOrder.keyFromTablePage);
    }

    // Edit mode turns the tap around: a free table opens the form filled with its name and area,
    // and a busy one is refused with a notice in place of its bills.
    void inEditModeABusyTableIsRefusedAndAFreeOneOpensItsForm() {
        auto* ctrl = floor();
        ctrl->enterEditMode();
        QVERIFY(ctrl->isEditMode());
        ctrl->funcOnTapTable(true, 1, 12);
        QCOMPARE(shown("notification"), QStringList{"table_notChangeTableMsg"});
        QVERIFY(ctrl->sheets().isEmpty());
        ctrl->funcOnTapTable(false, 1, 13);
        QCOMPARE(ctrl->sheets(), QStringList{sheet::tableForm});
        QCOMPARE(ctrl->formTitle(), QStringLiteral("table_editTable"));
        QCOMPARE(ctrl->formText(), QStringLiteral("Bàn 3"));
        QCOMPARE(ctrl->formAreaId(), 1);
        // Back leaves edit mode first, then the page.
        QVERIFY(!ctrl->back());
        QVERIFY(!ctrl->isEditMode());
        QVERIFY(ctrl->back());
        QVERIFY(orderPageArgs.isEmpty());
    }

    // ---- a table's bill ---------------------------------------------------------------------

    void aBillOpensWithItsLinesToppingsAndVouchers() {
        // One line of 2 x 30000 with one topping of 5000, which together make the bill's 65000.
        // The topping is nested in its line and must stay there and not become a second product.
        const QJsonObject line{{"id", 7001},
                               {"productId", 31},
                               {"productProductUnitId", 310},
                               {"productName", "Trà sữa"},
                               {"quantity", 2.0},
                               {"unitPrice", 30000.0},
                               {"totalAmount", 60000.0},
                               {"notifiedQuantity", 2.0},
                               {"toppings", QJsonArray{QJsonObject{{"id", 7002},
                                                                   {"productProductUnitId", 320},
                                                                   {"productName", "Trân châu"},
                                                                   {"quantity", 1.0},
                                                                   {"unitPrice", 5000.0}}}}};
        const QJsonObject bill{{"id", 502},
                               {"code", "HD502"},
                               {"comId", 2001},
                               {"areaUnitId", 12},
                               {"billDate", QJsonValue::Null},
                               {"totalAmount", 65000.0},
                               {"products", QJsonArray{line}},
                               {"vouchers", QJsonArray{QJsonObject{{"id", 3}, {"code", "GIAM10"}}}}};
        page->server.on("GET", TableUrl::billById + "502",
                        test::FakeReply::json(200, floorEnvelope(true, "", bill)));
        auto* ctrl = floor();
        ctrl->funcOnTapTable(true, 1, 12);
        // The bill is chosen by its position counted from 1, so this is bill 502, the one the
        // reply above is registered for.
        ctrl->viewOrderDetailAt(1);
        QTRY_COMPARE(orderPageArgs.size(), 1);
        QVERIFY(ctrl->sheets().isEmpty());
        const auto opened = bill::CreateOrderArgs::fromArgs(orderPageArgs.first()).argument;
        QVERIFY(opened && opened->item);
        // Refers into the arguments kept in opened, which therefore has to stay alive for the
        // checks below.
        const OrderModelMB& order = *opened->item;
        QCOMPARE(order.code, QStringLiteral("HD502"));
        QCOMPARE(order.billDate.value_or("<none>"), QString());
        QCOMPARE(order.products->size(), 1);
        const OrderProductMB& first = order.products->first();
        QCOMPARE(first.id, std::optional<qint64>(7001));
        QCOMPARE(first.toppings.size(), 1);
        QCOMPARE(first.notifiedQuantity, 2.0);
        QCOMPARE(order.vouchers.size(), 1);
        QCOMPARE(opened->table->areaUnitId, 12);
        // Closes the page so that the hand-off is finished before the fixture goes away.
        answerOrderPage({});
    }

    // While a table's bill loads, taps on other tables are not taken: the bill opens on the table
    // it was asked from, and no other table's bills or order page come up.
    void aTapWhileABillLoadsIsNotTaken() {
        const QJsonObject bill{{"id", 502}, {"code", "HD502"}, {"comId", 2001}, {"areaUnitId", 12}};
        // The delay leaves the bill on its way while the taps below are made.
        page->server.on("GET", TableUrl::billById + "502",
                        test::FakeReply::json(200, floorEnvelope(true, "", bill), 400));
        auto* ctrl = floor();
        ctrl->funcOnTapTable(true, 1, 12);
        ctrl->viewOrderDetailAt(1);
        // The overlay has to be up at once, before any answer, as it marks the time in which taps
        // are refused.
        QVERIFY(ctrl->isLoadingOverlay());
        ctrl->funcOnTapTable(false, 1, 13);
        ctrl->funcOnTapTable(true, 1, 11);
        QVERIFY(ctrl->sheets().isEmpty());
        QTRY_COMPARE(orderPageArgs.size(), 1);
        const auto opened = bill::CreateOrderArgs::fromArgs(orderPageArgs.first()).argument;
        QVERIFY(opened && opened->item);
        QCOMPARE(opened->item->code, QStringLiteral("HD502"));
        QCOMPARE(opened->table->areaUnitId, 12);
        QCOMPARE(opened->table->areaUnitName.value_or(QString()), QStringLiteral("Bàn 2"));
        // The ignored taps must not overwrite the chosen table either; otherwise bill 502 would
        // open on table 13 or 11.
        QCOMPARE(ctrl->selectedTable.areaUnitId, 12);
        answerOrderPage({});
        // Once the floor is back, a table takes a tap again.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        ctrl->funcOnTapTable(false, 1, 13);
        QTRY_COMPARE(orderPageArgs.size(), 2);
        answerOrderPage({});
    }

    void aRefusedBillSaysWhyInTheNeutralBarAndOpensNothing() {
        page->server.on("GET", TableUrl::billById + "501",
                        test::FakeReply::json(200, floorEnvelope(false, "Không tìm thấy đơn")));
        auto* ctrl = floor();
        ctrl->funcOnTapTable(true, 1, 11);
        ctrl->viewOrderDetailAt(1);
        QTRY_COMPARE(page->feedback.callsOf("snackBar").size(), 1);
        const auto bar = page->feedback.callsOf("snackBar").first();
        QCOMPARE(bar.text, QStringLiteral("Không tìm thấy đơn"));
        // No value at all means the neutral bar, which is not the same as false, the value of a
        // failure.
        QVERIFY(!bar.isSuccess.has_value());
        // Leaves time for an order page to open by mistake before the arguments are checked.
        QTest::qWait(50);
        QVERIFY(orderPageArgs.isEmpty());
    }

    // ---- the elapsed time -----------------------------------------------------------------

    void elapsedTimeIsTruncatedToItsLargestUnit_data() {
        // The time is cut down and never rounded: 59:59 is 59 minutes and 47 hours are one day.
        // Each next unit begins exactly at its full value, as the rows for 1 hour and 24 hours
        // show.
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("text");
        const qint64 s = 1000, m = 60 * s, h = 60 * m;
        QTest::newRow("59:59") << (59 * m + 59 * s) << "59 phút";
        QTest::newRow("1 h") << h << "1 giờ";
        QTest::newRow("23:59") << (23 * h + 59 * m) << "23 giờ";
        QTest::newRow("24 h") << 24 * h << "1 ngày";
        QTest::newRow("47 h") << 47 * h << "1 ngày";
        QTest::newRow("48 h") << 48 * h << "2 ngày";
        QTest::newRow("1.5 s") << 1500LL << "1 giây";
        QTest::newRow("0.5 s") << 500LL << "0 giây";
        // A start that lies ahead of the clock, as with a server running five minutes fast, gives
        // zero seconds and not a negative time.
        QTest::newRow("future") << -5 * m << "0 giây";
    }
    void elapsedTimeIsTruncatedToItsLargestUnit() {
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, text);
        ManualClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        // The start is found by going back from the clock, so a negative elapsed time gives a
        // moment in the future. The clock is passed in, which keeps the result independent of the
        // machine's time.
        QCOMPARE(TableUtils::countTimeUpToNow(clock.now().addMSecs(-elapsedMs), clock), text);
    }

    // ---- the reservation's date-and-time picker ---------------------------------------------

    void thePickerOnTheLastDayOfTheYear_data() {
        // The picker opens on the time given unless that is missing or already past; then it opens
        // on the current time, here 22:05.
        QTest::addColumn<QDateTime>("initial");
        QTest::addColumn<QDateTime>("opens");
        const QDateTime now(QDate(2024, 12, 31), QTime(22, 5));
        QTest::newRow("earlier: now") << QDateTime(QDate(2024, 12, 30), QTime(9, 0)) << now;
        QTest::newRow("none: now") << QDateTime() << now;
        QTest::newRow("later: kept") << QDateTime(QDate(2024, 12, 31), QTime(23, 30))
                                     << QDateTime(QDate(2024, 12, 31), QTime(23, 30));
    }
    void thePickerOnTheLastDayOfTheYear() {
        QFETCH(QDateTime, initial);
        QFETCH(QDateTime, opens);
        ManualClock clock(QDateTime(QDate(2024, 12, 31), QTime(22, 5)));
        // The data marks "no time given" with an invalid date-time, which is turned into an empty
        // optional for the call.
        const auto range = TableComponent::dateTimePickerRange(
            initial.isValid() ? std::optional<QDateTime>(initial) : std::nullopt, clock);
        QCOMPARE(range.initial, opens);
        QCOMPARE(range.earliest, clock.now());
        // The next calendar year's first moment in UTC, not a year from now.
        QCOMPARE(range.latest.toUTC(), QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC));
    }
};

// Supplies a main() of its own, so this file is built as a separate test program from the
// reservation tests.
QTEST_MAIN(TestTableFloor)
#include "tst_table_floor.moc"
