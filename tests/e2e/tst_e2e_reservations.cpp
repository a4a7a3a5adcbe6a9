// Reservations against the sample server, tablet layout: a booking made in the form pane shows
// under "waiting"; the guests arrive; choosing a table opens the floor with the booking handed to
// the table tapped, the order page opens with it, and once the floor closes the booking is no
// longer handed to any table.

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "support/await.h"

#include <QQuickWindow>

using kmt::area::ReservationCtrlImp;
using kmt::area::TableCtrl;

namespace {

// Gives the index of the first row in the list as loaded now, or -1 when no row matches; a row
// without a name counts as an empty one. Callers wait for 0, so the booking has to be at the top,
// not merely present, and the -1 seen during a reload just keeps them waiting.
int rowNamed(ReservationCtrlImp* ctrl, const QString& name) {
    const auto& rows = ctrl->listReservation()->rows();
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).customerName.value_or(QString()) == name)
            return int(i);
    return -1;
}

} // namespace

class TestE2eReservations : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One booking is followed by its id: read from the "waiting" list, looked up in the app box
    // when the floor opens, then found on the table tapped. The steps depend on each other, so a
    // failed check ends the run there.
    void bookArriveChooseATableAndAnswerTheOrderPage() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, true));

        program.navigator.open(kmt::route_names::reservation);
        KMT_WAIT_FOR_ITEM(app.ui, "reservationPage");
        // The registry is asked for the interface, and the form's fields are read through the
        // implementation; another implementation would give null and stop at the next check.
        auto* list = dynamic_cast<ReservationCtrlImp*>(program.registry.find<kmt::area::ReservationCtrl>());
        QVERIFY(list);
        // Rows first, then idle: zero running actions alone could also be seen before the load has
        // begun.
        QTRY_COMPARE_WITH_TIMEOUT(list->listReservation()->rows().size(), qsizetype(10), 10000);
        QTRY_COMPARE(list->runningActions(), 0);

        // Book "Trần Bình", tomorrow 19:30, 4 people.
        KMT_WAIT_FOR_ITEM(app.ui, "reservationSave");
        QVERIFY(kmt::test::atRest(app.ui.find("reservationPage")));
        KMT_TYPE_TEXT(app.ui, "reservationFormName_input_field", "Trần Bình");
        KMT_TYPE_TEXT(app.ui, "reservationFormPhone_input_field", "0912000111");
        KMT_TYPE_TEXT(app.ui, "reservationFormPeople_input_field", "4");
        // The save must not start until the typed count has reached the controller.
        QTRY_COMPARE(list->peopleCountController()->text(), QStringLiteral("4"));
        const QDateTime tomorrow(QDate::currentDate().addDays(1), QTime(19, 30));
        // The time is set on the controller, without the picker. Tomorrow at 19:30 lies ahead at
        // whatever hour the test runs.
        list->confirmDateTime(tomorrow);
        KMT_CLICK(app.ui, "reservationSave");
        // The form empties its name once the booking is saved, so the empty text marks the end of
        // the save.
        QTRY_COMPARE_WITH_TIMEOUT(list->nameController()->text(), QString(), 10000);
        QTRY_COMPARE(list->runningActions(), 0);

        // Under "waiting".
        KMT_CLICK(app.ui, "reservationTab_1");
        QTRY_COMPARE(list->indexTab(), 1);
        QTRY_COMPARE(list->runningActions(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(rowNamed(list, QStringLiteral("Trần Bình")) == 0, 10000);
        // A copy, so the reloads that follow cannot change what is compared.
        const auto booked = list->listReservation()->rows().at(0);
        QCOMPARE(booked.orderTime.value_or(QString()), QStringLiteral("19:30"));
        QCOMPARE(booked.orderDate.value_or(QString()),
                 tomorrow.date().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(booked.peopleCount, 4);
        const qint64 id = booked.id.value_or(0);
        // A booking without an id reads as 0 and fails here. Otherwise the later comparison could
        // pass on nothing, since an absent stored value also converts to 0.
        QVERIFY(id > 45);

        // The guests arrive: the booking moves to "arrived".
        list->customerCameAt(0);
        // The arrival must be finished before the next tab is read, or its list could still lack
        // the booking.
        QTRY_COMPARE(list->runningActions(), 0);
        KMT_CLICK(app.ui, "reservationTab_2");
        QTRY_COMPARE(list->indexTab(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(rowNamed(list, QStringLiteral("Trần Bình")) == 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);

        // Choose a table: the floor opens with the booking handed over.
        KMT_WAIT_FOR_ITEM(app.ui, "reservationChooseTable_0");
        QVERIFY(kmt::test::atRest(app.ui.find("reservationPage")));
        KMT_CLICK(app.ui, "reservationChooseTable_0");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table), 10000);
        QCOMPARE(program.appBox.get(QString::fromLatin1(kmt::app_info::keyReservationId)).toLongLong(), id);
        KMT_WAIT_FOR_ITEM(app.ui, "tablePage");
        auto* floor = program.registry.find<TableCtrl>();
        QVERIFY(floor);
        // Waiting for all four areas also makes index 3, used below, valid.
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(4), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, "tableArea_3");
        QTRY_COMPARE(floor->currentAreaId(), floor->areaList.at(3).id);
        KMT_WAIT_FOR_ITEM(app.ui, "tableCell_3_9");
        QVERIFY(kmt::test::atRest(app.ui.find("tablePage")));
        KMT_CLICK(app.ui, "tableCell_3_9");
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::createOrder),
                                  10000);
        QCOMPARE(floor->selectedTable.reservationId, id);

        // The order page answers; its close ends the hand-over, and leaving the floor reloads the
        // list.
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::table), 10000);
        // Waited for, as the value may be cleared just after the route changes; the check after
        // the floor closes needs no wait and shows that nothing stored it again.
        QTRY_VERIFY(program.appBox.get(QString::fromLatin1(kmt::app_info::keyReservationId)).isNull());
        QTRY_COMPARE(floor->runningActions(), 0);
        program.navigator.back();
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::reservation),
                                  10000);
        QTRY_COMPARE(list->runningActions(), 0);
        QVERIFY(program.appBox.get(QString::fromLatin1(kmt::app_info::keyReservationId)).isNull());
        KMT_VERIFY_QML_CLEAN(app);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output is included after it; without that
// the link would fail.
KMT_E2E_MAIN(TestE2eReservations)
#include "tst_e2e_reservations.moc"
