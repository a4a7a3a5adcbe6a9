// A booking whose create's answer is lost after the sample server made it, then saved again, in
// both layouts (the phone's form page, the tablet's form pane): the shop is asked first, one
// booking is made, and the list shows it. A cancelled booking whose delete's answer is lost, then
// deleted again: it is no longer listed, so nothing is sent and the delete is said done.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"

#include <QJsonArray>

using kmt::area::ReservationCtrlImp;
using kmt::test::E2eApp;

namespace reservation_lost_answers {

int bookingsNamed(E2eApp& app, const QString& name) {
    int n = 0;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("reservations.json")).value(u"reservations").toArray())
        n += v.toObject().value(u"customerName").toString() == name ? 1 : 0;
    return n;
}

int listedNamed(ReservationCtrlImp* ctrl, const QString& name) {
    int n = 0;
    for (const auto& row : ctrl->listReservation()->rows())
        n += row.customerName.value_or(QString()) == name ? 1 : 0;
    return n;
}

} // namespace reservation_lost_answers

using namespace reservation_lost_answers;

class TestE2eReservationLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBookingWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aBookingWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("POST"),
                                                           QStringLiteral("/reservation/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.navigator.open(kmt::route_names::reservation);
        KMT_WAIT_FOR_ITEM(app.ui, "reservationPage");
        auto* list = dynamic_cast<ReservationCtrlImp*>(program.registry.find<kmt::area::ReservationCtrl>());
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->listReservation()->rows().size(), qsizetype(10), 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        if (!tablet) {
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("reservationAdd")));
            KMT_CLICK(app.ui, "reservationAdd");
            KMT_WAIT_FOR_ITEM(app.ui, "createReservationPage");
        }
        KMT_WAIT_FOR_ITEM(app.ui, "reservationSave");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("reservationSave")));
        const QString name = QStringLiteral("Vũ Thanh Tâm");
        KMT_TYPE_TEXT(app.ui, "reservationFormName_input_field", name);
        KMT_TYPE_TEXT(app.ui, "reservationFormPhone_input_field", "0912555666");
        KMT_TYPE_TEXT(app.ui, "reservationFormPeople_input_field", "6");
        QTRY_COMPARE(list->peopleCountController()->text(), QStringLiteral("6"));
        list->confirmDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(18, 45)));
        KMT_CLICK(app.ui, "reservationSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(bookingsNamed(app, name), 1);
        QCOMPARE(list->nameController()->text(), name);
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("reservationSave")));
        KMT_CLICK(app.ui, "reservationSave");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("reservation_saveFoundOnServer")), 10000);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "createReservationPage");
        QTRY_COMPARE_WITH_TIMEOUT(list->nameController()->text(), QString(), 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(bookingsNamed(app, name), 1);
        // The list, read again from its first page, shows it once.
        QTRY_COMPARE(list->runningActions(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(listedNamed(list, name), 1, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // The first cancelled booking listed, deleted from its card: the answer is lost, and the card
    // still shows. Deleted again, the list is read first: gone (the server had deleted it), nothing
    // is sent (the server would refuse it, "Không tìm thấy đặt bàn"); still listed, the delete is
    // sent; the read lost too, nothing is sent and the user is told. Either way the delete is said
    // done once it is and the list no longer shows it.
    void aBookingWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aBookingWhoseDeleteAnswerWasLostIsDeletedOnce() {
        using kmt::test::LostDelete;
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseDeleteAnswer(loss, QStringLiteral("POST"), QStringLiteral("/reservation/delete"),
                                        QStringLiteral("/reservation/get-with-paging"), deletes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.navigator.open(kmt::route_names::reservation);
        KMT_WAIT_FOR_ITEM(app.ui, "reservationPage");
        auto* list = dynamic_cast<ReservationCtrlImp*>(program.registry.find<kmt::area::ReservationCtrl>());
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(list->listReservation()->rows().size(), qsizetype(10), 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        // The first cancelled booking listed, the only ones with a delete.
        qsizetype at = 0;
        const QList<kmt::area::ReservationResponse> shown = list->listReservation()->rows();
        while (at < shown.size() &&
               shown.at(at).status != std::optional<int>(int(kmt::area::ReservationStatus::Cancelled)))
            ++at;
        QVERIFY(at < shown.size());
        const std::optional<qint64> id = shown.at(at).id;
        const QString button = QStringLiteral("reservationDelete_%1").arg(at);
        const auto stored = [&app, id] {
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("reservations.json")).value(u"reservations").toArray())
                if (v.toObject().value(u"id").toInteger() == id)
                    return true;
            return false;
        };
        const auto listed = [list, id] {
            for (const auto& row : list->listReservation()->rows())
                if (row.id == id)
                    return true;
            return false;
        };
        const auto deleteIt = [&app, &button] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, button);
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(button), 10000);
                KMT_CLICK(app.ui, button);
                KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
                KMT_TRY_AT_REST(app.ui.find(QStringLiteral("confirmButton")));
                KMT_CLICK(app.ui, "confirmButton");
            });
        };
        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(stored(), loss == LostDelete::NotDeleted);
        QTRY_COMPARE(list->runningActions(), 0);
        QVERIFY(listed());
        QTest::qWait(2100); // the shared tap guard
        if (loss == LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the card still shows.
            QVERIFY(deleteIt());
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("reservation_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            QTRY_COMPARE(list->runningActions(), 0);
            QVERIFY(listed());
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }

        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("reservation_deleteSuccess")), 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!listed(), 10000);
        QCOMPARE(*deletes, loss == LostDelete::NotDeleted ? 2 : 1);
        QVERIFY(!stored());
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eReservationLostAnswers)
#include "tst_e2e_reservation_lost_answers.moc"
