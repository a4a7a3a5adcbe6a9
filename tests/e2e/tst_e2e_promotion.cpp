// The promotion programmes against the sample server, tablet layout: the "Khuyến mại" tab lists
// the shop's programmes without the hidden one; a programme saved by the editor controller is
// listed after the list went back to page 0, and a tapped card is marked. Both layouts: a
// programme whose delete lost its answer is looked for before it is deleted again.

#include "e2e_lost_answer_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"

namespace promo = kmt::voucher::promotion;
using promo::PromotionCondition;
using promo::PromotionExtTimeCondition;
using promo::ReadContext;
using promo::VoucherDetailControllerImp;
using promo::VoucherListController;
using promo::VoucherListControllerImp;
using promo::VoucherResponse;

namespace {

// Whether the sample shop holds a programme with the code `code`.
bool codeStored(kmt::test::E2eApp& app, const QString& code) {
    for (const QJsonValue& row :
         app.server.fixture(QStringLiteral("vouchers.json")).value(u"vouchers").toArray())
        if (row.toObject().value(u"code").toString() == code)
            return true;
    return false;
}

} // namespace

class TestE2ePromotion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedPromotionIsListed() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Tablet));

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherTile1");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherTile1")));
        KMT_CLICK(app.ui, "voucherTile1");
        KMT_WAIT_FOR_ITEM(app.ui, "promotionCardName0");
        auto* list = program.registry.find<VoucherListController>();
        QVERIFY(list);
        QTRY_VERIFY(list->listItem()->rowCount() >= 8);
        const auto* rows = static_cast<kmt::GadgetListModel<VoucherResponse>*>(list->listItem());
        for (const VoucherResponse& row : rows->rows())
            QVERIFY(row.status != -1);

        // The editor as the form will drive it: a bill discount of 10 % from 100,000.
        kmt::FeatureServices services = kmt::FeatureServices::from(program.registry);
        VoucherDetailControllerImp editor(services, program.registry.find<kmt::Clock>(), std::nullopt);
        editor.onInit();
        editor.choosePromotionType(kmt::PromotionTypeEnum::t100);
        editor.conditions.first().minValue = 100000;
        editor.conditions.first().discountPercent = 10;
        editor.setCode(QStringLiteral("KMHE10"));
        editor.setName(QStringLiteral("Giảm 10% mùa hè"));
        editor.setTimeSlots({QStringLiteral("09:00-11:00"), QStringLiteral("-")});
        editor.submitCreate();
        QTRY_COMPARE_WITH_TIMEOUT(editor.code(), QString(), 10000);
        QTRY_COMPARE(editor.runningActions(), 0);

        KMT_TYPE_TEXT(app.ui, "promotionSearch", "KMHE10");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("promotionCardName0")->property("text").toString(),
                                  QStringLiteral("Giảm 10% mùa hè"), 5000);
        QTRY_COMPARE(list->listItem()->rowCount(), 1);
        QCOMPARE(app.ui.find("promotionCardType0")->property("value").toString(),
                 QStringLiteral("Giảm giá theo tổng tiền"));
        // The tier went back as it is read: a percent tier of 10.
        KMT_CLICK(app.ui, "promotionCard0");
        QTRY_VERIFY(list->markedId() > 0);
        const VoucherResponse saved = rows->at(0);
        QCOMPARE(saved.conditions.size(), 1);
        QCOMPARE(saved.conditions.first().discountType, PromotionCondition::percent);
        QCOMPARE(saved.conditions.first().discountPercent, std::optional<qint64>(10));
        QCOMPARE(saved.extTimeConditions.size(), 2);
        KMT_WAIT_FOR_ITEM(app.ui, "voucherDetailBody");
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "TANGBANH" deleted from its detail's menu, the delete's answer lost, then deleted again: the
    // programme is looked up by its code first. Gone (the server had deleted it), nothing is sent
    // (the server would refuse it, "Voucher không tồn tại") and the delete is said done; still
    // there (the delete never reached it), it is sent; the lookup unanswered, nothing is sent and
    // the detail says so. Done, the card goes, the tablet's pane shows its prompt, the phone's
    // detail closes.
    void aPromotionWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aPromotionWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseDeleteAnswer(loss, QStringLiteral("PUT"), QStringLiteral("/voucher/delete/1003"),
                                        QStringLiteral("/voucher/get-with-paging"), deletes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const QString code = QStringLiteral("TANGBANH");
        QVERIFY(codeStored(app, code));
        program.navigator.open(QString(kmt::route_names::voucherManagement));
        // The programmes' tab: a tile beside the list on tablets, a tab over it on phones.
        const QString tab = tablet ? QStringLiteral("voucherTile1") : QStringLiteral("voucherTab1");
        KMT_WAIT_FOR_ITEM(app.ui, tab);
        KMT_TRY_AT_REST(app.ui.find(tab));
        KMT_CLICK(app.ui, tab);
        KMT_WAIT_FOR_ITEM(app.ui, "promotionCardName0");
        auto* list = program.registry.find<VoucherListController>();
        QVERIFY(list);
        KMT_TYPE_TEXT(app.ui, "promotionSearch", code);
        QTRY_COMPARE_WITH_TIMEOUT(list->listItem()->rowCount(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("promotionCardName0")->property("text").toString(),
                                  QStringLiteral("Tặng bánh ngọt cho hoá đơn từ 300.000đ"), 5000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("promotionCard0")));
        KMT_CLICK(app.ui, "promotionCard0");
        if (tablet)
            QTRY_COMPARE_WITH_TIMEOUT(list->paneMode(), 2, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "voucherDetailBody" : "voucherDetailPage");
        const QString menu =
            tablet ? QStringLiteral("promotionMenuButton") : QStringLiteral("promotionAppBarMenu");
        const auto deleteIt = [&] {
            return kmt::test::stepHeld([&] {
                KMT_WAIT_FOR_ITEM(app.ui, menu);
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(menu), 10000);
                KMT_CLICK(app.ui, menu);
                QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("promotionMenuDelete")));
            });
        };
        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(codeStored(app, code), loss == kmt::test::LostDelete::NotDeleted);

        QTest::qWait(2100); // the shared tap guard
        QVERIFY(deleteIt());
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form stays as it was.
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("promotion_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            if (tablet)
                QCOMPARE(list->paneMode(), 2);
            else
                QVERIFY(app.ui.find(QStringLiteral("voucherDetailPage")));
            QCOMPARE(list->listItem()->rowCount(), 1);
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("promotion_deleteFoundOnServer"))
                                      : kmt::tr(QStringLiteral("promotion_deleteSuccess")),
                                  10000);
        QVERIFY(!codeStored(app, code));
        if (tablet)
            QTRY_COMPARE_WITH_TIMEOUT(list->paneMode(), 0, 10000);
        else
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "voucherDetailPage");
        QTRY_COMPARE_WITH_TIMEOUT(list->listItem()->rowCount(), 0, 10000);
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2ePromotion)
#include "tst_e2e_promotion.moc"
