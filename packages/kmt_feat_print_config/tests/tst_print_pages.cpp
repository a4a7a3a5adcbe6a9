// The printing pages as the user meets them, in both layouts, through the navigator and the
// program's own routes: the preview opened as the bill screens open it, its print going through the
// printer picker sheet to a printer listening on loopback; the print by processing area; the
// printer list pages.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/navigator_printer_picker.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/preview/preview_repository.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "kmt_feat_print_config/routes/route_page_print.h"
#include "recording_built_in_printer.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/printer_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::print;
using kmt::test::FakeReply;

namespace {

constexpr qint64 kPagesCompany = 2001;
const QString kPagesPrinters = QString::fromLatin1(PrinterRepository::getListPrinterPath);
const QString kPagesAreas = QString::fromLatin1(PreviewRepository::getListPrintInfoPath);
const QString kProcessingAreas = QStringLiteral("/api/client/page/processing-area/get-with-paging");
const QString kProcessingArea = QStringLiteral("/api/client/page/processing-area/find/%1");

QJsonArray pagesPrinters() {
    return {QJsonObject{{"id", 5001},
                        {"printName", "Máy in quầy thu ngân"},
                        {"ipAddress", "127.0.0.1"},
                        {"type", 1},
                        {"pageSize", "K80"}},
            QJsonObject{{"id", 5003},
                        {"printName", "Máy in cầm tay"},
                        {"ipAddress", "DC:0D:30:11:22:33"},
                        {"type", 0},
                        {"pageSize", "K58"}},
            QJsonObject{{"id", 5004}, {"printName", "Máy in chưa có địa chỉ"}, {"type", 1}}};
}

OrderProductMB pagesLine(const QString& name, double price, double quantity) {
    OrderProductMB line;
    line.productName = name;
    line.unit = QStringLiteral("Ly");
    line.feature = 1;
    line.quantity = quantity;
    line.unitPrice = price;
    line.amount = price * quantity;
    line.totalPreTax = line.amount;
    line.totalAmountMax = line.amount;
    line.totalAmount = line.amount;
    return line;
}

// The template editor's kind of example: two lines, a walk-in customer.
OrderModelMB pagesOrder() {
    OrderModelMB order;
    order.code = QStringLiteral("HD0001");
    order.customerName = QStringLiteral("Khách lẻ");
    order.products = QList<OrderProductMB>{pagesLine(QStringLiteral("Cà phê sữa đá"), 29000, 2),
                                           pagesLine(QStringLiteral("Trà đào cam sả"), 45000, 1)};
    order.amount = 103000;
    order.totalAmount = 103000;
    return order;
}

QJsonObject pagesArea(int id, const QString& name, const QString& dish) {
    const QJsonObject data{{"billCode", "HD0042"},
                           {"customerName", "Khách lẻ"},
                           {"billProducts", QJsonArray{pagesLine(dish, 30000, 1).toJson()}}};
    return {{"processingAreaId", id}, {"processingAreaName", name}, {"dataResponse", data}};
}

// A processing area of the store as the area list gives it, and its detail with the product units
// whose dishes it makes.
QJsonObject pagesProcessingArea(int id, const QString& name, int setting) {
    return {{"id", id}, {"comId", kPagesCompany}, {"name", name}, {"setting", setting}, {"active", 1}};
}

QJsonObject pagesAreaDetail(int id, const QString& name, const QList<int>& units) {
    QJsonArray rows;
    for (int unit : units)
        rows.append(
            QJsonObject{{"id", unit}, {"productProductUnitId", unit}, {"name", "Món"}, {"unit", "Ly"}});
    return {{"processingArea", pagesProcessingArea(id, name, 0)},
            {"processingAreaProductItemResponses", rows}};
}

// The shown text in composed form: the table keeps some texts with combining marks.
QString pagesText(QQuickItem* item) {
    return item ? item->property("text").toString().normalized(QString::NormalizationForm_C) : QString();
}

} // namespace

class TestPrintPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> m_page;
    std::unique_ptr<RecordingBuiltInPrinter> m_builtIn;
    std::unique_ptr<PrintSetting> m_setting;
    std::unique_ptr<SocketPrinterTransport> m_transport;
    std::unique_ptr<NavigatorPrinterPicker> m_picker;
    QQuickItem* m_host = nullptr;

    // The navigator of the fixture with the package's routes, in the layout, over a host page.
    bool openHost(bool tablet) {
        m_host = m_page->showNavigator(tablet, RoutePagePrint::route());
        return m_host != nullptr;
    }

    void setKitchen() {
        DisplayConfigModel kitchen;
        kitchen.code = QStringLiteral("KITCHEN");
        kitchen.active = true;
        m_page->appInfor.listDisplayConfig = {kitchen};
        m_page->appInfor.convertListDisplayConfigToMap();
    }

    // A saved order's kitchen ticket opened as the order flows open it, with the kitchen flow on
    // and two processing areas from the server: the list of areas, at rest.
    void openKitchenAreas(bool tablet) {
        setKitchen();
        m_page->server.on(
            "GET", kPagesAreas,
            FakeReply::json(200, test::accepted(QJsonArray{
                                     pagesArea(1, QStringLiteral("Quầy pha chế"), QStringLiteral("Bạc xỉu")),
                                     pagesArea(2, QStringLiteral("Bếp"), QStringLiteral("Phở bò tái"))})));
        QVERIFY(openHost(tablet));
        PreviewArgs args;
        args.order = pagesOrder();
        args.order->id = 8042;
        args.typePrint = 2;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "previewArea1");
        QTRY_VERIFY(!m_host->property("busy").toBool());
    }

private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    void init() {
        m_page = std::make_unique<test::PageFixture>();
        m_builtIn = std::make_unique<RecordingBuiltInPrinter>();
        m_builtIn->answer = RecordingBuiltInPrinter::Answer::Absent;
        PrintSetting::Services s;
        s.store = &m_page->store;
        s.appBox = &m_page->appBox;
        s.appInfor = &m_page->appInfor;
        s.request = &m_page->request;
        s.appConfig = &m_page->config;
        s.builtInPrinter = m_builtIn.get();
        m_setting = std::make_unique<PrintSetting>(s);
        m_page->appInfor.lastCompany.id = kPagesCompany;
        test::await(m_setting->initPrint());
        SettingPrintDBRepository(m_setting.get()).initSettingPrint(kPagesCompany);
        m_transport = std::make_unique<SocketPrinterTransport>();
        m_picker = std::make_unique<NavigatorPrinterPicker>(&m_page->navigator);
        m_page->registry.put(m_setting.get());
        m_page->registry.put<PrinterTransport>(m_transport.get());
        m_page->registry.put(m_picker.get());
        m_page->server.on("GET", kPagesPrinters, FakeReply::json(200, test::accepted(pagesPrinters())));
    }

    void cleanup() {
        m_page->closePages();
        m_host = nullptr;
        m_page.reset();
        m_picker.reset();
        m_transport.reset();
        m_setting.reset();
        m_builtIn.reset();
    }

    // The example opened as the bill screens open a preview, printed through the picker: the
    // printer on loopback gets the ticket as 590 dots by its height, double density, then the cut;
    // the preview closes and the printer's name stays for the next print button.
    void exampleThroughThePicker_data() { test::layouts(); }
    void exampleThroughThePicker() {
        QFETCH(bool, tablet);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_setting->setNetworkPort(printer.port());
        QVERIFY(openHost(tablet));

        PreviewArgs args;
        args.order = pagesOrder();
        args.isExample = true;
        args.typePrint = 1;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "previewTicket");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        QCOMPARE(pagesText(m_page->find("sheetTitle")), QStringLiteral("Xem trước mẫu hoá đơn"));
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        QVERIFY(preview->ticketLayout().texts().contains(QStringLiteral("Cà phê sữa đá")));
        QCOMPARE(m_page->find("previewTicket")->width(), 375.0);
        QCOMPARE(m_page->find("previewTicket")->height(), preview->ticketHeight());
        // The preview goes with its sheet once the job is sent: keep what the job is checked against.
        const int ticketHeight = int(preview->ticketHeight());
        QVERIFY(m_page->find("previewPrintExample")->isVisible());
        QVERIFY(!m_page->find("previewPrint")->isVisible());
        // "In mẫu" carries the print picture.
        QQuickItem* exampleGlyph =
            test::QmlHarness::findItem(m_page->find("previewPrintExample"), "buttonGlyph");
        QVERIFY(exampleGlyph && exampleGlyph->isVisible());
        QVERIFY(!pagesText(exampleGlyph).isEmpty());
        KMT_SCREENSHOT(*m_page, QStringLiteral("preview_example_%1").arg(QTest::currentDataTag()));

        KMT_CLICK(*m_page, "previewPrintExample");
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        // The picker's own frame (its box's parent) holds its title.
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("listPrinterSheetBox")->parentItem(),
                                                      "sheetTitle")),
                 QStringLiteral("Kết nối máy in"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("printerRow0"), "printerRowName")),
                 QStringLiteral("Máy in quầy thu ngân"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("printerRow0"), "printerRowKind")),
                 QStringLiteral("Máy in LAN - Khổ in 80mm"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("printerRow1"), "printerRowKind")),
                 QStringLiteral("Bluetooth - Khổ in 58mm"));
        KMT_SCREENSHOT(*m_page, QStringLiteral("printer_picker_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*m_page, "printerRow0");

        QVERIFY(printer.waitForJobs(1, 10000));
        const test::PrintedJob& job = printer.jobs().first();
        QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
        QCOMPARE(job.image.size(), QSize(592, ticketHeight));
        QCOMPARE(job.densities, QList<int>{2});
        QVERIFY(job.cut);
        // Both sheets are gone: nothing is left on the navigator's stack.
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        QCOMPARE(m_setting->currentPrinterName(), QStringLiteral("Máy in quầy thu ngân"));
        QVERIFY(!m_setting->currentPrinterType());
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A print whose preview was closed while the ticket was being sent still tells the cashier
    // how it ended: a printer that takes the connection and never reads, the preview closed once
    // the bytes are on their way, and the outcome comes when the send gives up. With a printer's small buffer
    // most of the ticket is never taken (the red failure); with a roomy one every byte is
    // acknowledged and the printer never confirms (look at the printer).
    void aFailureAfterThePreviewClosedIsSaid_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("expected");
        const QString failed =
            QStringLiteral("Máy in không nhận hết phiếu. Vui lòng kiểm tra máy in rồi in lại");
        const QString unconfirmed =
            QStringLiteral("Đã gửi phiếu tới máy in nhưng máy in không xác nhận. Vui lòng kiểm tra máy in");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, small buffer", layout)
                << tablet << int(test::PrinterFixture::Window::small) << failed;
            QTest::addRow("%s, roomy buffer", layout)
                << tablet << int(test::PrinterFixture::Window::holdsTheJob) << unconfirmed;
        }
    }
    void aFailureAfterThePreviewClosedIsSaid() {
        QFETCH(bool, tablet);
        QFETCH(int, window);
        QFETCH(QString, expected);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(test::PrinterFixture::Mode::stopReading, 1, test::PrinterFixture::Window(window));
        m_setting->setNetworkPort(printer.port());
        m_transport->setWriteDeadlineMs(3000);
        QVERIFY(openHost(tablet));
        PreviewArgs args;
        args.order = pagesOrder();
        args.typePrint = bill::PreviewArgs::paymentReceipt;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "previewPrint");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        KMT_CLICK(*m_page, "previewPrint");
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        KMT_CLICK(*m_page, "printerRow0");
        const QPointer<PreviewCtrl> preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        QTRY_COMPARE(m_page->navigator.depth(), 1);
        // A second into sending.
        QTest::qWait(1000);
        QVERIFY(preview->isBusy(QString::fromLatin1(PreviewCtrlImp::printKey)));

        // The cashier leaves the preview (as its sheet's close does) while the ticket is on its way.
        m_page->navigator.back();
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        QVERIFY(m_page->feedback.callsOf(QStringLiteral("notification")).isEmpty());
        // The cashier is on another page by now: the outcome stays until it is dismissed, rather
        // than in a bar that is gone in two seconds.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->feedback.callsOf(QStringLiteral("notification")).size(), 1, 10000);
        const auto shown = m_page->feedback.callsOf(QStringLiteral("notification")).first();
        QCOMPARE(shown.text, expected);
        QVERIFY(m_page->feedback.callsOf(QStringLiteral("snackBar")).isEmpty());
        // The preview's controller goes once its print has ended; nothing else closes.
        QTRY_VERIFY(!preview);
        QCOMPARE(m_page->navigator.depth(), 0);
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A saved order's provisional bill through the order flows' route: the special catalogue
    // line (marked default) stays off the ticket, the goods print in their order.
    void defaultLinesStayOffTheTicket() {
        QVERIFY(openHost(false));
        OrderModelMB order = pagesOrder();
        OrderProductMB note = pagesLine(QStringLiteral("Giảm thuế GTGT theo NQ"), 0, 0);
        note.productCode = QStringLiteral("SPGC");
        note.feature = 4;
        note.isDefault = true;
        order.products->insert(1, note);
        PreviewArgs args;
        args.order = order;
        args.typePrint = bill::PreviewArgs::provisionalBill;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "previewTicket");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        QCOMPARE(preview->orderModel.lines().size(), 2);
        const QStringList texts = preview->ticketLayout().texts();
        QVERIFY(!texts.contains(QStringLiteral("Giảm thuế GTGT theo NQ")));
        const qsizetype first = texts.indexOf(QStringLiteral("Cà phê sữa đá"));
        QVERIFY(first >= 0);
        QVERIFY(texts.indexOf(QStringLiteral("Trà đào cam sả")) > first);
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A printer without an address, chosen in the picker after an earlier print named the till's
    // printer: nothing prints, the preview stays and says why once the picker has gone, and its
    // print button no longer names a printer, since none is current.
    void printerWithoutAddress_data() { test::layouts(); }
    void printerWithoutAddress() {
        QFETCH(bool, tablet);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_setting->setNetworkPort(printer.port());
        QVERIFY(openHost(tablet));
        PreviewArgs args;
        args.order = pagesOrder();
        args.typePrint = bill::PreviewArgs::provisionalBill;
        const auto openPreview = [&] {
            m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
            KMT_WAIT_FOR_ITEM(*m_page, "previewPrint");
            QTRY_VERIFY(!m_host->property("busy").toBool());
        };
        const auto pick = [&](const char* row) {
            KMT_CLICK(*m_page, "previewPrint");
            KMT_WAIT_FOR_ITEM(*m_page, row);
            QTRY_VERIFY(!m_host->property("busy").toBool());
            KMT_CLICK(*m_page, row);
        };
        openPreview();
        if (QTest::currentTestFailed())
            return;
        pick("printerRow0");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(printer.waitForJobs(1, 10000));
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        QCOMPARE(m_setting->currentPrinterName(), QStringLiteral("Máy in quầy thu ngân"));

        openPreview();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_page->find("previewPrint")->property("title").toString(),
                 QStringLiteral("Máy in quầy thu ngân"));
        m_page->feedback.clear();
        pick("printerRow2");
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(m_page->navigator.depth(), 1);
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QTRY_VERIFY(!preview->isBusy(QString::fromLatin1(PreviewCtrlImp::printKey)));
        QStringList shown;
        for (const auto& call : m_page->feedback.callsOf(QStringLiteral("snackBar")))
            shown << call.text;
        QCOMPARE(shown, QStringList{QStringLiteral("Địa chỉ IP của máy in không hợp lệ")});
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(m_page->find("previewPrint")->isVisible());
        QCOMPARE(m_setting->currentPrinterName(), QString());
        QVERIFY(!m_setting->currentPrinterType());
        QTRY_COMPARE(m_page->find("previewPrint")->property("title").toString(),
                     QStringLiteral("configPrint_printBill"));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A kitchen ticket of a saved order: the areas first; one chosen shows its ticket with the
    // print button titled "In hóa đơn" and the menu; the area is then ticked.
    void printByArea_data() { test::layouts(); }
    void printByArea() {
        QFETCH(bool, tablet);
        openKitchenAreas(tablet);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(pagesText(m_page->find("sheetTitle")), QStringLiteral("Chi tiết hoá đơn"));
        QCOMPARE(pagesText(m_page->find("previewAreaTitle")), QStringLiteral("Chọn khu vực chế biến"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("previewArea1"), "previewAreaName")),
                 QStringLiteral("Bếp"));
        QVERIFY(!m_page->find("previewPrint")->isVisible());
        QVERIFY(!m_page->find("previewTicketScroll")->isVisible());
        const auto asked = m_page->server.requestsTo("GET", kPagesAreas);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().query.toString(), QStringLiteral("billId=8042&type=2"));
        KMT_SCREENSHOT(*m_page, QStringLiteral("preview_areas_%1").arg(QTest::currentDataTag()));

        KMT_CLICK(*m_page, "previewArea1");
        QTRY_VERIFY(m_page->find("previewTicketScroll")->isVisible());
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QCOMPARE(preview->orderModel.lines().size(), 1);
        QCOMPARE(preview->orderModel.lines().first().productName, QStringLiteral("Phở bò tái"));
        QVERIFY(m_page->find("previewPrint")->isVisible());
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("previewPrint"), "buttonTitle")),
                 QStringLiteral("In hóa đơn"));
        QQuickItem* printGlyph = test::QmlHarness::findItem(m_page->find("previewPrint"), "buttonGlyph");
        QVERIFY(printGlyph && printGlyph->isVisible());
        QVERIFY(!pagesText(printGlyph).isEmpty());
        KMT_SCREENSHOT(*m_page, QStringLiteral("preview_area_ticket_%1").arg(QTest::currentDataTag()));

        // Back to the list through the menu: the area is not ticked, as it was not printed.
        KMT_CLICK(*m_page, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(*m_page, "previewMenuArea");
        QVERIFY(m_page->find("previewMenuArea")->isVisible());
        QVERIFY(m_page->find("previewMenuNewBill")->isVisible());
        KMT_CLICK(*m_page, "previewMenuArea");
        QTRY_VERIFY(m_page->find("previewAreaList")->isVisible());
        QVERIFY(!m_page->find("previewAreaPrinted")->isVisible());
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A kitchen printer that takes the area's ticket and keeps the connection open never says it
    // printed it: the ticket stays on screen, its area unticked, and a neutral snack bar asks the
    // cashier to look at the printer. Back on the list the area carries a warning and can be
    // chosen again; printing it again asks first ("In lại"), then goes through the picker and
    // ticks the area.
    void unconfirmedTicketStaysOpen_data() { test::layouts(); }
    void unconfirmedTicketStaysOpen() {
        QFETCH(bool, tablet);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(test::PrinterFixture::Mode::holdOpen);
        m_setting->setNetworkPort(printer.port());
        openKitchenAreas(tablet);
        if (QTest::currentTestFailed())
            return;
        KMT_CLICK(*m_page, "previewArea1");
        QTRY_VERIFY(m_page->find("previewPrint")->isVisible());
        KMT_CLICK(*m_page, "previewPrint");
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        KMT_CLICK(*m_page, "printerRow0");

        auto* preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->feedback.callsOf(QStringLiteral("snackBar")).size() == 1, 10000);
        const auto shown = m_page->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(
            shown.first().text,
            QStringLiteral("Đã gửi phiếu tới máy in nhưng máy in không xác nhận. Vui lòng kiểm tra máy in"));
        QCOMPARE(shown.first().isSuccess, std::nullopt);
        QTRY_VERIFY(!m_host->property("busy").toBool());
        QVERIFY(!preview->isShowListArea());
        QVERIFY(m_page->find("previewPrint")->isVisible());
        QVERIFY(!preview->listPrintInfo[1].isPrinted);
        QVERIFY(preview->listPrintInfo[1].isUnconfirmed);
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(printer.jobs().first().cut);

        // Back to the list through the menu: the area is marked, not ticked, and still tappable.
        KMT_CLICK(*m_page, "multiMoreButton");
        KMT_WAIT_FOR_ITEM(*m_page, "previewMenuArea");
        KMT_CLICK(*m_page, "previewMenuArea");
        QTRY_VERIFY(m_page->find("previewAreaList")->isVisible());
        // The list's cards are made anew whenever the areas change: each look finds them again.
        const auto marked = [this](const char* card, const char* mark) {
            QQuickItem* item = test::QmlHarness::findItem(m_page->find(card), mark);
            return item && item->isVisible();
        };
        QTRY_VERIFY(marked("previewArea1", "previewAreaUnconfirmed"));
        QVERIFY(!marked("previewArea1", "previewAreaPrinted"));
        QVERIFY(!marked("previewArea0", "previewAreaUnconfirmed"));
        KMT_SCREENSHOT(*m_page, QStringLiteral("preview_area_unconfirmed_%1").arg(QTest::currentDataTag()));

        // Printed again, now on a printer that closes as it should: asked first, then the picker.
        printer.setMode(test::PrinterFixture::Mode::print);
        KMT_WAIT_FOR_ITEM_GONE(*m_page, "previewMenuArea");
        KMT_TRY_AT_REST(m_page->find("previewArea1"));
        KMT_CLICK(*m_page, "previewArea1");
        QTRY_VERIFY(m_page->find("previewPrint")->isVisible());
        KMT_CLICK(*m_page, "previewPrint");
        QTRY_COMPARE(m_page->feedback.callsOf(QStringLiteral("confirm")).size(), 1);
        const auto asked = m_page->feedback.callsOf(QStringLiteral("confirm")).first();
        QCOMPARE(
            qtTrId(qPrintable(asked.text)),
            QStringLiteral("Lần in trước máy in chưa xác nhận, phiếu có thể đã được in. In lại có thể ra "
                           "hai phiếu. Bạn vẫn muốn in lại?"));
        asked.action();
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        KMT_CLICK(*m_page, "printerRow0");
        QVERIFY(printer.waitForJobs(2, 10000));
        QTRY_VERIFY(preview->isShowListArea());
        QVERIFY(preview->listPrintInfo[1].isPrinted);
        QVERIFY(!preview->listPrintInfo[0].isPrinted);
        QTRY_VERIFY(m_page->find("previewAreaList")->isVisible());
        QTRY_VERIFY(marked("previewArea1", "previewAreaPrinted"));
        QVERIFY(!marked("previewArea1", "previewAreaUnconfirmed"));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // Without the server an order still prints: the printers and the processing areas kept from
    // the last load online (the start's template load keeps them) serve the printer picker and
    // split the kitchen ticket by area, and nothing asks the server or says it is gone. The
    // kitchen ticket prints area by area, then the receipt, all on the loopback printer.
    void offlineOrderPrintsItsTickets_data() { test::layouts(); }
    void offlineOrderPrintsItsTickets() {
        QFETCH(bool, tablet);
        setKitchen();
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_setting->setNetworkPort(printer.port());
        m_page->server.on(
            "GET", kProcessingAreas,
            FakeReply::json(200, test::acceptedPage(
                                     QJsonArray{pagesProcessingArea(1, QStringLiteral("Quầy pha chế"), 0),
                                                pagesProcessingArea(2, QStringLiteral("Bếp"), 2),
                                                pagesProcessingArea(3, QStringLiteral("Màn hình bếp"), 1)})));
        m_page->server.on(
            "GET", kProcessingArea.arg(1),
            FakeReply::json(200, test::accepted(pagesAreaDetail(1, QStringLiteral("Quầy pha chế"), {4101}))));
        m_page->server.on(
            "GET", kProcessingArea.arg(2),
            FakeReply::json(200, test::accepted(pagesAreaDetail(2, QStringLiteral("Bếp"), {4201, 4202}))));
        // Online, the start loads the templates and keeps the printers and the areas that print.
        test::await(m_setting->initPrintConfig());
        const PrintOfflineCopy copy = m_setting->offlineCopy();
        QTRY_COMPARE(copy.areas(kPagesCompany).size(), 2);
        QTRY_COMPARE(copy.printers(kPagesCompany).size(), 3);
        QVERIFY(m_page->server.requestsTo("GET", kProcessingArea.arg(3)).isEmpty());

        // The server is gone.
        m_page->link.set(false);
        test::await(m_page->connectivity.checkConnect(false));
        QVERIFY(m_page->connectivity.isOffline());
        // The lost connection's own notice goes first.
        for (int i = 0; i < 5 && m_page->popup.openDialogCount() > 0; ++i)
            m_page->popup.dismissDialog();
        QTRY_COMPARE(m_page->popup.openDialogCount(), 0);
        QVERIFY(openHost(tablet));
        OrderModelMB order = pagesOrder();
        order.id = 712;
        order.code = QStringLiteral("DH7");
        (*order.products)[0].productProductUnitId = 4101;
        (*order.products)[1].productProductUnitId = 4202;
        PreviewArgs args;
        args.order = order;
        args.typePrint = 2;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "previewArea1");
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("previewArea0"), "previewAreaName")),
                 QStringLiteral("Quầy pha chế"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("previewArea1"), "previewAreaName")),
                 QStringLiteral("Bếp"));
        for (int area = 0; area < 2; ++area) {
            const QString row = QStringLiteral("previewArea%1").arg(area);
            KMT_WAIT_FOR_ITEM(*m_page, row);
            QTRY_VERIFY(m_page->find("previewAreaList")->isVisible());
            QTRY_VERIFY(!m_host->property("busy").toBool());
            QTest::qWait(300);
            KMT_CLICK(*m_page, row);
            QTRY_VERIFY(m_page->find("previewPrint")->isVisible());
            auto* preview = m_page->registry.find<PreviewCtrl>();
            QCOMPARE(preview->orderModel.lines().size(), 1);
            QCOMPARE(preview->orderModel.lines().first().productName, order.lines().at(area).productName);
            KMT_CLICK(*m_page, "previewPrint");
            KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
            QTRY_VERIFY(!m_host->property("busy").toBool());
            KMT_CLICK(*m_page, "printerRow0");
            QVERIFY(printer.waitForJobs(area + 1, 10000));
        }
        // The last area printed closes the preview.
        QTRY_COMPARE(m_page->navigator.depth(), 0);

        // The payment receipt of the same order.
        args.typePrint = 1;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        QTRY_VERIFY(m_page->registry.isRegistered<PreviewCtrl>() &&
                    m_page->registry.find<PreviewCtrl>()->typePrint == 1);
        QTRY_VERIFY(!m_page->registry.find<PreviewCtrl>()->isShowListArea());
        QTRY_VERIFY(!m_host->property("busy").toBool());
        // The kitchen preview's button may linger while its sheet goes: the new one prints.
        m_page->registry.find<PreviewCtrl>()->print();
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow0");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        KMT_CLICK(*m_page, "printerRow0");
        QVERIFY(printer.waitForJobs(3, 10000));
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        for (const test::PrintedJob& job : printer.jobs()) {
            QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
            QVERIFY(job.cut);
        }

        // Nothing asked the server, and nothing said it was gone.
        QVERIFY(m_page->server.requestsTo("GET", kPagesAreas).isEmpty());
        QCOMPARE(m_page->feedback.callsOf(QStringLiteral("errorMessage")).size(), 0);
        QCOMPARE(m_page->feedback.callsOf(QStringLiteral("noInternet")).size(), 0);
        QCOMPARE(m_page->popup.openDialogCount(), 0);
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // The server's empty answer: the page closes without a word.
    void noArea() {
        setKitchen();
        m_page->server.on("GET", kPagesAreas, FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(openHost(false));
        PreviewArgs args;
        args.order = pagesOrder();
        args.order->id = 8042;
        args.typePrint = 2;
        m_page->navigator.open(bill::RoutePageOrderView::previewPage, args.toArgs());
        QTRY_VERIFY(m_page->server.requestsTo("GET", kPagesAreas).size() == 1);
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        QStringList shown;
        for (const auto& call : m_page->feedback.callsOf(QStringLiteral("snackBar")))
            shown << call.text;
        QCOMPARE(shown, QStringList{});
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // "Danh sách máy in": the cards and "Xem thêm"; on tablets the detail pane beside the list
    // holds its hint.
    void printerList_data() { test::layouts(); }
    void printerList() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        m_page->navigator.open(RoutePagePrint::listPrinter);
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow2");
        QTRY_VERIFY(!m_host->property("busy").toBool());
        QCOMPARE(pagesText(m_page->find("appBarTitle")), QStringLiteral("Danh sách máy in"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("printerRow2"), "printerRowName")),
                 QStringLiteral("Máy in chưa có địa chỉ"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("printerRow2"), "printerRowKind")),
                 QStringLiteral("Máy in LAN - Khổ in 58mm"));
        QVERIFY(m_page->find("printerAdd")->isVisible());
        QVERIFY(!m_page->find("printerEmpty")->isVisible());
        // "Xem thêm" on a desktop system, whatever the layout.
        QQuickItem* seeMore = m_page->find("printerViewMore");
        QVERIFY(seeMore);
        QVERIFY(seeMore->isVisible());
        if (tablet)
            QCOMPARE(pagesText(seeMore->childItems().first()->childItems().first()),
                     QStringLiteral("Xem thêm"));
        QQuickItem* hint = m_page->find("detailPrinterHint");
        QCOMPARE(hint != nullptr, tablet);
        if (tablet)
            QVERIFY(hint->isVisible());
        KMT_SCREENSHOT(*m_page, QStringLiteral("printer_list_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // The picker without printers offers to add one.
    void emptyPicker() {
        m_page->server.on("GET", kPagesPrinters, FakeReply::json(200, test::accepted(QJsonArray{})));
        QVERIFY(openHost(false));
        m_page->navigator.open(RoutePagePrint::listPrinterSheet);
        KMT_WAIT_FOR_ITEM(*m_page, "listPrinterSheetAdd");
        QTRY_VERIFY(m_page->find("listPrinterSheetEmpty")->isVisible());
        QCOMPARE(pagesText(m_page->find("listPrinterSheetEmptyText")), QStringLiteral("Chưa có máy in nào"));
        QCOMPARE(pagesText(test::QmlHarness::findItem(m_page->find("listPrinterSheetAdd"), "buttonTitle")),
                 QStringLiteral("Thêm mới máy in"));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }
};

QTEST_MAIN(TestPrintPages)
#include "tst_print_pages.moc"
