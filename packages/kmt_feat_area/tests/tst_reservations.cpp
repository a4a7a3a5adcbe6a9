// The reservation list and its form against a server on loopback: the list query by tab and
// page, the save on a fixed clock, the status changes, the delete, choosing a table for guests
// who arrived, and what a refusal leaves behind.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"
#include "kmt_feat_area/features/reservation/values/reservation_collection.h"
#include "kmt_feat_area/routes/route_page_area.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

namespace {

// Builds one row as the server sends it. The two absences differ: an undefined status leaves the
// key out, while a missing name goes out as JSON null. The fixed times matter to later checks,
// which expect 08:05 on 15/01/2024 for the creation and 19:30 on 16/01/2024 for the booking
// itself.
QJsonObject booking(qint64 id, const QJsonValue& status, const QJsonValue& name = "Trần Bình") {
    QJsonObject out{{"id", id},
                    {"comId", 2001},
                    {"customerPhone", "0912345678"},
                    {"customerName", name},
                    {"orderDate", "2024-01-16"},
                    {"orderTime", "19:30"},
                    {"peopleCount", 4},
                    {"note", "Gần cửa sổ"},
                    {"createTime", "2024-01-15T08:05:00"},
                    {"updateTime", "2024-01-15T08:05:00"}};
    // The key must be absent rather than null here, so that a row can stand for a booking that has
    // no status at all.
    if (!status.isUndefined())
        out.insert("status", status);
    return out;
}

QJsonObject bookingPage(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// Answer to a write. Callers wrap it in HTTP 200 even when it refuses, so a refusal is read from
// the envelope and not from the transport; the message travels in both cases.
QJsonObject bookingReply(bool status, const QString& message) {
    const QJsonArray messages{test::message("C", message)};
    return status ? test::accepted(QJsonValue::Null, messages) : test::refused("Lỗi", messages);
}

// Tests address these by row and check them by id, and the two differ by one: row 0 is id 1 with
// status 0, row 3 is id 4 with status 3. Row 4 has neither status nor name.
QJsonArray sampleBookings() {
    return {booking(1, 0), booking(2, 1), booking(3, 2), booking(4, 3),
            booking(5, QJsonValue::Undefined, QJsonValue::Null)};
}

} // namespace

// Each test, and each data row of a test, runs on its own PageFixture: init builds it with
// replies, rights and clock, and cleanup drops it. Tests call bookings() to get a controller whose
// first list query is already answered, drive it as the page would, and then look at what the
// server and the feedback recorded.
class TestReservations : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Lives in the test object and not in the fixture, so init has to set it back by hand.
    int tablePagesOpened = 0;
    // The application box's reservation key while the tables page was up.
    QVariant keyWhileTables;

    // Starts the controller and waits until nothing runs, so a test begins with one list query
    // already made and its rows shown. Query counts in the tests therefore start from 1. Passing
    // false gives the phone layout's services.
    ReservationCtrlImp* bookings(bool tablet = true) {
        auto* ctrl = page->start(new ReservationCtrlImp(AreaServices::with(page->services(tablet))));
        // QTRY_COMPARE leaves its function with a plain return when it fails, which a function
        // returning a pointer cannot do. The lambda takes that return; the test is then marked as
        // failed, but the controller is still handed back.
        [&] { QTRY_COMPARE(ctrl->runningActions(), 0); }();
        return ctrl;
    }

    QList<test::RecordedRequest> listQueries() const {
        return page->server.requestsTo("GET", ReservationUrl::list);
    }

    // Tells writes by path and not by method: whatever does not go to the list counts. A request
    // to an unexpected address would therefore show in the size checks too.
    QList<test::RecordedRequest> writes() const {
        QList<test::RecordedRequest> out;
        for (const auto& r : page->server.requests())
            if (r.path != ReservationUrl::list)
                out.append(r);
        return out;
    }

    QStringList shown(const QString& kind) const {
        QStringList out;
        for (const auto& call : page->feedback.callsOf(kind))
            out.append(call.text);
        return out;
    }

    // Plays the user's yes by running the action kept with the newest question. The QVERIFY leaves
    // only this helper, so after a failure the calling test goes on to its next line.
    void confirmLast() {
        const auto asked = page->feedback.callsOf("confirm");
        QVERIFY(!asked.isEmpty());
        asked.last().action();
    }

    // Fills the text fields and leaves the time alone. The blanks around the name serve two
    // checks: the sent body must carry it trimmed, and a refused save must leave it exactly as
    // typed.
    void fillForm(ReservationCtrlImp* ctrl, const QString& people) {
        ctrl->nameController()->setText(QStringLiteral("  Trần Bình "));
        ctrl->phoneController()->setText(QStringLiteral("0912345678"));
        ctrl->peopleCountController()->setText(people);
        ctrl->noteController()->setText(QStringLiteral("Gần cửa sổ"));
    }

private Q_SLOTS:
    // Runs once before all the tests, so the installed translation is shared, unlike the fixture.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Runs before each test and each data row. Everything a controller reads at its start is set
    // here, so a test that needs other rights or another first reply has to change them before it
    // calls bookings().
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->permission.grantFromLogin(Permission::knownCodes());
        // The 30 seconds are deliberate input for the rounding: the form must open at 10:07, and
        // five minutes later must be sent as 10:12.
        page->clock.setNow(QDateTime(QDate(2024, 1, 15), QTime(10, 7, 30)));
        // Awaited, because the value has to be in the box before a controller starts. The create
        // body and the delete query are compared with this 2001.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        // These are the default answers. A test registers its own reply for the same method and
        // path when it wants a refusal, a delay or other rows.
        page->server.on("GET", ReservationUrl::list,
                        test::FakeReply::json(200, bookingPage(sampleBookings())));
        page->server.on("POST", ReservationUrl::create,
                        test::FakeReply::json(200, bookingReply(true, "Đã đặt bàn")));
        page->server.on("PUT", ReservationUrl::update,
                        test::FakeReply::json(200, bookingReply(true, "Đã cập nhật")));
        page->server.on("POST", ReservationUrl::remove,
                        test::FakeReply::json(200, bookingReply(true, "Đã xoá")));
        tablePagesOpened = 0;
        keyWhileTables = QVariant();
        const QUrl blank(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
        page->navigator.addRoutes(
            {{QString(route_names::table),
              blank,
              {},
              [this](Registry&, const QVariantMap&) -> BaseController* {
                  ++tablePagesOpened;
                  keyWhileTables = page->appBox.get(QString::fromLatin1(app_info::keyReservationId));
                  return new BaseController();
              }},
             {RoutePageArea::createReservation,
              blank,
              {},
              [](Registry&, const QVariantMap&) -> BaseController* { return new BaseController(); }}});
    }
    // Runs after a failed test as well. Dropping the fixture here keeps recorded requests and
    // stored keys from reaching the next test.
    void cleanup() { page.reset(); }

    // ---- records ------------------------------------------------------------------------------

    void aRowWithoutItsTimesFailsTheWholePage_data() {
        // Three ways for a required time to be unusable: the key absent, the key null, and a text
        // that is no date-time.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("no createTime") << "createTime" << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("null updateTime") << "updateTime" << QJsonValue(QJsonValue::Null);
        QTest::newRow("createTime not a date-time") << "createTime" << QJsonValue("hôm qua");
    }
    // A good row stands in front of the bad one, so zero rows shown means that the page is taken
    // whole or not at all, without keeping the rows read before the failure.
    void aRowWithoutItsTimesFailsTheWholePage() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject bad = booking(9, 0);
        // An undefined value stands for a key that is missing, and so it is removed instead of
        // written.
        if (value.isUndefined())
            bad.remove(key);
        else
            bad.insert(key, value);
        // Registered before bookings(), since that call already makes and awaits the query under
        // test.
        page->server.on("GET", ReservationUrl::list,
                        test::FakeReply::json(200, bookingPage({booking(1, 0), bad})));
        auto* ctrl = bookings();
        QCOMPARE(ctrl->listReservation()->rows().size(), 0);
        QCOMPARE(page->feedback.callsOf("errorMessage").size(), 1);
    }

    void aReservationReadsAndWritesItsKeysInOrder() {
        const ReservationResponse read =
            ReservationResponse::fromJson(booking(5, QJsonValue::Undefined, QJsonValue::Null));
        // A missing status stays empty in the record, while shownStatus() gives 0 for it. The
        // difference counts elsewhere: status 0 has actions, no status has none.
        QVERIFY(!read.status);
        QCOMPARE(read.shownStatus(), 0);
        QCOMPARE(read.peopleCount, 4);
        // The created text comes from the single createTime, the order text from the two keys
        // orderDate and orderTime; both put the time first and the day before the month.
        QCOMPARE(read.createdText(), QStringLiteral("08:05 - 15/01/2024"));
        QCOMPARE(read.orderText(), QStringLiteral("19:30 - 16/01/2024"));
        QCOMPARE(ReservationResponse::fromJson(read.toJson()), read);
        ReservationCreateRequest request;
        request.id = 7;
        request.status = 1;
        // Compares lengths only. Both sides pass through a QJsonObject, which keeps its keys
        // sorted, so the order in which the body is written cannot show here; the tests that
        // compare the raw body text pin that order.
        QCOMPARE(QJsonDocument(request.toBody().toObject()).toJson(QJsonDocument::Compact).size(),
                 QJsonDocument(request.toJson()).toJson(QJsonDocument::Compact).size());
        QCOMPARE(ReservationCollection::listStatusReservation().size(), 4);
        QCOMPARE(ReservationCollection::labelOf(3), kmt::tr(QStringLiteral("reservation_cancelReservation")));
        // A code outside the four known statuses gives an empty label and no failure.
        QVERIFY(ReservationCollection::labelOf(7).isEmpty());
    }

    // ---- the list query -----------------------------------------------------------------------

    void theTabChoosesTheStatusAsked_data() {
        // Tab n asks for status n - 1, so tab 3 sends status=2. Tab 0 asks for all and sends the
        // key without a value. The strip follows the same n - 1 but stops at 0, which is why tabs
        // 0 and 1 both expect 0.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("strip");
        QTest::newRow("all: the bare key") << 0 << "page=0&size=10&status" << 0;
        QTest::newRow("waiting") << 1 << "page=0&size=10&status=0" << 0;
        QTest::newRow("seated") << 3 << "page=0&size=10&status=2" << 2;
        QTest::newRow("cancelled") << 4 << "page=0&size=10&status=3" << 3;
    }
    void theTabChoosesTheStatusAsked() {
        QFETCH(int, tab);
        QFETCH(QString, query);
        QFETCH(int, strip);
        auto* ctrl = bookings();
        ctrl->scrollerToItem(tab);
        // One query from the start and one from the tab.
        QTRY_COMPARE(listQueries().size(), 2);
        // The raw text is compared, so the order of the keys and the bare key without an equals
        // sign are part of what is checked.
        QCOMPARE(listQueries().last().rawQuery, query);
        QCOMPARE(ctrl->indexTab(), tab);
        QCOMPARE(ctrl->stripIndex(), strip);
    }

    // Walks one controller through a first page, an appended page, a refused page asked twice and
    // a refresh. The steps build on each other: each expected query count includes all the queries
    // before it.
    void pageZeroReplacesTheNextPageAppendsAndARefusedPageKeepsBoth() {
        auto* ctrl = bookings();
        QCOMPARE(ctrl->listReservation()->rows().size(), 5);
        // Answers page 1 alone; page 0 still gets the five sample rows, which the refresh at the
        // end relies on.
        page->server.on("GET", ReservationUrl::list + "?page=1",
                        test::FakeReply::json(200, bookingPage({booking(11, 0), booking(12, 1)})));
        ctrl->loadMore();
        QTRY_COMPARE(ctrl->listReservation()->rows().size(), 7);
        // The rows are waited for first and then the end of the action, so that the next loadMore
        // does not meet one still running.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->pageIndex(), 1);
        QCOMPARE(listQueries().last().rawQuery, QStringLiteral("page=1&size=10&status"));

        page->server.on("GET", ReservationUrl::list + "?page=2",
                        test::FakeReply::json(200, bookingReply(false, "Lỗi máy chủ")));
        ctrl->loadMore();
        QTRY_COMPARE(listQueries().size(), 3);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->listReservation()->rows().size(), 7);
        // The index moves only with an accepted page. Had it moved with the refused one, the next
        // loadMore would ask for page 3 and the rows of page 2 would be missed.
        QCOMPARE(ctrl->pageIndex(), 1);
        // Asked again, the refused page is the one asked: none was skipped.
        ctrl->loadMore();
        QTRY_COMPARE(listQueries().size(), 4);
        QCOMPARE(listQueries().last().rawQuery, QStringLiteral("page=2&size=10&status"));
        QTRY_COMPARE(ctrl->runningActions(), 0);

        ctrl->refresh();
        QTRY_COMPARE(listQueries().size(), 5);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Page 0 replaces the list: five rows again, not 7 + 5.
        QCOMPARE(ctrl->listReservation()->rows().size(), 5);
        QCOMPARE(ctrl->pageIndex(), 0);
    }

    // Two tabs are chosen in a row, and the first one's answer is held back until after the
    // second's. The list must belong to the tab chosen last, whatever order the answers come in.
    void aReplyForTheTabLeftBehindNeverLands() {
        auto* ctrl = bookings();
        page->server.on("GET", ReservationUrl::list + "?status=0",
                        test::FakeReply::json(200, bookingPage({booking(1, 0)}), 400));
        page->server.on("GET", ReservationUrl::list + "?status=1",
                        test::FakeReply::json(200, bookingPage({booking(2, 1), booking(6, 1)})));
        ctrl->scrollerToItem(1);
        ctrl->scrollerToItem(2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QTest::qWait(50);
        // The held-back reply has one row and the current tab's has two, so the count alone tells
        // which of them was shown; id 6 occurs only in the second.
        QCOMPARE(ctrl->listReservation()->rows().size(), 2);
        QCOMPARE(ctrl->listReservation()->rows().at(1).id, 6);
    }

    // ---- the form -----------------------------------------------------------------------------

    void theSaveBooksWhatTheFormSays_data() {
        QTest::addColumn<QDateTime>("picked"); // invalid: the time is left as it opened
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("orderDate");
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<qint64>("peopleCount");
        // The clock says 10:07:30. Five minutes on is 10:12:30, sent as 10:12. An empty people
        // field counts as one guest.
        QTest::newRow("untouched time: now + 5 min, to the minute") << QDateTime() << ""
                                                                    << "2024-01-15"
                                                                    << "10:12" << qint64(1);
        // A time in the future is sent as picked; the five minutes are not added to it.
        QTest::newRow("tomorrow 19:30 kept") << QDateTime(QDate(2024, 1, 16), QTime(19, 30)) << "4"
                                             << "2024-01-16"
                                             << "19:30" << qint64(4);
        // The pick lies a day back, so it is first raised to the current time and from then on
        // treated like an untouched one: 10:07 becomes 10:12 on the 15th.
        QTest::newRow("a past pick is now, then now + 5 min")
            << QDateTime(QDate(2024, 1, 14), QTime(8, 0)) << "12"
            << "2024-01-15"
            << "10:12" << qint64(12);
        // The comma is read as a thousands separator, and the body carries the plain number 1200.
        QTest::newRow("grouped thousands") << QDateTime(QDate(2024, 1, 16), QTime(19, 30)) << "1,200"
                                           << "2024-01-16"
                                           << "19:30" << qint64(1200);
    }
    // Compares the whole body as text and not as parsed JSON, because the order of the keys and
    // the nulls that are written out belong to the expected result.
    void theSaveBooksWhatTheFormSays() {
        QFETCH(QDateTime, picked);
        QFETCH(QString, people);
        QFETCH(QString, orderDate);
        QFETCH(QString, orderTime);
        QFETCH(qint64, peopleCount);
        auto* ctrl = bookings();
        QCOMPARE(ctrl->dateTimeReservation(), QStringLiteral("2024-01-15 10:07"));
        // An invalid date-time in the data means that the picker is never opened.
        if (picked.isValid()) {
            ctrl->selectDateTime();
            QVERIFY(ctrl->isPickingTime());
            // The picker's lower bound is the clock's exact time with its seconds, while the form
            // shows the same moment cut to the minute.
            QCOMPARE(ctrl->pickerEarliest(), page->clock.now());
            ctrl->confirmDateTime(picked);
        }
        fillForm(ctrl, people);
        ctrl->saveForm();
        QTRY_COMPARE(writes().size(), 1);
        const auto sent = writes().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, ReservationUrl::create);
        const QString body = QString::fromUtf8(sent.body);
        // A new booking has neither id nor status yet, and both go out as null. The two-text arg
        // fills %1 and %2 in one pass; the next arg then takes %3, the lowest place left.
        QCOMPARE(body,
                 QStringLiteral(
                     R"({"id":null,"comId":2001,"customerName":"Trần Bình","customerPhone":"0912345678",)"
                     R"("orderDate":"%1","orderTime":"%2","status":null,"arrivalTime":null,)"
                     R"("peopleCount":%3,"note":"Gần cửa sổ"})")
                     .arg(orderDate, orderTime)
                     .arg(peopleCount));
    }

    void theFormRefusesWhatIsNoBooking_data() {
        // Each row spoils one field. The first also leaves the people field empty, which is no
        // error, and the short phone 0912 passes, so an empty phone is refused but a short one is
        // not.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("people");
        QTest::addColumn<QString>("field");
        QTest::newRow("no name") << "  "
                                 << "0912"
                                 << ""
                                 << "name";
        QTest::newRow("no phone") << "An"
                                  << ""
                                  << "2"
                                  << "phone";
        QTest::newRow("zero people") << "An"
                                     << "0912"
                                     << "0"
                                     << "people";
        QTest::newRow("a lone plus") << "An"
                                     << "0912"
                                     << "+"
                                     << "people";
    }
    void theFormRefusesWhatIsNoBooking() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, people);
        QFETCH(QString, field);
        // Gives the keys known texts while this object lives, so the composed message can be
        // compared. The empty-field error is the field's label followed by a shared ending that
        // brings its own leading blank.
        const kmt::test::MapTranslator texts(
            {{"reservation_customerName", QStringLiteral("Tên khách hàng")},
             {"reservation_phoneCustomer", QStringLiteral("Số điện thoại")},
             {"reservation_errorCountPeople", QStringLiteral("Số người phải lớn hơn 0")},
             {"bills_errorEmpty", QStringLiteral(" không được để trống!")}});
        auto* ctrl = bookings();
        ctrl->nameController()->setText(name);
        ctrl->phoneController()->setText(phone);
        ctrl->peopleCountController()->setText(people);
        ctrl->saveForm();
        // There is no event to wait for when nothing should be sent, so the test leaves a short
        // time in which a request would have arrived.
        QTest::qWait(50);
        QCOMPARE(writes().size(), 0);
        // Compared in both directions: the named field must have an error and the other two must
        // have none.
        QCOMPARE(!ctrl->nameError().isEmpty(), field == "name");
        QCOMPARE(!ctrl->phoneError().isEmpty(), field == "phone");
        QCOMPARE(!ctrl->peopleError().isEmpty(), field == "people");
        if (field == "name")
            QCOMPARE(ctrl->nameError(), QStringLiteral("Tên khách hàng không được để trống!"));
        if (field == "phone")
            QCOMPARE(ctrl->phoneError(), QStringLiteral("Số điện thoại không được để trống!"));
        if (field == "people")
            QCOMPARE(ctrl->peopleError(), QStringLiteral("Số người phải lớn hơn 0"));
    }

    void withoutTheRightToSaveNothingIsSent() {
        // Replaces the full rights given in init. The form below is filled in correctly, so the
        // missing right is the one reason left for sending nothing.
        page->permission.grantFromLogin({QStringLiteral("1605")});
        auto* ctrl = bookings();
        fillForm(ctrl, "2");
        ctrl->saveForm();
        QTest::qWait(50);
        QCOMPARE(writes().size(), 0);
    }

    // The two saves end differently. A create leaves an empty form ready for the next booking,
    // while an update stays on the booking with the text just typed, even though the list is
    // loaded again after both.
    void aCreateEmptiesTheFormAndAnUpdateKeepsEditing() {
        auto* ctrl = bookings();
        fillForm(ctrl, "3");
        ctrl->saveForm();
        QTRY_COMPARE(writes().size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(ctrl->nameController()->text().isEmpty());
        QVERIFY(!ctrl->isUpdate());
        QCOMPARE(shown("snackBar").last(), QStringLiteral("Đã đặt bàn"));
        QCOMPARE(listQueries().size(), 2); // the list again from page 0

        // Row 0 has status 0, which may still be edited. The form takes id 1 from it, joins its
        // date and time, and turns the 4 guests into text.
        ctrl->fillDataUpdateAt(0);
        QVERIFY(ctrl->isUpdate());
        QCOMPARE(ctrl->idUpdate(), 1);
        QCOMPARE(ctrl->dateTimeReservation(), QStringLiteral("2024-01-16 19:30"));
        QCOMPARE(ctrl->peopleCountController()->text(), QStringLiteral("4"));
        ctrl->nameController()->setText(QStringLiteral("Trần Bình An"));
        ctrl->saveForm();
        QTRY_COMPARE(writes().size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(writes().last().method, QByteArray("PUT"));
        QCOMPARE(writes().last().jsonBody().value("id").toInteger(), 1);
        QVERIFY(ctrl->isUpdate());
        QCOMPARE(ctrl->nameController()->text(), QStringLiteral("Trần Bình An"));
        QCOMPARE(listQueries().size(), 3);
    }

    // The text must survive with its outer blanks, which shows that the trimming is done for the
    // request and not in the field. The list is asked again after a refusal too, hence two
    // queries.
    void aRefusedCreateKeepsWhatWasTyped() {
        page->server.on("POST", ReservationUrl::create,
                        test::FakeReply::json(200, bookingReply(false, "Trùng giờ")));
        auto* ctrl = bookings();
        fillForm(ctrl, "3");
        ctrl->saveForm();
        QTRY_COMPARE(writes().size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(ctrl->nameController()->text(), QStringLiteral("  Trần Bình "));
        const auto bars = page->feedback.callsOf("snackBar");
        QCOMPARE(bars.last().text, QStringLiteral("Trùng giờ"));
        QCOMPARE(bars.last().isSuccess, std::optional<bool>(false));
        QTRY_COMPARE(listQueries().size(), 2);
    }

    // On the phone the form is a page of its own, and a refused save closes it as well. The page
    // is awaited before the form is filled, so that the later check sees a real change of route.
    void onAPhoneARefusedSaveClosesTheFormAndShowsTheMessageInRed() {
        page->server.on("POST", ReservationUrl::create,
                        test::FakeReply::json(200, bookingReply(false, "Trùng giờ")));
        auto* ctrl = bookings(false);
        page->navigator.open(RoutePageArea::createReservation);
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageArea::createReservation);
        fillForm(ctrl, "3");
        ctrl->saveForm();
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QTRY_VERIFY(page->navigator.currentRoute() != RoutePageArea::createReservation);
        QCOMPARE(page->feedback.callsOf("snackBar").last().isSuccess, std::optional<bool>(false));
        QTRY_COMPARE(listQueries().size(), 2);
    }

    // Row 1 has status 1. The picker, the picked time and the save each have to refuse on their
    // own: confirmDateTime is called here although the picker never opened.
    void aBookingNotWaitingIsReadOnly() {
        auto* ctrl = bookings();
        ctrl->fillDataUpdateAt(1); // status 1
        QCOMPARE(ctrl->statusUpdate(), 1);
        ctrl->selectDateTime();
        QVERIFY(!ctrl->isPickingTime());
        ctrl->confirmDateTime(QDateTime(QDate(2024, 2, 1), QTime(12, 0)));
        QCOMPARE(ctrl->dateTimeReservation(), QStringLiteral("2024-01-16 19:30"));
        ctrl->saveForm();
        QTest::qWait(50);
        QCOMPARE(writes().size(), 0);
        // Resetting leaves the read-only booking for a new one: no id, and status 0, which can be
        // edited again.
        ctrl->resetData();
        QCOMPARE(ctrl->statusUpdate(), 0);
        QVERIFY(!ctrl->isUpdate());
    }

    // ---- status changes, delete, a table ------------------------------------------------------

    void theActionsFollowTheStatus_data() {
        // Status 0 stands in two rows with different results: with a status present it offers two
        // actions, with none present it offers nothing. An unknown code is treated like the
        // latter.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasStatus");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("waiting") << 0 << true << QStringList{"cancel", "came"};
        QTest::newRow("arrived") << 1 << true << QStringList{"table"};
        QTest::newRow("seated") << 2 << true << QStringList{};
        QTest::newRow("cancelled") << 3 << true << QStringList{"delete"};
        QTest::newRow("no status") << 0 << false << QStringList{};
        QTest::newRow("unknown") << 9 << true << QStringList{};
    }
    void theActionsFollowTheStatus() {
        QFETCH(int, status);
        QFETCH(bool, hasStatus);
        QFETCH(QStringList, actions);
        QCOMPARE(ReservationCtrl::actionsFor(status, hasStatus), actions);
    }

    // Only id, comId and the new status carry values; the other keys are still written, as null.
    // Row 0 goes from status 0 to 1, and unlike a cancel or a delete this asks no question first.
    void arrivalSendsTheStatusAndNullsInKeyOrder() {
        auto* ctrl = bookings();
        ctrl->customerCameAt(0);
        QTRY_COMPARE(writes().size(), 1);
        QCOMPARE(writes().first().method, QByteArray("PUT"));
        QCOMPARE(QString::fromUtf8(writes().first().body),
                 QStringLiteral(
                     R"({"id":1,"comId":2001,"customerName":null,"customerPhone":null,"orderDate":null,)"
                     R"("orderTime":null,"status":1,"arrivalTime":null,"peopleCount":null,"note":null})"));
        QTRY_COMPARE(listQueries().size(), 2);
        QVERIFY(page->feedback.callsOf("confirm").isEmpty());
    }

    // The lock is kept per booking. The held-back answer keeps the first change open, so of the
    // two calls for row 0 one is sent, and the call for row 1 makes the second write.
    void aSecondChangeOfTheSameBookingWaitsForTheFirst() {
        page->server.on("PUT", ReservationUrl::update,
                        test::FakeReply::json(200, bookingReply(true, "OK"), 300));
        auto* ctrl = bookings();
        ctrl->customerCameAt(0);
        ctrl->customerCameAt(0);
        ctrl->customerCameAt(1); // another booking goes at once
        QTRY_COMPARE(writes().size(), 2);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // Counted again once everything has ended, since the wait above is satisfied as soon as
        // the count reaches two.
        QCOMPARE(writes().size(), 2);
    }

    // A second tap on the form's save while the first waits for its answer books nothing twice.
    void aSecondSaveWhileTheFirstWaitsSendsNothing_data() {
        QTest::addColumn<bool>("update");
        QTest::newRow("new booking") << false;
        QTest::newRow("booking edited") << true;
    }
    void aSecondSaveWhileTheFirstWaitsSendsNothing() {
        QFETCH(bool, update);
        page->server.on("POST", ReservationUrl::create,
                        test::FakeReply::json(200, bookingReply(true, "Đã đặt bàn"), 300));
        page->server.on("PUT", ReservationUrl::update,
                        test::FakeReply::json(200, bookingReply(true, "Đã cập nhật"), 300));
        auto* ctrl = bookings();
        if (update)
            ctrl->fillDataUpdateAt(0);
        else
            fillForm(ctrl, "3");
        ctrl->saveForm();
        ctrl->saveForm();
        QTRY_COMPARE(writes().size(), 1);
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(writes().size(), 1);
        QCOMPARE(writes().first().method, update ? QByteArray("PUT") : QByteArray("POST"));
        // Answered, the form saves again.
        ctrl->saveForm();
        // The third save depends on what the first left behind. An update keeps its form filled,
        // so a second PUT goes out; a create has emptied the form, so the save is refused for its
        // missing name and the count stays at 1.
        QTRY_COMPARE(writes().size(), update ? 2 : 1);
    }

    void cancelAsksFirst() {
        auto* ctrl = bookings();
        ctrl->cancelAt(0);
        QTest::qWait(50);
        QCOMPARE(writes().size(), 0);
        const auto asked = page->feedback.callsOf("confirm");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QStringLiteral("reservation_reservationWarningCancel"));
        confirmLast();
        QTRY_COMPARE(writes().size(), 1);
        // Cancelling is a status change to 3 and not a delete; the row can be found afterwards
        // under the cancelled tab.
        QCOMPARE(writes().first().jsonBody().value("status").toInt(), 3);
    }

    void deleteAsksThenChecksItsRightAndSendsTheQueryWithoutBody_data() {
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << true;
        QTest::newRow("without 1605") << false;
    }
    // The order is question first, right second: the question appears in both rows of the data,
    // and the right is looked at after the yes.
    void deleteAsksThenChecksItsRightAndSendsTheQueryWithoutBody() {
        QFETCH(bool, granted);
        if (!granted)
            page->permission.grantFromLogin({QStringLiteral("1601")});
        auto* ctrl = bookings();
        // Row 3 is id 4 with status 3, the status that offers the delete action.
        ctrl->deleteAt(3);
        QCOMPARE(page->feedback.callsOf("confirm").size(), 1);
        QCOMPARE(page->feedback.callsOf("confirm").first().text,
                 QStringLiteral("reservation_reservationWarningDelete"));
        confirmLast();
        if (!granted) {
            QTest::qWait(50);
            QCOMPARE(writes().size(), 0);
            return;
        }
        QTRY_COMPARE(writes().size(), 1);
        const auto sent = writes().first();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.path, ReservationUrl::remove);
        // All the parameters travel in the query of a POST. The area and the name are not given
        // and go out as bare keys.
        QCOMPARE(sent.rawQuery, QStringLiteral("id=4&comId=2001&areaId&name"));
        QVERIFY(sent.body.isEmpty());
        QTRY_COMPARE(listQueries().size(), 2);
    }

    void choosingATableHandsTheBookingOnUntilAnOrderPageCloses_data() {
        // Row -1 is no row of the list: it tells the test to build a booking without an id, for
        // which nothing may be stored.
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("with id") << 1 << QVariant(qint64(2));
        QTest::newRow("without id") << -1 << QVariant();
    }
    void choosingATableHandsTheBookingOnUntilAnOrderPageCloses() {
        QFETCH(int, row);
        QFETCH(QVariant, stored);
        auto* ctrl = bookings();
        if (row >= 0) {
            ctrl->chooseTableAt(row);
        } else {
            // Made complete with status 1 first and then stripped of its id, so the missing id is
            // its only difference from a normal booking.
            ReservationResponse anonymous = ReservationResponse::fromJson(booking(0, 1));
            anonymous.id.reset();
            ctrl->chooseTable(anonymous);
        }
        QTRY_COMPARE(page->navigator.currentRoute(), QString(route_names::table));
        QCOMPARE(tablePagesOpened, 1);
        // Whether a key exists is compared before its value, because toLongLong() turns an absent
        // value into 0 and would make the two cases look alike.
        QCOMPARE(keyWhileTables.isNull(), stored.isNull());
        if (!stored.isNull())
            QCOMPARE(keyWhileTables.toLongLong(), stored.toLongLong());
        // What the tables page reads of it.
        QCOMPARE(AreaServices::with(page->services(true)).reservationId(), stored.toLongLong());
        // Closing the tables page leaves the booking in place: only the order page's close
        // takes it away.
        page->navigator.back();
        // Coming back loads the list again, so this also waits for the second query before the key
        // is looked at once more.
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QCOMPARE(listQueries().size(), 2);
        QCOMPARE(AreaServices::with(page->services(true)).reservationId(), stored.toLongLong());
    }
};

// Supplies this file's main(). The moc include after it is needed because a Q_OBJECT class
// declared in a .cpp file has its generated code compiled along with that file.
QTEST_MAIN(TestReservations)
#include "tst_reservations.moc"
