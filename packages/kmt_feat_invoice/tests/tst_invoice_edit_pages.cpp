// The invoice editor, its buyer picker and the PDF page in both layouts, with controllers over a
// server on loopback: what each shows, the payment sheet, a buyer picked in the sheet, the total
// typed on a desktop, and the desktop share writing its picture. With KMT_SCREENSHOT_DIR set, each
// page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/edit_invoice/invoices_edit_ctrl.h"
#include "kmt_feat_invoice/invoice/view_pdf/invoice_view_controller.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QFile>
#include <QJsonArray>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// The tests choose between the first two pages by the tablet flag of their data row; the PDF page
// is one file that serves both layouts.
const QUrl kEditPage(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/edit_invoice/InvoiceEditPage.qml"));
const QUrl kEditPageW(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/edit_invoice/InvoiceEditPageW.qml"));
const QUrl kPdfPage(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/view_pdf/PdfViewerPage.qml"));

// Whether every page picture of the viewer has been drawn. Qt Pdf 6.4 draws them on its picture
// thread from the document itself: a document freed while one is still being drawn there (the
// page and its engine going at the end of a test) brings the program down.
void collectPageImages(QQuickItem* item, QList<QQuickItem*>& images) {
    // The class is matched by name because QQuickPdfPageImage is a private Qt Pdf type; inherits()
    // also accepts types derived from it.
    if (item->inherits("QQuickPdfPageImage"))
        images << item;
    // childItems() follows the visual tree, not QObject ownership, so pictures are found under
    // whatever item they are drawn in.
    for (QQuickItem* child : item->childItems())
        collectPageImages(child, images);
}

// An empty list counts as not drawn. std::all_of is true for an empty range, so without the first
// test a page that has not created its pictures yet would pass at once. Callers poll this with
// QTRY_VERIFY.
bool pagesDrawn(QQuickItem* page) {
    QList<QQuickItem*> images;
    collectPageImages(page, images);
    return !images.isEmpty() && std::all_of(images.begin(), images.end(), [](QQuickItem* image) {
        // The status is read as a plain number through the property system, as the type is
        // private. Loading and error states both differ from 1, so a picture that fails to load
        // ends in a timeout and not in a pass.
        return image->property("status").toInt() == 1; // Image.Ready
    });
}

// A missing item gives a marker text holding its name, so a QCOMPARE fails with a readable message
// and no null pointer is followed. An item that exists but has no text property gives an empty
// string.
QString editPagesText(test::WindowDriver& harness, const QString& name) {
    QQuickItem* item = harness.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// The amounts agree with each other: 8 % of 100000 is 8000, and together they make 108000. Buyer
// 601 is outside the ids 701 to 710 that init() serves, so a picked buyer can't be mistaken for
// the one the invoice started with.
InvoiceResponse editPagesInvoice() {
    InvoiceResponse invoice;
    invoice.id = 9;
    invoice.customerId = 601;
    invoice.customerName = QStringLiteral("Khách lẻ");
    invoice.arisingDate = QStringLiteral("05/03/2024");
    invoice.paymentMethod = QStringLiteral("Chuyển khoản");
    invoice.totalPreTax = 100000;
    invoice.vatAmount = 8000;
    invoice.totalAmount = 108000;
    invoice.vatRate = 8;
    return invoice;
}

// Records each address and reports success without opening anything, so the share test can check
// what would have been opened.
class EditPagesLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override {
        launched.append(url);
        return true;
    }
    QList<QUrl> launched;
};

} // namespace

class TestInvoiceEditPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // A member of the test object and not of the fixture: controllers are handed its address, and
    // it is still alive when cleanup() drops the page.
    EditPagesLauncher launcher;

    // Builds a new controller over a fresh copy of the sample invoice, so edits made in one data
    // row don't reach the next. The flag goes into the services as well as into page->show(), and
    // both must get the same value.
    InvoicesEditCtrlImp* startEditor(bool tablet) {
        InvoiceServices services = InvoiceServices::with(page->services(tablet));
        return page->start(new InvoicesEditCtrlImp(services, editPagesInvoice()));
    }

private Q_SLOTS:
    // Runs once, before any page exists. The translations have to be installed by then, since
    // thePdfPageWithoutAFile compares the page with qtTrId().
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Qt Test calls this before every data row, so the phone and the tablet run of a test each get
    // their own fixture, server replies and clock.
    void init() {
        page = std::make_unique<test::PageFixture>();
        page->navigator.addRoutes(RoutePageInvoice::route());
        page->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        // The same company id as the comId of the buyers served below.
        page->appInfor.lastCompany.id = 2001;
        QJsonArray customers;
        // Buyers are numbered from 1 and rows in the picker from 0: row 2 is i = 3, with id 703
        // and the name "Khách 3". The remainder keeps each phone number at ten digits, so i = 2
        // ends in 2 and i = 10 ends in 0.
        for (int i = 1; i <= 10; ++i) {
            QJsonObject customer{
                {"id", 700 + i}, {"comId", 2001}, {"name", QStringLiteral("Khách %1").arg(i)}};
            // The first buyer has no phone number.
            if (i > 1)
                customer.insert("phoneNumber", QStringLiteral("090000000%1").arg(i % 10));
            customers.append(customer);
        }
        // Registered before any page is shown, so the picker's first request already finds an
        // answer. aSearchWithoutBuyersSaysNothing registers another reply for the same address
        // later.
        page->server.on("GET", InvoiceUrl::customers, test::FakeReply::json(200, test::accepted(customers)));
        // The launcher outlives the fixture, so addresses from an earlier row have to go before
        // thePdfPage counts them.
        launcher.launched.clear();
    }
    // Qt Test calls this after a failed row too, so a page never lives on into the next one.
    void cleanup() { page.reset(); }

    void theEditor_data() { test::layouts(); }
    // Runs in order on one page: the values first shown, the payment sheet cancelled, the sheet
    // accepted, then the amounts. Each part starts from the state the one before it left.
    void theEditor() {
        QFETCH(bool, tablet);
        auto* editor = startEditor(tablet);
        QVERIFY(page->show(tablet ? kEditPageW : kEditPage, editor, tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEditPage"));
        QCOMPARE(editPagesText(*page, "invoiceEditCustomerName"), QStringLiteral("Khách lẻ"));
        QCOMPARE(editPagesText(*page, "invoiceEditArisingDate"), QStringLiteral("05/03/2024"));
        QCOMPARE(editPagesText(*page, "invoiceEditPaymentMethod"), QStringLiteral("Chuyển khoản"));
        // The field shows the amount grouped by commas, so 108000 reads "108,000".
        QCOMPARE(editPagesText(*page, "invoiceEditTotalAmount_labelled_input_field"),
                 QStringLiteral("108,000"));
        QVERIFY(page->find(QStringLiteral("invoiceEditUpdate"))->isVisible());
        // The text buttons read as written, in blue; the change button in bold.
        for (const char* name : {"invoiceEditSelectCustomer", "invoiceEditChangePayment"}) {
            // Colour and font are read from the button's content item, which draws the text, and
            // not from the button itself. MixedCase means the text is drawn as written; a style
            // that puts button text in capitals would fail here.
            auto* label = page->find(QLatin1String(name))->property("contentItem").value<QQuickItem*>();
            QVERIFY(label);
            QCOMPARE(label->property("color").value<QColor>(), AppColors::primary());
            QCOMPARE(label->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        }
        auto* changeLabel = page->find(QStringLiteral("invoiceEditChangePayment"))
                                ->property("contentItem")
                                .value<QQuickItem*>();
        QCOMPARE(changeLabel->property("text").toString(), QStringLiteral("Thay đổi"));
        QVERIFY(changeLabel->property("font").value<QFont>().bold());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("invoice_edit_tablet") : QStringLiteral("invoice_edit_phone"));

        // The payment sheet: "other" shows its text input; cancel changes nothing.
        KMT_CLICK(*page, "invoiceEditChangePayment");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEditPaymentSheet"));
        // The input is already part of the sheet but hidden; it appears once option 2 is chosen.
        QVERIFY(!page->find(QStringLiteral("invoiceEditOtherPayment"))->isVisible());
        KMT_CLICK(*page, "invoiceEditPayment_2");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEditOtherPayment"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_edit_payment_tablet")
                                     : QStringLiteral("invoice_edit_payment_phone"));
        KMT_CLICK(*page, "invoiceEditPaymentCancel");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("invoiceEditPaymentSheet"));
        // Option 2 was clicked before the cancel, yet the controller still has index 1, the bank
        // transfer of the sample invoice. A choice in the sheet must not reach the controller
        // until it is accepted.
        QCOMPARE(editor->paymentMethodIndex(), 1);
        // Cash accepted.
        page->clock.advance(2100);
        KMT_CLICK(*page, "invoiceEditChangePayment");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEditPaymentSheet"));
        KMT_CLICK(*page, "invoiceEditPayment_0");
        // Accepting is what carries option 0 over to the page; the label is read only after the
        // sheet has gone.
        KMT_CLICK(*page, "invoiceEditPaymentAccept");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("invoiceEditPaymentSheet"));
        QTRY_COMPARE(editPagesText(*page, "invoiceEditPaymentMethod"), QStringLiteral("Tiền mặt"));

        if (tablet) {
            // Desktops and tablets type the amounts; the total follows.
            page->find(QStringLiteral("invoiceEditTotalPreTax_labelled_input_field"))
                ->setProperty("text", QString());
            // The field was emptied first so that the typed digits stand alone and don't mix with
            // the 100000 already there. With 80000 typed as the tax, the total becomes 1000000 +
            // 80000 = 1080000.
            KMT_TYPE_TEXT(*page, "invoiceEditTotalPreTax_labelled_input_field", "1000000");
            page->find(QStringLiteral("invoiceEditVatAmount_labelled_input_field"))
                ->setProperty("text", QString());
            KMT_TYPE_TEXT(*page, "invoiceEditVatAmount_labelled_input_field", "80000");
            // The controller is checked before the page's field, which tells a wrong sum from a
            // sum that did not reach the page.
            QTRY_COMPARE(editor->totalAmountController()->text(), QStringLiteral("1,080,000"));
            QTRY_COMPARE(editPagesText(*page, "invoiceEditTotalAmount_labelled_input_field"),
                         QStringLiteral("1,080,000"));
        } else {
            // Phones type on the keypad under the field.
            KMT_CLICK(*page, "invoiceEditVatAmount_labelled_input_field");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("numericKeyboard"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theBuyerPicker_data() { test::layouts(); }
    void theBuyerPicker() {
        QFETCH(bool, tablet);
        auto* editor = startEditor(tablet);
        QVERIFY(page->show(tablet ? kEditPageW : kEditPage, editor, tablet));
        KMT_CLICK(*page, "invoiceEditSelectCustomer");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("selectCustomerSheet"));
        // Waited for apart from the sheet, because the rows depend on the server's reply and can
        // come later than the sheet.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("selectCustomerRow_0"));
        QVERIFY(page->find(QStringLiteral("selectCustomerSearch")));
        QQuickItem* add = page->find(QStringLiteral("selectCustomerAdd"));
        QVERIFY(add->isVisible());
        // A round blue button with a white plus.
        QCOMPARE(add->width(), 40.0);
        // Half of the 40 wide button, which makes it round; the background is checked for the same
        // radius below.
        QCOMPARE(add->property("radius").toReal(), 20.0);
        auto* addBackground = add->property("background").value<QQuickItem*>();
        auto* addPlus = add->property("contentItem").value<QQuickItem*>();
        QVERIFY(addBackground && addPlus);
        QCOMPARE(addBackground->property("color").value<QColor>(), AppColors::primary());
        QCOMPARE(addBackground->property("radius").toReal(), 20.0);
        QCOMPARE(addPlus->property("text").toString(), QStringLiteral("+"));
        QCOMPARE(addPlus->property("color").value<QColor>(), AppColors::white());
        // Every row has the phone line under the name, an empty one too.
        QCOMPARE(editPagesText(*page, "selectCustomerPhone_1"), QStringLiteral("0900000002"));
        // Visibility is checked as well as the empty text, since a hidden line would have the same
        // text.
        QQuickItem* noPhone = page->find(QStringLiteral("selectCustomerPhone_0"));
        QVERIFY(noPhone && noPhone->isVisible());
        QCOMPARE(noPhone->property("text").toString(), QString());
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_picker_tablet")
                                     : QStringLiteral("invoice_picker_phone"));
        KMT_CLICK(*page, "selectCustomerRow_2");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("selectCustomerSheet"));
        QTRY_COMPARE(editPagesText(*page, "invoiceEditCustomerName"), QStringLiteral("Khách 3"));
        // The picker's controller is polled for, as it may be released a little after the sheet
        // has left the screen.
        QTRY_VERIFY(editor->selectCtrl() == nullptr);
        // The id shows that the whole buyer was taken over, not only the name on the page: 601 has
        // become 703.
        QCOMPARE(editor->customer().id, 703);
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A search that finds no buyer leaves the sheet without rows and says nothing.
    void aSearchWithoutBuyersSaysNothing_data() { test::layouts(); }
    void aSearchWithoutBuyersSaysNothing() {
        QFETCH(bool, tablet);
        auto* editor = startEditor(tablet);
        QVERIFY(page->show(tablet ? kEditPageW : kEditPage, editor, tablet));
        KMT_CLICK(*page, "invoiceEditSelectCustomer");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("selectCustomerRow_0"));
        // The empty reply is set only after row 0 has appeared. The row's disappearance then
        // proves that the search replaced a filled list, and not that the list never loaded.
        page->server.on("GET", InvoiceUrl::customers,
                        test::FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(editor->selectCtrl());
        editor->selectCtrl()->search(QStringLiteral("không có ai"));
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("selectCustomerRow_0"));
        // The old rows can go while the request is still running, so the empty text is read only
        // once the refresh has ended.
        QTRY_VERIFY(!editor->selectCtrl()->isRefreshing());
        QQuickItem* empty = page->find(QStringLiteral("selectCustomerEmpty"));
        QVERIFY(empty);
        QCOMPARE(empty->property("text").toString(), QString());
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void thePdfPage_data() { test::layouts(); }
    // Writes a real one-page document, opens it in the viewer, then shares it and follows the
    // picture from the disk to the launcher.
    void thePdfPage() {
        QFETCH(bool, tablet);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("INV_05032024.pdf"));
        {
            // The inner block ends the painter first and the writer after it, which completes the
            // file before the viewer opens it.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.drawText(QPoint(200, 200), QStringLiteral("Hóa đơn 9"));
        }
        InvoicePdfArgs args;
        args.filePath = pdf;
        args.idInvoice = QStringLiteral("9");
        InvoiceSharing sharing;
        sharing.launcher = &launcher;
        // Set for both layouts, so the tablet flag changes only the page and the share takes the
        // desktop way in each row.
        sharing.phone = false;
        auto* view = page->start(new InvoiceViewControllerImp(&page->request, args, sharing));
        QQuickItem* shown = page->show(kPdfPage, view, tablet);
        QVERIFY(shown);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("pdfViewer"));
        // Loading goes on after the page is shown, so the count is polled; 1 matches the single
        // page painted above.
        QTRY_COMPARE(shown->property("pageCount").toInt(), 1);
        QTRY_VERIFY(pagesDrawn(shown));
        QCOMPARE(editPagesText(*page, "pdfViewerTitle"), QStringLiteral("XEM HÓA ĐƠN"));
        QVERIFY(!page->find(QStringLiteral("pdfViewerNotFound"))->isVisible());
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("invoice_pdf_tablet") : QStringLiteral("invoice_pdf_phone"));

        // The desktop share captures the viewer, saves the picture and opens it.
        const QString picture = Permission::getPath(QStringLiteral("invoice_9.png"));
        // Removes a picture left by an earlier run, so that the one loaded below must come from
        // this click. The result is ignored because there is usually nothing to remove.
        QFile::remove(picture);
        KMT_CLICK(*page, "pdfViewerShare");
        QTRY_COMPARE(launcher.launched.size(), 1);
        QCOMPARE(launcher.launched.first(), QUrl::fromLocalFile(picture));
        // QImage is null when the file is missing or can't be decoded, so this proves a readable
        // picture was written.
        QVERIFY(!QImage(picture).isNull());
        // The picture lies outside the temporary folder, which would not take it away.
        QVERIFY(QFile::remove(picture));
        // Checked again after the share, so the test does not end, and free the document, while a
        // page is still being drawn.
        QTRY_VERIFY(pagesDrawn(shown));
        // Qt Pdf 6.4's own loader posts one event without a receiver when it opens a file; every
        // other message still fails the page.
        QStringList problems = page->problems();
        // removeAll() drops only entries equal to this whole text; a message that differs in any
        // way stays in the list and is printed by the check below.
        problems.removeAll(QStringLiteral("QCoreApplication::postEvent: Unexpected null receiver"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }

    void thePdfPageWithoutAFile_data() { test::layouts(); }
    // The path names no existing file, so the page has to show its message in place of a document.
    void thePdfPageWithoutAFile() {
        QFETCH(bool, tablet);
        InvoicePdfArgs args;
        args.filePath = QStringLiteral("/nowhere/INV_05032024.pdf");
        args.idInvoice = QStringLiteral("9");
        InvoiceSharing sharing;
        sharing.launcher = &launcher;
        auto* view = page->start(new InvoiceViewControllerImp(&page->request, args, sharing));
        QVERIFY(page->show(kPdfPage, view, tablet));
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("pdfViewerNotFound"));
        // Compared through the translation id, so a changed wording in the translations does not
        // break the test.
        QCOMPARE(editPagesText(*page, "pdfViewerNotFound"), qtTrId("invoice_errorInvoiceNotFound"));
        // The share button is still in the page but hidden, as there is no document to capture.
        QVERIFY(!page->find(QStringLiteral("pdfViewerShare"))->isVisible());
        KMT_VERIFY_QML_CLEAN(*page);
    }
};

// Creates the application object that initTestCase() uses. The moc file is included after it
// because a Q_OBJECT class declared in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestInvoiceEditPages)
#include "tst_invoice_edit_pages.moc"
