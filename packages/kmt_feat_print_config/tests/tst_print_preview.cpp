// The print preview's controller: which tickets print by processing area, where the order's lines
// sit among the template rows, and the print itself, sent through the real network transport to
// the loopback printer, with each way it can fail shown and the preview kept open.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/preview/preview_repository.h"
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/platform/file_share.h"
#include "recording_built_in_printer.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/printer_fixture.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kmt;
using namespace kmt::print;

namespace {

constexpr qint64 kPreviewCompany = 2001;

// The printer sheet as a test answers it: the printer it was told to pick, or none.
class ScriptedPicker final : public PrinterPicker {
public:
    std::optional<PickedPrinter> answer;
    int calls = 0;
    // The sheet stays up this long before it answers.
    int delayMs = 0;
    QCoro::Task<std::optional<PickedPrinter>> pick() override {
        ++calls;
        if (delayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(delayMs);
            co_await &timer;
        }
        co_return answer;
    }
};

// A Bluetooth printer that is never in reach: discovery finds nothing, the connection fails, and
// whatever is sent is recorded.
class UnreachableBluetooth final : public PrinterTransport {
public:
    int connects = 0;
    QList<QByteArray> sent;
    QCoro::Task<bool> connect(PrinterConnectionInput, PrinterConnectionKind) override {
        ++connects;
        co_return false;
    }
    QCoro::Task<SendResult> send(QByteArray bytes, PrinterConnectionKind) override {
        sent.append(bytes);
        co_return SendResult::printed;
    }
    void disconnect() override {}
    void startDiscovery() override {}
    void stopDiscovery() override {}
};

// A Bluetooth search that finds, 20 ms after it starts, a device of another name and then the
// printer's own; every connection asked and every send is recorded with the time it came.
class DiscoveringBluetooth final : public PrinterTransport {
public:
    QString printerName;
    QElapsedTimer clock;
    QList<PrinterConnectionInput> connects;
    QList<qint64> sentAt;
    bool searching = false;
    QCoro::Task<bool> connect(PrinterConnectionInput input, PrinterConnectionKind) override {
        connects.append(input);
        co_return false;
    }
    QCoro::Task<SendResult> send(QByteArray, PrinterConnectionKind) override {
        sentAt.append(clock.elapsed());
        co_return SendResult::printed;
    }
    void disconnect() override {}
    void startDiscovery() override {
        clock.start();
        searching = true;
        QTimer::singleShot(20, this, [this] {
            Q_EMIT deviceFound(QStringLiteral("Máy in khác"), QStringLiteral("AA:00:00:00:00:09"));
            if (!printerName.isEmpty())
                Q_EMIT deviceFound(printerName, QStringLiteral("DC:0D:30:11:22:33"));
        });
    }
    void stopDiscovery() override { searching = false; }
};

// The phone's share sheet as a test answers it; it keeps what it was handed.
class ScriptedShare final : public FileShare {
public:
    ShareResult answer;
    QStringList paths;
    QImage picture;
    QCoro::Task<ShareResult> shareFiles(QStringList files) override {
        paths = files;
        if (!files.isEmpty())
            picture = QImage(files.first());
        co_return answer;
    }
};

OrderProductMB previewLine(const QString& name, double price) {
    OrderProductMB line;
    line.productName = name;
    line.quantity = 1;
    line.unitPrice = price;
    line.amount = price;
    line.totalAmount = price;
    line.totalAmountMax = price;
    return line;
}

OrderModelMB previewOrder() {
    OrderModelMB order;
    order.code = QStringLiteral("HD0001");
    OrderProductMB defaultLine = previewLine(QStringLiteral("Khăn lạnh"), 0);
    defaultLine.isDefault = true;
    order.products = QList<OrderProductMB>{previewLine(QStringLiteral("Cà phê sữa"), 25000), defaultLine,
                                           previewLine(QStringLiteral("Trà đào"), 30000)};
    return order;
}

// Black when the printer would print the pixel.
bool inked(QRgb pixel) {
    return 255 - qRound(0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel)) > 127;
}

} // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MapTranslator> m_texts;
    std::unique_ptr<test::AppFixture> m_app;
    std::unique_ptr<AppConfig> m_appConfig;
    std::unique_ptr<RecordingBuiltInPrinter> m_builtIn;
    std::unique_ptr<PrintSetting> m_setting;
    std::unique_ptr<SocketPrinterTransport> m_transport;
    std::unique_ptr<test::RecordingFeedback> m_feedback;
    ScriptedPicker m_picker;
    QList<int> m_closed;

    std::unique_ptr<PreviewCtrlImp>
    makePreview(PrinterTransport* transport = nullptr, bool tablet = false, FileShare* phoneShare = nullptr,
                const QString& shareFolder = {},
                std::function<bool(const QString&, const QImage&)> saveShared = {}) {
        PreviewCtrlImp::Services s;
        s.saveShared = std::move(saveShared);
        s.phone = phoneShare != nullptr;
        s.share = phoneShare;
        s.shareFolder = shareFolder;
        s.printSetting = m_setting.get();
        s.transport = transport ? transport : m_transport.get();
        s.picker = &m_picker;
        s.appInfor = &m_app->appInfor;
        s.appBox = &m_app->appBox;
        s.clock = &m_app->clock;
        s.closeRoutes = [this](int count) { m_closed.append(count); };
        s.isTablet = [tablet] { return tablet; };
        auto preview = std::make_unique<PreviewCtrlImp>(s, &m_app->request);
        preview->setFeedback(m_feedback.get());
        return preview;
    }

    void setKitchen(bool active) {
        DisplayConfigModel kitchen;
        kitchen.code = QStringLiteral("KITCHEN");
        kitchen.active = active;
        m_app->appInfor.listDisplayConfig = {kitchen};
        m_app->appInfor.convertListDisplayConfigToMap();
    }

    QStringList snackTexts() const {
        QStringList texts;
        for (const auto& call : m_feedback->callsOf(QStringLiteral("snackBar")))
            texts << call.text;
        return texts;
    }

    PickedPrinter networkPrinter(quint16 port) const {
        PickedPrinter p;
        p.kind = PrinterConnectionKind::network;
        p.input.address = QStringLiteral("127.0.0.1");
        p.input.port = port;
        p.input.timeoutMs = 2000;
        p.input.name = QStringLiteral("Máy in quầy");
        return p;
    }

    // A saved order's kitchen ticket by processing area, the kitchen flow on: the preview at rest
    // on its two areas, "Bếp" and "Bar", with eight dishes each (a ticket of some 20 KB).
    std::unique_ptr<PreviewCtrlImp> openTwoAreas(qint64 orderId) {
        setKitchen(true);
        const auto area = [](const QString& name) {
            QJsonArray dishes;
            for (int i = 1; i <= 8; ++i)
                dishes.append(
                    QJsonObject{{"productName", name + QStringLiteral(" %1").arg(i)}, {"quantity", 2}});
            return QJsonObject{{"processingAreaName", name},
                               {"dataResponse", QJsonObject{{"billCode", "HD42"}, {"billProducts", dishes}}}};
        };
        m_app->server.on("GET", QString::fromLatin1(PreviewRepository::getListPrintInfoPath),
                         test::FakeReply::json(200, test::accepted(QJsonArray{area("Bếp"), area("Bar")})));
        OrderModelMB order = previewOrder();
        order.id = orderId;
        auto preview = makePreview();
        preview->setup(order, false, 2);
        preview->onInit();
        if (!QTest::qWaitFor([&] { return preview->listPrintInfo.size() == 2; }, kmt::test::widenedMs(5000)))
            return nullptr;
        return preview;
    }

    bool waitPrintDone(PreviewCtrlImp& preview) {
        return QTest::qWaitFor([&] { return !preview.isBusy(QString::fromLatin1(PreviewCtrlImp::printKey)); },
                               kmt::test::widenedMs(15000));
    }

private slots:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        m_texts =
            std::make_unique<test::MapTranslator>(QHash<QString, QString>{{"label_appName", "Tallyra"}});
        m_app = std::make_unique<test::AppFixture>();
        m_appConfig = std::make_unique<AppConfig>();
        m_builtIn = std::make_unique<RecordingBuiltInPrinter>();
        m_builtIn->answer = RecordingBuiltInPrinter::Answer::Absent;
        PrintSetting::Services s;
        s.store = &m_app->store;
        s.appBox = &m_app->appBox;
        s.appInfor = &m_app->appInfor;
        s.request = &m_app->request;
        s.appConfig = m_appConfig.get();
        s.builtInPrinter = m_builtIn.get();
        m_setting = std::make_unique<PrintSetting>(s);
        m_app->appInfor.lastCompany.id = kPreviewCompany;
        test::await(m_setting->initPrint());
        SettingPrintDBRepository(m_setting.get()).initSettingPrint(kPreviewCompany);
        m_transport = std::make_unique<SocketPrinterTransport>();
        m_feedback = std::make_unique<test::RecordingFeedback>();
        m_picker.answer.reset();
        m_picker.calls = 0;
        m_picker.delayMs = 0;
        m_closed.clear();
    }

    void cleanup() {
        m_transport.reset();
        m_setting.reset();
        m_builtIn.reset();
        m_appConfig.reset();
        m_feedback.reset();
        m_app.reset();
        m_texts.reset();
    }

    void printByArea_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("kitchen");
        QTest::addColumn<bool>("example");
        QTest::addColumn<bool>("withId");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("byArea");
        QTest::newRow("kitchen ticket of a saved order") << 2 << true << false << true << false << true;
        QTest::newRow("serve ticket") << 4 << true << false << true << false << true;
        QTest::newRow("bill never") << 0 << true << false << true << false << false;
        QTest::newRow("receipt never") << 1 << true << false << true << false << false;
        QTest::newRow("kitchen flow off") << 2 << false << false << true << false << false;
        QTest::newRow("example") << 2 << true << true << true << false << false;
        QTest::newRow("order without id") << 2 << true << false << false << false << false;
        QTest::newRow("reprint") << 2 << true << false << true << true << false;
    }
    void printByArea() {
        QFETCH(int, type);
        QFETCH(bool, kitchen);
        QFETCH(bool, example);
        QFETCH(bool, withId);
        QFETCH(bool, reprint);
        QFETCH(bool, byArea);
        setKitchen(kitchen);
        OrderModelMB order = previewOrder();
        if (withId)
            order.id = 77;
        order.isReprint = reprint;
        auto preview = makePreview();
        preview->setup(order, example, type);
        preview->loadConfigs();
        QCOMPARE(preview->isPrintByArea(), byArea);
    }

    void linesFollowTheHeaderRows() {
        auto preview = makePreview();
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        QVERIFY(!preview->isShowListArea());
        // The default line is gone from the ticket and from the preview's copy of the order.
        QCOMPARE(preview->inputOrder->lines().size(), 2);
        QCOMPARE(preview->orderModel.lines().size(), 2);
        const int header = int(preview->listHeader.size());
        QVERIFY(header >= 3);
        for (int i = 0; i < header; ++i)
            QVERIFY(!preview->listItemPrint[i].isLine());
        QVERIFY(preview->listItemPrint[header].isLine());
        QVERIFY(preview->listItemPrint[header + 1].isLine());
        QVERIFY(!preview->listItemPrint[header + 2].isLine());
        QVERIFY(preview->ticketLayout().texts().contains(QStringLiteral("Cà phê sữa")));
        QVERIFY(preview->ticketHeight() > 0);
    }

    // The example ticket, printed through the picker, reaches the printer as the ticket resized to
    // 590 dots by its height, double density, then cut; the preview closes once.
    // A shop whose template holds receipt rows only (the built-in one here) still prints kitchen
    // tickets, cancel notices and serve tickets that name their dishes and table: the built-in
    // kitchen rows stand in for the type.
    void aKitchenTicketWithoutItsTemplateNamesDishesAndTable_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("kitchen ticket") << 2 << QStringLiteral("PHIẾU CHẾ BIẾN");
        QTest::newRow("cancel notice") << 3 << QStringLiteral("PHIẾU HUỶ MÓN");
        QTest::newRow("serve ticket") << 4 << QStringLiteral("PHIẾU CUNG ỨNG");
    }
    void aKitchenTicketWithoutItsTemplateNamesDishesAndTable() {
        QFETCH(int, type);
        QFETCH(QString, title);
        QVERIFY(!SettingPrintDBRepository(m_setting.get()).holdsRowsOf(type));
        OrderModelMB order = previewOrder();
        order.areaName = QStringLiteral("Tầng 1");
        order.areaUnitName = QStringLiteral("Bàn 3");
        auto preview = makePreview();
        preview->setup(order, false, type);
        preview->onInit();
        QVERIFY(preview->configProd.productName);
        const QStringList texts = preview->ticketLayout().texts();
        QVERIFY2(texts.contains(QStringLiteral("Cà phê sữa")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Trà đào")));
        QVERIFY(texts.contains(QStringLiteral("Tầng 1 - Bàn 3")));
        QVERIFY(texts.contains(title));
        QVERIFY(texts.contains(QStringLiteral("HD0001")));
    }

    // A receipt of a 45,000 bill paid 5,000 in cash and 20,000 from the card with 20,000 owing,
    // first printed and reprinted (before and after the debt's pay-off): what the customer paid,
    // card included, what she still owes and her change add up to the total, and the card's part
    // stands on a row of its own. A bill paid in cash alone prints neither row.
    void theReceiptAddsUpWithACardPartAndADebt_data() {
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("card");
        QTest::addColumn<double>("debt");
        QTest::addColumn<double>("refund");
        QTest::newRow("first print, card and debt") << false << 5000.0 << 20000.0 << 20000.0 << 0.0;
        QTest::newRow("reprint, card and debt") << true << 5000.0 << 20000.0 << 20000.0 << 0.0;
        QTest::newRow("reprint after the pay-off") << true << 25000.0 << 20000.0 << 0.0 << 0.0;
        QTest::newRow("cash only, with change") << false << 50000.0 << 0.0 << 0.0 << 5000.0;
    }
    void theReceiptAddsUpWithACardPartAndADebt() {
        QFETCH(bool, reprint);
        QFETCH(double, cash);
        QFETCH(double, card);
        QFETCH(double, debt);
        QFETCH(double, refund);
        OrderModelMB order = previewOrder();
        order.totalAmount = 45000;
        order.isReprint = reprint;
        PaymentMB payment;
        payment.paymentMethod = QStringLiteral("Tiền mặt");
        payment.amount = cash;
        payment.cardAmount = card;
        payment.debt = debt;
        payment.refund = refund;
        order.payment = payment;
        auto preview = makePreview();
        preview->setup(order, false, 1);
        preview->onInit();
        const TicketLayout& ticket = preview->ticketLayout();
        // The texts of the row of `code`, its label first; none when it is not printed.
        const auto row = [&ticket](const char* code) {
            QStringList texts;
            for (const auto& block : ticket.blocks)
                if (block.kind == TicketBlock::Kind::text && block.source == QLatin1String(code))
                    texts.append(block.text);
            return texts;
        };
        const auto figure = [&row](const char* code) {
            const QStringList texts = row(code);
            QString digits = texts.isEmpty() ? QString() : texts.last();
            digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            return digits.toDouble();
        };
        QCOMPARE(figure("TotalAmount"), 45000.0);
        QCOMPARE(figure("CusAmount"), cash + card);
        QCOMPARE(row("CardAmount").isEmpty(), card == 0);
        QCOMPARE(figure("CardAmount"), card);
        QCOMPARE(row("CusDebt").isEmpty(), debt == 0);
        QCOMPARE(figure("CusDebt"), debt);
        QCOMPARE(figure("CusAmount") + figure("CusDebt") - figure("Refund"), figure("TotalAmount"));
        if (card != 0)
            QCOMPARE(row("CardAmount").first(), kmt::tr(QStringLiteral("configPrint_ofWhichByCard")));
    }

    void printReachesThePrinter() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_picker.answer = networkPrinter(printer.port());
        auto preview = makePreview();
        preview->setup(previewOrder(), true, 0);
        preview->onInit();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(printer.waitForJobs(1));
        const auto& job = printer.jobs().first();
        QVERIFY2(job.error.isEmpty(), qPrintable(job.error));
        const int height = int(preview->previewHeight);
        QCOMPARE(job.image.size(), QSize(592, height));
        QCOMPARE(job.densities, QList<int>{2});
        QCOMPARE(job.lineFeeds, 5);
        QVERIFY(job.cut);
        const QImage expected =
            escpos::fitForPrinter(preview->screenShot(), PrinterConnectionKind::network, height);
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 590; ++x)
                differing += inked(expected.pixel(x, y)) != inked(job.image.pixel(x, y));
        QCOMPARE(differing, 0);
        QCOMPARE(m_picker.calls, 1);
        QCOMPARE(m_closed, QList<int>{1});
        // It answers its opener that the ticket went out.
        QVERIFY(preview->allPrinted());
        QVERIFY(!m_setting->currentPrinterType());
        QCOMPARE(m_setting->currentPrinterName(), QStringLiteral("Máy in quầy"));
        QVERIFY(snackTexts().isEmpty());
    }

    // "Tạo đơn mới" in the menu (the menu has closed itself by then) closes the preview alone,
    // on phones too: the order page under it stays for the next order.
    void newBillClosesOnlyThePreview_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QString>("printer");
        QTest::newRow("phone, no printer named") << false << QString();
        QTest::newRow("phone, a printer named") << false << QStringLiteral("Máy in quầy");
        QTest::newRow("tablet, no printer named") << true << QString();
    }
    void newBillClosesOnlyThePreview() {
        QFETCH(bool, tablet);
        QFETCH(QString, printer);
        m_setting->setCurrentPrinterName(printer);
        auto preview = makePreview(nullptr, tablet);
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        QVERIFY(m_closed.isEmpty());
        preview->backAfterPrint();
        QCOMPARE(m_closed, QList<int>{1});
        // Nothing was printed: its opener hears so.
        QVERIFY(!preview->allPrinted());
    }

    void failedPrintKeepsThePreview_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused port") << 0 << "configPrint_cannotConnectWithPrinter";
        QTest::newRow("printer never answers") << 1 << "configPrint_cannotConnectWithPrinter";
        QTest::newRow("no address") << 2 << "configPrint_invalidIpAddress";
        QTest::newRow("picker dismissed") << 3 << "";
    }
    void failedPrintKeepsThePreview() {
        QFETCH(int, failure);
        QFETCH(QString, shown);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_picker.answer = networkPrinter(printer.port());
        m_picker.answer->input.timeoutMs = 300;
        if (failure == 0)
            printer.setMode(test::PrinterFixture::Mode::refuse);
        else if (failure == 1)
            printer.setMode(test::PrinterFixture::Mode::neverAnswer);
        else if (failure == 2)
            m_picker.answer->input.address.clear();
        else
            m_picker.answer.reset();
        auto preview = makePreview();
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(snackTexts(), shown.isEmpty() ? QStringList{} : QStringList{shown});
        QVERIFY(m_closed.isEmpty());
        QVERIFY(!preview->allPrinted());
        QVERIFY(!m_setting->currentPrinterType());
        QVERIFY(printer.jobs().isEmpty());
    }

    // A ticket with nothing on it (the template store holds no row, the order no line) is not
    // sent: the cashier is told there is nothing to print, no printer is asked for, the preview
    // stays.
    void emptyTicketSaysSo() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_picker.answer = networkPrinter(printer.port());
        m_setting->templateBox().clear();
        auto preview = makePreview();
        preview->setup(OrderModelMB{}, false, 0);
        preview->onInit();
        QVERIFY(preview->isEmptyTicket());
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(snackTexts(), QStringList{"configPrint_nothingToPrint"});
        QCOMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).first().isSuccess,
                 std::optional<bool>(false));
        QCOMPARE(m_picker.calls, 0);
        QTest::qWait(100);
        QVERIFY(printer.jobs().isEmpty());
        QVERIFY(m_closed.isEmpty());
    }

    // On a phone a shared ticket goes to the share sheet as one picture file (the ticket as
    // captured), and the sheet's answer is told in a neutral snack bar.
    void phoneSharesThroughTheSheet_data() {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<QString>("shown");
        QTest::newRow("shared") << true << "Đã chia sẻ tới: com.zing.zalo";
        QTest::newRow("dismissed") << false << "Huỷ chia sẻ";
    }
    void phoneSharesThroughTheSheet() {
        QFETCH(bool, shared);
        QFETCH(QString, shown);
        test::MapTranslator texts(
            {{"configPrint_shareFor", "Đã chia sẻ tới: @raw"}, {"configPrint_shareCancel", "Huỷ chia sẻ"}});
        QTemporaryDir folder;
        ScriptedShare share;
        share.answer.status = shared ? ShareResult::Status::Success : ShareResult::Status::Dismissed;
        share.answer.raw = shared ? QStringLiteral("com.zing.zalo") : QString();
        auto preview = makePreview(nullptr, false, &share, folder.path() + QStringLiteral("/shared"));
        preview->setup(previewOrder(), false, 1);
        preview->onInit();
        preview->shareBill();
        QTRY_COMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto call = m_feedback->callsOf(QStringLiteral("snackBar")).first();
        QCOMPARE(call.text, shown);
        QCOMPARE(call.isSuccess, std::nullopt);
        QCOMPARE(share.paths.size(), 1);
        QCOMPARE(QFileInfo(share.paths.first()).fileName(), QStringLiteral("bill_HD0001.png"));
        QCOMPARE(share.picture.size(), preview->screenShot().size());
        QVERIFY(m_closed.isEmpty());
    }

    // A bill code names the shared picture after it is made a safe file name: a "/" (a code such
    // as "HD/2024/001"), a ".." or a blank can neither lose the picture nor put it outside the
    // share folder. Phones hand the file to the sheet; desktops save it under the same name.
    void sharedTicketGetsASafeName_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain code") << "HD0001"
                                    << "bill_HD0001";
        QTest::newRow("slashes") << "HD/2024/001"
                                 << "bill_HD_2024_001";
        QTest::newRow("parent folder") << ".."
                                       << "bill";
        QTest::newRow("climbs out") << "../../tmp/x"
                                    << "bill_tmp_x";
        QTest::newRow("blanks") << " HD 0001  A "
                                << "bill_HD_0001_A";
        QTest::newRow("backslash and colon") << "C:\\HD*1?"
                                             << "bill_C_HD_1";
        QTest::newRow("Vietnamese letters kept") << "HĐ-01_a"
                                                 << "bill_HĐ-01_a";
        QTest::newRow("no code") << ""
                                 << "bill";
    }
    void sharedTicketGetsASafeName() {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        test::MapTranslator texts({{"configPrint_shareFor", "Đã chia sẻ tới: @raw"}});
        QTemporaryDir folder;
        const QString shareFolder = folder.path() + QStringLiteral("/cache/shared");
        ScriptedShare share;
        share.answer.status = ShareResult::Status::Success;
        share.answer.raw = QStringLiteral("com.zing.zalo");
        OrderModelMB order = previewOrder();
        order.code = code;
        auto phone = makePreview(nullptr, false, &share, shareFolder);
        phone->setup(order, false, 1);
        phone->onInit();
        phone->shareBill();
        QTRY_COMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(snackTexts(), QStringList{"Đã chia sẻ tới: com.zing.zalo"});
        QCOMPARE(share.paths.size(), 1);
        const QFileInfo shared(share.paths.first());
        QCOMPARE(shared.fileName(), fileName + QStringLiteral(".png"));
        QCOMPARE(shared.absolutePath(), QFileInfo(shareFolder).absoluteFilePath());
        QCOMPARE(share.picture.size(), phone->screenShot().size());
        // Nothing else was written anywhere under the temporary folder.
        QCOMPARE(
            QDir(folder.path() + QStringLiteral("/cache")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"shared"});
        QCOMPARE(QDir(shareFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{fileName + QStringLiteral(".png")});

        QStringList saved;
        auto desktop =
            makePreview(nullptr, false, nullptr, {}, [&saved](const QString& name, const QImage& png) {
                saved << name;
                return !png.isNull();
            });
        desktop->setup(order, false, 1);
        desktop->onInit();
        desktop->shareBill();
        QCOMPARE(saved, QStringList{fileName});
        QCOMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).size(), 1);
    }

    // A share that could not happen says it failed, in the failure bar: "Huỷ chia sẻ" is only for
    // the user's own dismissal.
    void failedShareSaysSo_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("picture cannot be written") << "unwritable";
        QTest::newRow("no share sheet") << "unavailable";
        QTest::newRow("desktop save fails") << "desktop";
    }
    void failedShareSaysSo() {
        QFETCH(QString, failure);
        QTemporaryDir folder;
        // A file where the share folder should be: nothing can be written under it.
        QFile blocker(folder.filePath(QStringLiteral("shared")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedShare share;
        share.answer.status = ShareResult::Status::Unavailable;
        std::unique_ptr<PreviewCtrlImp> preview;
        if (failure == u"unwritable")
            preview = makePreview(nullptr, false, &share, blocker.fileName());
        else if (failure == u"unavailable")
            preview = makePreview(nullptr, false, &share, folder.filePath(QStringLiteral("cache")));
        else
            preview =
                makePreview(nullptr, false, nullptr, {}, [](const QString&, const QImage&) { return false; });
        preview->setup(previewOrder(), false, 1);
        preview->onInit();
        preview->shareBill();
        QTRY_COMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).size(), 1);
        const auto call = m_feedback->callsOf(QStringLiteral("snackBar")).first();
        QCOMPARE(call.text, QStringLiteral("configPrint_shareFailed"));
        QCOMPARE(call.isSuccess, std::optional<bool>(false));
        // An unwritten picture is never handed to the sheet.
        QCOMPARE(share.paths.size(), failure == u"unavailable" ? 1 : 0);
        QVERIFY(m_closed.isEmpty());
    }

    // A printer chosen through the menu serves the next print only; the print after it asks again,
    // while the chosen printer's name stays on the print button.
    void printerChosenInTheMenuServesOnePrint() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        m_picker.answer = networkPrinter(printer.port());
        auto preview = makePreview();
        preview->setup(previewOrder(), false, 1);
        preview->onInit();
        QCOMPARE(preview->printerName(), QString());
        preview->setting();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(m_picker.calls, 1);
        QCOMPARE(preview->printerName(), QStringLiteral("Máy in quầy"));
        m_picker.answer.reset();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(printer.waitForJobs(1));
        QCOMPARE(m_picker.calls, 1);
        QCOMPARE(m_closed, QList<int>{1});

        auto next = makePreview();
        next->setup(previewOrder(), false, 1);
        next->onInit();
        QCOMPARE(next->printerName(), QStringLiteral("Máy in quầy"));
        next->print();
        QVERIFY(waitPrintDone(*next));
        QCOMPARE(m_picker.calls, 2);
        QCOMPARE(printer.jobs().size(), 1);
    }

    // "Máy in bếp" picked for a kitchen ticket, in its menu and left unused, or printed on: the
    // receipt's preview after it names no printer and asks for one, and the kitchen's printer
    // never gets the receipt. The next kitchen ticket names its own printer again.
    void aPrinterPickedForTheKitchenNeverTakesTheReceipt_data() {
        QTest::addColumn<bool>("printed");
        QTest::newRow("picked in the menu, unused") << false;
        QTest::newRow("printed on") << true;
    }
    void aPrinterPickedForTheKitchenNeverTakesTheReceipt() {
        QFETCH(bool, printed);
        test::PrinterFixture kitchen;
        QVERIFY(kitchen.start());
        test::PrinterFixture counter;
        QVERIFY(counter.start());
        PickedPrinter kitchenPrinter = networkPrinter(kitchen.port());
        kitchenPrinter.input.name = QStringLiteral("Máy in bếp");
        m_picker.answer = kitchenPrinter;
        auto ticket = makePreview();
        ticket->setup(previewOrder(), false, 2);
        ticket->onInit();
        if (printed) {
            ticket->print();
            QVERIFY(waitPrintDone(*ticket));
            QVERIFY(kitchen.waitForJobs(1));
        } else {
            ticket->setting();
            QVERIFY(waitPrintDone(*ticket));
            ticket->backAfterPrint();
        }
        QCOMPARE(ticket->printerName(), QStringLiteral("Máy in bếp"));
        ticket.reset();
        const qsizetype kitchenJobs = kitchen.jobs().size();

        m_picker.answer = networkPrinter(counter.port());
        auto receipt = makePreview();
        receipt->setup(previewOrder(), false, 1);
        receipt->onInit();
        QCOMPARE(receipt->printerName(), QString());
        receipt->print();
        QVERIFY(waitPrintDone(*receipt));
        QCOMPARE(m_picker.calls, 2);
        QVERIFY(counter.waitForJobs(1));
        QTest::qWait(200);
        QCOMPARE(kitchen.jobs().size(), kitchenJobs);
        QCOMPARE(receipt->printerName(), QStringLiteral("Máy in quầy"));
        receipt.reset();

        auto next = makePreview();
        next->setup(previewOrder(), false, 2);
        next->onInit();
        QCOMPARE(next->printerName(), QStringLiteral("Máy in bếp"));
    }

    // A Bluetooth printer that is off: nothing reports it, the bytes go to the transport once the
    // search has had its time, and the preview closes.
    void aBluetoothPrinterThatIsOffIsSentToAnyway() {
        UnreachableBluetooth transport;
        PickedPrinter bt;
        bt.kind = PrinterConnectionKind::bluetooth;
        bt.input.address = QStringLiteral("00:11:22:33:44:55");
        bt.input.name = QStringLiteral("BT-58");
        m_picker.answer = bt;
        auto preview = makePreview(&transport);
        preview->setBluetoothWaitMs(100);
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        // No device of its name showed: nothing was asked to connect.
        QCOMPARE(transport.connects, 0);
        QCOMPARE(transport.sent.size(), 1);
        QVERIFY(!transport.sent.first().isEmpty());
        QVERIFY(snackTexts().isEmpty());
        QCOMPARE(m_closed, QList<int>{1});
    }

    // The search waits its whole time (3 s in use), connects to the devices of the printer's name
    // only, with the stored address, and sends once the time is up, connected or not; then the
    // search stops.
    void aBluetoothPrintConnectsToThePrinterOfItsNameAndSendsAfterTheWait_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("connects");
        QTest::newRow("the printer shows") << QStringLiteral("XP-P300") << 1;
        QTest::newRow("only another device shows") << QString() << 0;
    }
    void aBluetoothPrintConnectsToThePrinterOfItsNameAndSendsAfterTheWait() {
        QFETCH(QString, shown);
        QFETCH(int, connects);
        QCOMPARE(PreviewCtrlImp::kBluetoothWaitMs, 3000);
        DiscoveringBluetooth transport;
        transport.printerName = shown;
        PickedPrinter bt;
        bt.kind = PrinterConnectionKind::bluetooth;
        bt.input.address = QStringLiteral("DC:0D:30:11:22:33");
        bt.input.name = QStringLiteral("XP-P300");
        m_picker.answer = bt;
        auto preview = makePreview(&transport);
        preview->setBluetoothWaitMs(400);
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(transport.connects.size(), connects);
        for (const PrinterConnectionInput& input : transport.connects)
            QCOMPARE(input.address, QStringLiteral("DC:0D:30:11:22:33"));
        QCOMPARE(transport.sentAt.size(), 1);
        // A device found at once does not cut the wait short.
        QVERIFY2(transport.sentAt.first() >= 390, qPrintable(QString::number(transport.sentAt.first())));
        QVERIFY(!transport.searching);
        QCOMPARE(m_closed, QList<int>{1});
    }

    // Two areas: the first print brings the list back with that area ticked; the second closes.
    void twoAreasCloseAfterTheSecond() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        setKitchen(true);
        const auto area = [](const QString& name) {
            return QJsonObject{
                {"processingAreaId", 1},
                {"processingAreaName", name},
                {"dataResponse",
                 QJsonObject{{"billCode", "HD9"},
                             {"billProducts",
                              QJsonArray{QJsonObject{{"productName", name + " 1"}, {"quantity", 2}}}}}}};
        };
        m_app->server.on(
            "GET", QString::fromLatin1(PreviewRepository::getListPrintInfoPath),
            test::FakeReply::json(200, test::acceptedPage(QJsonArray{area("Bếp"), area("Bar")})));
        OrderModelMB order = previewOrder();
        order.id = 77;
        auto preview = makePreview();
        preview->setup(order, false, 2);
        preview->onInit();
        QVERIFY(
            QTest::qWaitFor([&] { return preview->listPrintInfo.size() == 2; }, kmt::test::widenedMs(5000)));
        QCOMPARE(m_app->server.requestsTo("GET", QString::fromLatin1(PreviewRepository::getListPrintInfoPath))
                     .first()
                     .rawQuery,
                 QStringLiteral("billId=77&type=2"));
        QVERIFY(preview->isShowListArea());
        for (int i = 0; i < 2; ++i) {
            m_picker.answer = networkPrinter(printer.port());
            preview->selectArea(i);
            QVERIFY(!preview->isShowListArea());
            preview->print();
            QVERIFY(waitPrintDone(*preview));
            QVERIFY(printer.waitForJobs(i + 1));
            if (i == 0) {
                QVERIFY(preview->isShowListArea());
                QVERIFY(preview->listPrintInfo[0].isPrinted);
                QVERIFY(m_closed.isEmpty());
                // One area's ticket still waits: closed now, the preview has not printed all.
                QVERIFY(!preview->allPrinted());
                // An area already printed cannot be chosen again.
                preview->selectArea(0);
                QVERIFY(preview->isShowListArea());
            }
        }
        QCOMPARE(m_closed, QList<int>{1});
        QVERIFY(preview->allPrinted());
    }

    // An area is ticked once its ticket went out: a failed print leaves it open to choose again;
    // with the built-in printer of a handheld terminal the list comes back while areas remain.
    void areaTickedOnceSent_data() {
        QTest::addColumn<bool>("builtIn");
        QTest::addColumn<int>("fault");
        QTest::newRow("network printer refuses") << false << int(test::PrinterFixture::Mode::refuse);
        QTest::newRow("network printer closes mid-ticket")
            << false << int(test::PrinterFixture::Mode::closeAfter);
        QTest::newRow("network printer resets mid-ticket")
            << false << int(test::PrinterFixture::Mode::resetAfter);
        QTest::newRow("network printer stops reading")
            << false << int(test::PrinterFixture::Mode::stopReading);
        QTest::newRow("built-in printer") << true << 0;
    }
    void areaTickedOnceSent() {
        QFETCH(bool, builtIn);
        QFETCH(int, fault);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        if (builtIn) {
            m_builtIn->answer = RecordingBuiltInPrinter::Answer::Present;
            test::await(m_setting->initPrint());
            QVERIFY(m_setting->hasBuiltInPrinter());
        }
        setKitchen(true);
        const auto area = [](const QString& name) {
            return QJsonObject{
                {"processingAreaName", name},
                {"dataResponse",
                 QJsonObject{{"billProducts", QJsonArray{QJsonObject{{"productName", name + " 1"}}}}}}};
        };
        m_app->server.on("GET", QString::fromLatin1(PreviewRepository::getListPrintInfoPath),
                         test::FakeReply::json(200, test::accepted(QJsonArray{area("Bếp"), area("Bar")})));
        OrderModelMB order = previewOrder();
        order.id = 79;
        auto preview = makePreview();
        preview->setup(order, false, 2);
        preview->onInit();
        QVERIFY(
            QTest::qWaitFor([&] { return preview->listPrintInfo.size() == 2; }, kmt::test::widenedMs(5000)));

        preview->selectArea(0);
        QVERIFY(!preview->listPrintInfo[0].isPrinted);
        if (!builtIn) {
            // The printer is off, or drops the ticket part way: it did not print, the area stays open.
            printer.setMode(test::PrinterFixture::Mode(fault), 1000);
            m_transport->setWriteDeadlineMs(500);
            m_picker.answer = networkPrinter(printer.port());
            preview->print();
            QVERIFY(waitPrintDone(*preview));
            QVERIFY(!preview->isShowListArea());
            QVERIFY(!preview->listPrintInfo[0].isPrinted);
            // A printer that took the connection lost the ticket, not the connection; one that
            // took it whole into the connection and reset may have printed it.
            const bool refused = fault == int(test::PrinterFixture::Mode::refuse);
            const bool stopped = fault == int(test::PrinterFixture::Mode::stopReading);
            QCOMPARE(snackTexts(), QStringList{refused   ? "configPrint_cannotConnectWithPrinter"
                                               : stopped ? "configPrint_sendFailed"
                                                         : "configPrint_sentNotConfirmed"});
            // Bytes went to a printer that never confirmed them: a second print asks first.
            QCOMPARE(preview->isUnconfirmed(), !refused);
            preview->reSelectArea();
            QVERIFY(preview->isShowListArea());
            preview->selectArea(0);
            QVERIFY(!preview->isShowListArea());
            test::PrinterFixture second;
            QVERIFY(second.start());
            m_picker.answer = networkPrinter(second.port());
            m_feedback->clear();
            preview->print();
            const auto asked = m_feedback->callsOf(QStringLiteral("confirm"));
            QCOMPARE(asked.size(), refused ? 0 : 1);
            if (!refused)
                asked.first().action();
            QVERIFY(waitPrintDone(*preview));
            QVERIFY(second.waitForJobs(1));
        } else {
            preview->print();
            QVERIFY(waitPrintDone(*preview));
            QCOMPARE(m_builtIn->calls.size(), 3);
        }
        QVERIFY(preview->listPrintInfo[0].isPrinted);
        QVERIFY(!preview->listPrintInfo[1].isPrinted);
        QVERIFY(preview->isShowListArea());
        QVERIFY(m_closed.isEmpty());
    }

    // A printer with a roomy network buffer takes a whole kitchen ticket at once, so its system
    // acknowledges every byte before the printer reads one: whatever becomes of the ticket then
    // (the printer reads 100 bytes, half, or all but the cut, and closes or resets; stops reading
    // half-way; or even prints it and holds or resets the connection), the sender learns no more
    // than "sent, not confirmed". None of these ticks the area: the ticket stays open, and the
    // cashier, told to look at the printer, prints it again, asked first when it may come out
    // twice.
    void unconfirmedEndingsLeaveTheAreaOpen_data() {
        QTest::addColumn<int>("modeNumber");
        // How much the printer reads: -1 all but the cut, -2 half, else that many bytes.
        QTest::addColumn<qint64>("reads");
        using Mode = test::PrinterFixture::Mode;
        QTest::newRow("closes after 100 bytes") << int(Mode::closeAfter) << qint64(100);
        QTest::newRow("resets after 100 bytes") << int(Mode::resetAfter) << qint64(100);
        QTest::newRow("closes after half") << int(Mode::closeAfter) << qint64(-2);
        QTest::newRow("resets after half") << int(Mode::resetAfter) << qint64(-2);
        QTest::newRow("closes after all but the cut") << int(Mode::closeAfter) << qint64(-1);
        QTest::newRow("resets after all but the cut") << int(Mode::resetAfter) << qint64(-1);
        QTest::newRow("stops reading after half") << int(Mode::stopReading) << qint64(-2);
        QTest::newRow("reads it all and holds the connection") << int(Mode::holdOpen) << qint64(0);
        QTest::newRow("reads it all and resets") << int(Mode::resetAfterAll) << qint64(0);
    }
    void unconfirmedEndingsLeaveTheAreaOpen() {
        QFETCH(int, modeNumber);
        const auto mode = test::PrinterFixture::Mode(modeNumber);
        QFETCH(qint64, reads);
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        auto preview = openTwoAreas(81);
        QVERIFY(preview);
        preview->selectArea(0);
        const qint64 size =
            escpos::ticketBytes(preview->screenShot(), PrinterConnectionKind::network, preview->previewHeight)
                .size();
        // A kitchen ticket of some 20 KB, well inside the roomy buffer.
        QVERIFY2(size > 12 * 1024 && size < 64 * 1024, qPrintable(QString::number(size)));
        const qint64 taken = reads == -1 ? size - escpos::cut().size() : reads == -2 ? size / 2 : reads;
        printer.setMode(mode, taken, test::PrinterFixture::Window::holdsTheJob);
        m_transport->setWriteDeadlineMs(10000);
        m_picker.answer = networkPrinter(printer.port());
        preview->print();
        QVERIFY(waitPrintDone(*preview));

        QVERIFY(!preview->listPrintInfo[0].isPrinted);
        QVERIFY(!preview->isShowListArea());
        QVERIFY(m_closed.isEmpty());
        if (mode == test::PrinterFixture::Mode::closeAfter ||
            mode == test::PrinterFixture::Mode::resetAfter) {
            QVERIFY(printer.waitForJobs(1));
            QCOMPARE(printer.jobs().first().bytes.size(), taken);
            QVERIFY(!printer.jobs().first().cut);
        }
        // The whole ticket was with the connection: whenever the printer's reset reaches the
        // sender, only a clean close would have confirmed it.
        QCOMPARE(snackTexts(), QStringList{QStringLiteral("configPrint_sentNotConfirmed")});
        QVERIFY(preview->listPrintInfo[0].isUnconfirmed);
        QVERIFY(preview->isUnconfirmed());

        // The cashier prints the area again, asked first.
        test::PrinterFixture second;
        QVERIFY(second.start());
        m_picker.answer = networkPrinter(second.port());
        m_feedback->clear();
        preview->print();
        const auto asked = m_feedback->callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QString::fromLatin1(PreviewCtrlImp::mayPrintTwiceKey));
        QCOMPARE(m_picker.calls, 1);
        asked.first().action();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(second.waitForJobs(1));
        QVERIFY(second.jobs().first().cut);
        QVERIFY(preview->listPrintInfo[0].isPrinted);
        QVERIFY(!preview->listPrintInfo[0].isUnconfirmed);
        QVERIFY(!preview->listPrintInfo[1].isPrinted);
        QVERIFY(preview->isShowListArea());
        QVERIFY(m_closed.isEmpty());
    }

    // A receipt the printer never confirmed keeps the preview open; printing it again asks first,
    // a "no" sends nothing, a "yes" prints it and the preview closes.
    void unconfirmedReceiptAsksBeforeASecondPrint() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(test::PrinterFixture::Mode::holdOpen);
        m_picker.answer = networkPrinter(printer.port());
        auto preview = makePreview();
        preview->setup(previewOrder(), false, 1);
        preview->onInit();
        QVERIFY(!preview->isUnconfirmed());
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(printer.waitForJobs(1));
        QVERIFY(printer.jobs().first().cut);
        QCOMPARE(snackTexts(), QStringList{"configPrint_sentNotConfirmed"});
        QCOMPARE(m_feedback->callsOf(QStringLiteral("snackBar")).first().isSuccess, std::nullopt);
        QVERIFY(m_closed.isEmpty());
        QVERIFY(preview->isUnconfirmed());

        test::PrinterFixture second;
        QVERIFY(second.start());
        m_picker.answer = networkPrinter(second.port());
        preview->print();
        auto asked = m_feedback->callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().text, QString::fromLatin1(PreviewCtrlImp::mayPrintTwiceKey));
        // "Huỷ": nothing is asked of the picker, nothing sent, the warning stays for the next try.
        if (asked.first().cancel)
            asked.first().cancel();
        QTest::qWait(200);
        QVERIFY(!preview->isBusy(QString::fromLatin1(PreviewCtrlImp::printKey)));
        QCOMPARE(m_picker.calls, 1);
        QVERIFY(second.jobs().isEmpty());
        QVERIFY(preview->isUnconfirmed());

        preview->print();
        asked = m_feedback->callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 2);
        asked.last().action();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(second.waitForJobs(1));
        QVERIFY(second.jobs().first().cut);
        QCOMPARE(m_picker.calls, 2);
        QVERIFY(!preview->isUnconfirmed());
        QCOMPARE(m_closed, QList<int>{1});
    }

    // The run remembers a ticket the printer never confirmed after its preview has gone: a new
    // preview of the same bill's ticket of that type (the bill list's reprint after the order
    // page's print) asks before it prints, once; another bill, or another ticket of the bill,
    // does not.
    void anotherPreviewOfTheTicketAsksToo_data() {
        // The receipt of the bill `firstId`/`firstCode` went unconfirmed; then `billId`/`code`'s
        // ticket of `type` is printed from a new preview.
        QTest::addColumn<qint64>("firstId");
        QTest::addColumn<QString>("firstCode");
        QTest::addColumn<qint64>("billId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("asks");
        QTest::newRow("the same bill's receipt")
            << qint64(501) << "HD0501" << qint64(501) << "HD0501" << 1 << true;
        QTest::newRow("the same offline order's receipt, by its code")
            << qint64(0) << "DH0007" << qint64(0) << "DH0007" << 1 << true;
        QTest::newRow("another bill's receipt")
            << qint64(501) << "HD0501" << qint64(502) << "HD0502" << 1 << false;
        QTest::newRow("the same bill's provisional bill")
            << qint64(501) << "HD0501" << qint64(501) << "HD0501" << 0 << false;
    }
    void anotherPreviewOfTheTicketAsksToo() {
        QFETCH(qint64, firstId);
        QFETCH(QString, firstCode);
        QFETCH(qint64, billId);
        QFETCH(QString, code);
        QFETCH(int, type);
        QFETCH(bool, asks);
        const auto bill = [](qint64 id, const QString& code) {
            OrderModelMB order = previewOrder();
            if (id > 0)
                order.id = id;
            order.code = code;
            return order;
        };
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(test::PrinterFixture::Mode::holdOpen);
        m_picker.answer = networkPrinter(printer.port());
        {
            auto first = makePreview();
            first->setup(bill(firstId, firstCode), false, 1);
            first->onInit();
            first->print();
            QVERIFY(waitPrintDone(*first));
            QVERIFY(first->isUnconfirmed());
        }
        test::PrinterFixture second;
        QVERIFY(second.start());
        m_picker.answer = networkPrinter(second.port());
        m_feedback->clear();
        auto again = makePreview();
        again->setup(bill(billId, code), false, type);
        again->onInit();
        QCOMPARE(again->isUnconfirmed(), asks);
        again->print();
        const auto asked = m_feedback->callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), asks ? 1 : 0);
        if (asks) {
            QCOMPARE(asked.first().text, QString::fromLatin1(PreviewCtrlImp::mayPrintTwiceKey));
            asked.first().action();
        }
        QVERIFY(waitPrintDone(*again));
        QVERIFY(second.waitForJobs(1));
        QVERIFY(second.jobs().first().cut);
        again.reset();
        // Printed and confirmed: a further preview of it prints without a question.
        m_feedback->clear();
        auto third = makePreview();
        third->setup(bill(billId, code), false, type);
        third->onInit();
        QVERIFY(!third->isUnconfirmed());
    }

    // A receipt left unconfirmed by a network printer, printed again on the terminal's built-in
    // printer after the question: it is on paper, and a further print asks nothing.
    void aPrintOnAnotherKindOfPrinterClearsTheMark() {
        test::PrinterFixture printer;
        QVERIFY(printer.start());
        printer.setMode(test::PrinterFixture::Mode::holdOpen);
        m_picker.answer = networkPrinter(printer.port());
        OrderModelMB order = previewOrder();
        order.id = 601;
        auto preview = makePreview();
        preview->setup(order, false, 1);
        preview->onInit();
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QVERIFY(preview->isUnconfirmed());
        m_builtIn->answer = RecordingBuiltInPrinter::Answer::Present;
        test::await(m_setting->initPrint());
        QVERIFY(m_setting->hasBuiltInPrinter());
        m_feedback->clear();
        preview->print();
        const auto asked = m_feedback->callsOf(QStringLiteral("confirm"));
        QCOMPARE(asked.size(), 1);
        asked.first().action();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(m_builtIn->calls.size(), 3);
        QVERIFY(!preview->isUnconfirmed());
        auto again = makePreview();
        again->setup(order, false, 1);
        again->onInit();
        QVERIFY(!again->isUnconfirmed());
    }

    // The server has no area for the bill's dishes: nothing is to go to a kitchen, and the page
    // closes as it does after its last area, without a word.
    void emptyAreaListClosesThePage() {
        setKitchen(true);
        m_app->server.on("GET", QString::fromLatin1(PreviewRepository::getListPrintInfoPath),
                         test::FakeReply::json(200, test::acceptedPage({})));
        OrderModelMB order = previewOrder();
        order.id = 78;
        auto preview = makePreview();
        preview->setup(order, false, 2);
        preview->onInit();
        QVERIFY(QTest::qWaitFor([&] { return !m_closed.isEmpty(); }, kmt::test::widenedMs(5000)));
        QCOMPARE(m_closed, QList<int>{1});
        QVERIFY(preview->listPrintInfo.isEmpty());
        QCOMPARE(snackTexts(), QStringList{});
        // No kitchen waits for a ticket: nothing is owed.
        QVERIFY(preview->allPrinted());
    }

    void oneJobAtATime() {
        m_picker.delayMs = 100;
        auto preview = makePreview();
        preview->setup(previewOrder(), false, 0);
        preview->onInit();
        preview->print();
        // The print button is off while the job runs; a second tap starts nothing.
        QVERIFY(preview->busy().value(QString::fromLatin1(PreviewCtrlImp::printKey)).toBool());
        preview->print();
        QVERIFY(waitPrintDone(*preview));
        QCOMPARE(m_picker.calls, 1);
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_print_preview.moc"
