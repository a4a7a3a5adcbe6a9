/*
 * Checks the conversions between numbers and the text shown for them: grouping, rounding, capping
 * and cutting of amounts, reading them back, short chart labels, zero-padded codes, MD5 digests,
 * and the rewriting of a text field while someone types. Most checks come as a pair of slots: the
 * one ending in _data fills a table, and Qt Test runs its partner once per row, which reads the
 * row with QFETCH. The column names and types must agree between the two. The code under test is
 * called statically or on small values built in place, so the slots share just the translated
 * texts in m_texts and need no order among themselves.
 */
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/formatter/formatter.h"
#include "kmt_shared_dep/utils/formatter/input_formatters.h"

#include "support/map_translator.h"
#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

using kmt::CurrencyUtils;
using kmt::TextFieldValue;

// Table cells are stored by meta-type, so the optional types used as columns are declared to it.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestCurrencyUtils : public QObject {
    Q_OBJECT
    // The texts the code looks up, from the table.
    kmt::test::MapTranslator m_texts{{{"label_billionShort", "Tỷ"}}};

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    // A missing customMax leaves the default upper bound of 10^12 in force. Amounts are rounded to
    // whole numbers and grouped by commas.
    void formatCurrency_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<double>>("customMax");
        QTest::addColumn<QString>("expected");
        // A cell must have exactly the column's type, so the empty case needs a typed variable; a
        // bare std::nullopt would not match the column.
        const std::optional<double> none;
        QTest::newRow("int zero") << QVariant(0) << none << "0";
        QTest::newRow("double zero") << QVariant(0.0) << none << "0";
        QTest::newRow("none") << QVariant() << none << "0";
        QTest::newRow("empty text") << QVariant(QString()) << none << "0";
        QTest::newRow("grouped") << QVariant(2345678) << none << "2,345,678";
        QTest::newRow("half rounds up") << QVariant(2345678.5) << none << "2,345,679";
        // Rounding to even, or always upwards, would give -2 here.
        QTest::newRow("negative half away from zero") << QVariant(-2.5) << none << "-3";
        // -0.4 rounds to a negative zero, whose sign must not reach the text as "-0".
        QTest::newRow("small negative is zero without sign") << QVariant(-0.4) << none << "0";
        // 999,999,999,999.6 is still under the cap; rounding alone brings it to 10^12.
        QTest::newRow("just below the cap") << QVariant(1e12 - 0.4) << none << "1,000,000,000,000";
        QTest::newRow("exactly the cap") << QVariant(1e12) << none << "1,000,000,000,000";
        QTest::newRow("above the cap") << QVariant(5e12) << none << "1,000,000,000,000";
        QTest::newRow("ten times the cap") << QVariant(1e13) << none << "1,000,000,000,000";
        // 3e25 does not fit a 64-bit integer, so the cap has to hold for values that no integer
        // conversion could carry.
        QTest::newRow("far above the cap") << QVariant(3e25) << none << "1,000,000,000,000";
        QTest::newRow("infinity") << QVariant(qInf()) << none << "1,000,000,000,000";
        QTest::newRow("nan") << QVariant(qQNaN()) << none << "0";
        // Below -10^12 the digits are cut, not capped: the sign and the first twelve digits stay.
        QTest::newRow("below the negative cap keeps twelve digits")
            << QVariant(-2345678901234.0) << none << "-234,567,890,123";
        // Of the digit 3 and its 25 zeros, the first twelve digits stay: 300,000,000,000.
        QTest::newRow("far below the negative cap") << QVariant(-3e25) << none << "-300,000,000,000";
        // This row and the next keep thirteen digits: a cut to twelve would turn -10^13 into
        // -100,000,000,000, but -1,000,000,000,000 is expected.
        QTest::newRow("negative ten times the cap") << QVariant(-1e13) << none << "-1,000,000,000,000";
        QTest::newRow("negative cap") << QVariant(-1e12) << none << "-1,000,000,000,000";
        // Twelve digits already, so nothing is cut.
        QTest::newRow("just above the negative cap")
            << QVariant(-999999999999.0) << none << "-999,999,999,999";
        QTest::newRow("64-bit integer") << QVariant(qint64(123456789)) << none << "123,456,789";
        QTest::newRow("shortest text is rounded, not the binary value") << QVariant(0.5) << none << "1";
        QTest::newRow("1.005 stays 1") << QVariant(1.005) << none << "1";
        QTest::newRow("number text") << QVariant(QStringLiteral("1234.5")) << none << "1,235";
        // Grouping commas are accepted in text input and written again in the result.
        QTest::newRow("grouped text") << QVariant(QStringLiteral("1,234")) << none << "1,234";
        QTest::newRow("unreadable text") << QVariant(QStringLiteral("abc")) << none << "0";
        QTest::newRow("custom max caps") << QVariant(150) << std::optional<double>(100) << "100";
        // 99.6 is below the maximum and rounds up to exactly 100, which is still allowed.
        QTest::newRow("custom max after rounding") << QVariant(99.6) << std::optional<double>(100) << "100";
        QTest::newRow("under custom max") << QVariant(42) << std::optional<double>(100) << "42";
        // A custom maximum can also raise the limit: 5e12 is over the default 10^12 but under
        // 1e15, so it is printed in full.
        QTest::newRow("custom max replaces the cap")
            << QVariant(5e12) << std::optional<double>(1e15) << "5,000,000,000,000";
    }
    void formatCurrency() {
        QFETCH(QVariant, value);
        QFETCH(std::optional<double>, customMax);
        QFETCH(QString, expected);
        QCOMPARE(CurrencyUtils::formatCurrency(value, customMax), expected);
    }

    // With the third argument true, points separate the groups instead of commas.
    void formatCurrencyWithDots() {
        QCOMPARE(CurrencyUtils::formatCurrency(2345678, std::nullopt, true), QStringLiteral("2.345.678"));
    }

    // Reads text into a number. With isDot, points are group marks and the comma is the decimal
    // sign; without it, commas group and the point is decimal. Text that is not a number as a
    // whole gives 0.
    void formatNumberCurrency_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDot");
        QTest::addColumn<double>("expected");
        QTest::newRow("grouped") << "2,345,678" << false << 2345678.0;
        QTest::newRow("decimal") << "12.5" << false << 12.5;
        // Three digits after a point do not make it a group mark: without isDot this is 1.234, not
        // 1234.
        QTest::newRow("point is always decimal") << "1.234" << false << 1.234;
        QTest::newRow("negative") << "-1,500" << false << -1500.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("minus alone") << "-" << false << 0.0;
        // The number in front is not salvaged: one stray letter makes the whole text count as 0,
        // not 12.
        QTest::newRow("digits then letters") << "12a" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        // The points go and the comma becomes the decimal sign: 2.345.678,5 is read as 2345678.5.
        QTest::newRow("dot groups") << "2.345.678,5" << true << 2345678.5;
    }
    void formatNumberCurrency() {
        QFETCH(QString, text);
        QFETCH(bool, isDot);
        QFETCH(double, expected);
        // QCOMPARE lets doubles differ by a tiny relative error, which leaves no room around zero:
        // the rows expecting 0 need exactly 0.
        QCOMPARE(CurrencyUtils::formatNumberCurrency(text, isDot), expected);
    }

    // Only whole values from -10^12 to 10^12 can survive the round trip, because formatCurrency
    // rounds fractions away and caps or cuts what lies beyond. New rows must keep to that range.
    void readBack_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("small") << 7.0;
        QTest::newRow("grouped") << 2345678.0;
        QTest::newRow("negative") << -1234567.0;
        QTest::newRow("cap") << 1e12;
    }
    // What formatCurrency writes, formatNumberCurrency reads back.
    void readBack() {
        QFETCH(double, value);
        QCOMPARE(CurrencyUtils::formatNumberCurrency(CurrencyUtils::formatCurrency(value)), value);
    }

    // Here decimals are kept, up to lastDecimal of them or six by default. Extra decimals are cut
    // off, except that a limit of zero rounds to the nearest whole number.
    void formatCurrencyForeign_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<std::optional<int>>("lastDecimal");
        QTest::addColumn<QString>("expected");
        const std::optional<int> none;
        QTest::newRow("keeps decimals") << QVariant(1234.5678) << none << "1,234.5678";
        // Rounding would give 1,234.57.
        QTest::newRow("cut, not rounded") << QVariant(1234.5678) << std::optional<int>(2) << "1,234.56";
        QTest::newRow("zero decimals rounds up") << QVariant(1234.5678) << std::optional<int>(0) << "1,235";
        QTest::newRow("zero decimals rounds down") << QVariant(1234.4) << std::optional<int>(0) << "1,234";
        QTest::newRow("whole double") << QVariant(5.0) << none << "5";
        // The whole part is zero and has no sign of its own, so the minus must come from the value
        // itself.
        QTest::newRow("between -1 and 0 keeps sign") << QVariant(-0.25) << none << "-0.25";
        QTest::newRow("small negative to zero") << QVariant(-0.3) << std::optional<int>(0) << "0";
        QTest::newRow("negative rounds away") << QVariant(-2.7) << std::optional<int>(0) << "-3";
        // Once the cap applies, the decimals of the original value no longer belong to the result
        // and go too.
        QTest::newRow("above the cap drops decimals") << QVariant(2e12 + 0.5) << none << "1,000,000,000,000";
        // The whole part 2,000,000,000,000 is cut to its first twelve digits, while the .5 is
        // carried over untouched.
        QTest::newRow("below the negative cap keeps its decimals")
            << QVariant(-2e12 - 0.5) << none << "-200,000,000,000.5";
        // The cut falls after the sixth decimal; rounding would end in 7.
        QTest::newRow("default keeps six") << QVariant(0.123456789) << none << "0.123456";
        // 1.5000001 cut to three decimals is 1.500: zeros left by the cut are not trimmed.
        QTest::newRow("kept zeros stay")
            << QVariant(QStringLiteral("1.5000001")) << std::optional<int>(3) << "1.500";
        QTest::newRow("none") << QVariant() << none << "0";
        QTest::newRow("empty text") << QVariant(QString()) << none << "0";
        QTest::newRow("zero text") << QVariant(QStringLiteral("0")) << none << "0";
        // The limit is a maximum, not a width: zero and whole numbers are not padded to two
        // decimals.
        QTest::newRow("zero") << QVariant(0.0) << std::optional<int>(2) << "0";
        QTest::newRow("integer") << QVariant(1234567) << std::optional<int>(2) << "1,234,567";
        // The shortest text for this value is 1e-7, so it has to be written out before the
        // decimals are counted; eight places leave room for all seven.
        QTest::newRow("never an exponent") << QVariant(1e-7) << std::optional<int>(8) << "0.0000001";
        // Seven decimals cut to six leave only zeros, and they stay. A tiny value thus reads
        // 0.000000 while a true zero reads 0.
        QTest::newRow("tiny cut to zero digits") << QVariant(1e-7) << none << "0.000000";
    }
    void formatCurrencyForeign() {
        QFETCH(QVariant, value);
        QFETCH(std::optional<int>, lastDecimal);
        QFETCH(QString, expected);
        QCOMPARE(CurrencyUtils::formatCurrencyForeign(value, std::nullopt, lastDecimal), expected);
    }

    // Amounts are scaled to thousands, millions or billions by their size without the sign, and
    // shown with at most one decimal; a decimal of zero is dropped.
    void formatNumberBarChart_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("millions") << 1500000.0 << "1.5Tr";
        QTest::newRow("thousands") << 2000.0 << "2K";
        QTest::newRow("billions") << 2e9 << "2Tỷ";
        QTest::newRow("negative thousands") << -1500.0 << "-1.5K";
        QTest::newRow("below a thousand") << 999.0 << "999";
        QTest::newRow("one decimal") << 12.34 << "12.3";
        // The unit is chosen before rounding: 999,999 counts as thousands, 999.999 rounds to 1000,
        // and it is not carried over to 1Tr.
        QTest::newRow("rounded up to 1000") << 999999.0 << "1000K";
        // 1250 / 1000 is exactly 1.25 in binary, so this row truly tests a tie; rounding to even
        // would give 1.2K.
        QTest::newRow("half away from zero") << 1250.0 << "1.3K";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("tiny negative has no sign") << -0.01 << "0";
    }
    void formatNumberBarChart() {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(CurrencyUtils::formatNumberBarChart(value), expected);
    }

    // The text has the shortest digits that read back as the same double, so 0.1 + 0.2 shows its
    // binary error, and large values are written without an exponent.
    void convertDoubleToStringSmart() {
        QCOMPARE(CurrencyUtils::convertDoubleToStringSmart(5.0), QStringLiteral("5"));
        QCOMPARE(CurrencyUtils::convertDoubleToStringSmart(2.5), QStringLiteral("2.5"));
        QCOMPARE(CurrencyUtils::convertDoubleToStringSmart(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
        QCOMPARE(CurrencyUtils::convertDoubleToStringSmart(1e21), QStringLiteral("1000000000000000000000"));
    }

    // Codes are padded with zeros on the left: nine digits for a bill number, three for a device
    // code. Unreadable text and a missing number count as 0.
    void formatter() {
        QCOMPARE(kmt::formatter::formatBillNo(42), QStringLiteral("000000042"));
        QCOMPARE(kmt::formatter::formatDeviceCode(7), QStringLiteral("007"));
        QCOMPARE(kmt::formatter::formatDeviceCode(QStringLiteral("12")), QStringLiteral("012"));
        QCOMPARE(kmt::formatter::formatDeviceCode(QStringLiteral("ab")), QStringLiteral("000"));
        // The width is a minimum: a longer number keeps all its digits.
        QCOMPARE(kmt::formatter::formatNumber(1234, 3), QStringLiteral("1234"));
        QCOMPARE(kmt::formatter::formatNumber(std::nullopt, 4), QStringLiteral("0000"));
        QCOMPARE(kmt::formatter::converMd5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        // The expected digest is taken over the UTF-8 bytes of the literal, so the text must be
        // encoded as UTF-8 before hashing; Latin-1 would give other bytes for the accented letter.
        QCOMPARE(kmt::formatter::converMd5(QStringLiteral("Hôm nay")),
                 QString::fromLatin1(QCryptographicHash::hash("Hôm nay", QCryptographicHash::Md5).toHex()));
    }

    // oldText is the field before an edit, newText what the edit made of it, and expected what the
    // field shows after formatting.
    void numericTextFormatter_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typing digits") << "123"
                                       << "1234"
                                       << "1,234";
        // The commas already there are dropped and set anew: 1,2345 becomes 12345 and then 12,345.
        QTest::newRow("appending to grouped") << "1,234"
                                              << "1,2345"
                                              << "12,345";
        QTest::newRow("decimals round") << "12345."
                                        << "12345.6"
                                        << "12,346";
        QTest::newRow("letter refused") << "1,234"
                                        << "1,234a"
                                        << "1,234";
        // An emptied field stays empty; it does not fall back to 0 as a lone minus does.
        QTest::newRow("cleared") << "1,234"
                                 << ""
                                 << "";
        QTest::newRow("minus alone") << ""
                                     << "-"
                                     << "0";
    }
    void numericTextFormatter() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        const TextFieldValue result = kmt::NumericTextFormatter::format(
            TextFieldValue::withCaretAtEnd(oldText), TextFieldValue::withCaretAtEnd(newText));
        QCOMPARE(result.text, expected);
        // Equal base and extent mean a caret with nothing selected. It must follow the new text:
        // typing 1234 puts it at 4, but 1,234 needs it at 5, or the next digit would land before
        // the 4.
        QCOMPARE(result.selectionBase, int(expected.size()));
        QCOMPARE(result.selectionExtent, int(expected.size()));
    }

    void lengthLimit() {
        const kmt::LengthLimitingTextFieldFormatterFixed limit{5};
        // The old value decides the outcome: a field already at the limit refuses the edit, while
        // one with room takes as much as fits.
        const auto full = TextFieldValue::withCaretAtEnd(QStringLiteral("abcde"));
        // A sixth letter is refused; the old value, caret included, stays.
        QCOMPARE(limit.format(full, TextFieldValue::withCaretAtEnd(QStringLiteral("abcdef"))), full);
        // Pasting eight letters into an empty field keeps the first five.
        const TextFieldValue pasted =
            limit.format(TextFieldValue{}, TextFieldValue::withCaretAtEnd(QStringLiteral("abcdefgh")));
        QCOMPARE(pasted.text, QStringLiteral("abcde"));
        // The caret moves back from 8 to 5, as it may not point past the shortened text.
        QCOMPARE(pasted.selectionExtent, 5);
        // No limit.
        const kmt::LengthLimitingTextFieldFormatterFixed none{-1};
        // A limit of -1 lets the value through unchanged, caret included.
        const auto longText = TextFieldValue::withCaretAtEnd(QStringLiteral("abcdefgh"));
        QCOMPARE(none.format(TextFieldValue{}, longText), longText);
    }

    void lengthLimitCountsPerceivedCharacters() {
        // A family emoji: four people joined by zero-width joiners, seven code points.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
        // The same text takes eleven UTF-16 units, two for each person and one for each joiner, so
        // QString::size() cannot serve as the count.
        QCOMPARE(kmt::LengthLimitingTextFieldFormatterFixed::characterCount(family), 1);
        // "ệ" written as e + two combining marks.
        QCOMPARE(kmt::LengthLimitingTextFieldFormatterFixed::characterCount(QStringLiteral("e\u0323\u0302")),
                 1);
        // Three perceived characters against a limit of two: "a" and the whole family stay, and
        // "b" goes. Cutting after two UTF-16 units would split the first person's surrogate pair.
        const kmt::LengthLimitingTextFieldFormatterFixed limit{2};
        const TextFieldValue cut = limit.format(
            TextFieldValue{}, TextFieldValue::withCaretAtEnd(QStringLiteral("a") + family + u'b'));
        QCOMPARE(cut.text, QStringLiteral("a") + family);
    }
};

// Nothing here needs a window, so the program runs on a QCoreApplication alone.
QTEST_GUILESS_MAIN(TestCurrencyUtils)
#include "tst_currency_utils.moc"
