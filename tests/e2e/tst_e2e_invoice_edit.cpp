// An unpublished invoice edited against the sample server, tablet layout: "Sửa" from the detail,
// another buyer picked from the sheet, another arising date, "Khác" with a text, pre-tax and VAT
// typed (the total follows), then the save: the editor closes and the detail and the list show the
// new values.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/edit_invoice/invoices_edit_ctrl.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "support/await.h"

#include <QDate>
#include <QQuickWindow>

using kmt::invoice::InvoicesCtrl;
using kmt::invoice::InvoicesDetailCtrl;
using kmt::invoice::InvoicesEditCtrl;

namespace {

// An unpublished invoice of today in the sample shop.
constexpr qint64 kEditedInvoice = 5001;

// Gives a copy of the first entry with this id, so the result stays usable when the list is loaded
// again. An id the list does not hold gives nullopt, which callers must rule out before they
// dereference.
std::optional<kmt::invoice::InvoiceResponse> editedOf(const InvoicesCtrl& list, qint64 id) {
    for (const kmt::invoice::InvoiceResponse& invoice : list.listData)
        if (invoice.id == id)
            return invoice;
    return std::nullopt;
}

} // namespace

class TestE2eInvoiceEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void editAnUnpublishedInvoice() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(1280, 860);
        // The item names waited for below, such as listInvoicePageW, belong to the wide layout, so
        // the resize must have taken effect before a page is opened.
        QTRY_VERIFY(program.navigator.tabletLayout());
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        // The session is set up by hand in place of a typed login: the token, the rights and the
        // company are all in place before the invoices page opens and asks for its data.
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
        QTest::qWait(600); // the page has finished sliding in

        KMT_CLICK(app.ui, QStringLiteral("invoiceCard_%1").arg(kEditedInvoice));
        KMT_WAIT_FOR_ITEM(app.ui, "invoiceDetailPage");
        // The detail controller is registered under the invoice's id as text, unlike the list and
        // the editor, which are found by type alone.
        auto* detail = program.registry.find<InvoicesDetailCtrl>(QString::number(kEditedInvoice));
        QVERIFY(detail);
        QTRY_VERIFY_WITH_TIMEOUT(detail->hasInvoice(), 10000);
        KMT_CLICK(app.ui, "invoiceEdit");
        KMT_WAIT_FOR_ITEM(app.ui, "invoiceEditPage");
        auto* editor = program.registry.find<InvoicesEditCtrl>();
        QVERIFY(editor);
        KMT_TRY_AT_REST(app.ui.find("invoiceEditPage"));
        QCOMPARE(editor->invoice().id, kEditedInvoice);

        // Another buyer: the sheet, a search, a pull to refresh, a tap.
        KMT_CLICK(app.ui, "invoiceEditSelectCustomer");
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerRow_0");
        // The sheet's controller exists only while a buyer is being picked; it is null again once
        // a row has been tapped, which is how the test knows the choice went through.
        QVERIFY(editor->selectCtrl());
        // The blanks around the word are deliberate: the search has to find the buyer in spite of
        // them.
        editor->selectCtrl()->search(QStringLiteral(" Bình "));
        QTRY_COMPARE_WITH_TIMEOUT(editor->selectCtrl()->runningActions(), 0, 10000);
        editor->selectCtrl()->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(editor->selectCtrl()->runningActions(), 0, 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "selectCustomerRow_0");
        KMT_CLICK(app.ui, "selectCustomerRow_0");
        QTRY_VERIFY(editor->selectCtrl() == nullptr);
        // The name is read from the editor, not fixed here, because the first row depends on the
        // server's data. The same value is expected later in the detail and the list.
        const QString buyer = editor->customerName();
        QVERIFY(buyer.contains(QStringLiteral("Bình")));

        // Another arising date, "Khác" with a text, the amounts.
        const QDate day = QDate::currentDate().addDays(-1);
        // The invoice starts with today's date, so yesterday proves that the change was saved.
        editor->selectDay(day);
        KMT_CLICK(app.ui, "invoiceEditChangePayment");
        KMT_WAIT_FOR_ITEM(app.ui, "invoiceEditPaymentSheet");
        KMT_CLICK(app.ui, "invoiceEditPayment_2");
        // The text has to be in before the accept tap, which closes the sheet.
        editor->paymentMethodController()->setText(QStringLiteral("Ví điện tử"));
        KMT_CLICK(app.ui, "invoiceEditPaymentAccept");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "invoiceEditPaymentSheet");
        editor->totalPreTaxController()->setText(QStringLiteral("1,000,000"));
        editor->vatAmountController()->setText(QStringLiteral("80,000"));
        // The total is never typed: 1,000,000 + 80,000 gives 1,080,000.
        QCOMPARE(editor->totalAmountController()->text(), QStringLiteral("1,080,000"));

        KMT_CLICK(app.ui, "invoiceEditUpdate");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "invoiceEditPage");
        // The new total marks the arrival of the saved invoice, so the fields after it are
        // compared without waiting.
        QTRY_VERIFY_WITH_TIMEOUT(detail->invoice().totalAmount == 1080000.0, 10000);
        QCOMPARE(detail->invoice().customerName, buyer);
        QCOMPARE(detail->invoice().paymentMethod, QStringLiteral("Ví điện tử"));
        QCOMPARE(detail->invoice().arisingDate, day.toString(QStringLiteral("dd/MM/yyyy")));
        // No rate was entered; it follows from the amounts: 80,000 / 1,000,000 = 8 percent.
        QCOMPARE(detail->invoice().vatRate, 8);
        // The optional is tested before its total is read, since the entry may be absent while the
        // list changes.
        QTRY_VERIFY_WITH_TIMEOUT(editedOf(*list, kEditedInvoice) &&
                                     editedOf(*list, kEditedInvoice)->totalAmount == 1080000.0,
                                 10000);
        QCOMPARE(editedOf(*list, kEditedInvoice)->customerName, buyer);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eInvoiceEdit)
#include "tst_e2e_invoice_edit.moc"
