// The discount codes against the sample server, phone layout: the voucher tile's page lists the
// shop's codes; a new code is created in the editor, found by a search, opened and deleted; a
// code's assignment to loyalty cards is changed in its sheet and shown again when reopened. A
// code whose create or delete lost its answer is looked for before anything is sent again.

#include "e2e_app.h"
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "support/await.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// The code `code` as the sample shop holds it, or an empty object.
QJsonObject sampleCode(sample::SampleServer& server, const QString& code) {
    for (const QJsonValue& row : server.fixture(QStringLiteral("vouchers.json")).value(u"vouchers").toArray())
        if (row.toObject().value(u"code").toString() == code)
            return row.toObject();
    return {};
}

} // namespace

class TestE2eVoucher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createListAndDeleteACode() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherAdd")));
        KMT_CLICK(app.ui, "voucherAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        KMT_TYPE_TEXT(app.ui, "voucherCodeInput", "THU30");
        KMT_TYPE_TEXT(app.ui, "voucherNameInput", "Giảm 30% thứ hai");
        KMT_TYPE_TEXT(app.ui, "voucherValueInput_field", "30");
        KMT_CLICK(app.ui, "voucherSaveButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");

        KMT_TYPE_TEXT(app.ui, "voucherSearch", "THU30");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(),
                                  QStringLiteral("THU30"), 5000);
        QCOMPARE(app.ui.find("voucherCardDiscount0")->property("text").toString(),
                 QStringLiteral("Giảm giá 30%"));
        KMT_CLICK(app.ui, "voucherCard0");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QCOMPARE(app.ui.find("voucherCodeInput")->property("text").toString(), QStringLiteral("THU30"));
        KMT_CLICK(app.ui, "voucherAppBarMenu");
        KMT_WAIT_FOR_ITEM(app.ui, "voucherMenuDelete");
        QVERIFY(kmt::test::atRest(app.ui.find("voucherMenuDelete")));
        KMT_CLICK(app.ui, "voucherMenuDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");
        // The row went without a reload; the server no longer has it either.
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "voucherCard0");
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A value typed in money mode, then the kind switched to percent: the editor resets the value
    // (150,000 is no percentage) and the field shows the reset at once, where it kept "150,000"
    // and the code was saved with 0. Typed again, the percentage is capped at 100 on screen as in
    // the editor, and the server holds the code with what the field showed.
    void aValueSwitchedToPercentShowsTheReset_data() { kmt::test::e2eLayouts(); }
    void aValueSwitchedToPercentShowsTheReset() {
        QFETCH(bool, tablet);
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherAdd")));
        KMT_CLICK(app.ui, "voucherAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "voucherValueInput_field");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherValueInput_field")));
        auto* list = program.registry.find<kmt::voucher::VoucherManagementCtrl>();
        QVERIFY(list);
        QPointer<kmt::voucher::CreateVoucherCtrl> editor =
            tablet ? list->detail() : program.registry.find<kmt::voucher::CreateVoucherCtrl>();
        QVERIFY(editor);

        KMT_TYPE_TEXT(app.ui, "voucherCodeInput", "TET150");
        KMT_TYPE_TEXT(app.ui, "voucherNameInput", "Giảm Tết");
        KMT_CLICK(app.ui, "voucherKind1");
        QTRY_COMPARE(editor->applyAccording(), 1);
        KMT_TYPE_SHOWS_HELD(app.ui, "voucherValueInput_field", "150000",
                            [editor] { return editor->value(); });
        QCOMPARE(editor->value(), QStringLiteral("150,000"));

        KMT_CLICK(app.ui, "voucherKind0");
        QTRY_COMPARE(editor->applyAccording(), 0);
        QCOMPARE(editor->value(), QStringLiteral("0"));
        KMT_SHOWS_HELD(app.ui, "voucherValueInput_field", editor->value());

        app.ui.find(QStringLiteral("voucherValueInput_field"))->setProperty("cursorPosition", 1);
        KMT_TYPE_SHOWS_HELD(app.ui, "voucherValueInput_field", "250", [editor] { return editor->value(); });
        QCOMPARE(editor->value(), QStringLiteral("100"));

        KMT_CLICK(app.ui, "voucherSaveButton");
        QTRY_VERIFY_WITH_TIMEOUT(!sampleCode(app.server, QStringLiteral("TET150")).isEmpty(), 10000);
        const QJsonObject condition = sampleCode(app.server, QStringLiteral("TET150"))
                                          .value(u"conditions")
                                          .toArray()
                                          .first()
                                          .toObject();
        QCOMPARE(condition.value(u"discountType").toInt(), 0);
        QCOMPARE(condition.value(u"discountPercent").toInteger(), 100);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Lưu" on a new code whose answer is lost after the server made it: the loss is said, the
    // form stays filled, and "Lưu" again finds the code instead of sending it again (which the
    // server would refuse, "Mã voucher đã tồn tại"): one code, listed.
    void aCodeWhoseAnswerWasLostIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aCodeWhoseAnswerWasLostIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/voucher/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const auto stored = [&app] {
            int n = 0;
            for (const QJsonValue& row :
                 app.server.fixture(QStringLiteral("vouchers.json")).value(u"vouchers").toArray())
                n += row.toObject().value(u"code").toString() == QStringLiteral("THU30");
            return n;
        };
        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherAdd")));
        KMT_CLICK(app.ui, "voucherAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "voucherValueInput_field");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherValueInput_field")));
        KMT_TYPE_TEXT(app.ui, "voucherCodeInput", "THU30");
        KMT_TYPE_TEXT(app.ui, "voucherNameInput", "Giảm 30% thứ hai");
        KMT_TYPE_TEXT(app.ui, "voucherValueInput_field", "30");
        KMT_CLICK(app.ui, "voucherSaveButton");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(stored(), 1);
        QCOMPARE(app.ui.find("voucherCodeInput")->property("text").toString(), QStringLiteral("THU30"));

        QTest::qWait(2100); // the shared tap guard
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherSaveButton")));
        KMT_CLICK(app.ui, "voucherSaveButton");
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");
        KMT_TYPE_TEXT(app.ui, "voucherSearch", "THU30");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(),
                                  QStringLiteral("THU30"), 5000);
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), 1);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    void assignACodeToCards() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(400, 860);
        QTRY_VERIFY(!program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());

        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        KMT_TYPE_TEXT(app.ui, "voucherSearch", "KM02");
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(),
                                  QStringLiteral("KM02"), 5000);
        const auto openSheet = [&app]() -> bool {
            if (!app.ui.click("voucherAppBarMenu") || !app.ui.waitForItem("voucherMenuApply") ||
                !kmt::test::atRest(app.ui.find("voucherMenuApply")) || !app.ui.click("voucherMenuApply"))
                return false;
            return app.ui.waitForItem("applyVoucherTick3") &&
                   kmt::test::atRest(app.ui.find("applyVoucherRow3"));
        };
        const auto tick = [&app](const char* name) {
            QQuickItem* item = app.ui.find(name);
            return item && item->property("checked").toBool();
        };
        KMT_CLICK(app.ui, "voucherCard0");
        KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QVERIFY2(openSheet(), qPrintable(app.ui.failure()));
        // The two cards the code is on.
        QVERIFY(tick("applyVoucherTick0"));
        QVERIFY(tick("applyVoucherTick1"));
        QVERIFY(!tick("applyVoucherTick2"));
        KMT_CLICK(app.ui, "applyVoucherRow2");
        KMT_CLICK(app.ui, "applyVoucherRow0");
        QTRY_VERIFY(tick("applyVoucherTick2"));
        QVERIFY(!tick("applyVoucherTick0"));
        KMT_CLICK(app.ui, "applyVoucherSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "applyVoucherPage");
        QVERIFY(kmt::test::atRest(app.ui.find("createVoucherPage")));
        QVERIFY2(openSheet(), qPrintable(app.ui.failure()));
        QVERIFY(!tick("applyVoucherTick0"));
        QVERIFY(tick("applyVoucherTick1"));
        QVERIFY(tick("applyVoucherTick2"));
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "GIAM10K" deleted from its menu, the delete's answer lost, then deleted again: the code is
    // looked up first. Gone (the server had deleted it), nothing is sent (the server would refuse
    // it, "Voucher không tồn tại") and the delete is said done; still there (the delete never
    // reached it), it is sent; the lookup unanswered, nothing is sent and the editor says so.
    // Done, the row goes and the phone's page closes.
    void aCodeWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aCodeWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseDeleteAnswer(loss, QStringLiteral("PUT"), QStringLiteral("/voucher/delete/801"),
                                        QStringLiteral("/voucher/get-with-paging"), deletes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const QString code = QStringLiteral("GIAM10K");
        QVERIFY(!sampleCode(app.server, code).isEmpty());
        program.navigator.open(QString(kmt::route_names::voucherManagement));
        KMT_WAIT_FOR_ITEM(app.ui, "voucherCardCode0");
        KMT_TYPE_TEXT(app.ui, "voucherSearch", code);
        QTRY_COMPARE_WITH_TIMEOUT(app.ui.find("voucherCardCode0")->property("text").toString(), code, 5000);
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("voucherCard0")));
        KMT_CLICK(app.ui, "voucherCard0");
        auto* list = program.registry.find<kmt::voucher::VoucherManagementCtrl>();
        QVERIFY(list);
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "createVoucherPage");
        QPointer<kmt::voucher::CreateVoucherCtrl> editor;
        QTRY_VERIFY_WITH_TIMEOUT(
            (editor = tablet ? list->detail() : program.registry.find<kmt::voucher::CreateVoucherCtrl>()) &&
                editor->isEdit(),
            10000);
        const QString menu =
            tablet ? QStringLiteral("voucherMenuButton") : QStringLiteral("voucherAppBarMenu");
        const auto deleteIt = [&] {
            return kmt::test::stepHeld([&] {
                KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(menu), 10000);
                KMT_CLICK(app.ui, menu);
                QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("voucherMenuDelete")));
            });
        };
        QVERIFY(deleteIt());
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(sampleCode(app.server, code).isEmpty(), loss != kmt::test::LostDelete::NotDeleted);
        QVERIFY(editor && editor->isEdit());

        QTest::qWait(2100); // the shared tap guard
        QVERIFY(deleteIt());
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form stays as it was.
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("voucher_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            QVERIFY(editor && editor->isEdit());
            QVERIFY(app.ui.find(QStringLiteral("voucherCard0")));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("voucher_deleteFoundOnServer"))
                                      : QStringLiteral("Xóa voucher thành công"),
                                  10000);
        if (!tablet)
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "createVoucherPage");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "voucherCard0");
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        QVERIFY(sampleCode(app.server, code).isEmpty());
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eVoucher)
#include "tst_e2e_voucher.moc"
