// A new processing area whose create's answer is lost after the sample server made it, then saved
// again, in both layouts (the tablet's form beside the list, the phone's form page): the shop is
// asked first, one area is made, and the list finds it. An area whose delete's answer is lost is
// looked for before it is deleted again: gone, the delete is said done.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

#include <QJsonArray>

#include <optional>

using kmt::processing_area::AddProductProcessingAreaCtrlImp;
using kmt::processing_area::ProcessingAreaCtrl;
using kmt::processing_area::ProcessingAreaDetailCtrl;
using kmt::test::E2eApp;

namespace {

// The status of the sample shop's area `id` ("active": -1 once deleted); none when it holds no such area.
std::optional<int> areaStatusStored(E2eApp& app, qint64 id) {
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("processing_areas.json")).value(u"areas").toArray())
        if (v.toObject().value(u"id").toInteger() == id)
            return v.toObject().value(u"active").toInt();
    return std::nullopt;
}

} // namespace

class TestE2eProcessingAreaLostAnswers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anAreaWhoseCreateAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void anAreaWhoseCreateAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(
            QStringLiteral("POST"), QStringLiteral("/processing-area/create"), creates);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.navigator.open(kmt::route_names::processingAreaList);
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_4");
        auto* list = program.registry.find<ProcessingAreaCtrl>();
        QVERIFY(list);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("processingAreaAdd")), 10000);
        KMT_CLICK(app.ui, "processingAreaAdd");
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "processingAreaDetailPage");
        ProcessingAreaDetailCtrl* form =
            tablet ? list->detail() : program.registry.find<ProcessingAreaDetailCtrl>();
        QVERIFY(form);
        QTRY_VERIFY(!form->showDefaultScreen());
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("processingAreaSave")));
        const QString name = QStringLiteral("Quầy chè");
        KMT_TYPE_TEXT(app.ui, "processingAreaName_input_field", name);
        KMT_CLICK(app.ui, "processingAreaProductAdd");
        QTRY_VERIFY(form->pickerOpen());
        auto* picker = form->picker();
        KMT_WAIT_FOR_ITEM(app.ui, "pickerSearch");
        QTRY_COMPARE_WITH_TIMEOUT(picker->runningActions(), 0, 10000);
        auto* rows = qobject_cast<AddProductProcessingAreaCtrlImp*>(picker)->rows();
        QVERIFY(rows->count() > 0);
        const QString tick = QStringLiteral("pickerTick_%1").arg(rows->at(0).productProductUnitId);
        KMT_WAIT_FOR_ITEM(app.ui, tick);
        KMT_TRY_AT_REST(app.ui.find(tick));
        KMT_CLICK(app.ui, tick);
        KMT_CLICK(app.ui, "pickerDone");
        QTRY_VERIFY(!form->pickerOpen());
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickerDone");
        KMT_CLICK(app.ui, "processingAreaSave");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QTest::qWait(2100); // the shared tap guard

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("processingAreaSave")));
        KMT_CLICK(app.ui, "processingAreaSave");
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  kmt::tr(QStringLiteral("processingArea_saveFoundOnServer")), 10000);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaDetailPage");
        else
            QTRY_COMPARE_WITH_TIMEOUT(form->nameController()->text(), QString(), 10000);
        QCOMPARE(*creates, 1);

        // The list finds it, once.
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("processingAreaSearch")));
        KMT_TYPE_TEXT(app.ui, "processingAreaSearch", "chè");
        QTRY_COMPARE_WITH_TIMEOUT(list->searchText(), QStringLiteral("chè"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->listItem()->count(), 1, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Area 4 deleted from its form, the delete's answer lost, then deleted again: the company's
    // areas are read first. No longer listed (the server had deleted it), nothing is sent and the
    // delete is said done; listed (the delete never reached it), it is sent; the areas not read,
    // nothing is sent and the form says so. Done, the phone's form goes back, the tablet's shows
    // its hint, the list drops the row.
    void anAreaWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void anAreaWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseDeleteAnswer(
            loss, QStringLiteral("POST"), QStringLiteral("/processing-area/delete/4"),
            QStringLiteral("/processing-area/get-with-paging"), deletes);
        E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        program.navigator.open(kmt::route_names::processingAreaList);
        KMT_WAIT_FOR_ITEM(app.ui, "processingAreaRow_4");
        auto* list = program.registry.find<ProcessingAreaCtrl>();
        QVERIFY(list);
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(QStringLiteral("processingAreaRow_4")), 10000);
        KMT_CLICK(app.ui, "processingAreaRow_4");
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "processingAreaDetailPage");
        ProcessingAreaDetailCtrl* form =
            tablet ? list->detail() : program.registry.find<ProcessingAreaDetailCtrl>();
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(form->hasArea(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("processingAreaDelete")));
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(areaStatusStored(app, 4),
                 std::optional<int>(loss == kmt::test::LostDelete::NotDeleted ? 1 : -1));
        QVERIFY(form->hasArea());
        QTest::qWait(2100); // the shared tap guard

        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("processingAreaDelete")));
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form still shows the area.
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("processingArea_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            QVERIFY(form->hasArea());
            QVERIFY(app.ui.find(QStringLiteral("processingAreaRow_4")));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("processingArea_deleteFoundOnServer"))
                                      : QStringLiteral("Xoá khu vực chế biến thành công"),
                                  10000);
        QCOMPARE(areaStatusStored(app, 4), std::optional<int>(-1));
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaDetailPage");
        else
            QTRY_VERIFY_WITH_TIMEOUT(form->showDefaultScreen(), 10000);
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "processingAreaRow_4");
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eProcessingAreaLostAnswers)
#include "tst_e2e_processing_area_lost_answers.moc"
