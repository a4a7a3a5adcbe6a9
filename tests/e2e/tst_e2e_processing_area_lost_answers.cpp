// A new processing area whose create's answer is lost after the sample server made it, then saved
// again, in both layouts (the tablet's form beside the list, the phone's form page): the shop is
// asked first, one area is made, and the list finds it.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_processing_area/processing_area/controller/processing_area_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/add_product_ctrl.h"
#include "kmt_feat_processing_area/processing_area_detail/controller/processing_area_detail_ctrl.h"

using kmt::processing_area::AddProductProcessingAreaCtrlImp;
using kmt::processing_area::ProcessingAreaCtrl;
using kmt::processing_area::ProcessingAreaDetailCtrl;
using kmt::test::E2eApp;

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
};

KMT_E2E_MAIN(TestE2eProcessingAreaLostAnswers)
#include "tst_e2e_processing_area_lost_answers.moc"
