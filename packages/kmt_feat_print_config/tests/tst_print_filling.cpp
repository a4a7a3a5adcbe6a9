// Filling a ticket's template rows from an order: one table over the row codes, with the
// application box and the clock of a test.

#include "kmt_core/app_info/app_info.h"
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"
#include "kmt_feat_print_config/feat/config_print/set_config/set_config.h"
#include "kmt_feat_print_config/feat/printer/print_keys.h"
#include "support/app_fixture.h"
#include "support/await.h"
#include "support/test_env.h"

#include <QJsonDocument>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::print;

namespace {

// Checks how a bill's values end up in the content and label of a print template row. Each table
// row names a row code, a stored text, an order as JSON and the settings to store. The test writes
// those settings and the last company into the fixture's box, reads them back as one set of fill
// values, converts the row in place and compares its two texts. The settings must be written
// before the values are read, because the conversion sees only what was read. Two further tests
// cover rows without settings and the picking of product column rows by code.
LastPrintConfig fillRow(const QString& code, const QString& name, const QString& content) {
    LastPrintConfigDetail detail;
    detail.code = code;
    detail.content = content;
    detail.isPrint = 1;
    LastPrintConfig row;
    row.id = 4;
    row.comId = 2001;
    row.name = name;
    row.type = 1;
    row.lastPrintConfigDetail = detail;
    return row;
}

// The code doubles as the name, and the font size serves as a marker: when two rows share a code,
// it is what tells which of them was kept.
LastPrintConfig productColumn(const QString& code, int fontSize) {
    LastPrintConfig row = fillRow(code, code, QString());
    row.lastPrintConfigDetail->isBody = 1;
    row.lastPrintConfigDetail->fontSize = fontSize;
    return row;
}

} // namespace

class TestPrintFilling : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> m_app;

private slots:
    void initTestCase() { KMT_TEST_INIT(); }
    // Qt Test runs this before every data row, so each row starts with a new box. The rows that
    // expect an absent setting rely on that: an hour flag or portal link stored by an earlier row
    // would change their result.
    void init() { m_app = std::make_unique<test::AppFixture>(); }
    void cleanup() { m_app.reset(); }

    // The values of a row must follow the column order below, and the test fetches them by these
    // names. Plain literals are stored as QString by Qt Test, which is why the order has to be
    // wrapped in QByteArray explicitly.
    void fill_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<bool>("printHour");
        QTest::addColumn<QString>("portalLink"); // "-": never stored
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("label");

        const QString payLabel = QStringLiteral("Thanh toán ");
        // A zero discount still prints with its sign, and the empty stored text is replaced.
        QTest::newRow("bill discount 0 is '- 0'")
            << "DiscountInv"
            << "Giảm giá thêm"
            << "" << QByteArray(R"({"discountAmount":0})") << false << "-"
            << "- 0"
            << "Giảm giá thêm";
        QTest::newRow("bill discount grouped")
            << "DiscountInv"
            << "x"
            << "" << QByteArray(R"({"discountAmount":15000})") << false << "-"
            << "- 15,000"
            << "x";
        // The card part is added to the amount: 100000 + 20000 gives 120,000. The next row has the
        // same payment without the reprint flag and expects the same sum.
        QTest::newRow("paid on a reprint: amount and card, as first printed")
            << "CusAmount"
            << "Khách trả"
            << "" << QByteArray(R"({"isReprint":true,"payment":{"amount":100000,"cardAmount":20000}})")
            << false << "-"
            << "120,000"
            << "Khách trả";
        QTest::newRow("paid on a new payment: amount and card")
            << "CusAmount"
            << "Khách trả"
            << "" << QByteArray(R"({"payment":{"amount":100000,"cardAmount":20000}})") << false << "-"
            << "120,000"
            << "Khách trả";
        // A missing payment counts as zero, so the row shows a figure and not an empty text.
        QTest::newRow("paid without a payment") << "CusAmount"
                                                << "x"
                                                << "" << QByteArray("{}") << false << "-"
                                                << "0"
                                                << "x";
        QTest::newRow("change") << "Refund"
                                << "x"
                                << "" << QByteArray(R"({"payment":{"refund":5000}})") << false << "-"
                                << "5,000"
                                << "x";
        // The content is built from the row's own name, then ": ", then the method in upper case.
        // The name already ends in a space, hence the space before the colon. The label itself
        // stays unchanged.
        QTest::newRow("method in capitals after the label")
            << "PaymentMethod" << payLabel << "" << QByteArray(R"({"payment":{"paymentMethod":"tm"}})")
            << false << "-"
            << "Thanh toán : TM" << payLabel;
        // Without a method the label and separator remain, including the trailing space after the
        // colon.
        QTest::newRow("method without a payment")
            << "PaymentMethod" << payLabel << "" << QByteArray("{}") << false << "-"
            << "Thanh toán : " << payLabel;
        // This code also changes the label: the order's code DH12 takes the place of the
        // template's name.
        QTest::newRow("order time with the hour")
            << "InvTime"
            << "Mã đơn"
            << "" << QByteArray(R"({"code":"DH12","billDate":"2024-03-05 14:07:00"})") << true << "-"
            << "14:07 05/03/2024"
            << "DH12";
        QTest::newRow("order time without the hour")
            << "InvTime"
            << "Mã đơn"
            << "" << QByteArray(R"({"code":"DH12","billDate":"2024-03-05 14:07:00"})") << false << "-"
            << "05/03/2024"
            << "DH12";
        // With no billDate key the time comes from the fixture's clock, which stands at 09:00 on
        // 15/01/2024.
        QTest::newRow("no bill date: printing time with the hour")
            << "InvTime"
            << "Mã đơn"
            << "" << QByteArray(R"({"code":"HD9"})") << true << "-"
            << "09:00 15/01/2024"
            << "HD9";
        // An order without a code empties the label; the template's name is not kept as a
        // fallback.
        QTest::newRow("no bill date: printing date") << "InvTime"
                                                     << "Mã đơn"
                                                     << "" << QByteArray("{}") << false << "-"
                                                     << "15/01/2024"
                                                     << "";
        // An empty bill date is not the same as a missing one: the content becomes empty and the
        // clock is not used.
        QTest::newRow("empty bill date") << "InvTime"
                                         << "x"
                                         << "" << QByteArray(R"({"billDate":""})") << true << "-"
                                         << ""
                                         << "";
        QTest::newRow("bill date in ISO form")
            << "InvTime"
            << "x"
            << "" << QByteArray(R"({"billDate":"2024-03-05T14:07:00"})") << true << "-"
            << "14:07 05/03/2024"
            << "";
        // A text that cannot be read as a date gives an empty content, neither the raw text nor
        // the printing time.
        QTest::newRow("bill date that is no date")
            << "InvTime"
            << "x"
            << "" << QByteArray(R"({"billDate":"soon"})") << true << "-"
            << ""
            << "";
        // Here the order's values go into the label, joined with " - ", while the stored text
        // stays as the content.
        QTest::newRow("area and table as the label")
            << "Area"
            << "Khu vực"
            << "Bàn:" << QByteArray(R"({"areaName":"Tầng 1","areaUnitName":"Bàn 3"})") << false << "-"
            << "Bàn:"
            << "Tầng 1 - Bàn 3";
        // The area name alone is not enough: without a table name the label is cleared, not set to
        // "Tầng 1".
        QTest::newRow("no table: empty label") << "Area"
                                               << "Khu vực"
                                               << "" << QByteArray(R"({"areaName":"Tầng 1"})") << false << "-"
                                               << ""
                                               << "";
        QTest::newRow("unknown code keeps its text") << "Slogan"
                                                     << "x"
                                                     << "Ngon" << QByteArray("{}") << false << "-"
                                                     << "Ngon"
                                                     << "x";
        QTest::newRow("closing line keeps its text")
            << "Footer"
            << "Chân"
            << "CẢM ƠN QUÝ KHÁCH" << QByteArray(R"({"customerName":"An"})") << false << "-"
            << "CẢM ƠN QUÝ KHÁCH"
            << "Chân";
        // The link is the stored portal link, the path and a token. The token keeps its "="
        // padding as it is: two signs here, one in the next row, whose code is a character longer.
        QTest::newRow("lookup link, padded")
            << "QrSearch"
            << "x"
            << "" << QByteArray(R"({"taxAuthorityCode":"M1-24-ABCDE"})") << false
            << "https://tracuu.tallyra.vn"
            << "https://tracuu.tallyra.vn/Invoice/ViewFromFkey?token=MUMyNFRBQV9fMHxNMS0yNC1BQkNERQ=="
            << "x";
        QTest::newRow("lookup link without portal_link")
            << "QrSearch"
            << "x"
            << "" << QByteArray(R"({"taxAuthorityCode":"M1-24-ABCDEF"})") << false << "-"
            << "/Invoice/ViewFromFkey?token=MUMyNFRBQV9fMHxNMS0yNC1BQkNERUY="
            << "x";
        // A stored portal link alone does not produce a link; without a code from the order the
        // saved text survives.
        QTest::newRow("no lookup code keeps the text")
            << "QrSearch"
            << "x"
            << "saved" << QByteArray("{}") << false << "https://tracuu.tallyra.vn"
            << "saved"
            << "x";
        QTest::newRow("tax authority code")
            << "TaxAuthorityCode"
            << "x"
            << "old" << QByteArray(R"({"taxAuthorityCode":"M1"})") << false << "-"
            << "M1"
            << "x";
        // Reads the same order field as the row above, under another row code.
        QTest::newRow("lookup code") << "Fkey"
                                     << "x"
                                     << "" << QByteArray(R"({"taxAuthorityCode":"M1"})") << false << "-"
                                     << "M1"
                                     << "x";
        QTest::newRow("customer") << "CustomerName"
                                  << "Khách"
                                  << "" << QByteArray(R"({"customerName":"Chị Lan"})") << false << "-"
                                  << "Chị Lan"
                                  << "Khách";
        QTest::newRow("total before tax") << "Total"
                                          << "x"
                                          << "" << QByteArray(R"({"totalPreTax":1234567})") << false << "-"
                                          << "1,234,567"
                                          << "x";
        // The discount is added back to the pre-tax total: 90000 + 10000 gives 100,000.
        QTest::newRow("subtotal before the discount")
            << "TotalProd"
            << "x"
            << "" << QByteArray(R"({"totalPreTax":90000,"discountAmount":10000})") << false << "-"
            << "100,000"
            << "x";
        QTest::newRow("VAT") << "TotalVatAmount"
                             << "x"
                             << "" << QByteArray(R"({"vatAmount":8000})") << false << "-"
                             << "8,000"
                             << "x";
        QTest::newRow("to pay") << "TotalAmount"
                                << "x"
                                << "" << QByteArray(R"({"totalAmount":108000})") << false << "-"
                                << "108,000"
                                << "x";
        QTest::newRow("VAT reduction absent") << "DiscountVat"
                                              << "x"
                                              << "" << QByteArray("{}") << false << "-"
                                              << "0"
                                              << "x";
        // Halves round up to a whole amount: 1234.5 becomes 1,235.
        QTest::newRow("VAT reduction rounded")
            << "DiscountVat"
            << "x"
            << "" << QByteArray(R"({"discountVatAmount":1234.5})") << false << "-"
            << "1,235"
            << "x";
        QTest::newRow("note after a line break")
            << "Description"
            << "Mô tả"
            << "" << QByteArray(R"({"description":"Ít đá"})") << false << "-"
            << "\nÍt đá"
            << "Mô tả";
    }
    void fill() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QByteArray, order);
        QFETCH(bool, printHour);
        QFETCH(QString, portalLink);
        QFETCH(QString, content);
        QFETCH(QString, label);

        // When the flag is false nothing is written, so these rows also check that an absent key
        // means no hour.
        if (printHour)
            test::await(m_app->appBox.put(QString::fromLatin1(app_info::keyOnlyPrintDate), true));
        if (portalLink != u"-")
            test::await(m_app->appBox.put(QString::fromLatin1(keys::portalLink), portalLink));
        // The pattern becomes part of the lookup token, so changing it changes the expected links
        // in the table. The company has to be saved, since the values are read from the box and
        // not from this object.
        m_app->appInfor.lastCompany.id = 2001;
        m_app->appInfor.lastCompany.invoicePattern = QStringLiteral("1C24TAA");
        test::await(m_app->appInfor.saveLastCompany());

        const PrintFillValues values = PrintFillValues::read(m_app->appBox, m_app->clock);
        QCOMPARE(values.printHour, printHour);
        QCOMPARE(checkPrintHour(m_app->appBox), printHour);
        LastPrintConfig row = fillRow(code, name, stored);
        const OrderModelMB bill = OrderModelMB::fromJson(QJsonDocument::fromJson(order).object());
        LastPrintConfig& filled = convertSettingDB(row, bill, values);
        // Compares addresses, not contents: the conversion must return the very row it was given,
        // changed in place.
        QCOMPARE(&filled, &row);
        QCOMPARE(row.lastPrintConfigDetail->content, content);
        QCOMPARE(row.name, label);
    }

    // "key_only_print_date" written false, or never written: the date only. A row without settings
    // comes back as it was.
    void withoutHourOrSettings() {
        QVERIFY(!checkPrintHour(m_app->appBox));
        test::await(m_app->appBox.put(QString::fromLatin1(app_info::keyOnlyPrintDate), false));
        QVERIFY(!checkPrintHour(m_app->appBox));
        // The row code lives in the detail, so this row has none. Its name and the order's area
        // and table match the "Area" case, which would have relabelled it.
        LastPrintConfig bare;
        bare.name = QStringLiteral("Khu vực");
        OrderModelMB order;
        order.areaName = QStringLiteral("Tầng 1");
        order.areaUnitName = QStringLiteral("Bàn 3");
        convertSettingDB(bare, order, PrintFillValues::read(m_app->appBox, m_app->clock));
        QVERIFY(!bare.lastPrintConfigDetail);
        QCOMPARE(bare.name, QStringLiteral("Khu vực"));
        // Without a last company the pattern is empty.
        const PrintFillValues values = PrintFillValues::read(m_app->appBox, m_app->clock);
        QCOMPARE(values.invoicePattern, QString());
        // The same code as in the "lookup link, padded" row gives a different token here, because
        // the pattern is empty. The empty portal link leaves just the path.
        QCOMPARE(getOrigInvUrl(QString(), QStringLiteral("M1-24-ABCDE"), values.invoicePattern),
                 QStringLiteral("/Invoice/ViewFromFkey?token=X18wfE0xLTI0LUFCQ0RF"));
    }

    // The product columns: a slot per printable product row, the later of two rows of a code,
    // other codes left out.
    void productColumns() {
        const ConfigProd none = convertProdDB({});
        QVERIFY(!none.productName && !none.productUnit && !none.productVat && !none.productTotalAmount);

        // ProductVat appears twice, with sizes 14 and 20, and the later one must win although a
        // row of another code stands between them.
        const ConfigProd columns = convertProdDB(
            {productColumn("ProductName", 18), productColumn("ProductVat", 14), fillRow("Title", "t", "x"),
             productColumn("ProductVat", 20), productColumn("ProductTotalAmount", 16)});
        QCOMPARE(columns.productName->fontSize, 18);
        QCOMPARE(columns.productVat->fontSize, 20);
        QCOMPARE(columns.productTotalAmount->fontSize, 16);
        // Columns without a row stay unset even when others are filled, so callers have to test a
        // slot before using it.
        QVERIFY(!columns.productUnit);
        QVERIFY(!columns.productUnitPrice);
        QVERIFY(!columns.productTotalPreTax);
        QVERIFY(!columns.productDiscount);
    }
};

// Runs with a QCoreApplication: no window system is needed, yet the awaited box writes have an
// application object.
QTEST_GUILESS_MAIN(TestPrintFilling)
#include "tst_print_filling.moc"
