// The template editor and the printer pages as the user meets them, in both layouts, through the
// navigator and the package's routes: a row unticked and saved leaves the example ticket; a LAN
// printer added with the comma key; a printer's form on its own page and beside the list.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/route/route_args.h"
#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/navigator_printer_picker.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/scripted_bluetooth_transport.h"
#include "kmt_feat_print_config/routes/route_page_print.h"
#include "recording_built_in_printer.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/page_fixture.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QTest>

using namespace kmt;
using namespace kmt::print;
using kmt::test::FakeReply;

namespace {

// Drives the printing package's pages through a navigator and a fake server, and checks both what
// is on the screen and what the server was sent. For each data row, init builds the page fixture,
// the print settings, a scripted Bluetooth transport and a printer picker, and puts the last three
// in the fixture's registry. A test then sets its own replies or printers, shows the navigator
// host, opens a route and taps through the page, looking up controllers in the registry where the
// state behind the items matters. cleanup closes the pages before it releases what they use.
constexpr qint64 kAdminPagesCompany = 2001;
// The three paths are taken from the repositories' own constants, so the fake server's handlers
// and the request counts follow a changed path without an edit here.
const QString kAdminPagesList = QString::fromLatin1(PrinterRepository::getListPrinterPath);
const QString kAdminPagesCreate = QString::fromLatin1(CreatePrinterRepository::createPrinterPath);
const QString kAdminPagesPut = QString::fromLatin1(PrintConfigRepository::updateListPrintConfigPath);

// One printer as the server's list returns it. Type 1 goes with an IP address (LAN) and type 0
// with a Bluetooth address; detailPage relies on the second to read "Loại máy in: Bluetooth". The
// paper size is K80 in both.
QJsonObject adminPagesPrinter(qint64 id, const QString& name, const QString& address, int type) {
    return {{"id", id}, {"printName", name}, {"ipAddress", address}, {"type", type}, {"pageSize", "K80"}};
}

// Vietnamese letters can be stored composed or as a base letter with combining marks, and QString
// compares code units, so the text is brought to form C before it is compared with a literal. A
// null item reads as an empty string, which makes a missing item fail against a non-empty text
// instead of crashing.
QString adminPagesText(QQuickItem* item) {
    return item ? item->property("text").toString().normalized(QString::NormalizationForm_C) : QString();
}

} // namespace

// QtTest runs init and cleanup around each data row, so the phone and the tablet run of one test
// share no printers, stored rows or recorded requests. Tests can therefore change m_printers or a
// server reply without putting it back.
class TestPrintAdminPages : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PageFixture> m_page;
    // PrintSetting gets this as a raw pointer, so it has to outlive m_setting.
    std::unique_ptr<RecordingBuiltInPrinter> m_builtIn;
    std::unique_ptr<PrintSetting> m_setting;
    // Owned here while the fixture's registry holds a plain pointer to it, so it must outlive
    // m_page. The same goes for m_setting and m_picker.
    std::unique_ptr<ScriptedBluetoothTransport> m_transport;
    std::unique_ptr<NavigatorPrinterPicker> m_picker;
    // The item showNavigator returned. cleanup just drops the pointer and does not delete the
    // item.
    QQuickItem* m_host = nullptr;
    // What the fake server lists. The handler set in init reads it at each request, so a test can
    // empty it before opening the list, or take a printer out while the page is open.
    QJsonArray m_printers;

    // Shows an empty navigator with the package's own routes; a test calls it before its first
    // navigator.open. The result is returned rather than checked here, so that QVERIFY in the test
    // itself stops the test.
    bool openHost(bool tablet) {
        m_host = m_page->showNavigator(tablet, RoutePagePrint::route());
        return m_host != nullptr;
    }

    // Finds a child by its name within one parent, because rows repeat their children's names:
    // adjustRow0 and adjustRow1 each have an adjustRowPrint. The search is made anew at each call,
    // so a polled check also sees a row that was rebuilt in the meantime.
    QQuickItem* inside(const char* parent, const char* child) {
        return test::QmlHarness::findItem(m_page->find(QString::fromLatin1(parent)),
                                          QString::fromLatin1(child));
    }

    // The radio rows "<prefix>K58" and "<prefix>K80" show their texts whole.
    void paperSizesReadWhole(const QString& prefix) {
        // The first of each pair completes the item's name, the second is the text expected on it:
        // with the prefix "createPrinter", the suffix "K58" looks for "createPrinterK58".
        const QList<QPair<QString, QString>> sizes{{QStringLiteral("K58"), QStringLiteral("Khổ in 58mm")},
                                                   {QStringLiteral("K80"), QStringLiteral("Khổ in 80mm")}};
        // A failed check in this loop leaves the helper and not the test that called it. QtTest
        // has recorded the failure by then, but the caller's next steps still run.
        for (const auto& [suffix, shown] : sizes) {
            QQuickItem* radio = m_page->find(prefix + suffix);
            QVERIFY(radio && radio->isVisible());
            QQuickItem* text = test::QmlHarness::findItem(radio, QStringLiteral("radioText"));
            QVERIFY(text);
            QCOMPARE(adminPagesText(text), shown);
            // implicitWidth is the width the text needs, so a narrower item would cut or wrap it.
            // Half a pixel is allowed for rounding: a text that needs 80.4 passes at 80 wide and
            // fails at 79.8.
            QVERIFY2(text->width() >= text->property("implicitWidth").toReal() - 0.5,
                     qPrintable(QStringLiteral("%1: %2 of %3 wide")
                                    .arg(suffix)
                                    .arg(text->width())
                                    .arg(text->property("implicitWidth").toReal())));
        }
    }

private Q_SLOTS:
    // The tests compare the Vietnamese texts the user reads, so the translation is installed once
    // before the first page is built. A failure here makes QtTest skip the test functions.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }

    // Order matters here: the fixture comes first because the settings point into it, the company
    // is set before the settings and template rows are initialised, and the registry is filled
    // before a test opens a page.
    void init() {
        m_page = std::make_unique<test::PageFixture>();
        m_builtIn = std::make_unique<RecordingBuiltInPrinter>();
        // With Absent the fake's init() answers false, so the settings start as on a device
        // without a built-in printer.
        m_builtIn->answer = RecordingBuiltInPrinter::Answer::Absent;
        // These are plain pointers into the fixture and to m_builtIn; the struct hands over no
        // ownership.
        PrintSetting::Services s;
        s.store = &m_page->store;
        s.appBox = &m_page->appBox;
        s.appInfor = &m_page->appInfor;
        s.request = &m_page->request;
        s.appConfig = &m_page->config;
        s.builtInPrinter = m_builtIn.get();
        m_setting = std::make_unique<PrintSetting>(s);
        // The company goes both into the app info and into the box under "key_com_id", before
        // initPrint runs. createLanPrinter later expects the same 2001 as comId in the body it
        // sends.
        m_page->appInfor.lastCompany.id = kAdminPagesCompany;
        test::await(m_page->appBox.put(QStringLiteral("key_com_id"), kAdminPagesCompany));
        test::await(m_setting->initPrint());
        // Puts the template rows for this company in place. The editor tests read them back, and
        // expect the phone number as row 1 of type 1.
        SettingPrintDBRepository(m_setting.get()).initSettingPrint(kAdminPagesCompany);
        m_transport = std::make_unique<ScriptedBluetoothTransport>();
        m_picker = std::make_unique<NavigatorPrinterPicker>(&m_page->navigator);
        m_page->registry.put(m_setting.get());
        // Registered under the base type, so that a lookup for PrinterTransport finds the scripted
        // one.
        m_page->registry.put<PrinterTransport>(m_transport.get());
        m_page->registry.put(m_picker.get());
        // The order is part of the tests: row 0 is the LAN printer that detailPaneOnTablet
        // deletes, and row 1 is the Bluetooth printer that detailPage shows.
        m_printers = {
            adminPagesPrinter(5001, QStringLiteral("Máy in quầy thu ngân"), QStringLiteral("127.0.0.1"), 1),
            adminPagesPrinter(5003, QStringLiteral("Máy in cầm tay"), QStringLiteral("DC:0D:30:11:22:33"),
                              0)};
        // The printers fit one page: the list asks page 1 while its rows do not fill the view.
        m_page->server.on("GET", kAdminPagesList, [this](const test::RecordedRequest& asked) {
            // Pages count from 0. Page 0 gets the printers and a later page an empty array;
            // answering page 1 with the same printers would list them twice. A request with no
            // page value reads as 0 and gets the printers too.
            const bool firstPage = asked.query.queryItemValue(QStringLiteral("page")).toInt() == 0;
            return FakeReply::json(200, test::accepted(firstPage ? m_printers : QJsonArray{}));
        });
        // The default is an accepted save. editorWithoutTheServer registers its own reply for the
        // same path afterwards.
        m_page->server.on("PUT", kAdminPagesPut, FakeReply::json(200, test::accepted()));
    }

    // Pages close first, while the services they use still exist. The fixture goes before the
    // picker, the transport and the settings because its registry points to them, and the built-in
    // printer goes last because the settings point to it.
    void cleanup() {
        m_page->closePages();
        m_host = nullptr;
        m_page.reset();
        m_picker.reset();
        m_transport.reset();
        m_setting.reset();
        m_builtIn.reset();
    }

    // "Mẫu in thanh toán": a row unticked and a saved template; the example ticket that opens
    // leaves the row out and the server got exactly that row.
    void editor_data() { test::layouts(); }
    // Two edits go in by different ways, a tick on the row itself and a change in the row's sheet,
    // and one save carries both. The result is then read twice: on the example ticket and in the
    // request's body.
    void editor() {
        QFETCH(bool, tablet);
        QVERIFY(openHost(tablet));
        m_page->navigator.open(RoutePagePrint::adjustModel, PrintTemplateArgs{.type = 1}.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "adjustRow1");
        QCOMPARE(adminPagesText(m_page->find("appBarTitle")), QStringLiteral("Mẫu in thanh toán"));
        auto* editor = m_page->registry.find<AdjustModelCtrl>();
        QVERIFY(editor);
        // Looked up by code and then pinned to 1, because the items are named by index: adjustRow1
        // stands for the phone number only while that row is second. If the row were missing, -1
        // would fail the comparison.
        int phone = -1;
        for (int i = 0; i < editor->listPrintConfig().size(); ++i)
            if (editor->listPrintConfig().at(i).code() == QLatin1String(code::phoneNumber))
                phone = i;
        QCOMPARE(phone, 1);
        // Copied before the edit, since the ticket is searched for exactly this text after the
        // save.
        const QString phoneText = editor->listPrintConfig().at(phone).lastPrintConfigDetail->content;
        QCOMPARE(adminPagesText(inside("adjustRow0", "adjustRowHeading")), QStringLiteral("THÔNG TIN CHUNG"));
        QCOMPARE(adminPagesText(inside("adjustRow1", "adjustRowContent")), phoneText);
        QCOMPARE(adminPagesText(inside("adjustRow1", "adjustRowFontSize")), QStringLiteral("Cỡ chữ: 22"));
        // The row has to start ticked, otherwise the click below would tick it instead of taking
        // it off the ticket.
        QVERIFY(inside("adjustRow1", "adjustRowPrint")->property("checked").toBool());
        KMT_SCREENSHOT(*m_page, QStringLiteral("adjust_model_%1").arg(QTest::currentDataTag()));

        QVERIFY(m_page->click(inside("adjustRow1", "adjustRowPrint")));
        QTRY_VERIFY(!inside("adjustRow1", "adjustRowPrint")->property("checked").toBool());
        // The row's sheet: bold and the alignment for a header row, confirmed.
        QVERIFY(m_page->click(inside("adjustRow0", "adjustRowName")));
        // The sheet belongs to row 0, whose name was tapped. Its confirm button stands for the
        // whole sheet, both when it opens and when it is gone again.
        KMT_WAIT_FOR_ITEM(*m_page, "printConfigConfirm");
        QVERIFY(m_page->find("printConfigContent")->isVisible());
        QVERIFY(m_page->find("printConfigRecommend")->isVisible());
        QVERIFY(m_page->find("printConfigBold")->isVisible());
        // The 2 in the item's name is the value expected as alignText in the request further down.
        KMT_CLICK(*m_page, "printConfigAlign2");
        KMT_SCREENSHOT(*m_page, QStringLiteral("print_config_sheet_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(*m_page, "printConfigConfirm");
        KMT_WAIT_FOR_ITEM_GONE(*m_page, "printConfigConfirm");

        // The save button belongs to the page under the sheet, which is why the sheet's
        // disappearance is awaited first.
        KMT_CLICK(*m_page, "adjustModelSave");
        KMT_WAIT_FOR_ITEM(*m_page, "previewTicket");
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        // The ticket's layout can still be empty when its item appears. Without this wait the next
        // check would pass at once, since an empty ticket does not contain the phone number
        // either.
        QTRY_VERIFY(!preview->ticketLayout().texts().isEmpty());
        QVERIFY(!preview->ticketLayout().texts().contains(phoneText));
        // A product of the editor's example order, which shows that the example was laid out and
        // not just some heading rows.
        QVERIFY(preview->ticketLayout().texts().contains(QStringLiteral("Tôm hùm Alaska")));
        QVERIFY(m_page->find("previewPrintExample")->isVisible());
        const auto puts = m_page->server.requestsTo("PUT", kAdminPagesPut);
        QCOMPARE(puts.size(), 1);
        // The rows go out in the template's order, not in the order of the edits: the phone row
        // was unticked first, yet the heading row with its alignment 2 is sent ahead of it.
        const QJsonArray rows = QJsonDocument::fromJson(puts.first().body).array();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value("value").toObject().value("alignText").toInt(), 2);
        QCOMPARE(rows.at(1).toObject().value("value").toObject().value("isPrint").toInt(), 0);
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A device with a network whose server is out of reach (the connectivity monitor says
    // offline): the save sends the rows, says why they did not arrive, keeps them on the device,
    // and the example shows the edit. Without a network at all nothing is sent, stored or said.
    void editorWithoutTheServer_data() {
        // Two layouts times two network states give four rows, named for instance "phone, no
        // network".
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("network");
        for (const bool tablet : {false, true}) {
            const char* layout = tablet ? "tablet" : "phone";
            QTest::addRow("%s, a network but no server", layout) << tablet << true;
            QTest::addRow("%s, no network", layout) << tablet << false;
        }
    }
    // One save with two outcomes. With a network: one request, the ticket without the phone
    // number, a stored isPrint of 0 and one message. Without: no request, the phone number still
    // on the ticket, a stored 1 and no message.
    void editorWithoutTheServer() {
        QFETCH(bool, tablet);
        QFETCH(bool, network);
        // The link and the monitor are two separate things. The link says whether the device has a
        // network at all and differs between the rows; the monitor's check is awaited and has to
        // end offline in both, so the difference in outcome comes from the link.
        m_page->link.set(network);
        test::await(m_page->connectivity.checkConnect(network));
        QVERIFY(m_page->connectivity.isOffline());
        // The gateway answers for the server that is not there.
        m_page->server.on("PUT", kAdminPagesPut, FakeReply::raw(502, "Bad gateway"));
        QVERIFY(openHost(tablet));
        m_page->navigator.open(RoutePagePrint::adjustModel, PrintTemplateArgs{.type = 1}.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "adjustRow1");
        auto* editor = m_page->registry.find<AdjustModelCtrl>();
        QVERIFY(editor);
        // The steps below use adjustRow1 directly, so this confirms that row 1 is still the phone
        // number.
        QCOMPARE(editor->listPrintConfig().at(1).code(), QString::fromLatin1(code::phoneNumber));
        const QString phoneText = editor->listPrintConfig().at(1).lastPrintConfigDetail->content;
        QTest::qWait(300);
        QVERIFY(m_page->click(inside("adjustRow1", "adjustRowPrint")));
        QTRY_VERIFY(!inside("adjustRow1", "adjustRowPrint")->property("checked").toBool());
        KMT_CLICK(*m_page, "adjustModelSave");
        KMT_WAIT_FOR_ITEM(*m_page, "previewTicket");
        auto* preview = m_page->registry.find<PreviewCtrl>();
        QVERIFY(preview);
        QTRY_VERIFY(!preview->ticketLayout().texts().isEmpty());
        QCOMPARE(m_page->server.requestsTo("PUT", kAdminPagesPut).size(), network ? 1 : 0);
        // The ticket follows what was stored: the phone number is gone when the edit was kept on
        // the device, and still there when nothing was stored.
        QCOMPARE(preview->ticketLayout().texts().contains(phoneText), !network);
        // Read back through the repository and not from the editor, whose own list has the edit in
        // either case. The -1 remains if the row is not found, and it matches neither expected
        // value.
        int stored = -1;
        for (const LastPrintConfig& row :
             SettingPrintDBRepository(m_setting.get()).getSettingPrint(1).dataOrThrow())
            if (row.code() == QLatin1String(code::phoneNumber))
                stored = row.lastPrintConfigDetail->isPrint;
        QCOMPARE(stored, network ? 0 : 1);
        // The two kinds of message are counted together, so the test asks for one message in total
        // and leaves open which way it is shown.
        const auto said = m_page->feedback.callsOf(QStringLiteral("snackBar")) +
                          m_page->feedback.callsOf(QStringLiteral("errorMessage"));
        QCOMPARE(said.size(), network ? 1 : 0);
        if (network)
            QVERIFY(!said.first().text.isEmpty());
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // The wizard adds a LAN printer whose address was typed with the comma key; the wizard closes.
    // While the create waits, a second "Hoàn tất" sends nothing and "Quay lại" still goes back.
    // Desktops offer no Bluetooth card and no "Khuyên dùng" badge.
    void createLanPrinter_data() { test::layouts(); }
    // Walks through the three steps, connection kind, address, then name and paper, and stays on
    // the wizard while the create is pending. The main button has the same item name on each step,
    // so the waits on the wizard's state tell which step a tap belongs to.
    void createLanPrinter() {
        QFETCH(bool, tablet);
        // The last argument delays the reply. The delay keeps creating() true long enough for the
        // second tap and the step back below.
        m_page->server.on(
            "POST", kAdminPagesCreate,
            FakeReply::json(200, test::acceptedSaying(QStringLiteral("Thêm mới thành công")), 1500));
        QVERIFY(openHost(tablet));
        m_page->navigator.open(RoutePagePrint::createPrinter);
        KMT_WAIT_FOR_ITEM(*m_page, "createPrinterLan");
        // The sheet's title is not inside the box that holds the wizard, so the search starts from
        // the box's parent.
        if (tablet)
            QCOMPARE(adminPagesText(test::QmlHarness::findItem(
                         m_page->find("createPrinterSheetBox")->parentItem(), QStringLiteral("sheetTitle"))),
                     QStringLiteral("Thêm mới máy in"));
        QVERIFY(!m_page->find("createPrinterBluetooth")->isVisible());
        QVERIFY(!inside("createPrinterLan", "createPrinterRecommend")->isVisible());
        KMT_SCREENSHOT(*m_page, QStringLiteral("create_printer_step1_%1").arg(QTest::currentDataTag()));
        // No card was tapped before this, so the LAN kind that the body carries as type 1 is the
        // wizard's starting choice.
        KMT_CLICK(*m_page, "multiMainButton");
        auto* wizard = m_page->registry.find<CreatePrinterCtrl>();
        QVERIFY(wizard);
        QTRY_VERIFY(wizard->isStep2());
        KMT_WAIT_FOR_ITEM(*m_page, "createPrinterIp_field");
        KMT_TYPE_TEXT(*m_page, "createPrinterIp_field", QStringLiteral("127,0,0,1"));
        QCOMPARE(wizard->ipAddressController()->text(), QStringLiteral("127.0.0.1"));
        KMT_SCREENSHOT(*m_page, QStringLiteral("create_printer_step2_%1").arg(QTest::currentDataTag()));
        m_page->clock.advance(2100); // past the button's tap guard
        KMT_CLICK(*m_page, "multiMainButton");
        QTRY_VERIFY(wizard->isLastStep());
        // The step pages slide for 300 ms.
        QTRY_COMPARE(m_page->find("createPrinterStep3Page")->mapToScene(QPointF()).x(),
                     m_page->find("createPrinterPages")->mapToScene(QPointF()).x());
        KMT_TYPE_TEXT(*m_page, "createPrinterName_input_field", QStringLiteral("Quầy bar"));
        KMT_SCREENSHOT(*m_page, QStringLiteral("create_printer_step3_%1").arg(QTest::currentDataTag()));
        // The two paper sizes read whole beside their marks.
        paperSizesReadWhole("createPrinter");
        KMT_CLICK(*m_page, "createPrinterK80");
        QCOMPARE(wizard->pageSize(), PageSizeEnum::size80);
        // The tap guard runs on the fixture's clock, so moving that clock replaces a real wait of
        // two seconds between taps on the same button.
        m_page->clock.advance(2100);
        KMT_CLICK(*m_page, "multiMainButton");
        // The create runs once: "Hoàn tất" tapped again while it waits sends nothing more.
        QVERIFY(wizard->creating());
        // Moved past the guard once more, so that it cannot be the guard that stops this second
        // tap. What has to stop it is the create that is still pending.
        m_page->clock.advance(2100);
        KMT_CLICK(*m_page, "multiMainButton");
        // "Quay lại" answers meanwhile as ever: back to the address.
        KMT_CLICK(*m_page, "multiSecondButton");
        QTRY_VERIFY(wizard->isStep2());
        // Going back does not cancel the create: the wizard is on the address step and still waits
        // for its reply.
        QVERIFY(wizard->creating());
        // Polled, because the request can reach the fake server after the taps have been handled.
        QTRY_COMPARE(m_page->server.requestsTo("POST", kAdminPagesCreate).size(), 1);
        // Compared byte for byte, which fixes the order of the fields as well as their values, and
        // that typeTemplate is written as null rather than left out.
        QCOMPARE(
            m_page->server.requestsTo("POST", kAdminPagesCreate).first().body,
            QByteArray(
                R"({"comId":2001,"printName":"Quầy bar","ipAddress":"127.0.0.1","type":1,"pageSize":"K80","typeTemplate":null})"));
        // The wizard was opened with no page under it, so closing it leaves the navigator empty.
        // It closes although the user had gone back to the second step.
        QTRY_COMPARE(m_page->navigator.depth(), 0);
        // The text is the one from the server's reply. value(0) gives a default call on an empty
        // list, so a missing message fails the comparison instead of crashing.
        QCOMPARE(m_page->feedback.callsOf(QStringLiteral("snackBar")).value(0).text,
                 QStringLiteral("Thêm mới thành công"));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // "Huỷ bỏ", the first step's secondary button, leaves the wizard (the phone's page has no bar);
    // on the second step the same button is "Quay lại" and only goes back a step. Nothing is sent.
    void cancelOnTheFirstStepLeavesTheWizard_data() { test::layouts(); }
    // The wizard needs a page under it here, so that leaving it shows as a depth going from 2 to 1
    // while a step back inside it keeps the depth at 2.
    void cancelOnTheFirstStepLeavesTheWizard() {
        QFETCH(bool, tablet);
        // Over a page, as the printer list opens it.
        const Route under(QStringLiteral("/under"),
                          QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")));
        // openHost takes the package's routes alone, so the host is shown directly with the extra
        // page appended to them.
        QList<Route> routes = RoutePagePrint::route();
        routes.append(under);
        m_host = m_page->showNavigator(tablet, routes);
        QVERIFY(m_host);
        m_page->navigator.offAllNamed(under.name);
        QTRY_COMPARE(m_page->navigator.depth(), 1);
        m_page->navigator.open(RoutePagePrint::createPrinter);
        KMT_WAIT_FOR_ITEM(*m_page, "createPrinterLan");
        QTRY_COMPARE(m_page->navigator.depth(), 2);
        // The depth can already read 2 while the host is still busy, so the taps wait for both.
        QTRY_VERIFY(!m_host->property("busy").toBool());
        QCOMPARE(adminPagesText(inside("createPrinterCancel", "buttonTitle")), QStringLiteral("Huỷ bỏ"));
        KMT_CLICK(*m_page, "multiMainButton");
        auto* wizard = m_page->registry.find<CreatePrinterCtrl>();
        QVERIFY(wizard);
        QTRY_VERIFY(wizard->isStep2());
        // On the second step the cancel button is not just hidden: it cannot be found at all, and
        // multiSecondButton takes its place.
        QVERIFY(!m_page->find("createPrinterCancel"));
        QCOMPARE(adminPagesText(inside("multiSecondButton", "buttonTitle")), QStringLiteral("Quay lại"));
        KMT_CLICK(*m_page, "multiSecondButton");
        QTRY_VERIFY(wizard->isFirstStep());
        QCOMPARE(m_page->navigator.depth(), 2);
        KMT_CLICK(*m_page, "createPrinterCancel");
        QTRY_COMPARE(m_page->navigator.depth(), 1);
        QCOMPARE(m_page->navigator.currentRoute(), under.name);
        QVERIFY(m_page->server.requestsTo("POST", kAdminPagesCreate).isEmpty());
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A Bluetooth printer's page on a phone: no address field, its kind in the type line; opened
    // without a printer: an empty form under an empty title, no delete icon.
    void detailPage_data() {
        QTest::addColumn<bool>("withPrinter");
        QTest::newRow("a Bluetooth printer") << true;
        QTest::newRow("no printer") << false;
    }
    // Phone layout in both rows, because a tablet shows this form beside the list. The row without
    // a printer sends arguments whose optional is empty, and the form falls back to a LAN printer
    // with the address field showing.
    void detailPage() {
        QFETCH(bool, withPrinter);
        QVERIFY(openHost(false));
        DetailPrinterArgs args;
        if (withPrinter)
            args.printer = PrinterModel::fromJson(m_printers.at(1).toObject());
        m_page->navigator.open(RoutePagePrint::detailPrinter, args.toArgs());
        KMT_WAIT_FOR_ITEM(*m_page, "detailPrinterName");
        QCOMPARE(adminPagesText(m_page->find("appBarTitle")),
                 withPrinter ? QStringLiteral("Chi tiết máy in") : QString());
        QCOMPARE(m_page->find("detailPrinterDelete")->isVisible(), withPrinter);
        QCOMPARE(m_page->find("detailPrinterIp")->isVisible(), !withPrinter);
        QCOMPARE(adminPagesText(m_page->find("detailPrinterType")),
                 withPrinter ? QStringLiteral("Loại máy in: Bluetooth")
                             : QStringLiteral("Loại máy in: Máy in LAN"));
        QCOMPARE(adminPagesText(m_page->find("detailPrinterName_input_field")),
                 withPrinter ? QStringLiteral("Máy in cầm tay") : QString());
        // The page shows its second button; the tablet pane hides the same one, as
        // detailPaneOnTablet checks.
        QVERIFY(m_page->find("multiSecondButton")->isVisible());
        // The hint belongs to the pane beside the list and stays hidden on the page, even when
        // there is no printer to show.
        QVERIFY(!m_page->find("detailPrinterHint")->isVisible());
        paperSizesReadWhole("detailPrinter");
        KMT_SCREENSHOT(*m_page, QStringLiteral("detail_printer_%1").arg(QTest::currentDataTag()));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // Tablet: the pane beside the list holds its hint; a tapped printer shows its form; a delete
    // confirmed brings the hint back and the list reloads without the printer.
    void detailPaneOnTablet() {
        // The path is built from the id, so this handler answers for printer 5001, the first in
        // the list.
        const QString deletePath = DetailPrinterRepository::urlDeletePrinter(5001);
        // The printer leaves m_printers before the reply goes out, so a reload that follows the
        // reply already gets the shorter list.
        m_page->server.on("PUT", deletePath, [this](const test::RecordedRequest&) {
            m_printers.removeAt(0);
            return FakeReply::json(200, test::acceptedSaying(QStringLiteral("Đã xoá máy in")));
        });
        QVERIFY(openHost(true));
        m_page->navigator.open(RoutePagePrint::listPrinter);
        // Row 1 is the last of the two printers, so its arrival means both are listed.
        KMT_WAIT_FOR_ITEM(*m_page, "printerRow1");
        KMT_WAIT_FOR_ITEM(*m_page, "detailPrinterHint");
        QCOMPARE(adminPagesText(m_page->find("detailPrinterHint")),
                 QStringLiteral("Nhấn vào máy in để xem chi tiết"));
        QVERIFY(!m_page->find("detailPrinterForm")->isVisible());
        KMT_CLICK(*m_page, "printerRow0");
        KMT_WAIT_FOR_ITEM(*m_page, "detailPrinterForm");
        QVERIFY(!m_page->find("detailPrinterHint")->isVisible());
        QCOMPARE(adminPagesText(m_page->find("detailPrinterName_input_field")),
                 QStringLiteral("Máy in quầy thu ngân"));
        QVERIFY(m_page->find("detailPrinterIp")->isVisible());
        QVERIFY(!inside("detailPrinterButtons", "multiSecondButton")->isVisible());
        KMT_SCREENSHOT(*m_page, QStringLiteral("detail_printer_pane"));

        KMT_CLICK(*m_page, "detailPrinterDelete");
        // The fixture records the question instead of showing it. Calling the recorded action
        // plays the user's yes; until then nothing is deleted.
        const auto confirms = m_page->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        confirms.first().action();
        KMT_WAIT_FOR_ITEM(*m_page, "detailPrinterHint");
        // With one printer left there is no second row, and the Bluetooth printer has moved up to
        // row 0.
        QTRY_VERIFY(!m_page->find("printerRow1"));
        QCOMPARE(adminPagesText(inside("printerRow0", "printerRowName")), QStringLiteral("Máy in cầm tay"));
        // Counts requests for page 0, one for the opening and one for the reload after the delete.
        // The list may also ask for page 1 to fill its view, so a plain count of requests would
        // not do.
        int firstPages = 0;
        for (const auto& asked : m_page->server.requestsTo("GET", kAdminPagesList))
            firstPages += asked.query.queryItemValue(QStringLiteral("page")).toInt() == 0;
        QCOMPARE(firstPages, 2);
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // A shop without printers reads "Chưa có máy in nào", also after a search that finds none.
    void anEmptyListSaysSoAlsoAfterASearch_data() { test::layouts(); }
    // The printers are emptied before the page opens, so the first load already gets an empty
    // page.
    void anEmptyListSaysSoAlsoAfterASearch() {
        QFETCH(bool, tablet);
        m_printers = {};
        QVERIFY(openHost(tablet));
        m_page->navigator.open(RoutePagePrint::listPrinter);
        KMT_WAIT_FOR_ITEM(*m_page, "printerEmpty");
        QTRY_VERIFY(m_page->find("printerEmpty")->isVisible());
        QCOMPARE(adminPagesText(m_page->find("printerEmpty")), QStringLiteral("Chưa có máy in nào"));
        auto* ctrl = m_page->registry.find<ListPrinterCtrl>();
        QVERIFY(ctrl);
        // Called on the controller, without typing into a field. The wait for its running actions
        // comes next, so that the text checked afterwards belongs to the search and is not left
        // over from the first load.
        ctrl->search(QStringLiteral("quầy"));
        QTRY_COMPARE(ctrl->runningActions(), 0);
        QVERIFY(ctrl->isSearchText());
        QTRY_VERIFY(m_page->find("printerEmpty")->isVisible());
        QCOMPARE(adminPagesText(m_page->find("printerEmpty")), QStringLiteral("Chưa có máy in nào"));
        KMT_VERIFY_QML_CLEAN(*m_page);
    }

    // The package's routes, in their order.
    void routeList() {
        QStringList names;
        for (const Route& route : RoutePagePrint::route())
            names << route.name;
        // Keeps the names listed below in the order route() gave them, and drops other routes, so
        // adding one does not fail this test. A listed name that appears twice stays twice and
        // does fail it.
        QStringList ordered;
        for (const QString& name : names)
            if (QStringList{"/", "/adjust_model", "/preview", "/list_printer", "/detail_printer",
                            "/create_printer"}
                    .contains(name))
                ordered << name;
        QStringList expected{"/adjust_model", "/preview", "/list_printer", "/detail_printer",
                             "/create_printer"};
        // The "/" route may be there or not, but if it is, it has to come before the others. The
        // last check ties its presence to KMT_DEV_ROUTES: once when that is set, otherwise not at
        // all.
        if (names.contains(QStringLiteral("/")))
            expected.prepend(QStringLiteral("/"));
        QCOMPARE(ordered, expected);
        QCOMPARE(names.count(QStringLiteral("/")), KMT_DEV_ROUTES ? 1 : 0);
    }
};

// Supplies main() for this test. The class with Q_OBJECT is defined in a .cpp, so moc's output has
// to be included after it.
QTEST_MAIN(TestPrintAdminPages)
#include "tst_print_admin_pages.moc"
