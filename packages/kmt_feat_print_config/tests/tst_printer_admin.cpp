// Adding, changing and deleting the store's printers against the fake server: the wizard's steps
// and checks, the Bluetooth scan through its scripted stand-in, the requests as the server gets
// them, the printer form's checks, and what a refusal or a success leaves on screen.

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/feat/printer/scripted_bluetooth_transport.h"
#include "kmt_shared_dep/utils/formatter/input_formatters.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt;
using namespace kmt::print;
using kmt::test::FakeReply;
using Device = ScriptedBluetoothTransport::Device;

namespace {

// Put into the app box by init() under keyComId, and expected again as "comId" in the request
// bodies below. The bodies hold the number as literal text, so changing it here means changing
// them too.
constexpr qint64 kAdminCompany = 2001;
// The three paths come from the repositories' own constants, so the fake server's routes follow
// the code under test when a path changes.
const QString kAdminCreate = QString::fromLatin1(CreatePrinterRepository::createPrinterPath);
const QString kAdminUpdate = QString::fromLatin1(DetailPrinterRepository::updatePrinterPath);
const QString kAdminList = QString::fromLatin1(PrinterRepository::getListPrinterPath);

// A refusal with the message and the reason given, each left out when empty.
QJsonObject adminRefusal(const QString& message, const QString& reason) {
    // An empty reason is passed on as a null QString and an empty message as an empty array. With
    // both empty the refusal has no text of its own, which is the "neither" row of createRefused.
    return test::refused(reason.isEmpty() ? QString() : reason,
                         message.isEmpty() ? QJsonArray{} : QJsonArray{test::message("x", message)});
}

// Builds a printer whose name follows from its id: 5001 becomes "Máy in 5001" and 7 becomes "Máy
// in 7". Several tests compare against these names, and updateRequest relies on the page size
// starting at size80, so both are fixed here on purpose.
PrinterModel adminPrinter(qint64 id, PrinterTypeEnum type, const QString& address,
                          std::optional<int> typeTemplate = {}) {
    PrinterModel printer;
    printer.id = id;
    printer.printName = QStringLiteral("Máy in %1").arg(id);
    printer.ipAddress = address;
    printer.type = type;
    printer.pageSize = PageSizeEnum::size80;
    printer.typeTemplate = typeTemplate;
    return printer;
}

} // namespace

// devicesFromText_data has a column of QList<Device>, and Qt Test keeps its columns through the
// meta-type system, so the element type is declared to it. The macro specialises a Qt template and
// therefore has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(kmt::print::ScriptedBluetoothTransport::Device)

class TestPrinterAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // Wizards get this as a raw pointer, so it has to outlive them. They are locals of the test
    // functions and are gone by the time cleanup() resets it.
    std::unique_ptr<ScriptedBluetoothTransport> m_bluetooth;
    // The printers the fake server lists, changed by its delete.
    QJsonArray m_printers;

    // Builds a wizard on the fixture's services and starts it. The feedback is set before
    // onInit(), so whatever the wizard shows is recorded from the start. The list is optional; a
    // test passes one when it wants to see the reload after a success, and that list must outlive
    // the wizard.
    std::unique_ptr<CreatePrinterCtrlImp> makeWizard(bool desktop = false, ListPrinterCtrl* list = nullptr) {
        CreatePrinterCtrlImp::Services s;
        s.request = &m_app->request;
        s.appBox = &m_app->appBox;
        s.transport = m_bluetooth.get();
        s.listPrinterCtrl = list;
        s.isDesktop = desktop;
        auto wizard = std::make_unique<CreatePrinterCtrlImp>(s);
        wizard->setFeedback(&m_app->feedback);
        wizard->onInit();
        return wizard;
    }

    // Builds and starts the list screen's controller. With tablet set, the list also provides a
    // detail controller, the same object that the registry then returns; tabletDelete checks both.
    std::unique_ptr<ListPrinterCtrlImp> makeList(bool tablet) {
        ListPrinterCtrlImp::Services s;
        s.request = &m_app->request;
        s.appBox = &m_app->appBox;
        s.registry = &m_app->registry;
        s.tablet = tablet;
        auto list = std::make_unique<ListPrinterCtrlImp>(s);
        list->setFeedback(&m_app->feedback);
        list->onInit();
        return list;
    }

    // Builds the printer form on its own, without a list or a registry. Passing nullopt gives the
    // form with no printer, as in anUpdateWithoutAPrinterSendsIdZero.
    std::unique_ptr<DetailPrinterCtrlImp> makeDetail(std::optional<PrinterModel> printer) {
        DetailPrinterCtrlImp::Services s;
        s.request = &m_app->request;
        s.appBox = &m_app->appBox;
        auto detail = std::make_unique<DetailPrinterCtrlImp>(s, printer);
        detail->setFeedback(&m_app->feedback);
        detail->onInit();
        return detail;
    }

    // Returns the texts of the recorded snack bars in order. Each goes through tr(), so a call
    // recorded as a translation key can be compared with the translated text. Messages from the
    // server, such as "Đã lưu", are no keys and are expected to come out unchanged.
    QStringList snackBars() const {
        QStringList out;
        for (const auto& call : m_app->feedback.callsOf(QStringLiteral("snackBar")))
            out << kmt::tr(call.text);
        return out;
    }

    // Step 1 (the kind) to step 2; for Bluetooth the scan starts there.
    void toStep2(CreatePrinterCtrlImp& wizard, PrinterTypeEnum type) {
        wizard.selectPrinterType(int(type));
        wizard.nextStep();
        // A failed QCOMPARE returns from this helper only. The test is marked as failed, but its
        // calling function runs on from the next line.
        QCOMPARE(wizard.currentStep(), CreatePrinterStepEnum::step2);
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with a new app, an empty request log, two Bluetooth devices and two listed printers.
    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        // The write is awaited so that the company is in the box before a wizard or form is made;
        // createRequest expects comId() to be right straight after onInit().
        test::await(m_app->appBox.put(QString::fromLatin1(app_info::keyComId), kAdminCompany));
        m_bluetooth = std::make_unique<ScriptedBluetoothTransport>();
        // The order matters: tests pick devices by row, with XP-P300 at 0 and MPT-II at 1.
        m_bluetooth->setDevices({{QStringLiteral("XP-P300"), QStringLiteral("DC:0D:30:11:22:33")},
                                 {QStringLiteral("MPT-II"), QStringLiteral("66:22:A1:00:00:07")}});
        m_printers = {adminPrinter(5001, PrinterTypeEnum::lan, QStringLiteral("192.168.1.20")).toJson(),
                      adminPrinter(5002, PrinterTypeEnum::lan, QStringLiteral("192.168.1.21")).toJson()};
        // The handler reads m_printers when a request comes in, not when it is registered. That is
        // how a list reloaded after tabletDelete's PUT comes back one printer shorter.
        m_app->server.on("GET", kAdminList, [this](const kmt::test::RecordedRequest&) {
            return FakeReply::json(200, test::accepted(m_printers));
        });
        // These are the default replies. A test that needs a refusal or another reply registers
        // the same method and path again, and counts on the later one being used.
        m_app->server.on("POST", kAdminCreate,
                         FakeReply::json(200, test::acceptedSaying(QStringLiteral("Đã thêm"))));
        m_app->server.on("POST", kAdminUpdate,
                         FakeReply::json(200, test::acceptedSaying(QStringLiteral("Đã lưu"))));
    }

    // Runs after failed tests too, which return before their own last lines. The registry belongs
    // to the app, so its entry is removed while the app still exists, and the app goes last.
    void cleanup() {
        m_app->registry.remove<DetailPrinterCtrl>();
        m_bluetooth.reset();
        m_app.reset();
    }

    // Step 2 of a LAN printer takes the address exactly as typed: four numbers 0 to 255, no blank
    // around it. "Tiếp tục" on step 1 checks nothing.
    void lanAddress_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("well formed") << "192.168.1.20" << true;
        QTest::newRow("leading blank") << " 192.168.1.20" << false;
        QTest::newRow("trailing blank") << "192.168.1.20 " << false;
        QTest::newRow("empty") << "" << false;
        // The last part is 256, one above the highest allowed value of 255.
        QTest::newRow("out of range") << "192.168.1.256" << false;
        QTest::newRow("three parts") << "192.168.1" << false;
        // setText() puts the text into the controller as it stands, so the comma reaches the
        // check. The formatter that turns a final comma into a point is tested apart, in
        // commaTyped.
        QTest::newRow("comma left inside") << "192,168.1.20" << false;
    }
    void lanAddress() {
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        auto wizard = makeWizard();
        QVERIFY(wizard->isFirstStep());
        toStep2(*wizard, PrinterTypeEnum::lan);
        // Leaving step 1 has shown no message, so the one expected further down can only come from
        // step 2.
        QVERIFY(snackBars().isEmpty());
        wizard->ipAddressController()->setText(typed);
        wizard->nextStep();
        QCOMPARE(wizard->currentStep(), passes ? CreatePrinterStepEnum::step3 : CreatePrinterStepEnum::step2);
        // An empty address gets the same message here as a malformed one, unlike in the printer
        // form, which has a separate text for it (see formMessages_data).
        QCOMPARE(snackBars(), passes
                                  ? QStringList{}
                                  : QStringList{kmt::tr(QStringLiteral("printerSetting_invalidIpAddress"))});
        // The LAN path makes no scan controller; in the Bluetooth tests it exists once step 2 is
        // reached.
        QVERIFY(!wizard->scanCtrl());
    }

    // The address field's rule: a comma typed at the end becomes a point; one inside stays.
    void commaTyped_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma at the end") << "192"
                                          << "192,"
                                          << "192.";
        QTest::newRow("second part") << "192.168"
                                     << "192.168,"
                                     << "192.168.";
        QTest::newRow("pasted with a comma inside") << ""
                                                    << "192,168.1.2"
                                                    << "192,168.1.2";
        // The comma was typed in the middle of "19.2", so the new text ends in "2" and nothing is
        // replaced.
        QTest::newRow("comma not at the end") << "19.2"
                                              << "19,.2"
                                              << "19,.2";
        QTest::newRow("a blank stays") << ""
                                       << " 1"
                                       << " 1";
    }
    void commaTyped() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        // The formatter gets the value before and after the edit. Both carry the caret at the end,
        // even in the row "19,.2", where a real edit would leave it behind the comma.
        const TextFieldValue out = CommaFormatter::format(TextFieldValue::withCaretAtEnd(before),
                                                          TextFieldValue::withCaretAtEnd(after));
        QCOMPARE(out.text, shown);
    }

    // Bluetooth without a chosen device cannot pass step 2.
    void noDeviceChosen() {
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        QVERIFY(wizard->scanCtrl());
        // Devices arrive through the event loop, so the test waits for both. It then shows that a
        // filled list is not enough: without a choice, step 2 holds.
        QTRY_COMPARE(wizard->scanCtrl()->listBluetoothPrinter()->rowCount(), 2);
        wizard->nextStep();
        QCOMPARE(wizard->currentStep(), CreatePrinterStepEnum::step2);
        QCOMPARE(snackBars(), QStringList{kmt::tr(QStringLiteral("printerSetting_noPrinterSelected"))});
    }

    // The chosen device's name fills the name field on every pass to step 3, over what was typed.
    void deviceNameRefillsTheName() {
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        auto* scan = qobject_cast<ScanBluetoothCtrlImp*>(wizard->scanCtrl());
        QTRY_COMPARE(scan->listBluetoothPrinter()->rowCount(), 2);
        // Row 1 is MPT-II, whose address ends in 07. Choosing it outlines that row alone and hands
        // the device to the wizard.
        scan->selectBluetoothPrinter(1);
        QVERIFY(scan->isSelected(1));
        QVERIFY(!scan->isSelected(0));
        QCOMPARE(wizard->selectedBluetoothPrinter()->address, QStringLiteral("66:22:A1:00:00:07"));
        wizard->nextStep();
        QCOMPARE(wizard->currentStep(), CreatePrinterStepEnum::step3);
        QCOMPARE(wizard->nameController()->text(), QStringLiteral("MPT-II"));
        // A name typed on step 3 is lost after one step back and forward, because entering step 3
        // with a device chosen writes the device's name again.
        wizard->nameController()->setText(QStringLiteral("Máy in quầy"));
        wizard->previousStep();
        QCOMPARE(wizard->currentStep(), CreatePrinterStepEnum::step2);
        wizard->nextStep();
        QCOMPARE(wizard->nameController()->text(), QStringLiteral("MPT-II"));
        // Going back to LAN and to Bluetooth again keeps the list and starts no scan.
        wizard->previousStep();
        // The first step back leads from step 3 to step 2, this one to step 1, where toStep2() can
        // choose a kind again.
        wizard->previousStep();
        toStep2(*wizard, PrinterTypeEnum::lan);
        wizard->previousStep();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        // The same controller object is still in use. Its list holds two rows and the transport
        // has counted one scan, the one started on the first visit.
        QCOMPARE(wizard->scanCtrl(), static_cast<ScanBluetoothCtrl*>(scan));
        QCOMPARE(m_bluetooth->scanCount(), 1);
        QCOMPARE(scan->listBluetoothPrinter()->rowCount(), 2);
    }

    // A rescan empties the list and the wizard's choice at once; the devices found again are new
    // cards, none outlined.
    void rescanClearsListAndChoice() {
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        auto* scan = wizard->scanCtrl();
        QTRY_COMPARE(scan->listBluetoothPrinter()->rowCount(), 2);
        scan->selectBluetoothPrinter(0);
        QVERIFY(wizard->hasBluetoothPrinter());
        scan->scan();
        // Nothing waits between scan() and the snack bar check, so these lines see the state
        // before the rescan has reported a device. The count of 2 is the scan begun on entering
        // step 2 plus this one.
        QCOMPARE(scan->listBluetoothPrinter()->rowCount(), 0);
        QVERIFY(!wizard->hasBluetoothPrinter());
        QCOMPARE(m_bluetooth->scanCount(), 2);
        wizard->nextStep();
        QCOMPARE(wizard->currentStep(), CreatePrinterStepEnum::step2);
        QCOMPARE(snackBars(), QStringList{kmt::tr(QStringLiteral("printerSetting_noPrinterSelected"))});
        QTRY_COMPARE(scan->listBluetoothPrinter()->rowCount(), 2);
        // The same two devices are back in the same rows, yet row 0 is not selected again: the
        // earlier choice is not restored by address or by position.
        QVERIFY(!scan->isSelected(0));
        QVERIFY(!scan->isSelected(1));
    }

    // A scan replaced while it still reports: the old scan's devices never reach the new list.
    void oldScanReportsNothing() {
        // The interval spreads the reports out, so the test can catch the list with one device in
        // it and the other still to come. It is set before toStep2(), which starts the scan.
        m_bluetooth->setIntervalMs(60);
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        auto* scan = wizard->scanCtrl();
        QTRY_COMPARE(scan->listBluetoothPrinter()->rowCount(), 1);
        // The script is swapped while the first scan still has MPT-II to report. A late report
        // from that scan would make two rows, so the single row "Bếp" shows that it was dropped.
        m_bluetooth->setDevices({{QStringLiteral("Bếp"), QStringLiteral("AA:00:00:00:00:01")}});
        scan->scan();
        QTRY_VERIFY(!scan->scanning());
        QCOMPARE(scan->listBluetoothPrinter()->rowCount(), 1);
        QCOMPARE(scan->listBluetoothPrinter()->at(0).name, QStringLiteral("Bếp"));
        // Starting the second scan stopped the first one. The second ended by itself and adds no
        // stop.
        QCOMPARE(m_bluetooth->stopCount(), 1);
    }

    // A failed discovery leaves the list empty ("Không tìm thấy máy in nào"); a rescan may find
    // the devices afterwards.
    void discoveryError() {
        // Set before the wizard reaches step 2, since the scan starts there.
        m_bluetooth->setFailing(true);
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::bluetooth);
        auto* scan = wizard->scanCtrl();
        // The failure is reported later, not from within the call that starts the scan, so the
        // controller is still scanning at this point.
        QVERIFY(scan->scanning());
        QTRY_VERIFY(!scan->scanning());
        QCOMPARE(scan->listBluetoothPrinter()->rowCount(), 0);
        m_bluetooth->setFailing(false);
        scan->scan();
        QTRY_COMPARE(scan->listBluetoothPrinter()->rowCount(), 2);
    }

    // Desktops have no Bluetooth card: only LAN printers are made there.
    void desktopOffersLanOnly() {
        auto wizard = makeWizard(true);
        QVERIFY(!wizard->bluetoothOffered());
        // The choice is turned down by the controller itself, so the type is LAN even when
        // Bluetooth is asked for directly.
        wizard->selectPrinterType(int(PrinterTypeEnum::bluetooth));
        QCOMPARE(wizard->printerType(), PrinterTypeEnum::lan);
        QVERIFY(makeWizard(false)->bluetoothOffered());
    }

    // The request as the server gets it: the stored company, the name and address trimmed, the
    // kind, the size, no template type; the success's message shows and the list reloads.
    void createRequest_data() {
        QTest::addColumn<bool>("bluetooth");
        QTest::addColumn<QByteArray>("body");
        // The bodies are compared byte for byte, so the order of the keys, the compact form and
        // the explicit null count as well as the values. "type" is 1 for LAN and 0 for Bluetooth,
        // and a Bluetooth printer's device address travels in "ipAddress".
        QTest::newRow("LAN on 80 mm")
            << false
            << QByteArray(
                   R"({"comId":2001,"printName":"Máy in bếp","ipAddress":"192.168.1.20","type":1,"pageSize":"K80","typeTemplate":null})");
        QTest::newRow("Bluetooth on 80 mm")
            << true
            << QByteArray(
                   R"({"comId":2001,"printName":"Máy in bếp","ipAddress":"DC:0D:30:11:22:33","type":0,"pageSize":"K80","typeTemplate":null})");
    }
    void createRequest() {
        QFETCH(bool, bluetooth);
        QFETCH(QByteArray, body);
        auto list = makeList(false);
        // Waits for the first load, so that exactly one GET has been made before the wizard
        // starts. The count of 2 checked after the create is then that load plus one reload.
        QTRY_COMPARE(list->rows()->rowCount(), 2);
        auto wizard = makeWizard(false, list.get());
        QCOMPARE(wizard->comId(), kAdminCompany);
        if (bluetooth) {
            toStep2(*wizard, PrinterTypeEnum::bluetooth);
            QTRY_COMPARE(wizard->scanCtrl()->listBluetoothPrinter()->rowCount(), 2);
            wizard->scanCtrl()->selectBluetoothPrinter(0);
        } else {
            toStep2(*wizard, PrinterTypeEnum::lan);
            wizard->ipAddressController()->setText(QStringLiteral("192.168.1.20"));
        }
        wizard->nextStep();
        QVERIFY(wizard->isLastStep());
        // Set only after step 3 is reached, because entering it for a Bluetooth printer fills in
        // the device's name. The blanks on both sides must be gone from the body.
        wizard->nameController()->setText(QStringLiteral("  Máy in bếp  "));
        wizard->changePaperSize(int(PageSizeEnum::size80));
        wizard->nextStep();
        QTRY_COMPARE(m_app->server.requestsTo("POST", kAdminCreate).size(), 1);
        QCOMPARE(m_app->server.requestsTo("POST", kAdminCreate).first().body, body);
        QTRY_COMPARE(m_app->server.requestsTo("GET", kAdminList).size(), 2);
        QTRY_VERIFY(!wizard->creating());
        const auto shown = m_app->feedback.callsOf(QStringLiteral("snackBar"));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Đã thêm"));
        QCOMPARE(shown.first().isSuccess, std::optional<bool>(true));
    }

    // A name of blanks: the message under the field, no request.
    void blankName() {
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::lan);
        wizard->ipAddressController()->setText(QStringLiteral("10.0.0.5"));
        wizard->nextStep();
        wizard->nameController()->setText(QStringLiteral("   "));
        wizard->nextStep();
        QTRY_VERIFY(!wizard->creating());
        // The message is made of two translated pieces, the field's label followed by the "empty"
        // text.
        QCOMPARE(wizard->nameError(), kmt::tr(QStringLiteral("printerSetting_printerName")) +
                                          kmt::tr(QStringLiteral("bills_errorEmpty")));
        // Read once creating() is false, so a request wrongly sent would have been counted by now.
        QCOMPARE(m_app->server.requestsTo("POST", kAdminCreate).size(), 0);
    }

    // A refusal shows its message, else its reason, else the generic text; the wizard stays on
    // step 3 as typed, and a second "Hoàn tất" while the first is on its way sends nothing.
    void createRefused_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        // Both texts are given and the message wins; the reason shows only when there is no
        // message, as in the next row.
        QTest::newRow("a message") << "Tên máy in đã tồn tại"
                                   << "duplicate"
                                   << "Tên máy in đã tồn tại";
        QTest::newRow("only a reason") << ""
                                       << "Máy in không hợp lệ"
                                       << "Máy in không hợp lệ";
        // The expected text is a translation key here; the test passes it through tr(), which the
        // other rows' plain texts are expected to survive unchanged.
        QTest::newRow("neither") << ""
                                 << ""
                                 << "error_errorInternalServer";
    }
    void createRefused() {
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        m_app->server.on("POST", kAdminCreate, FakeReply::json(200, adminRefusal(message, reason), 200));
        auto wizard = makeWizard();
        toStep2(*wizard, PrinterTypeEnum::lan);
        wizard->ipAddressController()->setText(QStringLiteral("10.0.0.5"));
        wizard->nextStep();
        wizard->nameController()->setText(QStringLiteral("Quầy"));
        wizard->nextStep();
        // No event loop has run since nextStep(), so the first request is still open. The next
        // call meets creating() as true and is dropped, which leaves one request in the log.
        QVERIFY(wizard->creating());
        wizard->nextStep();
        QTRY_VERIFY(!wizard->creating());
        QCOMPARE(m_app->server.requestsTo("POST", kAdminCreate).size(), 1);
        QCOMPARE(snackBars(), QStringList{kmt::tr(shown)});
        // The flag is checked as well as the text, since a refusal and a success both use a snack
        // bar.
        QCOMPARE(m_app->feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess,
                 std::optional<bool>(false));
        QVERIFY(wizard->isLastStep());
        QCOMPARE(wizard->nameController()->text(), QStringLiteral("Quầy"));
    }

    // A Bluetooth printer's update sends its stored device address and "type" 0; every update
    // carries the printer's own template type.
    void updateRequest_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QVariant>("typeTemplate");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("Bluetooth, kitchen template")
            << 0 << "DC:0D:30:11:22:33" << QVariant(2)
            << QByteArray(
                   R"({"id":7,"comId":2001,"printName":"Máy in 7","ipAddress":"DC:0D:30:11:22:33","type":0,"pageSize":"K58","typeTemplate":null})");
        QTest::newRow("LAN, no template")
            << 1 << "192.168.1.20" << QVariant()
            << QByteArray(
                   R"({"id":7,"comId":2001,"printName":"Máy in 7","ipAddress":"192.168.1.20","type":1,"pageSize":"K58","typeTemplate":null})");
    }
    void updateRequest() {
        QFETCH(int, type);
        QFETCH(QString, address);
        QFETCH(QVariant, typeTemplate);
        QFETCH(QByteArray, body);
        // The column is a QVariant so that a row can hold no value at all: an invalid QVariant()
        // becomes nullopt, a valid one an int.
        auto detail = makeDetail(
            adminPrinter(7, PrinterTypeEnum(type), address,
                         typeTemplate.isValid() ? std::optional<int>(typeTemplate.toInt()) : std::nullopt));
        QVERIFY(detail->hasPrinter());
        QCOMPARE(detail->printerTypeTitle(), type == 0 ? QStringLiteral("printerSetting_bluetooth")
                                                       : QStringLiteral("printerSetting_lan"));
        // The form starts from the stored size80 and is then changed to size58. The "K58" in the
        // expected body therefore comes from the form and not from the printer as it was loaded.
        QCOMPARE(detail->pageSize(), PageSizeEnum::size80);
        detail->changePaperSize(int(PageSizeEnum::size58));
        detail->updatePrinter();
        QTRY_COMPARE(m_app->server.requestsTo("POST", kAdminUpdate).size(), 1);
        QCOMPARE(m_app->server.requestsTo("POST", kAdminUpdate).first().body, body);
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(snackBars(), QStringList{QStringLiteral("Đã lưu")});
    }

    // The form's messages: the LAN address empty or malformed (blanks around it too), the name
    // blank; nothing is sent. A Bluetooth printer's address is not checked.
    void formMessages_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("nameError");
        QTest::addColumn<QString>("addressError");
        // The form tells two cases apart. Only a truly empty address gets the first text; three
        // blanks count as malformed, because the address is not trimmed before the check.
        const QString empty = QStringLiteral("printerSetting_ipAddressEmpty");
        const QString invalid = QStringLiteral("printerSetting_invalidIpAddress");
        QTest::newRow("empty address") << 1 << "Quầy"
                                       << ""
                                       << "" << empty;
        QTest::newRow("blanks only") << 1 << "Quầy"
                                     << "   "
                                     << "" << invalid;
        QTest::newRow("leading blank") << 1 << "Quầy"
                                       << " 10.0.0.5"
                                       << "" << invalid;
        QTest::newRow("malformed") << 1 << "Quầy"
                                   << "10.0.0"
                                   << "" << invalid;
        // "name" is a marker, not a text to compare. Being non-empty, it tells the test to expect
        // the name field's message.
        QTest::newRow("blank name") << 1 << "  "
                                    << "10.0.0.5"
                                    << "name"
                                    << "";
        // With type 0 even an empty address passes, so this is the one row whose update is sent.
        QTest::newRow("Bluetooth, odd address") << 0 << "Quầy"
                                                << ""
                                                << ""
                                                << "";
    }
    void formMessages() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(QString, nameError);
        QFETCH(QString, addressError);
        auto detail = makeDetail(adminPrinter(7, PrinterTypeEnum(type), QStringLiteral("10.0.0.9")));
        detail->nameController()->setText(name);
        detail->ipAddressController()->setText(address);
        detail->updatePrinter();
        QTRY_VERIFY(!detail->saving());
        // An update is expected only when the row names no error for either field. The blank name
        // row has one, giving 0 requests; the Bluetooth row has none, giving 1.
        const bool sends = nameError.isEmpty() && addressError.isEmpty();
        QCOMPARE(m_app->server.requestsTo("POST", kAdminUpdate).size(), sends ? 1 : 0);
        // Both fields are checked in each row, so an error shown under the wrong field fails too.
        // A null QString equals an empty one, so either means no error.
        QCOMPARE(detail->errorOf(QStringLiteral("ipAddress")),
                 addressError.isEmpty() ? QString() : kmt::tr(addressError));
        QCOMPARE(detail->errorOf(QStringLiteral("name")),
                 nameError.isEmpty() ? QString()
                                     : kmt::tr(QStringLiteral("printerSetting_printerName")) +
                                           kmt::tr(QStringLiteral("bills_errorEmpty")));
    }

    // A refusal keeps the printer and the form as typed.
    void refusalKeepsTheForm() {
        m_app->server.on("POST", kAdminUpdate,
                         FakeReply::json(200, test::refused(QStringLiteral("Trùng tên"))));
        auto detail = makeDetail(adminPrinter(7, PrinterTypeEnum::lan, QStringLiteral("10.0.0.9")));
        detail->nameController()->setText(QStringLiteral("Quầy mới"));
        detail->updatePrinter();
        // Two waits: first until the request has reached the server, then until the form has dealt
        // with the reply. Only after that can the kept state be judged.
        QTRY_COMPARE(m_app->server.requestsTo("POST", kAdminUpdate).size(), 1);
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(snackBars(), QStringList{QStringLiteral("Trùng tên")});
        QVERIFY(detail->hasPrinter());
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Quầy mới"));
    }

    // With no printer shown (the phone page opened without one) the form has no delete, and an
    // update goes out for the id 0.
    void anUpdateWithoutAPrinterSendsIdZero() {
        auto detail = makeDetail(std::nullopt);
        QVERIFY(!detail->hasPrinter());
        QCOMPARE(detail->nameController()->text(), QString());
        detail->nameController()->setText(QStringLiteral("Quầy"));
        detail->ipAddressController()->setText(QStringLiteral("10.0.0.5"));
        // With no printer there is nothing to delete, so the call returns without even asking for
        // confirmation.
        detail->deletePrinter();
        QCOMPARE(m_app->feedback.callsOf(QStringLiteral("confirm")).size(), 0);
        detail->updatePrinter();
        QTRY_COMPARE(m_app->server.requestsTo("POST", kAdminUpdate).size(), 1);
        const QJsonObject body =
            QJsonDocument::fromJson(m_app->server.requestsTo("POST", kAdminUpdate).first().body).object();
        // The default of -1 tells an id of 0 apart from one that is missing or not a number.
        QCOMPARE(body.value("id").toInt(-1), 0);
        QCOMPARE(body.value("printName").toString(), QStringLiteral("Quầy"));
        // The key has to be present and hold null; leaving it out is not the same to this check.
        QVERIFY(body.contains("typeTemplate") && body.value("typeTemplate").isNull());
        QTRY_VERIFY(!detail->saving());
    }

    // Tablet: the list's tap fills the pane; a delete asks first (cancelling sends nothing), then
    // the pane goes back to its hint and the list reloads without the printer.
    void tabletDelete() {
        const QString deletePath = DetailPrinterRepository::urlDeletePrinter(5001);
        m_app->server.on("PUT", deletePath, [this](const kmt::test::RecordedRequest&) {
            // Removes 5001, the printer the path was built for, because init() puts it first. The
            // next GET then lists 5002 alone.
            m_printers.removeAt(0);
            return FakeReply::json(200, test::acceptedSaying(QStringLiteral("Đã xoá")));
        });
        auto list = makeList(true);
        auto* detail = qobject_cast<DetailPrinterCtrlImp*>(list->detailPrinterCtrl());
        QVERIFY(detail);
        QCOMPARE(m_app->registry.find<DetailPrinterCtrl>(), static_cast<DetailPrinterCtrl*>(detail));
        QTRY_COMPARE(list->rows()->rowCount(), 2);
        // Loading the list selects nothing, so the pane is still empty until a row is tapped.
        QVERIFY(!detail->hasPrinter());
        list->gotoDetailPage(0);
        QVERIFY(detail->hasPrinter());
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Máy in 5001"));
        // Half-typed text does not survive a change of printer: tapping another row loads that
        // printer's name over it.
        detail->nameController()->setText(QStringLiteral("gõ dở"));
        list->gotoDetailPage(1);
        QCOMPARE(detail->nameController()->text(), QStringLiteral("Máy in 5002"));
        // Back to 5001, since the delete route above exists for that id only.
        list->gotoDetailPage(0);

        // This call only opens the question. The request is sent from the recorded confirm's
        // action, which the test has to call itself.
        detail->deletePrinter();
        auto confirms = m_app->feedback.callsOf(QStringLiteral("confirm"));
        QCOMPARE(confirms.size(), 1);
        QCOMPARE(confirms.first().text, QStringLiteral("printerSetting_messageDeletePrinter"));
        // The cancel callback may be unset, and calling an empty one would fail.
        if (confirms.first().cancel)
            confirms.first().cancel();
        // That nothing is sent cannot be waited for with QTRY, so a fixed pause gives a wrong
        // request time to arrive before the count.
        QTest::qWait(100);
        QCOMPARE(m_app->server.requestsTo("PUT", deletePath).size(), 0);

        detail->deletePrinter();
        confirms = m_app->feedback.callsOf(QStringLiteral("confirm"));
        // The log keeps the cancelled question too, so the new one is the second and is taken with
        // last().
        QCOMPARE(confirms.size(), 2);
        confirms.last().action();
        QTRY_COMPARE(m_app->server.requestsTo("PUT", deletePath).size(), 1);
        QTRY_VERIFY(!detail->hasPrinter());
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        QCOMPARE(list->rows()->at(0).id, qint64(5002));
        QCOMPARE(snackBars(), QStringList{QStringLiteral("Đã xoá")});
        // The delete carries no body; the printer's id is in the path.
        QCOMPARE(m_app->server.requestsTo("PUT", deletePath).first().body, QByteArray());
        list->onClose();
    }

    // One change at a time: a second update while the first is on its way sends nothing.
    void oneUpdateAtATime() {
        // This reply has no message, which brings out the fallback text checked at the end.
        m_app->server.on("POST", kAdminUpdate, FakeReply::json(200, test::accepted(), 300));
        auto detail = makeDetail(adminPrinter(7, PrinterTypeEnum::lan, QStringLiteral("10.0.0.9")));
        detail->updatePrinter();
        QVERIFY(detail->saving());
        detail->updatePrinter();
        QTRY_VERIFY(!detail->saving());
        QCOMPARE(m_app->server.requestsTo("POST", kAdminUpdate).size(), 1);
        // A success without a message still tells the user it worked.
        QCOMPARE(snackBars(), QStringList{kmt::tr(QStringLiteral("label_success"))});
    }

    // The scripted devices of a desktop run.
    void devicesFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Device>>("devices");
        // Entries are split at ";" and each at "=" into name and address, with blanks around both
        // dropped: " Bếp = AA:00:00:00:00:01" gives the name "Bếp".
        QTest::newRow("two") << "XP-P300=DC:0D:30:11:22:33; Bếp = AA:00:00:00:00:01"
                             << QList<Device>{{"XP-P300", "DC:0D:30:11:22:33"}, {"Bếp", "AA:00:00:00:00:01"}};
        // Without "=" the whole entry is the address and the name stays empty.
        QTest::newRow("address alone") << "AA:BB" << QList<Device>{{"", "AA:BB"}};
        // An entry whose address is empty is left out, and so is the empty piece after the last
        // ";".
        QTest::newRow("no address") << "Bếp=;" << QList<Device>{};
        QTest::newRow("empty") << "" << QList<Device>{};
    }
    void devicesFromText() {
        QFETCH(QString, text);
        QFETCH(QList<Device>, devices);
        // The function returns an optional. Having no value would turn into the device "x" at "y",
        // which no row expects, so even the empty rows demand a real, empty list.
        QCOMPARE(ScriptedBluetoothTransport::devicesFromText(text).value_or(QList<Device>{{"x", "y"}}),
                 devices);
    }
};

// Supplies main() and runs the private slots as tests. The .moc include after it is needed because
// a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestPrinterAdmin)
#include "tst_printer_admin.moc"
