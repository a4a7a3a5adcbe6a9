// The invoice pages in both layouts with controllers filled from a server on loopback: the list
// (tabs or status list, day groups, cards, selection bar, the detail pane on tablets), the filter
// sheet, the detail with its actions, the e-mail sheet, and the PDF opened from the detail and left
// again. With KMT_SCREENSHOT_DIR set, each page is written there as a PNG file.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_feat_invoice/invoice/filter_invoice/filter_ctrl.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoice_email_list.h"
#include "kmt_feat_invoice/invoice/invoice_detail/invoices_detail_ctrl.h"
#include "kmt_feat_invoice/invoice/list_invoice/invoices_ctrl.h"
#include "kmt_feat_invoice/invoice/view_pdf/invoice_view_controller.h"
#include "kmt_feat_invoice/routes/route_page_invoice.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// Without `no` and `taxCheckStatus` the invoice is unpublished. The three product lines are there
// for theDetail: an ordinary one, one with the code SPMD that the page leaves out, and one with
// `feature` 4 that is shown without a quantity.
QJsonObject pagesInvoice(qint64 id, const QString& name, const QString& day,
                         const QJsonValue& no = QJsonValue::Null,
                         const QJsonValue& taxCheckStatus = QJsonValue::Null) {
    return {{"id", id},
            {"customerName", name},
            {"arisingDate", day},
            {"no", no},
            {"taxCheckStatus", taxCheckStatus},
            {"pattern", "1C24TBV"},
            {"ikey", QStringLiteral("IK%1").arg(id)},
            {"paymentMethod", "Tiền mặt"},
            {"billCode", QStringLiteral("HD%1").arg(id)},
            {"taxAuthorityCode", "M1-24-XYZ"},
            {"totalPreTax", 100000},
            {"vatAmount", 8000},
            {"totalAmount", 108000},
            {"amount", 100000},
            {"invoiceProducts",
             QJsonArray{QJsonObject{{"id", 1},
                                    {"code", "SP001"},
                                    {"name", "Cà phê sữa"},
                                    {"quantity", 2},
                                    {"unit", "Ly"},
                                    {"totalAmount", 58000}},
                        QJsonObject{{"id", 2}, {"code", "SPMD"}, {"name", "Mặc định"}},
                        QJsonObject{{"id", 3}, {"code", "KM"}, {"feature", 4}, {"name", "Khuyến mãi"}}}}};
}

// A missing item yields a marker with its name instead of an empty string. Comparing with an empty
// text thus also proves that the item exists, and a failed comparison says which item was not
// there.
QString pagesText(test::WindowDriver& harness, const QString& name) {
    QQuickItem* item = harness.find(name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// An invoice PDF of `pages` pages whose pictures take a while to draw: dense line work over a
// picture of noise on each.
QByteArray slowPdf(int pages, int lines) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    // The fixed seed gives the same noise and the same lines on each run, so the drawing load does
    // not vary between runs.
    QRandomGenerator random(7);
    QImage noise(600, 600, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        // RGB32 takes 32 bits for a pixel, so a scan line can be filled as an array of quint32.
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x)
            line[x] = random.generate();
    }
    for (int p = 0; p < pages; ++p) {
        // The writer opens with its first page in place, so a new page is started just between
        // pages: three pages take two calls.
        if (p > 0)
            writer.newPage();
        // Drawn as a square of the page's width at the top; the lines that follow are spread over
        // the full height.
        painter.drawImage(QRect(0, 0, writer.width(), writer.width()), noise);
        for (int i = 0; i < lines; ++i)
            painter.drawLine(random.bounded(writer.width()), random.bounded(writer.height()),
                             random.bounded(writer.width()), random.bounded(writer.height()));
        painter.drawText(QPoint(200, writer.height() - 200), QStringLiteral("Hóa đơn %1").arg(p + 1));
    }
    // The end of the PDF is written when the painter finishes. Reading the buffer before this
    // would give a cut-off document.
    painter.end();
    return buffer.data();
}

} // namespace

// Fixture and address list are rebuilt for each test, so requests, feedback and addresses counted
// in one test hold nothing from another.
class TestInvoicePages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> page;
    // Kept outside the page fixture, yet its registry and the services point to it, so the list
    // has to outlive `page`.
    std::unique_ptr<InvoiceEmailList> emails;

    // Takes the fixture's services and adds the shared address list, so an address a test adds to
    // `emails` is one the e-mail sheet shows.
    InvoiceServices pageServices(bool tablet) {
        InvoiceServices s = InvoiceServices::with(page->services(tablet));
        s.emails = emails.get();
        return s;
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The pages show translated texts and the tests look up their expected ones with qtTrId,
        // so the table has to be in place before the first page is built.
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // Sets up a small shop that list and detail agree on; a test replaces single answers
    // afterwards.
    void init() {
        page = std::make_unique<test::PageFixture>();
        emails = std::make_unique<InvoiceEmailList>();
        page->registry.put(emails.get());
        // Needed by the tests that open pages through the navigator; the others show a QML file
        // directly with a controller of their own.
        page->navigator.addRoutes(RoutePageInvoice::route());
        // Invoices 1 and 3 bear this day and invoice 2 the day before, so publishing 1 and 3
        // raises no question about dates.
        page->clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        page->appInfor.lastCompany.id = 2001;
        // Invoice 2 is published, with the number 7, and stands between two unpublished ones of
        // another day. The page has to bring invoice 3 back under the first day's header.
        const QJsonArray rows{pagesInvoice(1, QStringLiteral("Nguyễn Văn An"), "05/03/2024"),
                              pagesInvoice(2, QStringLiteral("Trần Bình"), "04/03/2024", 7, 1),
                              pagesInvoice(3, QStringLiteral("Lê Cường"), "05/03/2024")};
        page->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(rows)));
        // The detail of each invoice answers with the very row the list holds, so a page opened
        // from the list shows the same data.
        for (const QJsonValue& row : rows)
            page->server.on("GET", InvoiceUrl::urlGetInvoice(row.toObject().value("id").toInteger()),
                            test::FakeReply::json(200, test::accepted(row)));
    }
    void cleanup() {
        // The page goes first: its registry and controllers still point to the address list, which
        // must not be gone before them.
        page.reset();
        emails.reset();
    }

    // Runs the test once for the phone and once for the tablet by way of the `tablet` column.
    void theList_data() { test::layouts(); }
    // Goes from the loaded list through selection to what differs by layout: the detail pane on
    // tablets, the status tabs on phones.
    void theList() {
        QFETCH(bool, tablet);
        auto* list = page->start(new InvoicesCtrlImp(pageServices(tablet)));
        page->registry.put<InvoicesCtrl>(list);
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePageW.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->invoiceCount(), 3);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceDay_05/03/2024"));
        // Invoices 1 and 3 share the day, which gives 2; the published one is alone on the day
        // before.
        QCOMPARE(pagesText(*page, "invoiceDayCount_05/03/2024"), QStringLiteral("(2)"));
        QCOMPARE(pagesText(*page, "invoiceDayCount_04/03/2024"), QStringLiteral("(1)"));
        QCOMPARE(pagesText(*page, "invoiceName_1"), QStringLiteral("Nguyễn Văn An"));
        QCOMPARE(pagesText(*page, "invoiceTotal_1"), QStringLiteral("108,000"));
        QCOMPARE(page->find(QStringLiteral("invoiceStatus_2"))->property("title").toString(),
                 qtTrId("invoice_invoiceStatusBillValid"));
        // The same choice of status has a different item in each layout, a list on tablets and
        // tabs on phones.
        QVERIFY(page->find(tablet ? QStringLiteral("invoiceStatusList") : QStringLiteral("invoiceTabs")));
        KMT_SCREENSHOT(*page,
                       tablet ? QStringLiteral("invoice_list_tablet") : QStringLiteral("invoice_list_phone"));

        // Selection: a long press, then the bar with its count.
        list->longPressInvoice(1);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceSelectionBar"));
        // Selecting all takes the unpublished invoices 1 and 3 and leaves out the numbered one, so
        // the count is 2 and not 3.
        KMT_CLICK(*page, "invoiceSelectAll");
        QTRY_COMPARE(list->selectedCount(), 2);
        // With everything selected the button turns into its opposite and carries the count.
        // Clicking it once more therefore clears the selection.
        QTRY_COMPARE(page->find(QStringLiteral("invoiceSelectAll"))->property("title").toString(),
                     qtTrId("productDetail_unSelect") + QStringLiteral(" (2)"));
        KMT_CLICK(*page, "invoiceSelectAll");
        QTRY_VERIFY(!list->selectionMode());

        if (tablet) {
            // Until an invoice is tapped the pane shows its placeholder.
            QVERIFY(page->find(QStringLiteral("invoiceNoDetail"))->isVisible());
            KMT_CLICK(*page, "invoiceCard_2");
            KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceDetailPage"));
            QTRY_COMPARE(list->idInvoiceSelected(), qint64(2));
            // The detail's controller is registered under the invoice's id as text, which is how
            // one invoice's detail is told from another's.
            InvoicesDetailCtrl* shown = page->registry.find<InvoicesDetailCtrl>(QStringLiteral("2"));
            QVERIFY(shown);
            QTRY_VERIFY(shown->hasInvoice());
            KMT_SCREENSHOT(*page, QStringLiteral("invoice_list_tablet_detail"));
            // Tapping the invoice already shown builds its detail afresh.
            const qsizetype asked = page->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(2)).size();
            // The second tap on the same card would otherwise be dropped as a double tap. Moving
            // the fixture's clock does it without a real wait.
            page->clock.advance(2100); // past the tap guard
            KMT_CLICK(*page, "invoiceCard_2");
            // One more request for the same invoice shows that the detail was loaded again and not
            // just left standing.
            QTRY_COMPARE(page->server.requestsTo("GET", InvoiceUrl::urlGetInvoice(2)).size(), asked + 1);
            QTRY_VERIFY(page->registry.find<InvoicesDetailCtrl>(QStringLiteral("2")) != nullptr);
        } else {
            // The status tabs: the second asks for the invoices not yet published.
            KMT_CLICK(*page, "invoiceTab_1");
            // Tab index and status differ: the tab at index 1 stands for status 0.
            QTRY_COMPARE(list->tabStatus(), 0);
            // Waited for, because the controller changes its status before the request has reached
            // the server.
            QTRY_COMPARE(page->server.requestsTo("GET", InvoiceUrl::list)
                             .constLast()
                             .query.queryItemValue("taxCheckStatus"),
                         QStringLiteral("0"));
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // The phone's status tabs read as the table writes them and whole: each tab as wide as its
    // title, the bar scrolls the chosen one into sight.
    void statusTabsReadWhole() {
        auto* list = page->start(new InvoicesCtrlImp(pageServices(false)));
        page->registry.put<InvoicesCtrl>(list);
        QVERIFY(
            page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml")),
                       list, false));
        QTRY_COMPARE(list->invoiceCount(), 3);
        QQuickItem* bar = page->find(QStringLiteral("invoiceTabs"));
        QVERIFY(bar);
        // The titles are written out here instead of looked up, so a changed or missing entry in
        // the translation table makes the test fail.
        const QStringList titles{QStringLiteral("Tất cả"), QStringLiteral("Chưa phát hành"),
                                 QStringLiteral("CQT đã chấp nhận"), QStringLiteral("CQT không chấp nhận")};
        for (int i = 0; i < titles.size(); ++i) {
            const QString name = QStringLiteral("invoiceTab_%1").arg(i);
            // The tab is chosen through the controller, without a touch on the bar, so the bar has
            // to scroll to it by itself.
            list->selectTab(i);
            // Position and size are read below; while the bar is still scrolling they would be
            // those of a tab on its way.
            KMT_TRY_AT_REST(page->find(name));
            QCOMPARE(test::shownText(page->find(name)), titles.at(i));
            // An empty string is the passing result: nothing of the tab is cut off within the bar.
            QCOMPARE(test::notWhole(page->find(name), bar), QString());
        }
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theFilterSheet_data() { test::layouts(); }
    // Opens the sheet with a click, sets the dates through its controller and applies them with a
    // click, so both directions between page and controller are covered.
    void theFilterSheet() {
        QFETCH(bool, tablet);
        auto* list = page->start(new InvoicesCtrlImp(pageServices(tablet)));
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePageW.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->invoiceCount(), 3);
        // Despite its name, this item opens the filter sheet.
        KMT_CLICK(*page, "invoiceAdd");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceFilterSheet"));
        QTRY_VERIFY(list->filterCtrl());
        list->filterCtrl()->pickFromDate(QDate(2024, 2, 26).startOfDay());
        list->filterCtrl()->pickToDate(QDate(2024, 3, 3).startOfDay());
        // The picks were made on the controller; the fields have to follow them and show the dates
        // as dd/MM/yyyy.
        QTRY_COMPARE(pagesText(*page, "invoiceFilterFromText"), QStringLiteral("26/02/2024"));
        QCOMPARE(pagesText(*page, "invoiceFilterToText"), QStringLiteral("03/03/2024"));
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_filter_tablet")
                                     : QStringLiteral("invoice_filter_phone"));
        QTest::qWait(400); // the sheet has finished sliding in
        KMT_CLICK(*page, "invoiceFilterApply");
        QTRY_VERIFY(!list->filterCtrl());
        // Until the filtered request arrives, the newest one is still the first page, which has no
        // such date; hence the wait rather than a plain comparison.
        QTRY_COMPARE(
            page->server.requestsTo("GET", InvoiceUrl::list).constLast().query.queryItemValue("fromDate"),
            QStringLiteral("2024-02-26"));
        QTRY_COMPARE(list->runningActions(), 0);
        // Both ends were picked, so the list counts as filtered by date.
        QVERIFY(list->isFilterDate());
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("invoiceFilterSheet"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theDetail_data() { test::layouts(); }
    // Shows invoice 1, which is unpublished: editing and releasing are offered, while its number
    // and the e-mail button are hidden.
    void theDetail() {
        QFETCH(bool, tablet);
        auto* detail = page->start(new InvoicesDetailCtrlImp(pageServices(tablet), 1));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/invoice_detail/InvoiceDetailPage.qml")),
            detail, tablet));
        QTRY_VERIFY(detail->hasInvoice());
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceDetailBody"));
        QCOMPARE(pagesText(*page, "invoiceLine_0"), QStringLiteral("Cà phê sữa"));
        // Quantity and unit appear together, the 2 followed by the unit in brackets.
        QCOMPARE(pagesText(*page, "invoiceLineQuantity_0"),
                 qtTrId("report_product_profit_stats_title_quantity") + QStringLiteral(": 2 (Ly)"));
        // The SPMD line is left out of the numbering too, so the third product of the data sits at
        // index 1 and there is no index 2.
        QCOMPARE(pagesText(*page, "invoiceLine_1"), QStringLiteral("Khuyến mãi"));
        // That line has no quantity in the data. Its label exists but is hidden, so the item can
        // be looked up without a null check.
        QVERIFY(!page->find(QStringLiteral("invoiceLineQuantity_1"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("invoiceLine_2")));
        QVERIFY(!page->find(QStringLiteral("invoiceDetailNo"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("invoiceDetailError"))->isVisible());
        QVERIFY(page->find(QStringLiteral("invoiceEdit"))->isVisible());
        QVERIFY(page->find(QStringLiteral("invoiceReleaseOne"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("invoiceSendEmail"))->isVisible());
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_detail_tablet")
                                     : QStringLiteral("invoice_detail_phone"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A long day: its header stays pinned while its invoices scroll under it, and the next day's
    // header takes its place.
    void theDayHeaderStaysWhileItsGroupScrolls() {
        // Nine invoices of one day give a group long enough to scroll under its header; the tenth
        // belongs to the next day.
        QJsonArray rows;
        for (int i = 1; i <= 9; ++i)
            rows.append(pagesInvoice(i, QStringLiteral("Khách %1").arg(i), "05/03/2024"));
        rows.append(pagesInvoice(10, QStringLiteral("Khách 10"), "04/03/2024"));
        page->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(rows)));
        auto* list = page->start(new InvoicesCtrlImp(pageServices(false)));
        page->registry.put<InvoicesCtrl>(list);
        QVERIFY(
            page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml")),
                       list, false));
        QTRY_COMPARE(list->invoiceCount(), 10);
        // Waiting for a card far down the list makes sure that the rows are built before any
        // position is read.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceCard_9"));
        QQuickItem* view = page->find(QStringLiteral("invoiceList"));
        QQuickItem* pinned = page->find(QStringLiteral("invoicePinnedDay"));
        QVERIFY(view && pinned);
        // At the top the day's own header is in view, and a pinned copy would show it twice.
        QVERIFY(!pinned->isVisible());
        // Scrolled into the first day's invoices: its header is pinned at the top.
        QQuickItem* card = page->find(QStringLiteral("invoiceCard_4"));
        // The card's position is taken relative to the view's content item, since contentY is
        // measured there and not in the window.
        const double cardY =
            card->mapToItem(view->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y();
        // originY is added because a list view's content need not start at 0.
        view->setProperty("contentY", view->property("originY").toDouble() + cardY);
        QTRY_VERIFY(pinned->isVisible());
        QCOMPARE(pagesText(*page, "invoicePinnedDayHeaderLabel"),
                 qtTrId("invoice_day") + QStringLiteral(" 05/03/2024"));
        QCOMPARE(pagesText(*page, "invoicePinnedDayCount"), QStringLiteral("(9)"));
        // Pinned means at the very top of its parent, not merely somewhere in view.
        QCOMPARE(pinned->y(), 0.0);
        // At the end, the last day's invoice is under its own header.
        view->setProperty("contentY", view->property("contentHeight").toDouble() +
                                          view->property("originY").toDouble() - view->height());
        // Two outcomes are right at the end: the last day's real header is in view and nothing is
        // pinned, or the pinned header already names that day.
        QTRY_VERIFY(!pinned->isVisible() ||
                    pagesText(*page, "invoicePinnedDayHeaderLabel").endsWith(QStringLiteral("04/03/2024")));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // On phones a swipe across the list moves to the next tab; while that tab loads the search
    // row stays and only the list gives way to the spinner.
    void aSwipeMovesToTheNextTabAndTheSearchStays() {
        auto* list = page->start(new InvoicesCtrlImp(pageServices(false)));
        page->registry.put<InvoicesCtrl>(list);
        QVERIFY(
            page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml")),
                       list, false));
        QTRY_COMPARE(list->invoiceCount(), 3);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceCard_1"));
        // The first load has to be over before the calls are counted, or the swipe's request could
        // not be told from it.
        QTRY_COMPARE(list->runningActions(), 0);
        const int listCalls = int(page->server.requestsTo("GET", InvoiceUrl::list).size());
        // The next tab's answer comes late, so the loading state can be seen.
        page->server.on("GET", InvoiceUrl::list,
                        test::FakeReply::json(200, test::accepted(QJsonArray{}), 800));
        QQuickItem* card = page->find(QStringLiteral("invoiceCard_1"));
        // Starts at four fifths of the card's width and half its height, which leaves room for the
        // finger to travel left.
        const QPoint from = card->mapToScene(QPointF(card->width() * 0.8, card->height() / 2)).toPoint();
        QTest::mousePress(&page->window(), Qt::LeftButton, {}, from);
        // Twelve moves of 20 pixels make 240 in all. The way is covered in steps because a drag is
        // recognised from the movement between press and release.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(&page->window(), from - QPoint(step * 20, 0));
        QTest::mouseRelease(&page->window(), Qt::LeftButton, {}, from - QPoint(240, 0));
        QTRY_COMPARE(list->tabIndex(), 1);
        // Exactly one more request: the swipe changes the tab once and loads it once.
        QTRY_COMPARE(int(page->server.requestsTo("GET", InvoiceUrl::list).size()), listCalls + 1);
        QTRY_VERIFY(list->isLoading());
        // The search row must stay while the tab loads, so that it does not jump or lose what is
        // typed; the list alone makes way for the spinner.
        QVERIFY(page->find(QStringLiteral("invoiceSearch"))->isVisible());
        QVERIFY(!page->find(QStringLiteral("invoiceList"))->isVisible());
        QVERIFY(page->find(QStringLiteral("invoiceLoading"))->isVisible());
        // While loading, the text is there but blank. Saying already that there are no invoices
        // would be premature.
        QCOMPARE(pagesText(*page, "invoiceEmpty"), QString());
        // The answer is held back 800 ms, so loading ends well after the checks above and within
        // this limit.
        QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 5000);
        QTRY_VERIFY(page->find(QStringLiteral("invoiceList"))->isVisible());
        // Once the empty answer is in, no date filter is set, so the text is the one for a shop
        // without invoices.
        QCOMPARE(pagesText(*page, "invoiceEmpty"), qtTrId("invoice_invoiceYetCreate"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Only the filter's dates choose the empty list's text, a typed search does not.
    void theEmptyTextFollowsTheDatesAlone_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("shown");
        // Three cases for each of the two layouts give six rows. The layout is part of the row's
        // name because row names should differ.
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, typed, no dates", layout)
                << tablet << QStringLiteral("Bình") << false << QStringLiteral("invoice_invoiceYetCreate");
            QTest::addRow("%s, typed, dates", layout)
                << tablet << QStringLiteral("Bình") << true << QStringLiteral("invoice_resultSearch");
            QTest::addRow("%s, dates only", layout)
                << tablet << QString() << true << QStringLiteral("invoice_resultSearch");
        }
    }
    // Starts with three rows and lets later loads come back empty, so the fall from 3 to 0 shows
    // that the new answer has been taken in.
    void theEmptyTextFollowsTheDatesAlone() {
        QFETCH(bool, tablet);
        QFETCH(QString, typed);
        QFETCH(bool, dates);
        QFETCH(QString, shown);
        auto* list = page->start(new InvoicesCtrlImp(pageServices(tablet)));
        page->registry.put<InvoicesCtrl>(list);
        QVERIFY(
            page->show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml")),
                       list, tablet));
        QTRY_COMPARE(list->invoiceCount(), 3);
        QTRY_COMPARE(list->runningActions(), 0);
        // Set after the first load is done, so what empties the list is the filter or the search
        // and not the start.
        page->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(QJsonArray{})));
        // The filter goes first because its parameters carry an empty customer name; the typed
        // search is then made on top of the dates.
        if (dates) {
            InvoiceParams filter;
            filter.fromDate = QStringLiteral("01/03/2024");
            filter.toDate = QStringLiteral("31/03/2024");
            list->applyFilterResult(filter);
            QTRY_VERIFY(list->isFilterDate());
            QTRY_COMPARE(list->runningActions(), 0);
        }
        if (!typed.isEmpty())
            list->search(typed);
        // The count has to reach 0 before the text is read, since the text matters once the list
        // is empty.
        QTRY_COMPARE(list->invoiceCount(), 0);
        QTRY_COMPARE(list->runningActions(), 0);
        // The typed text is known to the controller, so the first row proves that it is left out
        // of the choice on purpose and not through being lost.
        QCOMPARE(list->isSearchText(), !typed.isEmpty());
        // The column holds a translation id, which is looked up here.
        QTRY_COMPARE(pagesText(*page, "invoiceEmpty"), qtTrId(shown.toUtf8().constData()));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void theEmailSheet_data() { test::layouts(); }
    // Sends to one address that is already a chip and one that is still in the field.
    void theEmailSheet() {
        QFETCH(bool, tablet);
        page->server.on("POST", InvoiceUrl::sendMail, test::FakeReply::json(200, test::accepted(true)));
        // Invoice 2 has a number, and with it the e-mail button that an unpublished invoice does
        // not offer.
        auto* detail = page->start(new InvoicesDetailCtrlImp(pageServices(tablet), 2));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/invoice_detail/InvoiceDetailPage.qml")),
            detail, tablet));
        QTRY_VERIFY(detail->hasInvoice());
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceSendEmail"));
        QCOMPARE(pagesText(*page, "invoiceDetailNoValue"), QStringLiteral("7"));
        // Added before the sheet opens, so it is there as the first chip.
        QVERIFY(emails->addEmail("an@shop.vn") == InvoiceEmailList::AddResult::Added);
        KMT_CLICK(*page, "invoiceSendEmail");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEmailChip_0"));
        // Typed but not turned into a chip. Sending has to pick it up from the field, or the
        // second address would be lost.
        KMT_TYPE_TEXT(*page, "invoiceEmailField", "binh@shop.vn");
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_email_tablet")
                                     : QStringLiteral("invoice_email_phone"));
        QTest::qWait(400); // the sheet has finished sliding in
        KMT_CLICK(*page, "invoiceEmailSend");
        QTRY_COMPARE(page->server.requestsTo("POST", InvoiceUrl::sendMail).size(), 1);
        // All addresses go in one request as a single string, joined by commas, chips before the
        // typed one.
        QCOMPARE(page->server.requestsTo("POST", InvoiceUrl::sendMail)
                     .first()
                     .jsonBody()
                     .value("emails")
                     .toString(),
                 QStringLiteral("an@shop.vn,binh@shop.vn"));
        QTRY_VERIFY(!detail->showEmailSheet());
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("invoiceEmailSheet"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    void manyAddressesScrollInsideTheBox_data() { test::layouts(); }
    // With 40 addresses the chips need more room than the sheet has. The box has to keep its size
    // and scroll, leaving the buttons and the field within reach.
    void manyAddressesScrollInsideTheBox() {
        QFETCH(bool, tablet);
        auto* detail = page->start(new InvoicesDetailCtrlImp(pageServices(tablet), 2));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/invoice_detail/InvoiceDetailPage.qml")),
            detail, tablet));
        QTRY_VERIFY(detail->hasInvoice());
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceSendEmail"));
        // The index makes each address different, and the result is checked so that a refused one
        // cannot leave fewer than 40 chips unnoticed.
        for (int i = 0; i < 40; ++i)
            QVERIFY(emails->addEmail(QStringLiteral("khach.hang.%1@cua-hang.vn").arg(i)) ==
                    InvoiceEmailList::AddResult::Added);
        KMT_CLICK(*page, "invoiceSendEmail");
        // The last chip has index 39, so its presence means that the whole list has been built.
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEmailChip_39"));
        QTest::qWait(400); // the sheet has finished sliding in
        QQuickItem* box = page->find(QStringLiteral("invoiceEmailBox"));
        QQuickItem* send = page->find(QStringLiteral("invoiceEmailSend"));
        QQuickItem* field = page->find(QStringLiteral("invoiceEmailField"));
        QQuickItem* scroll = page->find(QStringLiteral("invoiceEmailScroll"));
        QVERIFY(box && send && field && scroll);
        // The chips scroll inside the box, which ends above the buttons...
        QVERIFY(scroll->property("clip").toBool());
        // Proves that the chips really overflow; if they fitted, the checks that follow would say
        // nothing about scrolling.
        QVERIFY(scroll->property("contentHeight").toDouble() > scroll->height());
        // Box and button may have different parents, so both rectangles are brought into scene
        // coordinates before they are compared.
        const QRectF boxArea = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
        const QRectF sendArea = send->mapRectToScene(QRectF(0, 0, send->width(), send->height()));
        QVERIFY(boxArea.bottom() <= sendArea.top());
        // ...and the field, after the last chip, is in view and still takes an address.
        const QRectF fieldArea = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        // The centre of the field is tested rather than its whole area, so an edge touching the
        // border of the box is no failure.
        QVERIFY2(boxArea.contains(fieldArea.center()), "the address field is scrolled out of the box");
        KMT_SCREENSHOT(*page, tablet ? QStringLiteral("invoice_email_many_tablet")
                                     : QStringLiteral("invoice_email_many_phone"));
        KMT_CLICK(*page, "invoiceEmailCancel");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("invoiceEmailSheet"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // Uses the controller without a page. The invoice is loaded first, while online, so the
    // attempt to send is what meets the missing connection.
    void offlineTheEmailSheetDoesNotOpen() {
        auto* detail = page->start(new InvoicesDetailCtrlImp(pageServices(false), 2));
        QTRY_VERIFY(detail->hasInvoice());
        page->link.set(false);
        page->connectivity.connectTallyra();
        // The offline state is waited for before the tap, because sendEmail decides by it.
        QTRY_VERIFY(page->connectivity.isOffline());
        // Counts feedback of every kind, so a question or an error would be noticed as well as a
        // snack bar.
        const qsizetype before = page->feedback.calls().size();
        detail->sendEmail();
        // The tap does nothing: no sheet, and nothing said.
        QVERIFY(!detail->showEmailSheet());
        QCOMPARE(page->feedback.calls().size(), before);
    }

    // A publish is said once the list is back from its first page: on tablets after the pane has
    // emptied, on phones after the page has closed.
    void aPublishIsSaidOnceTheListIsBack_data() { test::layouts(); }
    // Holds back the reloaded list to look at the moment between the publish and the reload, then
    // checks that the message and the closing come after it.
    void aPublishIsSaidOnceTheListIsBack() {
        QFETCH(bool, tablet);
        page->server.on("POST", InvoiceUrl::publish,
                        test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Đã phát hành"))));
        // Set before the first page opens, because the layout decides which pages the navigator
        // builds.
        page->navigator.setTabletLayout(tablet);
        page->navigator.open(RoutePageInvoice::invoices);
        // The route builds the controller here, so the test gets it from the registry instead of
        // creating one.
        auto* list = page->registry.find<InvoicesCtrl>();
        QVERIFY(list);
        QTRY_COMPARE(list->invoiceCount(), 3);
        if (tablet) {
            // On tablets a tap fills the pane and no page is added; on phones the detail is a
            // second page, which gives the depth of 2.
            list->tapInvoice(1);
            QTRY_COMPARE(list->idInvoiceSelected(), qint64(1));
        } else {
            InvoiceDetailArgs args;
            args.id = 1;
            page->navigator.open(RoutePageInvoice::invoiceDetail, args.toArgs());
            QCOMPARE(page->navigator.depth(), 2);
        }
        // The controller goes with its page or pane. A QPointer turns null then, so the test can
        // ask whether it still exists.
        QPointer<InvoicesDetailCtrl> detail = page->registry.find<InvoicesDetailCtrl>(QStringLiteral("1"));
        QVERIFY(detail);
        QTRY_VERIFY(detail->hasInvoice());
        // The new list has one row in place of three, so the count tells whether the reloaded list
        // is in.
        const QJsonArray rows{pagesInvoice(1, QStringLiteral("Nguyễn Văn An"), "05/03/2024", 1, -1)};
        // The delay of 400 ms opens the gap in which the next checks run.
        page->server.on("GET", InvoiceUrl::list, test::FakeReply::json(200, test::accepted(rows), 400));
        const qsizetype listsBefore = page->server.requestsTo("GET", InvoiceUrl::list).size();

        detail->publishInvoice();
        // The request has arrived but its answer is still held back; this is the state the
        // following checks describe.
        QTRY_COMPARE(page->server.requestsTo("GET", InvoiceUrl::list).size(), listsBefore + 1);
        // The list is on its way: nothing said, the pane and the phone's page still up.
        QCOMPARE(page->feedback.callsOf("snackBar").size(), 0);
        if (tablet)
            QCOMPARE(list->idInvoiceSelected(), qint64(1));
        else
            QCOMPARE(page->navigator.depth(), 2);
        // A second tap meanwhile publishes nothing more.
        QVERIFY(detail);
        // Tapped while the list is still on its way. The single POST counted below shows that it
        // was ignored.
        detail->publishInvoice();
        QTRY_COMPARE(page->feedback.callsOf("snackBar").size(), 1);
        QCOMPARE(page->server.requestsTo("POST", InvoiceUrl::publish).size(), 1);
        // Checked as soon as the message is there: the list must already hold the new row by then.
        QCOMPARE(list->invoiceCount(), 1);
        // An id of 0 means that no invoice is shown in the pane; on phones the depth of 1 is the
        // list alone.
        if (tablet)
            QCOMPARE(list->idInvoiceSelected(), qint64(0));
        else
            QCOMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().text, QStringLiteral("Đã phát hành"));
        // The text is the server's own reason, and it is marked as a success.
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(true));
    }

    // A publish whose answer was lost, then "Phát hành" again: the invoice is read back first.
    // Numbered, it was published (or the copy refused "Hóa đơn đã được phát hành" says so): the
    // detail and the list show it published, and nothing more is sent; still unnumbered, it is
    // sent; the read-back unanswered, nothing is sent and the user is told.
    void aPublishWhoseAnswerWasLostIsReadBackFirst_data() {
        test::layoutColumns();
        QTest::addColumn<QString>("readBack"); // "published", "unpublished", "lost"
        QTest::addColumn<QString>("resend");   // "", "made", "refused"
        // Counts the lost publish as well: 1 means nothing was sent again, 2 means one more.
        QTest::addColumn<int>("posts");
        // Holds either a translation id or the server's own text.
        QTest::addColumn<QString>("said");
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "published") << "published"
                                                 << "" << 1 << "invoice_publishFoundOnServer";
            test::layoutRow(tablet, "unpublished, sent") << "unpublished"
                                                         << "made" << 2 << "Đã phát hành";
            test::layoutRow(tablet, "unpublished, the copy refused as published")
                << "unpublished"
                << "refused" << 2 << "invoice_publishFoundOnServer";
            test::layoutRow(tablet, "read-back unanswered") << "lost"
                                                            << "" << 1 << "invoice_publishStateUnknown";
        }
    }
    // Loses the first answer, sets what the server holds from then on, and publishes again. What
    // is sent and said then depends on the read-back.
    void aPublishWhoseAnswerWasLostIsReadBackFirst() {
        QFETCH(bool, tablet);
        QFETCH(QString, readBack);
        QFETCH(QString, resend);
        QFETCH(int, posts);
        QFETCH(QString, said);
        // The first publish gets no answer at all, which is unlike a refusal: the client cannot
        // know whether it was carried out.
        QList<test::FakeReply> publishes{test::FakeReply::dropped()};
        if (resend == u"made")
            publishes.append(
                test::FakeReply::json(200, test::acceptedWithReason(QStringLiteral("Đã phát hành"))));
        else if (resend == u"refused")
            publishes.append(
                test::FakeReply::json(200, test::refused(QStringLiteral("Hóa đơn đã được phát hành"))));
        // The answers are taken in order, the lost one for the first tap and, where the row has
        // one, the second for the copy.
        page->server.queue("POST", InvoiceUrl::publish, publishes);
        page->navigator.setTabletLayout(tablet);
        page->navigator.open(RoutePageInvoice::invoices);
        auto* list = page->registry.find<InvoicesCtrl>();
        QVERIFY(list);
        QTRY_COMPARE(list->invoiceCount(), 3);
        if (tablet) {
            list->tapInvoice(1);
            QTRY_COMPARE(list->idInvoiceSelected(), qint64(1));
        } else {
            InvoiceDetailArgs args;
            args.id = 1;
            page->navigator.open(RoutePageInvoice::invoiceDetail, args.toArgs());
        }
        QPointer<InvoicesDetailCtrl> detail = page->registry.find<InvoicesDetailCtrl>(QStringLiteral("1"));
        QVERIFY(detail);
        QTRY_VERIFY(detail->hasInvoice());
        QVERIFY(detail->isUnpublished());
        detail->publishInvoice();
        QTRY_COMPARE(page->server.requestsTo("POST", InvoiceUrl::publish).size(), 1);
        // The attempt has to be over before the next tap, or that tap would be ignored as one made
        // meanwhile.
        QTRY_VERIFY(detail->runningActions() == 0);
        // With no answer the detail keeps showing what it knew; it does not guess that the publish
        // was made.
        QVERIFY(detail->isUnpublished());
        // Drops what was said about the lost answer, so the snack bars below belong to the second
        // tap.
        page->feedback.clear();

        const QJsonObject numbered = pagesInvoice(1, QStringLiteral("Nguyễn Văn An"), "05/03/2024", 8, -1);
        const QJsonObject unnumbered = pagesInvoice(1, QStringLiteral("Nguyễn Văn An"), "05/03/2024");
        // Changed after the first publish, so the detail was loaded with the old state and the
        // read-back is the first request to meet the new one.
        if (readBack == u"lost")
            page->server.on("GET", InvoiceUrl::urlGetInvoice(1), test::FakeReply::dropped());
        else
            page->server.on(
                "GET", InvoiceUrl::urlGetInvoice(1),
                test::FakeReply::json(200, test::accepted(readBack == u"published" ? numbered : unnumbered)));
        // True for three of the four rows. It covers the refused copy as well: the read-back found
        // no number, but the refusal itself says that the invoice is published.
        const bool published = said != QLatin1String("invoice_publishStateUnknown");
        // What the reloaded list shows follows the final outcome, not the read-back; in the rows
        // that send again the two differ.
        page->server.on(
            "GET", InvoiceUrl::list,
            test::FakeReply::json(200, test::accepted(QJsonArray{published ? numbered : unnumbered})));
        detail->publishInvoice();
        QTRY_VERIFY_WITH_TIMEOUT(!page->feedback.callsOf("snackBar").isEmpty(), 5000);
        // A read-back that finds a number leaves the total at 1, and so does one that gets no
        // answer. A copy is sent when the invoice is known to be unnumbered.
        QCOMPARE(page->server.requestsTo("POST", InvoiceUrl::publish).size(), posts);
        // qtTrId gives back the id itself when it finds no translation, so the server's own text
        // passes through unchanged.
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().text, qtTrId(said.toUtf8().constData()));
        // A copy refused as already published counts as a success for the user, because the
        // invoice is in the state that was wanted.
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(published));
        if (published) {
            // The list shows it published; the pane or the page has gone with the reload.
            QTRY_COMPARE(list->invoiceCount(), 1);
            // The row now has a number, which is how the list knows a published invoice.
            QVERIFY(list->listData.first().no.has_value());
            if (tablet)
                QCOMPARE(list->idInvoiceSelected(), qint64(0));
            else
                QCOMPARE(page->navigator.depth(), 1);
        } else {
            // With the outcome unknown the detail stays open and unchanged, so the user can try
            // once more.
            QVERIFY(detail);
            QVERIFY(detail->isUnpublished());
        }
    }

    // The list's publish of two invoices whose answer was lost, then "Phát hành" again: each
    // invoice is read back first. Both numbered, the publish was made: nothing more is sent and
    // the list, read again, shows them published. One numbered: only the other is asked about and
    // sent. Neither: both go again, and a copy refused "Hóa đơn đã được phát hành" reads as
    // published. The read-back unanswered: nothing is sent and the selection stays.
    void aBulkPublishWhoseAnswerWasLostReadsEachInvoiceBack_data() {
        test::layoutColumns();
        QTest::addColumn<QList<qint64>>("madeFirst"); // what the lost publish published
        QTest::addColumn<bool>("readBackLost");
        QTest::addColumn<QString>("resend"); // "", "made", "refused"
        // The ids of the second publish in the order they are sent; empty means that there must be
        // no second one.
        QTest::addColumn<QList<qint64>>("sentAgain");
        QTest::addColumn<QString>("said"); // the last snack bar, "" none
        for (const bool tablet : {false, true}) {
            test::layoutRow(tablet, "both published")
                << QList<qint64>{1, 3} << false << "" << QList<qint64>{} << "invoice_publishFoundOnServer";
            // The lost publish numbered invoice 1 alone, so invoice 3 is the one to ask about and
            // send.
            test::layoutRow(tablet, "one published")
                << QList<qint64>{1} << false << "made" << QList<qint64>{3} << "";
            test::layoutRow(tablet, "neither published")
                << QList<qint64>{} << false << "made" << QList<qint64>{1, 3} << "";
            test::layoutRow(tablet, "neither, the copy refused as published")
                << QList<qint64>{} << false << "refused" << QList<qint64>{1, 3}
                << "invoice_publishFoundOnServer";
            test::layoutRow(tablet, "read-back unanswered")
                << QList<qint64>{1, 3} << true << "" << QList<qint64>{} << "invoice_publishStateUnknown";
        }
    }
    // Keeps a small shop in memory that the handlers read and change, so the list and the
    // read-backs tell what the publishes so far have really done.
    void aBulkPublishWhoseAnswerWasLostReadsEachInvoiceBack() {
        QFETCH(bool, tablet);
        QFETCH(QList<qint64>, madeFirst);
        QFETCH(bool, readBackLost);
        QFETCH(QString, resend);
        QFETCH(QList<qint64>, sentAgain);
        QFETCH(QString, said);
        // The shop: invoices 1 and 3 of today unpublished, 2 published; a publish numbers them.
        auto numbered = std::make_shared<QSet<qint64>>(QSet<qint64>{2});
        // The set is held by shared pointer and captured by value. The handlers belong to the
        // server, which lives until cleanup(), so they must not refer to locals of this function.
        const auto held = [numbered](qint64 id) {
            static const QHash<qint64, QString> names{{1, QStringLiteral("Nguyễn Văn An")},
                                                      {2, QStringLiteral("Trần Bình")},
                                                      {3, QStringLiteral("Lê Cường")}};
            const QString day = id == 2 ? QStringLiteral("04/03/2024") : QStringLiteral("05/03/2024");
            // The number is the id plus 6, so invoice 1 gets 7 and invoice 3 gets 9 once they are
            // in the set.
            return numbered->contains(id) ? pagesInvoice(id, names.value(id), day, qint64(id + 6), 1)
                                          : pagesInvoice(id, names.value(id), day);
        };
        // Replaces the fixed answer from init() with one worked out at each request; a fixed one
        // could not show a publish made in between.
        page->server.on("GET", InvoiceUrl::list, [held](const test::RecordedRequest&) {
            // The order 1, 2, 3 matters: the check at the end finds an invoice at the position of
            // its id less one.
            return test::FakeReply::json(200, test::accepted(QJsonArray{held(1), held(2), held(3)}));
        });
        for (const qint64 id : {1, 2, 3})
            page->server.on("GET", InvoiceUrl::urlGetInvoice(id), [held, id](const test::RecordedRequest&) {
                return test::FakeReply::json(200, test::accepted(held(id)));
            });
        // One entry for each publish received, holding its ids. This tells both how often
        // something was sent and what.
        auto posts = std::make_shared<QList<QList<qint64>>>();
        page->server.on("POST", InvoiceUrl::publish,
                        [numbered, posts, madeFirst, resend](const test::RecordedRequest& r) {
                            QList<qint64> ids;
                            // The body is an array of objects, and the id is read from `invoiceId`
                            // in each.
                            for (const QJsonValue& v : QJsonDocument::fromJson(r.body).array())
                                ids.append(v.toObject().value("invoiceId").toInteger());
                            posts->append(ids);
                            // The first publish changes the shop and then loses its answer, so
                            // server and client no longer agree.
                            if (posts->size() == 1) {
                                for (const qint64 id : madeFirst)
                                    numbered->insert(id);
                                return test::FakeReply::dropped();
                            }
                            // Whatever is sent the second time ends up numbered, in the refused
                            // case too, so the reloaded list shows it published.
                            for (const qint64 id : ids)
                                numbered->insert(id);
                            // Numbered meanwhile by the lost publish, which the server had not
                            // finished when they were read back.
                            if (resend == u"refused")
                                return test::FakeReply::json(
                                    200, test::refused(QStringLiteral("Hóa đơn đã được phát hành")));
                            return test::FakeReply::json(200, test::acceptedWithReason("Đã phát hành", true));
                        });
        auto* list = page->start(new InvoicesCtrlImp(pageServices(tablet)));
        page->registry.put<InvoicesCtrl>(list);
        const QUrl url(
            tablet ? QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePageW.qml")
                   : QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/list_invoice/ListInvoicePage.qml"));
        QVERIFY(page->show(url, list, tablet));
        QTRY_COMPARE(list->invoiceCount(), 3);
        list->longPressInvoice(1);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceSelectionBar"));
        // Takes invoices 1 and 3; invoice 2 has a number from the start and cannot be selected.
        KMT_CLICK(*page, "invoiceSelectAll");
        QTRY_COMPARE(list->selectedCount(), 2);
        page->clock.advance(2100); // past the tap guard
        KMT_CLICK(*page, "invoiceRelease");
        // Both invoices bear today's date, so the first question is already the one about
        // publishing.
        QTRY_COMPARE(page->feedback.callsOf("confirm").size(), 1);
        page->feedback.callsOf("confirm").constLast().action();
        QTRY_COMPARE(posts->size(), 1);
        // The lost answer is reported as an error message, and waiting for it makes sure that the
        // attempt has failed before the state is checked.
        QTRY_VERIFY(!page->feedback.callsOf("errorMessage").isEmpty());
        QTRY_COMPARE(list->runningActions(), 0);
        // The selection has to survive the failure, since the second tap works on it.
        QCOMPARE(list->selectedCount(), 2);
        // From here on the counts of questions and messages belong to the second attempt.
        page->feedback.clear();
        // Takes the place of the two read-back handlers set above, so the shop's state can no
        // longer be learnt.
        if (readBackLost)
            for (const qint64 id : {1, 3})
                page->server.on("GET", InvoiceUrl::urlGetInvoice(id), test::FakeReply::dropped());

        // The second tap on the same button needs the clock moved on again.
        page->clock.advance(2100);
        KMT_CLICK(*page, "invoiceRelease");
        if (!sentAgain.isEmpty()) {
            // Only the invoices still unpublished are asked about, and sent.
            QTRY_COMPARE(page->feedback.callsOf("confirm").size(), 1);
            // The question counts what is left to send, not what is selected: with 3 alone it is
            // the one-invoice text, with 1 and 3 it speaks of 2.
            QCOMPARE(page->feedback.callsOf("confirm").constLast().text,
                     sentAgain.size() == 1 ? kmt::tr(QStringLiteral("invoice_messageConfirmPublishAInvoice"))
                                           : kmt::tr(QStringLiteral("invoice_messageConfirmPublishInvoices"),
                                                     {{"amount", "2"}}));
            page->feedback.callsOf("confirm").constLast().action();
            QTRY_COMPARE(posts->size(), 2);
            // Compares ids and order, so an invoice already published by the lost request would be
            // noticed if it were sent again.
            QCOMPARE(posts->at(1), sentAgain);
        }
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 5000);
        // An empty `said` means that the snack bar is not checked in that row, not that there must
        // be none.
        if (!said.isEmpty()) {
            QTRY_VERIFY(!page->feedback.callsOf("snackBar").isEmpty());
            QCOMPARE(page->feedback.callsOf("snackBar").constLast().text, qtTrId(said.toUtf8().constData()));
        }
        QCOMPARE(posts->size(), sentAgain.isEmpty() ? 1 : 2);
        // Without an answer to the read-back nothing is asked or sent, and both invoices stay
        // selected for another try. The checks below do not apply, as the selection mode is still
        // on.
        if (readBackLost) {
            QCOMPARE(page->feedback.callsOf("confirm").size(), 0);
            QCOMPARE(list->selectedCount(), 2);
            return;
        }
        // Every invoice is published once, and the list shows it.
        QCOMPARE(*numbered, (QSet<qint64>{1, 2, 3}));
        // In the four remaining cases the selection ends, whether the publish was found, sent or
        // refused as already made.
        QTRY_VERIFY(!list->selectionMode());
        // Those read back published, or all once the list is read again; a publish that answered
        // leaves the rows as they were.
        for (const qint64 id : {1, 3})
            if (madeFirst.contains(id) || resend != u"made")
                QTRY_VERIFY2(list->listData.at(id - 1).no.has_value(), qPrintable(QString::number(id)));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // An e-mail whose answer was lost cannot be read back: the next "Gửi" asks first, and only a
    // confirm sends it again.
    void anEmailWhoseAnswerWasLostIsSentAgainOnlyWhenConfirmed_data() { test::layouts(); }
    // The first send loses its answer and the second waits for a yes, so the counts of requests go
    // from 1, through the question, to 2.
    void anEmailWhoseAnswerWasLostIsSentAgainOnlyWhenConfirmed() {
        QFETCH(bool, tablet);
        // Answers in order: the first send is lost, the confirmed one is accepted.
        page->server.queue("POST", InvoiceUrl::sendMail,
                           {test::FakeReply::dropped(), test::FakeReply::json(200, test::accepted(true))});
        auto* detail = page->start(new InvoicesDetailCtrlImp(pageServices(tablet), 2));
        QVERIFY(page->show(
            QUrl(QStringLiteral("qrc:/Kmt/Feat/Invoice/invoice/invoice_detail/InvoiceDetailPage.qml")),
            detail, tablet));
        QTRY_VERIFY(detail->hasInvoice());
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceSendEmail"));
        QVERIFY(emails->addEmail("an@shop.vn") == InvoiceEmailList::AddResult::Added);
        KMT_CLICK(*page, "invoiceSendEmail");
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("invoiceEmailChip_0"));
        QTest::qWait(400); // the sheet has finished sliding in
        KMT_CLICK(*page, "invoiceEmailSend");
        QTRY_COMPARE(page->server.requestsTo("POST", InvoiceUrl::sendMail).size(), 1);
        // Once the attempt has ended, the sheet must still be open with its address, and the first
        // send must have asked nothing.
        QTRY_COMPARE(detail->runningActions(), 0);
        QVERIFY(detail->showEmailSheet());
        QVERIFY(page->feedback.callsOf("confirm").isEmpty());

        // Moves the fixture's clock on so that the second tap on the button is not taken for a
        // double tap.
        page->clock.advance(3000);
        KMT_CLICK(*page, "invoiceEmailSend");
        QTRY_COMPARE(page->feedback.callsOf("confirm").size(), 1);
        QCOMPARE(page->feedback.callsOf("confirm").first().text, QStringLiteral("invoice_mailSendAgain"));
        // A request sent without waiting for the answer would need a moment to arrive. Without
        // this pause the count below could pass too early.
        QTest::qWait(200);
        QCOMPARE(page->server.requestsTo("POST", InvoiceUrl::sendMail).size(), 1);
        page->feedback.callsOf("confirm").first().action();
        QTRY_COMPARE(page->server.requestsTo("POST", InvoiceUrl::sendMail).size(), 2);
        // The sheet closes after the confirmed send was accepted, and the usual success text is
        // shown, with nothing said about the repeat.
        QTRY_VERIFY(!detail->showEmailSheet());
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().text,
                 qtTrId("invoice_invoiceDetailMailSuccess"));
        KMT_VERIFY_QML_CLEAN(*page);
    }

    // A refusal closes the detail page on phones as well, so the reason has to reach the user over
    // the list.
    void aRefusedPublishOnAPhoneClosesThePage() {
        page->server.on("POST", InvoiceUrl::publish,
                        test::FakeReply::json(200, test::refused(QStringLiteral("Chưa đăng ký phát hành"))));
        page->navigator.setTabletLayout(false);
        page->navigator.open(RoutePageInvoice::invoices);
        InvoiceDetailArgs args;
        args.id = 1;
        page->navigator.open(RoutePageInvoice::invoiceDetail, args.toArgs());
        QCOMPARE(page->navigator.depth(), 2);
        // A plain pointer is enough because it is not used after publishInvoice, which ends with
        // the page closed.
        auto* detail = page->registry.find<InvoicesDetailCtrl>(QStringLiteral("1"));
        QVERIFY(detail);
        QTRY_VERIFY(detail->hasInvoice());
        detail->publishInvoice();
        QTRY_COMPARE(page->navigator.depth(), 1);
        QCOMPARE(page->navigator.currentRoute(), RoutePageInvoice::invoices);
        // Read after the page has closed: the server's reason is still shown, marked as a failure.
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().text,
                 QStringLiteral("Chưa đăng ký phát hành"));
        QCOMPARE(page->feedback.callsOf("snackBar").constLast().isSuccess, std::optional<bool>(false));
    }

    // The detail's View opens the invoice's PDF on its pages; the user goes back at once or a little
    // later, while the pictures of the pages are still being drawn, and is on the detail again.
    void theViewedPdfAndBack_data() {
        test::layoutColumns();
        // Milliseconds between the page coming to rest and the way back. The values differ so that
        // the drawing is met at different stages.
        QTest::addColumn<int>("delay");
        // Chooses between the two ways back, the Escape key and the arrow in the bar; both are
        // tried in both layouts.
        QTest::addColumn<bool>("byKey");
        test::layoutRow(false, "at once, back arrow") << 0 << false;
        test::layoutRow(false, "100 ms, back key") << 100 << true;
        test::layoutRow(true, "at once, back key") << 0 << true;
        test::layoutRow(true, "20 ms, back arrow") << 20 << false;
    }
    // Opens a PDF that is slow to draw, leaves it early, and checks that the document, the
    // navigator and the detail below all come through.
    void theViewedPdfAndBack() {
        QFETCH(bool, tablet);
        QFETCH(int, delay);
        QFETCH(bool, byKey);
        // Static, so the costly document is made once and shared by the four rows. It has three
        // pages with 3000 lines on each.
        static const QByteArray pdf = slowPdf(3, 3000);
        // The PDF travels as base64 text inside the usual JSON envelope.
        page->server.on("GET", InvoiceUrl::viewPdf,
                        test::FakeReply::json(200, test::accepted(QString::fromLatin1(pdf.toBase64()))));
        // The real navigator is shown here instead of a single page, since going back is what the
        // test is about.
        QVERIFY(page->showNavigator(tablet));
        page->navigator.open(RoutePageInvoice::invoices);
        auto* list = page->registry.find<InvoicesCtrl>();
        QVERIFY(list);
        QTRY_COMPARE(list->invoiceCount(), 3);
        // The published invoice: the one with a View button.
        if (tablet) {
            list->tapInvoice(2);
        } else {
            InvoiceDetailArgs args;
            args.id = 2;
            page->navigator.open(RoutePageInvoice::invoiceDetail, args.toArgs());
        }
        QPointer<InvoicesDetailCtrl> detail = page->registry.find<InvoicesDetailCtrl>(QStringLiteral("2"));
        QVERIFY(detail);
        QTRY_VERIFY(detail->hasInvoice());
        // Route and depth differ by layout: on tablets the list with its pane lies below the
        // viewer, on phones the detail page. They are noted here rather than written out.
        const QString below = page->navigator.currentRoute();
        const int depth = page->navigator.depth();
        // The button may still be moving with its page; a click aimed at its position must wait
        // until it rests.
        KMT_TRY_AT_REST(page->find(QStringLiteral("invoiceView")));
        KMT_CLICK(*page, "invoiceView");
        QTRY_COMPARE(page->navigator.currentRoute(), RoutePageInvoice::invoicePdf);
        KMT_WAIT_FOR_ITEM(*page, QStringLiteral("pdfViewer"));
        QQuickItem* viewer = page->find(QStringLiteral("pdfViewerPage"));
        QVERIFY(viewer);
        // Waits until the document has been read. Before that there is nothing to draw and leaving
        // early would prove little.
        QTRY_COMPARE(viewer->property("pageCount").toInt(), 3);
        QVERIFY(!page->find(QStringLiteral("pdfViewerNotFound"))->isVisible());
        QVERIFY(page->find(QStringLiteral("pdfViewerShare"))->isVisible());
        KMT_TRY_AT_REST(page->find(QStringLiteral("appBarBack")));
        QTest::qWait(delay);
        // Held weakly, so the test sees whether the document is still there without keeping it
        // alive itself.
        const QPointer<QObject> document =
            page->find(QStringLiteral("pdfViewer"))->property("document").value<QObject*>();
        QVERIFY(document);
        // Escape stands for the back key here.
        if (byKey)
            QTest::keyClick(&page->window(), Qt::Key_Escape);
        else
            KMT_CLICK(*page, "appBarBack");
        KMT_WAIT_FOR_ITEM_GONE(*page, QStringLiteral("pdfViewerPage"));
        // The pictures the viewer's thread may still be drawing, or starts as the page's items go,
        // read the document: it outlives the page.
        QVERIFY(document);
        // Asks the document for its pages, which shows that it can still be used and not just that
        // its pointer is set.
        QCOMPARE(document->property("pageCount").toInt(), 3);
        // The way back must take away the viewer alone and land on what was open before.
        QCOMPARE(page->navigator.currentRoute(), below);
        QCOMPARE(page->navigator.depth(), depth);
        // The viewer's controller goes with its page even though the document stays a while
        // longer.
        QVERIFY(!page->registry.isRegistered<InvoiceViewController>());
        // The detail is in sight and its View works again.
        QVERIFY(detail);
        QTRY_VERIFY(page->find(QStringLiteral("invoiceView")));
        QVERIFY(page->find(QStringLiteral("invoiceView"))->isEnabled());
        KMT_TRY_AT_REST(page->find(QStringLiteral("invoiceView")));
        // What the pages left to draw ends without the program.
        QTest::qWait(500);
        // Works on a copy from which one exact message about a null receiver is taken out.
        // Whatever else was recorded fails the test and is printed.
        QStringList problems = page->problems();
        problems.removeAll(QStringLiteral("QCoreApplication::postEvent: Unexpected null receiver"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

// Creates the application object that the windows and QML pages of these tests need, then runs the
// slots of the class.
QTEST_MAIN(TestInvoicePages)
#include "tst_invoice_pages.moc"
