// The cash book against the sample server, tablet layout: a new receipt typed into the form
// beside the list, saved, then found under today with the day's count and total. Both layouts: a
// receipt whose save lost its answer after the server made it is saved once, and one whose
// delete lost its answer is said deleted without a second delete.

#include "e2e_app.h"
#include "e2e_lost_answer_steps.h"
#include "e2e_order_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/controller/receipt_payment_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"

#include <QDate>
#include <QJsonArray>
#include <QQuickWindow>

using kmt::receipt_payment::CreateReceiptPaymentCtrl;
using kmt::receipt_payment::ReceiptPaymentCtrl;

class TestE2eCashBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createAReceiptAndFindItUnderToday() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // Signed in as the owner of company 2001, with every right.
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;

        program.navigator.open(kmt::route_names::receiptPayment);
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentWindowsPage");
        auto* list = program.registry.find<ReceiptPaymentCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->itemCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString header = QStringLiteral("receiptPaymentDay_") + today;
        KMT_WAIT_FOR_ITEM(app.ui, header);
        const int countBefore = list->rows().constFirst().count;
        const double receiptsBefore = list->rows().constFirst().receiptTotal;
        QCOMPARE(list->rows().constFirst().dayKey, today);

        // The receipt button of the list's bar.
        list->createReceiptPayment(0);
        QTRY_VERIFY(list->formCtrl() && !list->formCtrl()->isEmpty());
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentSave");
        QCOMPARE(app.ui.find("receiptPaymentSaveButton") != nullptr, true);
        KMT_TYPE_TEXT(app.ui, "receiptPaymentAmount_labelled_input_field", "125000");
        KMT_TYPE_TEXT(app.ui, "receiptPaymentNote_input_field", "Thu tiền e2e");
        QTRY_COMPARE(list->formCtrl()->amountController()->text(), QStringLiteral("125,000"));
        // The pane has settled (its sheet and field animations) before the save is pressed.
        QTest::qWait(300);
        KMT_CLICK(app.ui, "receiptPaymentSaveButton");
        QTRY_VERIFY_WITH_TIMEOUT(
            !list->formCtrl()->isEdit() && list->formCtrl()->amountController()->text() == "0", 10000);

        // The list reloads: today's day counts one more entry and its receipts grew by the amount.
        QTRY_COMPARE_WITH_TIMEOUT(list->rows().constFirst().count, countBefore + 1, 10000);
        QCOMPARE(list->rows().constFirst().receiptTotal, receiptsBefore + 125000);
        const QString shown =
            app.ui.find(QStringLiteral("receiptPaymentDayReceipt_") + today)->property("text").toString();
        QVERIFY2(shown.startsWith(kmt::CurrencyUtils::formatCurrencyForeign(receiptsBefore + 125000)),
                 qPrintable(shown));
        KMT_CLICK(app.ui, header);
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentEntry_151");

        // Opened again and deleted: the confirmation's delete button is red, and the day counts
        // one entry less. A long day puts the new entry below the fold: it is scrolled to first.
        QQuickItem* entry = app.ui.find(QStringLiteral("receiptPaymentEntry_151"));
        QQuickItem* view = app.ui.find(QStringLiteral("receiptPaymentList"));
        QVERIFY(entry && view);
        const double entryY =
            entry->mapToItem(view->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        view->setProperty("contentY",
                          std::max(view->property("originY").toDouble(),
                                   view->property("originY").toDouble() + entryY - view->height() / 2));
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("receiptPaymentEntry_151")));
        KMT_CLICK(app.ui, "receiptPaymentEntry_151");
        QTRY_VERIFY_WITH_TIMEOUT(list->formCtrl()->isEdit() && list->formCtrl()->amountController()->text() ==
                                                                   QStringLiteral("125,000"),
                                 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentDelete");
        QTest::qWait(300);
        KMT_CLICK(app.ui, "receiptPaymentDelete");
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QCOMPARE(app.ui.find("confirmButton")->property("color").value<QColor>(),
                 QColor(0xEF, 0x44, 0x44, 0xCC));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE_WITH_TIMEOUT(list->rows().constFirst().count, countBefore, 10000);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // "Lưu" on a new receipt whose answer is lost after the server made it: the failure is said,
    // the form stays filled, and "Lưu" again finds the receipt in the cash book instead of sending
    // it a second time. The shop holds one receipt more, not two.
    void aReceiptWhoseAnswerWasLostIsSavedOnce_data() { kmt::test::e2eLayouts(); }
    void aReceiptWhoseAnswerWasLostIsSavedOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss =
            kmt::test::loseFirstAnswerTo(QStringLiteral("/receipt-payment/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const auto stored = [&app] {
            return app.server.fixture(QStringLiteral("receipt_payments.json"))
                .value(u"vouchers")
                .toArray()
                .size();
        };
        const qsizetype before = stored();

        program.navigator.open(kmt::route_names::receiptPayment);
        auto* list = program.registry.find<ReceiptPaymentCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->itemCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        list->createReceiptPayment(0);
        CreateReceiptPaymentCtrl* form = nullptr;
        if (tablet) {
            form = list->formCtrl();
            QTRY_VERIFY(!form->isEmpty());
        } else {
            KMT_WAIT_FOR_ITEM(app.ui, "createReceiptPaymentPage");
            QTRY_VERIFY(program.registry.find<CreateReceiptPaymentCtrl>());
            form = program.registry.find<CreateReceiptPaymentCtrl>();
        }
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentSave");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("receiptPaymentAmount_labelled_input_field")));
        if (tablet) {
            KMT_TYPE_TEXT(app.ui, "receiptPaymentAmount_labelled_input_field", "125000");
        } else {
            // Phones type the amount on the keypad under the field.
            KMT_CLICK(app.ui, "receiptPaymentAmount_labelled_input_field");
            KMT_WAIT_FOR_ITEM(app.ui, "key_1");
            KMT_TRY_AT_REST(app.ui.find(QStringLiteral("key_1")));
            for (const char* key : {"key_1", "key_2", "key_5", "key_000"})
                KMT_CLICK(app.ui, key);
            KMT_CLICK(app.ui, "key_done");
        }
        QTRY_COMPARE(form->amountController()->text(), QStringLiteral("125,000"));
        KMT_TYPE_TEXT(app.ui, "receiptPaymentNote_input_field", "Thu tiền mất trả lời");
        QTRY_COMPARE(form->amountController()->text(), QStringLiteral("125,000"));
        QTest::qWait(300);
        KMT_CLICK(app.ui, "receiptPaymentSaveButton");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
        QCOMPARE(stored(), before + 1);
        QCOMPARE(form->amountController()->text(), QStringLiteral("125,000"));
        QTest::qWait(300);

        KMT_CLICK(app.ui, "receiptPaymentSaveButton");
        if (tablet) {
            QTRY_COMPARE_WITH_TIMEOUT(list->formCtrl()->amountController()->text(), QStringLiteral("0"),
                                      10000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::receiptPayment), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QCOMPARE(*creates, 1);
        QCOMPARE(stored(), before + 1);
        const QJsonObject last = app.server.fixture(QStringLiteral("receipt_payments.json"))
                                     .value(u"vouchers")
                                     .toArray()
                                     .last()
                                     .toObject();
        QCOMPARE(last.value(u"note").toString(), QStringLiteral("Thu tiền mất trả lời"));
        QCOMPARE(last.value(u"amount").toDouble(), 125000.0);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A new business type added from the receipt form's type sheet, its create answer lost after
    // the server made it, then "Tạo" again: the types of that name are read, a new one is there,
    // so nothing is sent again (the copy would be refused, "Tên loại thu chi đã tồn tại"), the add
    // sheet closes and the shop holds one type of that name.
    void aBusinessTypeWhoseCreateLostItsAnswerIsMadeOnce_data() { kmt::test::e2eLayouts(); }
    void aBusinessTypeWhoseCreateLostItsAnswerIsMadeOnce() {
        QFETCH(bool, tablet);
        auto creates = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseFirstAnswerTo(QStringLiteral("/business-type/create"), creates);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const QString name = QStringLiteral("Thu tiền thuê mặt bằng");
        const auto typesNamed = [&app, &name] {
            qsizetype count = 0;
            for (const QJsonValue& v : app.server.fixture(QStringLiteral("receipt_payments.json"))
                                           .value(u"businessTypes")
                                           .toArray())
                if (v.toObject().value(u"businessTypeName").toString() == name)
                    ++count;
            return count;
        };
        QCOMPARE(typesNamed(), 0);

        program.navigator.open(kmt::route_names::receiptPayment);
        auto* list = program.registry.find<ReceiptPaymentCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->itemCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        list->createReceiptPayment(0);
        if (!tablet)
            KMT_WAIT_FOR_ITEM(app.ui, "createReceiptPaymentPage");
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentBusinessType");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("receiptPaymentBusinessType")));
        KMT_CLICK(app.ui, "receiptPaymentBusinessType");
        KMT_WAIT_FOR_ITEM(app.ui, "businessTypeAdd");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("businessTypeAdd")));
        KMT_CLICK(app.ui, "businessTypeAdd");
        KMT_WAIT_FOR_ITEM(app.ui, "businessTypeCreate");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("businessTypeCreate")));
        KMT_TYPE_TEXT(app.ui, "businessTypeName_input_field", name);
        KMT_CLICK(app.ui, "businessTypeCreate");
        QTRY_COMPARE_WITH_TIMEOUT(*creates, 1, 10000);
        QVERIFY(kmt::test::closeErrorDialog(app));
        QCOMPARE(typesNamed(), 1);
        KMT_WAIT_FOR_ITEM(app.ui, "businessTypeCreate");
        // The button is guarded against a second tap within two seconds.
        QTest::qWait(2100);

        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("businessTypeCreate")));
        KMT_CLICK(app.ui, "businessTypeCreate");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "businessTypeCreate");
        QCOMPARE(*creates, 1);
        QCOMPARE(typesNamed(), 1);
        KMT_VERIFY_QML_CLEAN(app);
    }

    // Today's receipt PT00005 opened and deleted, the delete's answer lost, then deleted again:
    // its day is read first. No longer listed (the server had deleted it), nothing is sent (the
    // server would refuse it, "Không tìm thấy phiếu thu chi") and the delete is said done; listed
    // (the delete never reached it), it is sent; the day not read, nothing is sent and the form
    // says so. Done, the tablet's pane becomes a new receipt, the phone's page closes, the day
    // drops the entry.
    void aReceiptWhoseDeleteAnswerWasLostIsDeletedOnce_data() { kmt::test::lostDeleteRows(); }
    void aReceiptWhoseDeleteAnswerWasLostIsDeletedOnce() {
        QFETCH(bool, tablet);
        QFETCH(int, lost);
        const auto loss = kmt::test::LostDelete(lost);
        auto deletes = std::make_shared<int>(0);
        sample::SampleServer::Settings settings;
        settings.answerLoss = kmt::test::loseDeleteAnswer(
            loss, QStringLiteral("PUT"), QStringLiteral("/receipt-payment/delete"),
            QStringLiteral("/receipt-payment/get-all-transactions"), deletes);
        kmt::test::E2eApp app(settings);
        tallyra::AppComposition& program = *app.program;
        QVERIFY(kmt::test::startSignedIn(app, tablet));
        const auto stored = [&app](qint64 id) {
            for (const QJsonValue& v :
                 app.server.fixture(QStringLiteral("receipt_payments.json")).value(u"vouchers").toArray())
                if (v.toObject().value(u"id").toInteger() == id)
                    return true;
            return false;
        };
        QVERIFY(stored(5));

        program.navigator.open(kmt::route_names::receiptPayment);
        auto* list = program.registry.find<ReceiptPaymentCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->itemCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        const QString header = QStringLiteral("receiptPaymentDay_") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        KMT_WAIT_FOR_ITEM(app.ui, header);
        KMT_TRY_AT_REST(app.ui.find(header));
        KMT_CLICK(app.ui, header);
        KMT_WAIT_FOR_ITEM(app.ui, "receiptPaymentEntry_5");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("receiptPaymentEntry_5")));
        KMT_CLICK(app.ui, "receiptPaymentEntry_5");
        CreateReceiptPaymentCtrl* form = nullptr;
        if (tablet) {
            form = list->formCtrl();
        } else {
            KMT_WAIT_FOR_ITEM(app.ui, "createReceiptPaymentPage");
            QTRY_VERIFY(program.registry.find<CreateReceiptPaymentCtrl>());
            form = program.registry.find<CreateReceiptPaymentCtrl>();
        }
        QVERIFY(form);
        QTRY_VERIFY_WITH_TIMEOUT(
            form->isEdit() && form->amountController()->text() == QStringLiteral("300,000"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(form->runningActions(), 0, 10000);
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("receiptPaymentDelete")));
        QTRY_COMPARE_WITH_TIMEOUT(*deletes, 1, 10000);
        QVERIFY(kmt::test::closeTheLostAnswersPopup(app));
        QCOMPARE(stored(5), loss == kmt::test::LostDelete::NotDeleted);
        QVERIFY(form->isEdit());

        QTest::qWait(2100); // the shared tap guard
        QVERIFY(kmt::test::tapAndConfirm(app, QStringLiteral("receiptPaymentDelete")));
        if (loss == kmt::test::LostDelete::NotLearnt) {
            // Nothing learnt, nothing sent: the form stays as it was.
            QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                      kmt::tr(QStringLiteral("receiptPayment_deleteStateUnknown")), 10000);
            QCOMPARE(*deletes, 1);
            QVERIFY(form->isEdit());
            QCOMPARE(form->amountController()->text(), QStringLiteral("300,000"));
            QCOMPARE(program.showPopup.openDialogCount(), 0);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        // Still held, the delete goes again and says so as usual; gone, nothing is sent.
        QTRY_COMPARE_WITH_TIMEOUT(kmt::test::snackTextShown(app),
                                  loss == kmt::test::LostDelete::Deleted
                                      ? kmt::tr(QStringLiteral("receiptPayment_deleteFoundOnServer"))
                                      : QStringLiteral("Xóa phiếu thành công"),
                                  10000);
        QVERIFY(!stored(5));
        if (tablet)
            QTRY_VERIFY_WITH_TIMEOUT(!list->formCtrl()->isEdit(), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(kmt::route_names::receiptPayment), 10000);
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "receiptPaymentEntry_5");
        QCOMPARE(*deletes, loss == kmt::test::LostDelete::Deleted ? 1 : 2);
        QCOMPARE(program.showPopup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eCashBook)
#include "tst_e2e_cash_book.moc"
