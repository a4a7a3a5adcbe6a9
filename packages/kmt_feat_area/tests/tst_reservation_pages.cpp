// The reservation pages in both layouts with a controller filled from a server on loopback: the
// strip, the cards with their tags and actions, the empty list, the form pane on tablets and the
// form page on phones, read-only for a reservation no longer waiting. With KMT_SCREENSHOT_DIR
// set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"
#include "kmt_feat_area/routes/route_page_area.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/paging_steps.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::area;

namespace {

// Status and name are QJsonValues so that a row can carry null, and an undefined status leaves its
// key out. The other fields are fixed, and the form tests read them back: 1200 people as "1,200",
// the date and time as "19:30 - 16/01/2024".
QJsonObject shownBooking(qint64 id, const QJsonValue& status, const QJsonValue& name) {
    QJsonObject out{{"id", id},
                    {"comId", 2001},
                    {"customerPhone", "0912345678"},
                    {"customerName", name},
                    {"orderDate", "2024-01-16"},
                    {"orderTime", "19:30"},
                    {"peopleCount", 1200},
                    {"createTime", "2024-01-15T08:05:00"},
                    {"updateTime", "2024-01-15T08:05:00"}};
    if (!status.isUndefined())
        out.insert("status", status);
    return out;
}

QJsonObject shownPage(const QJsonArray& rows) {
    return test::acceptedPage(rows);
}

// An item that isn't there gives "<missing name>", so a failed comparison names the item instead
// of the test reading through a null pointer.
QString shownText(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// Also false when no item has that name, so `!isShown(...)` passes on a page not yet built.
// Negative checks therefore need a wait for some item of the same page before them.
bool isShown(test::WindowDriver& driver, const QString& name) {
    QQuickItem* item = driver.find(name);
    if (!item || !item->isVisible())
        return false;
    // The walk starts at the item itself and goes up to the root; one hidden ancestor is enough to
    // count the item as not shown.
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (!up->isVisible())
            return false;
    return true;
}

} // namespace

// Each test row gets its own PageFixture from init() and loses it in cleanup(), so replies, clock
// and recorded feedback changed by one row don't reach the next. Most tests run once per layout
// through a `tablet` column, open the list with showList(), and then drive the page by item names
// while reading the controller and the server's requests.
class TestReservationPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;

    // Starts a list controller on the fixture's services, shows the page of the layout and waits
    // until no action is running, so the first list answer has been dealt with when the caller
    // goes on. Replies a test wants for that first load must be registered before this call.
    ReservationCtrlImp* showList(bool tablet) {
        auto* ctrl = page->start(new ReservationCtrlImp(AreaServices::with(page->services(tablet))));
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/ReservationPageW.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/ReservationPage.qml"));
        // The check macros leave with a plain `return;`, which a function returning a pointer
        // can't hold, hence the void lambda. A failure ends the lambda alone: the row is marked
        // failed, but the controller is still returned and the test runs on.
        [&] {
            QVERIFY(page->show(url, ctrl, tablet));
            QTRY_COMPARE(ctrl->runningActions(), 0);
        }();
        return ctrl;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so a translation that can't be
    // installed shows up once, at its cause, and not as wrong texts later.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Sets up what the tests share before any controller exists: rights, time, company and the
    // default list. A test replaces a reply by registering the same path again.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->permission.grantFromLogin(Permission::knownCodes());
        // The day before the bookings' 16/01/2024. The picker test depends on the minutes:
        // 10:07:30 rounds up to 10:10.
        page->clock.setNow(QDateTime(QDate(2024, 1, 15), QTime(10, 7, 30)));
        // Awaited so that the company id is stored before a controller is built; 2001 is also the
        // comId of the rows.
        test::await(page->appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        // Row index, id and status run in step: row 0 is id 1 in status 0, up to row 3, id 4 in
        // status 3. Item names such as "reservationName_2" use the row index, not the id. Row 2
        // has a null name to bring out the default one.
        page->server.on(
            "GET", ReservationUrl::list,
            test::FakeReply::json(
                200, shownPage({shownBooking(1, 0, "Trần Bình"), shownBooking(2, 1, "Lê Hoa"),
                                shownBooking(3, 2, QJsonValue::Null), shownBooking(4, 3, "Vũ Nam")})));
        // On phones a tap on a card opens the form route; here a stand-in answers it.
        page->navigator.addRoutes(
            {{RoutePageArea::createReservation,
              QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")),
              {},
              [](Registry&, const QVariantMap&) -> BaseController* { return new BaseController(); }}});
    }
    void cleanup() { page.reset(); }

    // The shared helper supplies the `tablet` column that the test fetches, so the body runs for
    // both layouts.
    void theListShowsCardsWithTheirStatus_data() { test::layouts(); }
    void theListShowsCardsWithTheirStatus() {
        QFETCH(bool, tablet);
        auto* ctrl = showList(tablet);
        // Row 3 is the last of the four. Waiting for it first gives the `!isShown` checks below a
        // meaning, as they would also pass on a list without rows.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationRow_3"));
        QCOMPARE(shownText(*page, "reservationName_0"), QStringLiteral("Trần Bình"));
        QCOMPARE(shownText(*page, "reservationName_2"), kmt::tr(QStringLiteral("reservation_buyerDefault")));
        // What a card offers follows its status: 0 shows the waiting part, 1 the choice of a
        // table, 2 none of the three looked for here, and 3 the delete button.
        QVERIFY(isShown(*page, "reservationWaiting_0"));
        QVERIFY(isShown(*page, "reservationChooseTable_1"));
        QVERIFY(!isShown(*page, "reservationWaiting_2"));
        QVERIFY(!isShown(*page, "reservationChooseTable_2"));
        QVERIFY(!isShown(*page, "reservationDelete_2"));
        QVERIFY(isShown(*page, "reservationDelete_3"));
        QVERIFY(!isShown(*page, "reservationEmpty"));
        QVERIFY(isShown(*page, tablet ? "reservationStripVertical" : "reservationStrip"));
        QCOMPARE(isShown(*page, "reservationFormPane"), tablet);
        // On phones the tab's width follows its label: six characters, as in "Tất cả", give 70 + 8
        // * 6 = 118.
        if (!tablet) {
            // "Tất cả": 70 + 8 per character.
            QCOMPARE(page->find("reservationTab_0")->width(), 70.0 + 8 * ctrl->listTab().at(0).size());
            QCOMPARE(page->find("reservationTab_0")->height(), 40.0);
        } else {
            // The title property holds the translation key, not the translated text. With no
            // booking filled in, it is the key for a new reservation; once a waiting one is filled
            // in it becomes "reservation_update".
            QCOMPARE(page->find("reservationSave")->property("title").toString(),
                     QStringLiteral("reservation_reservationAction"));
        }
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("reservations_tablet") : QStringLiteral("reservations_phone"));

        // A tab in view: "waiting" on phones, "seated" on tablets.
        const int tab = tablet ? 3 : 1;
        // Remembers how many list requests were sent before the tap, so that the search below
        // can't be satisfied by an earlier one.
        const qsizetype before = page->server.requestsTo("GET", ReservationUrl::list).size();
        KMT_CLICK(*page, QStringLiteral("reservationTab_%1").arg(tab));
        QTRY_COMPARE(ctrl->indexTab(), tab);
        // The tab asks its first page (the list may still be filling the view of the tab before).
        const auto askedTheTab = [&] {
            // A tab's index is one above the status it asks for: tab 3 has to send
            // "page=0&size=10&status=2", tab 1 "status=0". The whole query is compared, so a wrong
            // page size or order of parameters fails as well.
            const auto sent = page->server.requestsTo("GET", ReservationUrl::list);
            for (qsizetype i = before; i < sent.size(); ++i)
                if (sent.at(i).rawQuery == QStringLiteral("page=0&size=10&status=%1").arg(tab - 1))
                    return true;
            return false;
        };
        QTRY_VERIFY(askedTheTab());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Opened through "/reservation": ten cards do not fill a tall view, so page 1 comes unasked;
    // the empty page 2 ends the filling, and a pull-up then asks the page after it.
    void aShortFirstPageFillsTheView_data() { test::layouts(); }
    void aShortFirstPageFillsTheView() {
        QFETCH(bool, tablet);
        // Makes a page of `count` waiting bookings with ids from `from` on: bookings(3, 2) gives
        // ids 3 and 4, bookings(0, 0) an empty page.
        const auto bookings = [](int from, int count) {
            QJsonArray rows;
            for (int i = from; i < from + count; ++i)
                rows.append(shownBooking(i, 0, QStringLiteral("Khách %1").arg(i)));
            return test::FakeReply::json(200, shownPage(rows));
        };
        // Pages 0 and 1 hold two rows each, so row index 3 exists once page 1 has been added. Page
        // 3 has a row although page 2 is empty, which lets the test see that a pull-up goes on
        // past an empty page.
        page->server.on("GET", ReservationUrl::list + "?page=0", bookings(1, 2));
        page->server.on("GET", ReservationUrl::list + "?page=1", bookings(3, 2));
        page->server.on("GET", ReservationUrl::list + "?page=2", bookings(0, 0));
        page->server.on("GET", ReservationUrl::list + "?page=3", bookings(5, 1));
        const auto pagesAsked = [this] { return test::pagesAsked(page->server, ReservationUrl::list); };
        // Uses the package's own routes in place of showList(), so the controller comes from the
        // route's factory. The test holds no pointer to it and follows the paging through the
        // server's requests.
        QVERIFY(page->showNavigator(tablet, RoutePageArea::route()));
        page->navigator.open(RoutePageArea::reservation);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationRow_3"));
        // Page 1 came unasked; the filling stops at the empty page 2 at the latest.
        QTRY_VERIFY(pagesAsked().mid(0, 2) == (QStringList{"0", "1"}));
        // A request that should not come can't be waited for, so the test gives it 300 ms to turn
        // up before counting.
        QTest::qWait(300);
        // Two or three pages are both right here: page 2 may or may not be needed to end the
        // filling.
        QVERIFY(pagesAsked().size() <= 3);
        // Compares with as much of 0, 1, 2 as has been asked: two requests must be 0 and 1, three
        // must be 0, 1 and 2. A page asked twice or out of order fails.
        QTRY_COMPARE(pagesAsked(), (QStringList{"0", "1", "2"}).mid(0, pagesAsked().size()));
        // Pull-ups past the end ask on, up to page 3 and its row.
        for (int i = 0; i < 3 && !pagesAsked().contains(QStringLiteral("3")); ++i) {
            // Up to three pulls are allowed because the start differs: if the filling stopped
            // after page 1, one pull has to ask page 2 and another page 3. The loop ends once page
            // 3 was asked.
            QVERIFY(test::pullUp(
                page->find(tablet ? QStringLiteral("reservationGrid") : QStringLiteral("reservationList"))));
            // Lets the request of this pull reach the server before the loop condition reads the
            // list of pages again.
            QTest::qWait(300);
        }
        // Only the first four requests are compared, so a further page asked after page 3 does no
        // harm.
        QTRY_VERIFY(pagesAsked().mid(0, 4) == (QStringList{"0", "1", "2", "3"}));
        // The fifth card, index 4, is the single booking of page 3: 2 + 2 + 0 + 1 rows.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationRow_4"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void anEmptyListShowsTheEmptyView_data() { test::layouts(); }
    void anEmptyListShowsTheEmptyView() {
        QFETCH(bool, tablet);
        // Replaces the four rows of init(); it has to come before showList(), which loads the
        // list.
        page->server.on("GET", ReservationUrl::list, test::FakeReply::json(200, shownPage({})));
        showList(tablet);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationEmpty"));
        // The item's existence is not enough, as it may be built but hidden while the list loads;
        // hence the second wait, for its visibility.
        QTRY_VERIFY(isShown(*page, "reservationEmpty"));
        // A busy day's calendar, 30 high, beside the text, both grey, on one row.
        QQuickItem* icon = page->find(QStringLiteral("reservationEmptyIcon"));
        QQuickItem* text = page->find(QStringLiteral("reservationEmptyText"));
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->property("name").toString(), QStringLiteral("event_busy"));
        QCOMPARE(icon->height(), 30.0);
        QVERIFY(!icon->property("text").toString().isEmpty());
        // rgba() is compared because QColor's own equality also looks at how a colour is stored,
        // so two equal greys could differ.
        QCOMPARE(icon->property("color").value<QColor>().rgba(),
                 text->property("color").value<QColor>().rgba());
        QCOMPARE(text->property("color").value<QColor>().rgba(), AppColors::textSecondary().rgba());
        QCOMPARE(text->property("text").toString(), QStringLiteral("Chưa có lịch đặt bàn nào"));
        // Both centres are mapped to the scene, since x and y of items with different parents
        // can't be compared directly. One pixel of difference in height is allowed for rounding.
        const QPointF iconCentre = icon->mapToScene(QPointF(icon->width() / 2, icon->height() / 2));
        const QPointF textCentre = text->mapToScene(QPointF(text->width() / 2, text->height() / 2));
        QVERIFY(qAbs(iconCentre.y() - textCentre.y()) <= 1);
        QVERIFY(iconCentre.x() < textCentre.x());
        KMT_SCREENSHOT(*page, QStringLiteral("reservation_empty_%1").arg(tablet ? "tablet" : "phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theFormOfABookingNoLongerWaitingIsReadOnly_data() { test::layouts(); }
    void theFormOfABookingNoLongerWaitingIsReadOnly() {
        QFETCH(bool, tablet);
        auto* ctrl = showList(tablet);
        // Index 1 is the booking in status 1, the first one past waiting. This fills the form's
        // state in the list's controller, which the tablet pane and the phone page both show.
        ctrl->fillDataUpdateAt(1);
        QObject* form = nullptr;
        QQuickItem* host = nullptr;
        // On tablets the form is already there as a pane of the list page. On phones its page is
        // shown here, with a form controller that works on the list's one.
        if (!tablet) {
            auto* formCtrl = page->adopt(new CreateReservationCtrl(ctrl));
            host = page->show(
                QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/CreateReservationPage.qml")),
                formCtrl, tablet);
            QVERIFY(host);
        }
        Q_UNUSED(form)
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationStatusRow"));
        QTRY_VERIFY(isShown(*page, "reservationStatusRow"));
        // Checked after the status row is visible, so the form is known to be built and the
        // missing save button is a result, not a delay.
        QVERIFY(!isShown(*page, "reservationSave"));
        QCOMPARE(shownText(*page, "reservationTime"), QStringLiteral("19:30 - 16/01/2024"));
        // The 1200 of the row reaches the field with its thousands grouped.
        QCOMPARE(ctrl->peopleCountController()->text(), QStringLiteral("1,200"));
        // Read-only covers the time as well: a tap on it must not open the picker.
        KMT_CLICK(*page, "reservationTime");
        QVERIFY(!ctrl->isPickingTime());
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("reservation_form_tablet")
                                     : QStringLiteral("reservation_form_phone"));

        // A waiting one: editable again, labelled for an update.
        ctrl->fillDataUpdateAt(0);
        // Filling in another booking switches the same open form back to editing, without the page
        // being built again.
        QTRY_VERIFY(isShown(*page, "reservationSave"));
        QCOMPARE(page->find("reservationSave")->property("title").toString(),
                 QStringLiteral("reservation_update"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The picker the form shows: minutes in steps of 10, opened on the booking's time (or now,
    // rounded up to the next step), and the chosen time written back to the form.
    void theTimePickerStepsByTenMinutes_data() {
        // `hour` and `minuteRow` are what the wheels must stand on when the picker opens: 19:30
        // gives hour 19 and row 30 / 10 = 3, 10:07 rounded up to 10:10 gives hour 10 and row 1.
        // `shown` is the result after the test picks day 16 and the last minute row, 50.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("booking");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minuteRow");
        QTest::addColumn<QString>("shown");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, a booking at 19:30", layout)
                << tablet << true << 19 << 3 << "19:50 - 16/01/2024";
            QTest::addRow("%s, a new one at 10:07", layout)
                << tablet << false << 10 << 1 << "10:50 - 16/01/2024";
        }
    }
    void theTimePickerStepsByTenMinutes() {
        QFETCH(bool, tablet);
        QFETCH(bool, booking);
        QFETCH(int, hour);
        QFETCH(int, minuteRow);
        QFETCH(QString, shown);
        auto* ctrl = showList(tablet);
        // Without this call the form is for a new booking, and the picker takes its start from the
        // fixture's clock.
        if (booking)
            ctrl->fillDataUpdateAt(0);
        if (!tablet) {
            auto* formCtrl = page->adopt(new CreateReservationCtrl(ctrl));
            QVERIFY(page->show(
                QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/CreateReservationPage.qml")),
                formCtrl, tablet));
        }
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationTime"));
        KMT_CLICK(*page, "reservationTime");
        QTRY_VERIFY(ctrl->isPickingTime());
        // The day is tapped first and the wheels are looked for after it. Day 16 is in the month
        // on view in both cases, as the booking is on 16/01/2024 and the clock stands at
        // 15/01/2024.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("datePickerDay16"));
        KMT_CLICK(*page, "datePickerDay16");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationTimePickerMinutes"));
        QQuickItem* minutes = page->find("reservationTimePickerMinutes");
        QQuickItem* hours = page->find("reservationTimePickerHours");
        QTRY_VERIFY(minutes->isVisible());
        // Six rows are the minutes 0, 10, 20, 30, 40 and 50.
        QCOMPARE(minutes->property("count").toInt(), 6);
        QCOMPARE(hours->property("currentIndex").toInt(), hour);
        QCOMPARE(minutes->property("currentIndex").toInt(), minuteRow);
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("reservation_time_tablet")
                                     : QStringLiteral("reservation_time_phone"));
        // Row 5 is minute 50. The hour wheel is left alone, so the confirmed time keeps the hour
        // the picker opened on: 19:50 or 10:50.
        minutes->setProperty("currentIndex", 5);
        KMT_CLICK(*page, "reservationTimePickerConfirm");
        QTRY_VERIFY(!ctrl->isPickingTime());
        QCOMPARE(ctrl->dateTimeShown(), shown);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The number of people has its own check as it is typed: a count passes, 0 is refused with
    // the people text (never the phone number's).
    void thePeopleFieldChecksACount_data() {
        // `error` is a translation key, and an empty one means that the typed count is accepted.
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, 4", layout) << tablet << "4" << QString();
            QTest::addRow("%s, 0", layout) << tablet << "0"
                                           << "reservation_errorCountPeople";
        }
    }
    void thePeopleFieldChecksACount() {
        QFETCH(bool, tablet);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        auto* ctrl = showList(tablet);
        if (!tablet) {
            auto* formCtrl = page->adopt(new CreateReservationCtrl(ctrl));
            QVERIFY(page->show(
                QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/CreateReservationPage.qml")),
                formCtrl, tablet));
        }
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationFormPeople_input_field"));
        KMT_TYPE_TEXT(*page, "reservationFormPeople_input_field", typed);
        // Waits until the typed text has reached the controller. Otherwise the row that expects no
        // error could pass on a field not yet typed into.
        QTRY_COMPARE(ctrl->peopleCountController()->text(), typed);
        const QString expected = error.isEmpty() ? QString() : kmt::tr(error);
        QTRY_COMPARE(page->find("reservationFormPeople_input")->property("errorText").toString(), expected);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A status change whose answer was lost, then the same button again: the booking is read back
    // first. In the status sent, the change was made (nothing more is sent, the list shows it);
    // still waiting, it is sent; moved to a third status meanwhile, nothing is sent and the user
    // is told; the read-back unanswered, nothing is sent either.
    void aStatusChangeWhoseAnswerWasLostIsReadBackFirst_data() {
        // The helper's column for the layout comes first and layoutRow() fills it, so the values
        // streamed below must follow the order cancel, readBack, puts, said.
        test::layoutColumns();
        QTest::addColumn<bool>("cancel");  // "Hủy" (status 3) rather than "came" (status 1)
        QTest::addColumn<int>("readBack"); // the status the server then holds, -1: no answer
        // Counts the PUTs of both taps, the unanswered one included: 2 where the read-back finds
        // the booking still waiting and the change is sent again, else 1.
        QTest::addColumn<int>("puts");
        QTest::addColumn<QString>("said");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "came, made") << false << 1 << 1 << "reservation_statusFoundOnServer";
            test::layoutRow(tablet, "came, not made") << false << 0 << 2 << "Cập nhật đặt bàn thành công";
            test::layoutRow(tablet, "came, moved elsewhere")
                << false << 3 << 1 << "reservation_statusChangedElsewhere";
            test::layoutRow(tablet, "came, read-back unanswered")
                << false << -1 << 1 << "reservation_statusStateUnknown";
            test::layoutRow(tablet, "cancel, made") << true << 3 << 1 << "reservation_statusFoundOnServer";
            test::layoutRow(tablet, "cancel, not made") << true << 0 << 2 << "Cập nhật đặt bàn thành công";
        }
    }
    void aStatusChangeWhoseAnswerWasLostIsReadBackFirst() {
        QFETCH(bool, tablet);
        QFETCH(bool, cancel);
        QFETCH(int, readBack);
        QFETCH(int, puts);
        QFETCH(QString, said);
        // Booking 1 waits; the list reads its status from here.
        auto status = std::make_shared<int>(0);
        // Behaves like a filtered list of one booking: it is on page 0 if no status is asked or
        // the one asked is the one held. With status 1 held, "status=0" gets an empty page.
        page->server.on("GET", ReservationUrl::list, [status](const test::RecordedRequest& r) {
            QJsonArray rows;
            const QString asked = r.query.queryItemValue("status");
            if (r.query.queryItemValue("page").toInt() == 0 && (asked.isEmpty() || asked.toInt() == *status))
                rows.append(shownBooking(1, *status, "Trần Bình"));
            return test::FakeReply::json(200, shownPage(rows));
        });
        auto calls = std::make_shared<int>(0);
        // The status is stored before the first answer is dropped, so the server has made the
        // change while the app can't know it. Later PUTs are answered with a message.
        page->server.on("PUT", ReservationUrl::update, [status, calls](const test::RecordedRequest& r) {
            *status = r.jsonBody().value("status").toInt();
            if (++*calls == 1)
                return test::FakeReply::dropped();
            return test::FakeReply::json(200, test::acceptedSaying("Cập nhật đặt bàn thành công"));
        });
        auto* ctrl = showList(tablet);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationWaiting_0"));
        QQuickItem* waiting = page->find(QStringLiteral("reservationWaiting_0"));
        const QString button =
            cancel ? QStringLiteral("multiSecondButton") : QStringLiteral("multiMainButton");
        // Taps the card's button once it is at rest. Cancelling asks for confirmation first; the
        // fixture merely records that call, so the test runs its action itself, as a user who
        // agrees would.
        const auto tap = [&] {
            KMT_TRY_AT_REST(test::WindowDriver::findIn(waiting, button));
            QVERIFY2(page->click(test::WindowDriver::findIn(waiting, button)), qPrintable(page->failure()));
            if (cancel) {
                QTRY_VERIFY(!page->feedback.callsOf("confirm").isEmpty());
                page->feedback.callsOf("confirm").constLast().action();
            }
        };
        tap();
        // A check that fails inside tap() leaves only the lambda, so the test has to stop itself
        // here.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(*calls, 1);
        QTRY_VERIFY(!page->feedback.callsOf("errorMessage").isEmpty());
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The card still shows the booking waiting.
        QVERIFY(isShown(*page, "reservationWaiting_0"));
        // Drops the records of the first tap, so that the waits for "confirm" and "snackBar" below
        // can be met by the second tap alone.
        page->feedback.clear();
        // Sets what the second tap will find: no answer at all, or the given status. A 0 undoes
        // what the first PUT stored, as if that change had never arrived.
        if (readBack < 0)
            page->server.on("GET", ReservationUrl::list, test::FakeReply::dropped());
        else
            *status = readBack;

        // Moves the fixture's clock one past TapGuard::windowMs, so the second tap falls outside
        // that window without the test having to wait.
        page->clock.advance(TapGuard::windowMs + 1);
        tap();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!page->feedback.callsOf("snackBar").isEmpty());
        QTRY_COMPARE(ctrl->runningActions(), 0);
        // The message counts as a success if the change was found on the server or was sent a
        // second time. Moved elsewhere and read-back unanswered both have to be told as failures.
        const bool done = said == u"reservation_statusFoundOnServer" || puts == 2;
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().text, kmt::tr(said));
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(done));
        QCOMPARE(*calls, puts);
        // Left out for the unanswered read-back, where the list's requests are still being
        // dropped.
        if (readBack >= 0) {
            // The list, read again, shows where the booking stands.
            const int held = *status;
            // No longer 0 in any of these rows: either the read-back status was 1 or 3, or it was
            // 0 and the second PUT replaced it.
            QVERIFY(held != 0);
            QTRY_COMPARE(ctrl->listReservation()->rows().size(), qsizetype(1));
            QTRY_COMPARE(ctrl->listReservation()->at(0).status, std::optional<int>(held));
            QTRY_VERIFY(!isShown(*page, "reservationWaiting_0"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The form must also build with a null list controller: the save button is there and the
    // status row is not, since no booking was filled in. One layout is enough, as this page is the
    // phone form.
    void theFormRouteAloneBuildsEmpty() {
        auto* formCtrl = page->adopt(new CreateReservationCtrl(nullptr));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Area/features/reservation/ui/CreateReservationPage.qml")),
            formCtrl, false));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("reservationSave"));
        QVERIFY(!isShown(*page, "reservationStatusRow"));
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here or
// the program won't link.
QTEST_MAIN(TestReservationPages)
#include "tst_reservation_pages.moc"
