// The logic behind the shared inputs: the input rules by kind, the field validators, the quantity
// box's arithmetic and the numeric keypad's keys.

#include "kmt_shared_dep/utils/formatter/input_formatters.h"
#include "kmt_shared_dep/utils/validate/validate.h"
#include "kmt_shared_dep/utils/widgets/numeric_keyboard_logic.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"
#include "kmt_shared_dep/widget_shared/input/input_quantity.h"
#include "kmt_shared_dep/widget_shared/util_widget/util_widget.h"
#include "support/map_translator.h"

#include <QTest>

#include <limits>

using kmt::NumericKeypad;
using kmt::TextFieldValue;

namespace {

// An edit: the text before it, the text after it and the caret after it.
TextFieldValue at(const QString& text, int caret) {
    // The caret fills both ends of the selection, so nothing is selected.
    return {text, caret, caret};
}

} // namespace

// Checks the input logic with plain values, without building a page. A slot ending in `_data`
// fills a table, and Qt Test runs the slot of the same name once for each row, so a column's name
// and type must match the QFETCH that reads it. To cover a new case, add a row; to add a column,
// change both slots and every row.
class TestInputs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One table over every kind: the text and caret after one edit.
    void formatterKinds_data() {
        // The number in a row's name is the kind passed to the formatter. A maxLength of -1 means
        // no limit was given.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");

        // Three emoji of two UTF-16 units each and two joiners make 8 units but one perceived
        // character. After "ab" the text counts as 3 towards the limit, while its caret, counted
        // in units, stands at 10.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("0: length in perceived characters")
            << 0 << 3 << "ab"
            << "ab" + family << 2 + int(family.size()) << "ab" + family << 2 + int(family.size());
        QTest::newRow("0: one character too many refused") << 0 << 3 << "abc"
                                                           << "abcd" << 4 << "abc" << 3;
        QTest::newRow("1: digits only") << 1 << -1 << "12"
                                        << "12a3" << 4 << "123" << 3;
        // The overlong text is cut to its first four digits. Refusing the edit would have brought
        // back the empty old text.
        QTest::newRow("1: plain limit") << 1 << 4 << ""
                                        << "123456" << 6 << "1234" << 4;
        QTest::newRow("2: ten digits as typed") << 2 << -1 << "123456789"
                                                << "1234567890" << 10 << "1234567890" << 10;
        // The inserted dash lengthens the text, so the caret moves from 11 to 12 and stays behind
        // the typed digit.
        QTest::newRow("2: dash before the eleventh digit") << 2 << -1 << "1234567890"
                                                           << "12345678901" << 11 << "1234567890-1" << 12;
        // The full form is ten digits, a dash and three digits, 14 characters, so the caret cannot
        // go beyond 14.
        QTest::newRow("2: fourteenth digit dropped") << 2 << -1 << "1234567890-123"
                                                     << "1234567890-1234" << 15 << "1234567890-123" << 14;
        QTest::newRow("2: letters removed") << 2 << -1 << ""
                                            << "12ab34" << 6 << "1234" << 4;
        // Ten digits are left after the deletion, and the dash appears only from the eleventh on,
        // so it goes together with the digit.
        QTest::newRow("2: backspace over the last digit drops the dash")
            << 2 << -1 << "1234567890-1"
            << "1234567890-" << 11 << "1234567890" << 10;
        // Plain letters, digits, dash, underscore and point stay. The accented đ is dropped along
        // with the signs and the space, which leaves 6 of 10 characters.
        QTest::newRow("3: code characters") << 3 << -1 << ""
                                            << "aZ9-_.!@ đ" << 10 << "aZ9-_." << 6;
        // The old comma is not kept in its place: the digits 12345 are grouped anew, and the
        // length happens to stay 6.
        QTest::newRow("4: money grouped") << 4 << -1 << "1,234"
                                          << "1,2345" << 6 << "12,345" << 6;
        QTest::newRow("5: digits and dash") << 5 << -1 << ""
                                            << "12-3a" << 5 << "12-3" << 4;
        QTest::newRow("6: comma at the end becomes a point") << 6 << -1 << "12"
                                                             << "12," << 3 << "12." << 3;
        // The caret stood right after the comma, at 2, so removing the comma moves it back to 1.
        // Only a comma at the very end is read as a decimal point.
        QTest::newRow("6: comma elsewhere removed") << 6 << -1 << "123"
                                                    << "1,23" << 2 << "123" << 1;
        QTest::newRow("7: twelve places") << 7 << -1 << ""
                                          << "1234567890123" << 13 << "123456789012" << 12;
        // The space and the dash before the caret are removed, so it moves back by two, from 8 to
        // 6.
        QTest::newRow("8: phone keeps +") << 8 << -1 << ""
                                          << "+84 90-1" << 8 << "+84901" << 6;
        QTest::newRow("8: fourteen places") << 8 << -1 << ""
                                            << "123456789012345" << 15 << "12345678901234" << 14;
        // The space survives: the form of an address is checked by the field validator, not while
        // typing.
        QTest::newRow("9: e-mail is plain text") << 9 << -1 << ""
                                                 << "a b@c.vn" << 8 << "a b@c.vn" << 8;
        // Spaces are removed at both ends and inside; the four of them take the caret from 12 to
        // 8.
        QTest::newRow("10: no spaces in passwords") << 10 << -1 << ""
                                                    << " pa ss word " << 12 << "password" << 8;
        // A kind the formatter does not know still obeys the length limit.
        QTest::newRow("unknown kind is plain text") << 42 << 2 << "ab"
                                                    << "abc" << 3 << "ab" << 2;
        // 11 is no kind: a comma stays a comma, as in any plain text.
        QTest::newRow("11 is plain text") << 11 << -1 << "192"
                                          << "192," << 4 << "192," << 4;
    }
    void formatterKinds() {
        QFETCH(int, kind);
        QFETCH(int, maxLength);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, caret);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        // Any value that is not positive becomes "no limit", so this table cannot express a limit
        // of 0.
        const std::optional<int> limit = maxLength > 0 ? std::optional<int>(maxLength) : std::nullopt;
        // The old value is what a refused edit falls back to, with its caret at the end.
        const TextFieldValue result = kmt::FormatterEnum::format(
            kind, limit, TextFieldValue::withCaretAtEnd(oldText), at(newText, caret));
        QCOMPARE(result.text, expected);
        QCOMPARE(result.selectionExtent, expectedCaret);
    }

    // A digit typed in the middle of a masked number keeps the caret right after it.
    void maskKeepsTheCaretAfterAnEditInside() {
        const kmt::MaskTextInputFormatter mask{QStringLiteral("##########-###")};
        const TextFieldValue result = mask.format({}, at(QStringLiteral("12X34567890-12"), 3));
        // The typed separator is dropped and the mask puts its own dash back in place.
        QCOMPARE(result.text, QStringLiteral("12X3456789-012"));
        // The caret stands after the X, ahead of the point where the dash moved, so regrouping the
        // tail must not shift it.
        QCOMPARE(result.selectionExtent, 3);
        // A "0" slot takes digits only.
        const kmt::MaskTextInputFormatter digits{QStringLiteral("00/00")};
        // The letter is skipped without using up a slot: 1, 2, 3 and 4 fill the four places around
        // the slash.
        QCOMPARE(digits.format({}, at(QStringLiteral("1a234"), 5)).text, QStringLiteral("12/34"));
    }

    void labelFieldError_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isValidate");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        const QString empty = QStringLiteral("Tên không được để trống!");
        const QString phone = QStringLiteral("Số điện thoại là số có 10-20 chữ số");
        // The message is the translated label followed by the error text, which brings its own
        // leading space.
        QTest::newRow("required and empty") << "" << true << 0 << empty;
        // Text made only of spaces counts as empty.
        QTest::newRow("required and blank") << "   " << true << 8 << empty;
        QTest::newRow("required text") << "An" << true << 0 << "";
        QTest::newRow("optional and empty") << "" << false << 8 << "";
        // Two digits are below the ten that the message asks for.
        QTest::newRow("optional phone, two digits") << "09" << false << 8 << phone;
        // A required field checks only that it is filled; the form is checked where the field is
        // not required.
        QTest::newRow("required phone, two digits") << "09" << true << 8 << "";
        QTest::newRow("required phone, ten digits") << "0901234567" << true << 8 << "";
        QTest::newRow("required e-mail, no address") << "a@b" << true << 9 << "";
        QTest::newRow("required identity card, four digits") << "1234" << true << 7 << "";
        QTest::newRow("required tax code of nine") << "123456789" << true << 2 << "";
        QTest::newRow("required tax code, blank") << "  " << true << 2 << empty;
        QTest::newRow("e-mail") << "a@b" << false << 9 << QStringLiteral("Email không hợp lệ");
        QTest::newRow("identity card")
            << "1234" << false << 7 << QStringLiteral("Căn cước công dân là số có 9-12 chữ số");
        // Nine digits are one short of the lower bound; the row with ten digits below shows the
        // bound itself is accepted.
        QTest::newRow("tax code of nine")
            << "123456789" << false << 2 << QStringLiteral("Mã số thuế gồm 10-13 chữ số");
        // A blank optional field counts as not filled in, so its form is not checked.
        QTest::newRow("optional phone, blank") << "   " << false << 8 << "";
        QTest::newRow("tax code of ten") << "1234567890" << false << 2 << "";
    }
    void labelFieldError() {
        QFETCH(QString, text);
        QFETCH(bool, isValidate);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // The table is not passed to `labelFieldError`, so it has to be set up before the call.
        // Each key used by the rows needs its text here, or the expected messages cannot come out.
        const kmt::test::MapTranslator texts(
            {{"customer_name", "Tên"},
             {"bills_errorEmpty", " không được để trống!"},
             {"bills_errorPhoneNumberType", "Số điện thoại là số có 10-20 chữ số"},
             {"bills_errorEmail", "Email không hợp lệ"},
             {"bills_errorIdentityCard", "Căn cước công dân là số có 9-12 chữ số"},
             {"bills_errorTaxCodeCount", "Mã số thuế gồm 10-13 chữ số"}});
        QCOMPARE(kmt::validate::labelFieldError(text, QStringLiteral("customer_name"), isValidate, kind),
                 expected);
    }

    void numberFieldError() {
        const kmt::test::MapTranslator texts({{"bills_errorEmpty", " không được để trống!"}});
        // The number field's label is shown as given, never looked up.
        QCOMPARE(kmt::validate::numberFieldError(QString(), QStringLiteral("Giá bán"), true),
                 QStringLiteral("Giá bán không được để trống!"));
        // Blank text is an error only in a required field. QCOMPARE treats a null and an empty
        // QString as equal.
        QCOMPARE(kmt::validate::numberFieldError(QStringLiteral(" "), QStringLiteral("Giá"), false),
                 QString());
        // "0" is a filled-in value, so a required field accepts it.
        QCOMPARE(kmt::validate::numberFieldError(QStringLiteral("0"), QStringLiteral("Giá"), true),
                 QString());
    }

    void quantity_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("runOnChange");
        // The largest double stands for "no maximum" in the rows that do not test the cap.
        const double big = std::numeric_limits<double>::max();
        // The result never goes below zero: 0.5 - 1 would be -0.5 and becomes 0.
        QTest::newRow("minus on 0.5 gives 0") << "minus"
                                              << "0.5" << big << "0" << true;
        QTest::newRow("minus on 3 gives 2") << "minus"
                                            << "3" << big << "2" << true;
        // The change is reported even though the text stays the same.
        QTest::newRow("minus on 0 stays 0") << "minus"
                                            << "0" << big << "0" << true;
        QTest::newRow("minus on a negative gives 0") << "minus"
                                                     << "-4" << big << "0" << true;
        QTest::newRow("minus on an empty box") << "minus"
                                               << "" << big << "0" << true;
        QTest::newRow("plus on 2.5") << "plus"
                                     << "2.5" << big << "3.5" << true;
        // An empty box counts as 0 for plus too.
        QTest::newRow("plus on an empty box gives step") << "plus"
                                                         << "" << big << "1" << true;
        // 9.5 + 1 = 10.5 passes the maximum, so the box takes the maximum itself instead of
        // keeping 9.5.
        QTest::newRow("plus stops at the maximum") << "plus"
                                                   << "9.5" << 10.0 << "10" << true;
        QTest::newRow("plus above the maximum") << "plus"
                                                << "12" << 10.0 << "10" << true;
        QTest::newRow("typed grouped") << "typed"
                                       << "12345" << big << "12,345" << true;
        // Decimals are cut after the third; rounding would have given 1.235.
        QTest::newRow("typed decimals cut") << "typed"
                                            << "1.23456789" << big << "1.234" << true;
        // A typed zero is shown but not reported, unlike the zero that minus arrives at.
        QTest::newRow("typed 0 runs nothing") << "typed"
                                              << "0" << big << "0" << false;
        // Dropping the point here would make it impossible to type 0.5. The value is still zero,
        // so nothing is reported.
        QTest::newRow("typed 0. keeps the point") << "typed"
                                                  << "0." << big << "0." << false;
        // An emptied box stays empty instead of turning into 0, and this change is reported.
        QTest::newRow("emptied box") << "typed"
                                     << "" << big << "" << true;
        QTest::newRow("typed above the maximum") << "typed"
                                                 << "25" << 20.0 << "20" << true;
    }
    void quantity() {
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(double, maxValue);
        QFETCH(QString, expected);
        QFETCH(bool, runOnChange);
        using namespace kmt::quantity;
        const int lastDecimal = 3;
        // `minus` takes no maximum. Any action other than "minus" and "plus" runs as typed text,
        // so a misspelt action in a row would test the wrong function.
        const Change change = action == QLatin1String("minus")  ? minus(text, 1, lastDecimal)
                              : action == QLatin1String("plus") ? plus(text, 1, maxValue, lastDecimal)
                                                                : typed(text, maxValue, lastDecimal);
        QCOMPARE(change.text, expected);
        QCOMPARE(change.runOnChange, runOnChange);
    }

    // The keypad's format check, rule by rule in its order.
    void formatCheck_data() {
        // The number in a row's name is the rule it tests. The first rule that applies settles the
        // result, so moving one can change which text comes out.
        QTest::addColumn<int>("typeFormatInput");
        QTest::addColumn<int>("lastDecimal");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 empty gives 0") << 1 << -1 << "1"
                                         << ""
                                         << "0";
        // An unchanged text is returned before its characters are looked at; otherwise the x would
        // bring it under rule 6.
        QTest::newRow("2 unchanged") << 1 << -1 << "1,2x"
                                     << "1,2x"
                                     << "1,2x";
        // This has to come before rule 7, which refuses a minus at the end; without it no negative
        // number could be started.
        QTest::newRow("3 a lone minus") << 1 << -1 << ""
                                        << "-"
                                        << "-";
        // A refused edit gives back the old text whole, so the point typed first is kept.
        QTest::newRow("4 a second point") << 1 << -1 << "1."
                                          << "1.."
                                          << "1.";
        QTest::newRow("4 points apart") << 1 << -1 << "1.2"
                                        << "1.2.3"
                                        << "1.2";
        // With no lastDecimal set, three decimals are allowed and the fourth is refused.
        QTest::newRow("5 decimals beyond three") << 1 << -1 << "1.234"
                                                 << "1.2345"
                                                 << "1.234";
        QTest::newRow("5 decimals beyond lastDecimal 2") << 1 << 2 << "1.23"
                                                         << "1.234"
                                                         << "1.23";
        QTest::newRow("6 another character") << 1 << -1 << "12"
                                             << "12a"
                                             << "12";
        QTest::newRow("7 trailing minus") << 1 << -1 << "12"
                                          << "12-"
                                          << "12";
        QTest::newRow("8 money") << 0 << -1 << "1,234"
                                 << "1,2345"
                                 << "12,345";
        // Money is rounded to whole units, 12.5 to 13, while too many decimals in a decimal field
        // are refused.
        QTest::newRow("8 money drops decimals") << 0 << -1 << "12"
                                                << "12.5"
                                                << "13";
        // The point at the end must survive the formatting, or no decimals could follow it.
        QTest::newRow("9 decimal keeps the point") << 1 << 2 << "12"
                                                   << "12."
                                                   << "12.";
        // With no type set the text is treated as a decimal number: the whole part is grouped anew
        // and .5 stays.
        QTest::newRow("9 decimal grouped") << -2 << -1 << "1,234"
                                           << "1,2345.5"
                                           << "12,345.5";
    }
    void formatCheck() {
        QFETCH(int, typeFormatInput);
        QFETCH(int, lastDecimal);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, expected);
        NumericKeypad keypad;
        // -2 stands for no typeFormatInput at all.
        if (typeFormatInput != -2)
            keypad.typeFormatInput = typeFormatInput;
        // -1 leaves the keypad's own default in force, while 0 would be set as a real limit.
        if (lastDecimal >= 0)
            keypad.lastDecimal = lastDecimal;
        QCOMPARE(keypad.formatCheck(oldText, newText), expected);
    }

    void customMaxValue() {
        NumericKeypad keypad;
        keypad.typeFormatInput = 1;
        keypad.customMaxValue = QStringLiteral("100");
        // 990 is above the maximum and is replaced by it. A refused edit would have given back 99.
        QCOMPARE(keypad.formatCheck(QStringLiteral("99"), QStringLiteral("990")), QStringLiteral("100"));
    }

    void quickAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // An empty text and a zero have nothing to multiply, so both offer the same fixed amounts.
        QTest::newRow("empty") << "" << QStringList{"500", "5,000", "50,000"};
        QTest::newRow("zero") << "0" << QStringList{"500", "5,000", "50,000"};
        // The offers are the typed number times 10, 100 and 1,000.
        QTest::newRow("2") << "2" << QStringList{"20", "200", "2,000"};
        // The third offer would be 60,000,000, which is over the cap and is left out, so the list
        // can be shorter than three.
        QTest::newRow("60000 keeps two") << "60,000" << QStringList{"600,000", "6,000,000"};
        // Already the first multiple, 60,000,000, is over the cap. With no multiple left, a fixed
        // list is offered, and it differs from the one for an empty text.
        QTest::newRow("6000000 falls back") << "6,000,000" << QStringList{"5,000", "50,000", "500,000"};
        // 50,000,000 is still offered, so the cap itself is allowed.
        QTest::newRow("50000 reaches the cap")
            << "50,000" << QStringList{"500,000", "5,000,000", "50,000,000"};
        // The point is removed, not read as a decimal: "1.5" counts as 15, and the offers start at
        // 150.
        QTest::newRow("points and commas removed") << "1.5" << QStringList{"150", "1,500", "15,000"};
    }
    void quickAmounts() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(NumericKeypad::quickAmounts(text), expected);
    }

    void keys() {
        NumericKeypad keypad;
        keypad.typeFormatInput = 0;
        // A digit replaces the selection, then the text is formatted with the caret at its end.
        NumericKeypad::Result r = keypad.pressText({QStringLiteral("1,234"), 1, 3}, QStringLiteral("9"));
        // The selection from 1 to 3 covers ",2", so the 9 leaves "1934", which is then grouped as
        // 1,934.
        QCOMPARE(r.value, TextFieldValue::withCaretAtEnd(QStringLiteral("1,934")));
        QVERIFY(r.callOnChange);
        // One key may insert several characters; "000" goes in as one edit and is formatted once.
        r = keypad.pressText(TextFieldValue::withCaretAtEnd(QStringLiteral("12")), QStringLiteral("000"));
        QCOMPARE(r.value.text, QStringLiteral("12,000"));
        // A blank key inserts nothing.
        r = keypad.pressText(TextFieldValue::withCaretAtEnd(QStringLiteral("12")), QString());
        QCOMPARE(r.value.text, QStringLiteral("12"));
        // Backspace on "1" gives "0"; at the start it does nothing.
        r = keypad.backspace(TextFieldValue::withCaretAtEnd(QStringLiteral("1")));
        // The text left is empty, and the format check turns an empty text into "0".
        QCOMPARE(r.value.text, QStringLiteral("0"));
        QVERIFY(r.callOnChange);
        r = keypad.backspace(at(QStringLiteral("12"), 0));
        QCOMPARE(r.value, at(QStringLiteral("12"), 0));
        QVERIFY(!r.callOnChange);
        // A selection is cut as it stands, unformatted, without the change callback.
        r = keypad.backspace({QStringLiteral("12,345"), 1, 4});
        // The selection from 1 to 4 covers "2,3", which leaves "1" and "45". The caret goes to
        // where the selection began.
        QCOMPARE(r.value, at(QStringLiteral("145"), 1));
        QVERIFY(!r.callOnChange);
        // CE empties the text without the format check; a quick amount replaces the text up to the
        // caret.
        QCOMPARE(keypad.clear(TextFieldValue::withCaretAtEnd(QStringLiteral("77"))).value.text, QString());
        // The caret is at the end, so the whole "5" is replaced; inserting the amount would have
        // put the 5 in front of it.
        r = keypad.pickAmount(TextFieldValue::withCaretAtEnd(QStringLiteral("5")), QStringLiteral("5,000"));
        QCOMPARE(r.value.text, QStringLiteral("5,000"));
        QVERIFY(r.callOnChange);
    }

    void backspaceRemovesASurrogatePairWhole() {
        NumericKeypad keypad;
        keypad.typeFormatInput = 1;
        // Whatever the pair is, it goes as one; the rest is then refused by the check and the
        // old text stays, never half a character.
        const QString text = QStringLiteral("1\U0001F600");
        // The emoji takes two UTF-16 units, so the text is three units long and the caret starts
        // at 3. Removing a single unit would leave half a pair behind the 1.
        const auto r = keypad.backspace(TextFieldValue::withCaretAtEnd(text));
        QCOMPARE(r.value.text, QStringLiteral("1"));
    }

    void readOnlyKeepsTheTextButACut_data() {
        // The key names the call made in the test slot; a name with no branch there, such as "7",
        // is pressed as text.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("callOnChange");
        QTest::addColumn<QString>("expected");
        // The change is reported although the text stays, so a listener on a read-only field must
        // cope with being told the same text again.
        QTest::newRow("digit") << "7" << true << "12,345";
        QTest::newRow("backspace") << "backspace" << true << "12,345";
        // The selection path writes straight into the field, past the read-only update step.
        QTest::newRow("backspace over a selection cuts all the same") << "cut" << false << "145";
        // CE changes nothing but still reports.
        QTest::newRow("CE") << "CE" << true << "12,345";
        QTest::newRow("quick amount") << "amount" << true << "12,345";
    }
    void readOnlyKeepsTheTextButACut() {
        QFETCH(QString, key);
        QFETCH(bool, callOnChange);
        QFETCH(QString, expected);
        NumericKeypad keypad;
        keypad.typeFormatInput = 0;
        keypad.isReadOnly = true;
        // The selection covers "2,3", so the cut leaves 145. The plain backspace row needs the
        // value without a selection below, or it would take the cutting path too.
        const TextFieldValue current{QStringLiteral("12,345"), 1, 4};
        const TextFieldValue caretAtEnd = TextFieldValue::withCaretAtEnd(current.text);
        NumericKeypad::Result r;
        if (key == QLatin1String("backspace"))
            r = keypad.backspace(caretAtEnd);
        else if (key == QLatin1String("cut"))
            r = keypad.backspace(current);
        else if (key == QLatin1String("CE"))
            r = keypad.clear(current);
        else if (key == QLatin1String("amount"))
            r = keypad.pickAmount(current, QStringLiteral("5,000"));
        else
            r = keypad.pressText(current, key);
        QCOMPARE(r.value.text, expected);
        QCOMPARE(r.callOnChange, callOnChange);
    }

    // The shared rewrite of a money input: the formatted text, the caret after its last character.
    void inputDefault_data() {
        // A QVariant column takes only a QVariant, so the rows wrap their values explicitly. An
        // empty QVariant as customMaxValue means no maximum.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("customMaxValue");
        QTest::addColumn<int>("lastDecimal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands grouped")
            << QVariant(QStringLiteral("1234567")) << QVariant() << 6 << QStringLiteral("1,234,567");
        QTest::newRow("a point being typed stays")
            << QVariant(QStringLiteral("12.")) << QVariant() << 6 << QStringLiteral("12.");
        // The decimals are cut after the sixth; rounding would have ended in 457.
        QTest::newRow("decimals cut to lastDecimal") << QVariant(QStringLiteral("1000.123456789"))
                                                     << QVariant() << 6 << QStringLiteral("1,000.123456");
        QTest::newRow("whole numbers only")
            << QVariant(QStringLiteral("2500.4")) << QVariant() << 0 << QStringLiteral("2,500");
        QTest::newRow("capped") << QVariant(QStringLiteral("150")) << QVariant(100.0) << 0
                                << QStringLiteral("100");
        // A second point typed keeps the digits typed before it.
        QTest::newRow("a second point typed is dropped")
            << QVariant(QStringLiteral("1.2.")) << QVariant() << 6 << QStringLiteral("1.2");
        // Only the second point goes; the 3 after it joins the decimals, giving 1.23.
        QTest::newRow("a point typed between decimals is dropped")
            << QVariant(QStringLiteral("1.2.3")) << QVariant() << 6 << QStringLiteral("1.23");
    }

    void inputDefault() {
        QFETCH(QVariant, value);
        QFETCH(QVariant, customMaxValue);
        QFETCH(int, lastDecimal);
        QFETCH(QString, expected);
        kmt::TextEditingController controller;
        // The old text and its selection are set up so that both must be replaced; a selection
        // left at 0 to 1 would fail the checks below.
        controller.setText(QStringLiteral("x"));
        controller.setSelection(0, 1);
        kmt::UtilWidget().inputDefault(&controller, value, customMaxValue, lastDecimal);
        QCOMPARE(controller.text(), expected);
        // Both ends at the text's length mean a bare caret after the last character. The length
        // includes the added commas.
        QCOMPARE(controller.selectionStart(), int(expected.size()));
        QCOMPARE(controller.selectionEnd(), int(expected.size()));
    }

    void pointerAfterText() {
        kmt::TextEditingController controller;
        controller.setText(QStringLiteral("Cà phê"));
        controller.setSelection(1, 3);
        kmt::UtilWidget::setPointerAfterText(&controller);
        // The text has six characters, so both ends of the old selection, 1 and 3, move to 6 while
        // the text is left alone.
        QCOMPARE(controller.selectionStart(), 6);
        QCOMPARE(controller.selectionEnd(), 6);
    }
};

// Nothing here opens a window, so a core application without a GUI is enough and the test can run
// without a display. The moc include below supplies the meta-object of the class declared in this
// .cpp file.
QTEST_GUILESS_MAIN(TestInputs)
#include "tst_inputs.moc"
