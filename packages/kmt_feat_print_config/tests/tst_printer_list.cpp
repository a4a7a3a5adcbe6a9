// The store's printer records as read from the server, the list's pages and search against the
// fake server, and what the print flow gets when one is chosen in the printer picker.

#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/test_env.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace kmt::print;

namespace {

// Converted once, so the fake server's handlers and the request counts below use the same path.
const QString kPrinterPaging = QString::fromLatin1(PrinterRepository::getListPrinterPath);

// Ids run on from `first`, and each name and address carries its id, so a row shows which page it
// came from: printersFrom(11, 10) gives ids 11 to 20.
QJsonArray printersFrom(int first, int count) {
    QJsonArray rows;
    for (int i = first; i < first + count; ++i)
        rows.append(QJsonObject{{"id", i},
                                {"printName", QStringLiteral("Máy in %1").arg(i)},
                                {"ipAddress", QStringLiteral("192.168.1.%1").arg(i)},
                                {"type", 1},
                                {"pageSize", "K80"}});
    return rows;
}

} // namespace

// Each test runs against a fresh fixture and setting from init(). The lists a test makes are
// locals that point into both, so they are gone before cleanup() frees them.
class TestPrinterList : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::AppFixture> m_app;
    // Holds raw pointers into m_app, so it is declared after it and is destroyed first.
    std::unique_ptr<PrintSetting> m_setting;
    // Read through a lambda at the time of each check, so changing it also affects lists that
    // already exist.
    bool m_offline = false;

    // The list borrows m_app and m_setting and captures `this`, so it must not outlive the running
    // test. Port 9300 differs from the default 9100, which lets pickerUsesTheRunsPort tell a
    // passed port from the fallback.
    std::unique_ptr<ListPrinterCtrlImp> makeList(bool picker = false) {
        ListPrinterCtrlImp::Services s;
        s.request = &m_app->request;
        s.printSetting = m_setting.get();
        s.isOffline = [this] { return m_offline; };
        s.picker = picker;
        s.networkPort = 9300;
        auto list = std::make_unique<ListPrinterCtrlImp>(s);
        list->setFeedback(&m_app->feedback);
        return list;
    }

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    // The fixture comes first because the setting's services are addresses of its members.
    void init() {
        m_app = std::make_unique<kmt::test::AppFixture>();
        PrintSetting::Services s;
        s.store = &m_app->store;
        s.appBox = &m_app->appBox;
        s.appInfor = &m_app->appInfor;
        s.request = &m_app->request;
        m_setting = std::make_unique<PrintSetting>(s);
        m_offline = false;
    }
    // The reverse of init(): the setting goes while the fixture it points into still exists.
    void cleanup() {
        m_setting.reset();
        m_app.reset();
    }

    // The first page on opening; a search asks page 0 again with the trimmed text, size 10 always;
    // each load-more asks the next page and appends it.
    void pagesAndSearch() {
        // Pages 0 and 1 are full and page 2 has three rows, with ids starting at page * 10 + 1, so
        // page 2 holds 21 to 23. A search gives a single row, so the row count alone tells which
        // request was answered.
        m_app->server.on("GET", kPrinterPaging, [](const kmt::test::RecordedRequest& r) {
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            const bool searched = !r.query.queryItemValue(QStringLiteral("keyword")).isEmpty();
            const int count = searched ? 1 : page < 2 ? 10 : 3;
            return kmt::test::FakeReply::json(200, kmt::test::accepted(printersFrom(page * 10 + 1, count)));
        });
        auto list = makeList();
        // Attached before the first load, so it checks the model's signals and indexes through the
        // first fill, both appends and the search's replacement.
        QAbstractItemModelTester tester(list->rows());
        list->onInit();
        // Replies arrive through the event loop. Waiting for the rows before the next call keeps
        // the requests in a fixed order, which the comparison of queries below depends on.
        QTRY_COMPARE(list->rows()->rowCount(), 10);
        list->loadMore();
        QTRY_COMPARE(list->rows()->rowCount(), 20);
        list->loadMore();
        QTRY_COMPARE(list->rows()->rowCount(), 23);
        // Index 22 is the third row of page 2, whose ids start at 21, hence 23.
        QCOMPARE(list->rows()->at(22).printName, QStringLiteral("Máy in 23"));
        list->search(QStringLiteral("  quầy  "));
        QTRY_COMPARE(list->rows()->rowCount(), 1);
        const auto asked = m_app->server.requestsTo("GET", kPrinterPaging);
        QCOMPARE(asked.size(), 4);
        QStringList queries;
        // Fully decoded, so the Vietnamese keyword compares as plain text and not as percent
        // escapes.
        for (const auto& r : asked)
            queries << r.query.toString(QUrl::FullyDecoded);
        // Compares whole strings, so the order of the parameters counts too, and an empty keyword
        // must still be sent.
        QCOMPARE(queries, (QStringList{"page=0&size=10&keyword=", "page=1&size=10&keyword=",
                                       "page=2&size=10&keyword=", "page=0&size=10&keyword=quầy"}));
        // Row 0 is now the search's only row; its type 1 and size K80 give the two halves of the
        // text.
        QCOMPARE(list->subtitleOf(0), QStringLiteral("printerSetting_lan - printerSetting_k80"));
    }

    // Offline the list keeps its rows and asks nothing, whatever the user does.
    void offlineAsksNothing() {
        m_app->server.on("GET", kPrinterPaging,
                         kmt::test::FakeReply::json(200, kmt::test::accepted(printersFrom(1, 10))));
        auto list = makeList();
        list->onInit();
        QTRY_COMPARE(list->rows()->rowCount(), 10);
        // Switched only after a successful load, so there are rows that could be lost.
        m_offline = true;
        list->refresh();
        list->loadMore();
        list->search(QStringLiteral("bếp"));
        // There is no change to wait for, so a fixed pause gives a wrongly sent request time to
        // reach the server.
        QTest::qWait(200);
        // The one request is the load from onInit().
        QCOMPARE(m_app->server.requestsTo("GET", kPrinterPaging).size(), 1);
        QCOMPARE(list->rows()->rowCount(), 10);
        // A refused call must not leave the list in its loading state.
        QVERIFY(!list->isLoading());
    }

    // The printers as last loaded stay for printing offline: the whole list (every page, not a
    // search's rows) is kept per company, and a picker opened offline offers it.
    void offlinePickerOffersTheLastLoadedPrinters() {
        // Set before the first load, since the kept copy belongs to the company current at that
        // time.
        m_app->appInfor.lastCompany.id = 2001;
        m_app->server.on("GET", kPrinterPaging, [](const kmt::test::RecordedRequest& r) {
            const int page = r.query.queryItemValue(QStringLiteral("page")).toInt();
            const bool searched = !r.query.queryItemValue(QStringLiteral("keyword")).isEmpty();
            const int count = searched ? 1 : page == 0 ? 10 : 3;
            return kmt::test::FakeReply::json(200, kmt::test::accepted(printersFrom(page * 10 + 1, count)));
        });
        auto list = makeList();
        list->onInit();
        QTRY_COMPARE(list->rows()->rowCount(), 10);
        list->loadMore();
        QTRY_COMPARE(list->rows()->rowCount(), 13);
        // Leaves one row on screen, so the offline picker's count shows whether the search
        // overwrote the kept list.
        list->search(QStringLiteral("quầy"));
        QTRY_COMPARE(list->rows()->rowCount(), 1);

        m_offline = true;
        auto picker = makeList(true);
        picker->onInit();
        // Thirteen is page 0's ten rows plus page 1's three; a single row would mean that the
        // search had been kept.
        QTRY_COMPARE(picker->rows()->rowCount(), 13);
        QCOMPARE(picker->rows()->at(12).printName, QStringLiteral("Máy in 13"));
        QCOMPARE(picker->pickedOf(picker->rows()->at(0))->input.address, QStringLiteral("192.168.1.1"));
        // Page 0, page 1 and the search; opening the picker offline added no request.
        QCOMPARE(m_app->server.requestsTo("GET", kPrinterPaging).size(), 3);

        // Another company's picker offers none of them.
        m_app->appInfor.lastCompany.id = 2002;
        auto other = makeList(true);
        other->onInit();
        // The count starts at zero, so QTRY_COMPARE would pass at once; the pause gives wrongly
        // offered rows time to appear.
        QTest::qWait(50);
        QCOMPARE(other->rows()->rowCount(), 0);

        // A later load online replaces the copy.
        m_app->appInfor.lastCompany.id = 2001;
        m_offline = false;
        // From here the same path answers with ids 40 and 41 only, which cannot be mistaken for
        // the earlier thirteen.
        m_app->server.on("GET", kPrinterPaging,
                         kmt::test::FakeReply::json(200, kmt::test::accepted(printersFrom(40, 2))));
        auto again = makeList(true);
        again->onInit();
        QTRY_COMPARE(again->rows()->rowCount(), 2);
        m_offline = true;
        auto last = makeList(true);
        last->onInit();
        QTRY_COMPARE(last->rows()->rowCount(), 2);
        QCOMPARE(last->rows()->at(0).printName, QStringLiteral("Máy in 40"));
    }

    // The picker's dark border: the current printer chosen beforehand, same kind and address.
    void selectedPrinter_data() {
        QTest::addColumn<int>("currentKind"); // -1 none
        QTest::addColumn<QString>("currentAddress");
        QTest::addColumn<int>("printerType");
        QTest::addColumn<QString>("printerAddress");
        QTest::addColumn<bool>("selected");
        const int network = int(PrinterConnectionKind::network);
        const int bluetooth = int(PrinterConnectionKind::bluetooth);
        QTest::newRow("no current printer") << -1 << "" << 1 << "10.0.0.5" << false;
        QTest::newRow("same LAN printer") << network << "10.0.0.5" << 1 << "10.0.0.5" << true;
        QTest::newRow("another address") << network << "10.0.0.6" << 1 << "10.0.0.5" << false;
        QTest::newRow("same address, Bluetooth kind") << bluetooth << "10.0.0.5" << 1 << "10.0.0.5" << false;
        QTest::newRow("same Bluetooth printer") << bluetooth << "AA:BB" << 0 << "AA:BB" << true;
        // Two missing addresses must not count as the same printer.
        QTest::newRow("printer without address") << network << "" << 1 << "" << false;
    }
    // A kind of -1 skips setCurrentPrinter(), so the fresh setting from init() has no current
    // printer.
    void selectedPrinter() {
        QFETCH(int, currentKind);
        QFETCH(QString, currentAddress);
        QFETCH(int, printerType);
        QFETCH(QString, printerAddress);
        QFETCH(bool, selected);
        if (currentKind >= 0) {
            PrinterConnectionInput input;
            input.address = currentAddress;
            m_setting->setCurrentPrinter(PrinterConnectionKind(currentKind), input);
        }
        PrinterModel printer;
        printer.type = PrinterTypeEnum(printerType);
        // An empty column leaves the optional address unset, which is not the same as setting it
        // to an empty string.
        if (!printerAddress.isEmpty())
            printer.ipAddress = printerAddress;
        QCOMPARE(makeList(true)->isPrinterSelected(printer), selected);
    }

    // The picker reaches a LAN printer on the run's port with 5 seconds to connect.
    void pickerUsesTheRunsPort() {
        PrinterModel lan;
        lan.printName = QStringLiteral("Quầy");
        // The spaces are deliberate: the address must come out trimmed.
        lan.ipAddress = QStringLiteral(" 127.0.0.1 ");
        const auto picked = makeList(true)->pickedOf(lan);
        QVERIFY(picked);
        QCOMPARE(picked->input.address, QStringLiteral("127.0.0.1"));
        QCOMPARE(picked->input.port, 9300);
        QCOMPARE(picked->input.timeoutMs, 5000);
    }

    // A value that is no usable port falls back to 9100; 70000 is above 65535, the highest TCP
    // port.
    void portSetting_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("port");
        QTest::newRow("unset") << QByteArray() << 9100;
        QTest::newRow("a port") << QByteArray("19100") << 19100;
        QTest::newRow("not a number") << QByteArray("abc") << 9100;
        QTest::newRow("zero") << QByteArray("0") << 9100;
        QTest::newRow("too large") << QByteArray("70000") << 9100;
    }
    void portSetting() {
        QFETCH(QByteArray, value);
        QFETCH(int, port);
        // A null QByteArray stands for an unset variable, which qputenv could not express.
        if (value.isNull())
            qunsetenv("TALLYRA_PRINTER_PORT");
        else
            qputenv("TALLYRA_PRINTER_PORT", value);
        QCOMPARE(PrintSetting::networkPortFromEnvironment(), port);
        // The environment belongs to the whole process, so the variable is removed before another
        // row or test runs.
        qunsetenv("TALLYRA_PRINTER_PORT");
    }

    // Expected numbers: type 1 is LAN and 0 Bluetooth, pageSize 0 is 58 and 1 is K80, and
    // typeTemplate -1 stands for no value. Unknown types, sizes and templates fall back and do not
    // fail the record.
    void readsRecords_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<int>("typeTemplate");
        QTest::newRow("no type is LAN, no size 58")
            << QByteArray(R"({"id":1,"printName":"A"})") << 1 << 0 << -1;
        QTest::newRow("bluetooth") << QByteArray(R"({"id":1,"printName":"A","type":0,"pageSize":"K80"})") << 0
                                   << 1 << -1;
        QTest::newRow("unknown type is LAN")
            << QByteArray(R"({"id":1,"printName":"A","type":7})") << 1 << 0 << -1;
        QTest::newRow("lower-case k80")
            << QByteArray(R"({"id":1,"printName":"A","pageSize":"k80"})") << 1 << 1 << -1;
        QTest::newRow("template 2") << QByteArray(R"({"id":1,"printName":"A","typeTemplate":2})") << 1 << 0
                                    << 2;
        QTest::newRow("template 7 is none")
            << QByteArray(R"({"id":1,"printName":"A","typeTemplate":7})") << 1 << 0 << -1;
        QTest::newRow("size of another kind is 58")
            << QByteArray(R"({"id":1,"printName":"A","pageSize":80})") << 1 << 0 << -1;
    }
    void readsRecords() {
        QFETCH(QByteArray, json);
        QFETCH(int, type);
        QFETCH(int, pageSize);
        QFETCH(int, typeTemplate);
        const PrinterModel m = PrinterModel::fromJson(QJsonDocument::fromJson(json).object());
        QCOMPARE(int(m.type), type);
        QCOMPARE(int(m.pageSize), pageSize);
        QCOMPARE(m.typeTemplate.value_or(-1), typeTemplate);
        // Writing and reading again must change nothing, also for records that fell back: type 7
        // is read as LAN and has to stay LAN.
        QCOMPARE(PrinterModel::fromJson(m.toJson()).toJson(), m.toJson());
    }

    // A record whose values are of the wrong kinds fails the whole reply.
    void refusesWrongKinds_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("id as text") << QByteArray(R"({"id":"1","printName":"A"})");
        QTest::newRow("no name") << QByteArray(R"({"id":1})");
        QTest::newRow("address as number") << QByteArray(R"({"id":1,"printName":"A","ipAddress":1})");
    }
    // The id, name and address are strict, unlike the page size in readsRecords, where a number is
    // accepted and read as 58.
    void refusesWrongKinds() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(kmt::JsonError,
                                 PrinterModel::fromJson(QJsonDocument::fromJson(json).object()));
    }

    // Called without a list, connectionOf() uses port 9100. The type is left at its default, which
    // must count as LAN.
    void chosenPrinterBecomesAConnection() {
        PrinterModel lan;
        lan.printName = QStringLiteral("Quầy");
        lan.ipAddress = QStringLiteral("192.168.1.50");
        const auto network = connectionOf(lan);
        QVERIFY(network);
        QCOMPARE(network->kind, PrinterConnectionKind::network);
        QCOMPARE(network->input.port, 9100);
        QCOMPARE(network->input.timeoutMs, 5000);
        QCOMPARE(network->input.name, QStringLiteral("Quầy"));

        PrinterModel bt = lan;
        bt.type = PrinterTypeEnum::bluetooth;
        bt.ipAddress = QStringLiteral("00:11:22:33:44:55");
        const auto bluetooth = connectionOf(bt);
        QVERIFY(bluetooth);
        QCOMPARE(bluetooth->kind, PrinterConnectionKind::bluetooth);
        QCOMPARE(bluetooth->input.address, QStringLiteral("00:11:22:33:44:55"));

        PrinterModel none = lan;
        // A missing address and a blank one are both refused, so no connection is made without a
        // target.
        none.ipAddress.reset();
        QVERIFY(!connectionOf(none));
        none.ipAddress = QStringLiteral(" ");
        QVERIFY(!connectionOf(none));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included below; without
// it the Q_OBJECT members would be undefined when linking.
QTEST_MAIN(TestPrinterList)
#include "tst_printer_list.moc"
