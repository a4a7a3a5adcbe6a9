// The rules of a product's units: the unit search, the description and the derived sale price
// of a conversion unit, and when a unit's barcode is a duplicate.

#include "kmt_feat_product/models/product_unit_rules.h"
#include "support/test_env.h"

#include <QTest>

using namespace kmt;
using namespace kmt::product;

namespace {

// Builds a unit that differs from the others only in name and barcode; the barcode is optional so
// that a unit without one can be made.
ConversionUnit rulesUnit(const QString& name, const std::optional<QString>& barcode) {
    ConversionUnit unit;
    unit.unitName = name;
    unit.barcode = barcode;
    unit.convertRate = 24;
    return unit;
}

} // namespace

// Lets the enum travel as a test data column. The macro has to stand outside every namespace,
// which is why the type is written with its full name.
Q_DECLARE_METATYPE(kmt::product::BarcodeCheck)

class TestProductUnitRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // A match needs one text to contain the other, in either direction and ignoring case: "Lon"
    // contains "lo", and "Thùng lớn" contains "Thùng". Accented letters count as different, so
    // "lo" does not match "Lọ".
    void unitSearchMatchesEitherWayWithoutFoldingAccents_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("lo finds Lon") << "Lon"
                                      << "lo" << true;
        QTest::newRow("lo does not find Lọ") << "Lọ"
                                             << "lo" << false;
        QTest::newRow("Thùng lớn finds Thùng") << "Thùng"
                                               << "Thùng lớn" << true;
        QTest::newRow("case is ignored") << "THÙNG"
                                         << "thùng" << true;
        // The leading blank is part of the search: " lo" does not occur in "Lon", nor the other
        // way round.
        QTest::newRow("blanks are not trimmed") << "Lon"
                                                << " lo" << false;
        QTest::newRow("another unit") << "Hộp"
                                      << "Lon" << false;
    }
    void unitSearchMatchesEitherWayWithoutFoldingAccents() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(unitNameMatches(name, text), matches);
    }

    void descriptionNamesTheRateOverTheBaseUnit_data() {
        // The rate is passed as the text of its field, so an emptied field is a case of its own
        // and reads as 0. The expected descriptions end in a blank, which is part of the result.
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("formula");
        QTest::addColumn<QString>("description");
        QTest::newRow("multiply") << "24" << formulaMultiply << "1 Thùng = 24 Lon ";
        QTest::newRow("divide") << "6" << formulaDivide << "1 Thùng = 1/6 Lon ";
        QTest::newRow("emptied rate reads 0") << "" << formulaMultiply << "1 Thùng = 0 Lon ";
    }
    void descriptionNamesTheRateOverTheBaseUnit() {
        QFETCH(QString, rate);
        QFETCH(int, formula);
        QFETCH(QString, description);
        QCOMPARE(unitDescription(QStringLiteral("Thùng"), rate, formula, QStringLiteral("Lon")), description);
    }

    void salePriceIsDerivedFromTheProductsPrice_data() {
        // Prices go in and come out as text with thousands separators, so "10,000" times 24 gives
        // "240,000".
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("formula");
        QTest::addColumn<QString>("price");
        QTest::newRow("10,000 x 24") << "10,000"
                                     << "24" << formulaMultiply << "240,000";
        QTest::newRow("10,000 / 3") << "10,000"
                                    << "3" << formulaDivide << "3,333.333333";
        // The result is cut after six decimals and not rounded: 10,000 / 6 is 1,666.6666666...,
        // which rounding would turn into 1,666.666667.
        QTest::newRow("10,000 / 6") << "10,000"
                                    << "6" << formulaDivide << "1,666.666666";
        QTest::newRow("empty base price: nothing") << ""
                                                   << "24" << formulaMultiply << "";
        QTest::newRow("emptied rate, divided: nothing") << "10,000"
                                                        << "" << formulaDivide << "";
        // A zero or emptied rate gives no price when dividing, while multiplying by it gives a
        // plain 0.
        QTest::newRow("rate 0, divided: nothing") << "10,000"
                                                  << "0" << formulaDivide << "";
        QTest::newRow("rate 0, multiplied: 0") << "10,000"
                                               << "0" << formulaMultiply << "0";
        QTest::newRow("emptied rate, multiplied: 0") << "10,000"
                                                     << "" << formulaMultiply << "0";
    }
    void salePriceIsDerivedFromTheProductsPrice() {
        QFETCH(QString, base);
        QFETCH(QString, rate);
        QFETCH(int, formula);
        QFETCH(QString, price);
        // A missing price is turned into an empty text here, which is what the rows marked
        // "nothing" expect.
        QCOMPARE(derivedUnitPrice(base, rate, formula).value_or(QString()), price);
    }

    void barcodeDuplicates_data() {
        QTest::addColumn<QString>("barcode");
        // The index of the unit being edited, within the list built in the test; an invalid value
        // means a new unit.
        QTest::addColumn<QVariant>("editing");
        QTest::addColumn<kmt::product::BarcodeCheck>("check");
        // The typed code is trimmed; the stored ones are compared as they were stored.
        QTest::newRow("the edited unit's own") << "111" << QVariant(0) << BarcodeCheck::Free;
        QTest::newRow("the product's") << " 999 " << QVariant() << BarcodeCheck::Duplicate;
        QTest::newRow("another unit's") << " 111" << QVariant(1) << BarcodeCheck::Duplicate;
        // Typed "222 " is trimmed to "222", but unit 1 holds " 222" with its blank. The two
        // differ, so the question goes to the server.
        QTest::newRow("another unit's, stored with a blank")
            << "222 " << QVariant(0) << BarcodeCheck::AskServer;
        QTest::newRow("unknown here") << "333" << QVariant() << BarcodeCheck::AskServer;
        // Trimmed to an empty text, this matches neither a stored code nor the unit that has no
        // barcode at all.
        QTest::newRow("empty: asked") << "  " << QVariant() << BarcodeCheck::AskServer;
    }
    void barcodeDuplicates() {
        QFETCH(QString, barcode);
        QFETCH(QVariant, editing);
        QFETCH(kmt::product::BarcodeCheck, check);
        const QList<ConversionUnit> units{rulesUnit(QStringLiteral("Thùng"), QStringLiteral("111")),
                                          rulesUnit(QStringLiteral("Lốc"), QStringLiteral(" 222")),
                                          rulesUnit(QStringLiteral("Hộp"), std::nullopt)};
        const std::optional<qsizetype> index =
            editing.isValid() ? std::optional<qsizetype>(editing.toInt()) : std::nullopt;
        QCOMPARE(checkUnitBarcode(barcode, QStringLiteral("999"), units, index), check);
    }
};

// These rules need no window, so the test runs with a plain core application and no display.
QTEST_GUILESS_MAIN(TestProductUnitRules)
#include "tst_product_unit_rules.moc"
