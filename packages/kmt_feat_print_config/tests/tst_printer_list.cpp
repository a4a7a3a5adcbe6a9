// The store's printer records as read from the server, and what the print flow gets when one is
// chosen in the printer picker.

#include "kmt_feat_print_config/feat/list_printer/printer_model.h"

#include <QJsonDocument>
#include <QTest>

using namespace kmt::print;

class TestPrinterList : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(PrinterModel::fromJson(m.toJson()).toJson(), m.toJson());
    }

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
        none.ipAddress.reset();
        QVERIFY(!connectionOf(none));
        none.ipAddress = QStringLiteral(" ");
        QVERIFY(!connectionOf(none));
    }
};

QTEST_MAIN(TestPrinterList)
#include "tst_printer_list.moc"
