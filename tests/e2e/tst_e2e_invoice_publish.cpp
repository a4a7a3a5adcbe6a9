// The invoices against the sample server, tablet layout: two unpublished invoices selected (one
// of yesterday), the date question, the publish question, then, pulled down, both numbered and
// under review.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "support/await.h"

#include <QDate>
#include <QQuickWindow>

using kmt::invoice::InvoicesCtrl;

namespace {

// The sample shop's unpublished invoices of today and of yesterday.
constexpr qint64 kTodayInvoice = 5001;
constexpr qint64 kYesterdayInvoice = 5006;

std::optional<kmt::invoice::InvoiceResponse> invoiceOf(const InvoicesCtrl& list, qint64 id) {
    for (const kmt::invoice::InvoiceResponse& invoice : list.listData)
        if (invoice.id == id)
            return invoice;
    return std::nullopt;
}

} // namespace

class TestE2eInvoicePublish : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void publishTwoInvoicesOneOfYesterday() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;

        program.navigator.open(kmt::route_names::invoices);
        KMT_WAIT_FOR_ITEM(app.ui, "listInvoicePageW");
        auto* list = program.registry.find<InvoicesCtrl>();
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->invoiceCount() > 0, 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(invoiceOf(*list, kYesterdayInvoice)->arisingDate, yesterday);

        // The page has finished sliding in (the stack takes no input while it moves).
        QTest::qWait(600);
        // A tap shows the invoice in the pane.
        KMT_CLICK(app.ui, QStringLiteral("invoiceCard_%1").arg(kTodayInvoice));
        QTRY_COMPARE(list->idInvoiceSelected(), kTodayInvoice);
        KMT_WAIT_FOR_ITEM(app.ui, "invoiceDetailPage");

        // A long press starts the selection; a tap adds the second.
        list->longPressInvoice(kTodayInvoice);
        KMT_WAIT_FOR_ITEM(app.ui, "invoiceSelectionBar");
        KMT_CLICK(app.ui, QStringLiteral("invoiceCard_%1").arg(kYesterdayInvoice));
        QTRY_COMPARE(list->selectedCount(), 2);
        KMT_CLICK(app.ui, "invoiceRelease");

        // The date question, then the publish question for two invoices.
        KMT_WAIT_FOR_ITEM(app.ui, "confirmButton");
        QTest::qWait(400); // the dialog has finished opening
        KMT_CLICK(app.ui, "confirmButton");
        // Yesterday's invoice takes today's date, then the second question comes.
        QTRY_VERIFY_WITH_TIMEOUT(app.ui.find("dialogMessage") &&
                                     app.ui.find("dialogMessage")->property("text").toString().contains(u'2'),
                                 10000);
        QTest::qWait(400); // the dialog has finished opening
        KMT_CLICK(app.ui, "confirmButton");

        // Published: the selection ends; the list is not asked again until it is pulled down.
        // Then it shows both numbered and under review, and yesterday's invoice carries today's
        // date.
        QTRY_VERIFY_WITH_TIMEOUT(!list->selectionMode(), 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        QVERIFY(!invoiceOf(*list, kYesterdayInvoice)->no.has_value());
        list->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(invoiceOf(*list, kYesterdayInvoice) &&
                                     invoiceOf(*list, kYesterdayInvoice)->taxCheckStatus == -1,
                                 10000);
        QTRY_COMPARE(list->runningActions(), 0);
        const auto published = invoiceOf(*list, kYesterdayInvoice);
        QVERIFY(published->no.has_value());
        QCOMPARE(published->arisingDate, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(invoiceOf(*list, kTodayInvoice)->taxCheckStatus, std::optional<int>(-1));
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eInvoicePublish)
#include "tst_e2e_invoice_publish.moc"
