// The shared inputs and the numeric keypad as the user meets them: loaded in both layouts, typed
// into with real keys and pressed with real clicks.

#include "kmt_shared_dep/config/app_config.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

namespace {

// The page load() puts up: five fields, each writing to a controller of its own, above a keypad
// that shares priceCtrl with the price field. The objectName of a field is the prefix the tests
// build inner names from, as "taxCode" gives "taxCode_input_field", so renaming one here breaks
// the lookups. The counters on the root are there to be read from C++ as properties. A raw string
// ends at the first closing parenthesis followed by a quote, so the QML in it must not hold that
// pair.
const QByteArray form = R"(
import QtQuick
import Kmt.SharedDep

Item {
    id: root

    property int quantityChanges: 0
    property int keypadChanges: 0
    property int confirms: 0

    TextEditingController { id: taxCtrl; objectName: "taxCtrl" }
    TextEditingController { id: phoneCtrl; objectName: "phoneCtrl" }
    TextEditingController { id: passwordCtrl; objectName: "passwordCtrl" }
    TextEditingController { id: priceCtrl; objectName: "priceCtrl" }
    TextEditingController { id: qtyCtrl; objectName: "qtyCtrl" }

    Column {
        width: root.width
        spacing: 8

        KMTInputWithLabel {
            objectName: "taxCode"
            width: parent.width
            textModel: KMTInputTextModel { textController: taxCtrl; inputFormatters: 2; hintText: "Nhập mã số thuế" }
            labelModel: KMTInputLabelModel { label: "Mã số thuế"; isValidate: true }
        }
        KMTInputWithLabel {
            objectName: "phone"
            width: parent.width
            textModel: KMTInputTextModel { textController: phoneCtrl; inputFormatters: 8 }
            labelModel: KMTInputLabelModel { label: "Số điện thoại"; isValidate: true }
        }
        KMTInputText {
            objectName: "password"
            width: parent.width
            model: KMTInputTextModel { textController: passwordCtrl; inputFormatters: 10; isPassword: true; hintText: "Mật khẩu" }
        }
        KMTInputNumber {
            id: price
            objectName: "price"
            width: parent.width
            model: KMTInputNumberModel { label: "Giá bán"; notifier: priceCtrl; isValidate: true; lastDecimal: 0 }
        }
        KMTInputQuantity {
            objectName: "qty"
            controller: qtyCtrl
            lastDecimal: 3
            onQuantityChanged: root.quantityChanges++
        }
    }

    NumericKeyboard {
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        focusItem: price
        notifier: priceCtrl
        typeFormatInput: 0
        onChanged: root.keypadChanges++
        onConfirmed: root.confirms++
    }
}
)";

// A plain field, a read-only one, one with its own trailing view, and a pair linked by "next".
const QByteArray fieldsPage = R"(
import QtQuick
import QtQuick.Controls
import Kmt.SharedDep

Item {
    id: root

    property string submitted: ""
    property string nexted: ""

    TextEditingController { id: plainCtrl; objectName: "plainCtrl"; text: "có sẵn" }
    TextEditingController { id: readCtrl; objectName: "readCtrl" }
    TextEditingController { id: trailCtrl; objectName: "trailCtrl" }
    TextEditingController { id: secondCtrl; objectName: "secondCtrl" }

    Column {
        width: root.width

        KMTInputText {
            objectName: "plain"
            width: parent.width
            model: KMTInputTextModel {
                textController: plainCtrl
                nextNode: second
                submitFunc: text => root.submitted = text
                nextCallback: text => root.nexted = text
            }
        }
        KMTInputText {
            objectName: "readOnly"
            width: parent.width
            model: KMTInputTextModel { textController: readCtrl; readOnly: true }
        }
        KMTInputText {
            objectName: "trailing"
            width: parent.width
            model: KMTInputTextModel {
                textController: trailCtrl
                isPassword: true
                trailing: Component { Label { objectName: "ownTrailing"; text: "VND" } }
            }
        }
        KMTInputText {
            id: second
            objectName: "second"
            width: parent.width
            model: KMTInputTextModel {
                textController: secondCtrl
                iconNextInputAction: KMTInputTextModel.Done
                submitFunc: text => root.submitted = text
            }
        }
        KMTInputNumber {
            objectName: "amount"
            width: parent.width
            model: KMTInputNumberModel { label: "Tiền khách đưa"; notifier: TextEditingController {} isValidate: true }
        }
    }
}
)";

// Number fields off a desktop: one without a keypad, one with a keypad bound, one whose keypad is
// bound to no field (a screen that binds its keypads on phones only, seen on a tablet), and a
// desktop field with a keypad bound.
const QByteArray numberFieldsPage = R"(
import QtQuick
import Kmt.SharedDep

Item {
    id: root

    TextEditingController { id: freeCtrl; objectName: "freeCtrl" }
    TextEditingController { id: keyedCtrl; objectName: "keyedCtrl" }
    TextEditingController { id: unboundCtrl; objectName: "unboundCtrl" }
    TextEditingController { id: deskCtrl; objectName: "deskCtrl" }

    Column {
        width: root.width

        KMTInputNumber {
            objectName: "free"
            width: parent.width
            desktop: false
            model: KMTInputNumberModel { label: "Giá nhập"; notifier: freeCtrl }
        }
        KMTInputNumber {
            id: keyed
            objectName: "keyed"
            width: parent.width
            desktop: false
            model: KMTInputNumberModel { label: "Giá bán"; notifier: keyedCtrl }
        }
        KMTInputNumber {
            objectName: "unbound"
            width: parent.width
            desktop: false
            model: KMTInputNumberModel { label: "Tồn kho"; notifier: unboundCtrl }
        }
        KMTInputNumber {
            id: desk
            objectName: "desk"
            width: parent.width
            desktop: true
            model: KMTInputNumberModel { label: "Tiền khách đưa"; notifier: deskCtrl }
        }
    }

    NumericKeyboard {
        objectName: "keyedKeys"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        focusItem: keyed
        notifier: keyedCtrl
        typeFormatInput: 0
    }
    NumericKeyboard {
        objectName: "unboundKeys"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        focusItem: null
        notifier: unboundCtrl
        typeFormatInput: 0
    }
    NumericKeyboard {
        objectName: "deskKeys"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        focusItem: desk
        notifier: deskCtrl
        typeFormatInput: 0
    }
}
)";

// A page whose components are bound to it (as the delegates of most pages are): its field's
// trailing view reads the page's state and calls back into it.
const QByteArray boundTrailingPage = R"(
pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.SharedDep

Item {
    id: page

    property string unit: "VND"
    property int presses: 0

    KMTInputText {
        objectName: "priced"
        width: page.width
        model: KMTInputTextModel {
            textController: TextEditingController {}
            trailing: Component {
                Button {
                    objectName: "unitButton"
                    text: page.unit
                    onClicked: page.presses++
                }
            }
        }
    }
}
)";

} // namespace

// Qt Test runs init() and cleanup() around every test and every data row, so no row sees text or
// focus left by another. A test loads one page, drives it through the harness window and ends by
// asking the harness whether the QML ran without problems. Most page tests keep the loaded root in
// m_root, which ctrl() needs; the two tests with a page written inline keep a local root and read
// its properties directly.
class TestInputsQml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The config is registered before a page is loaded, so QML that looks it up finds it. The
    // registry is given a plain pointer while m_config keeps the ownership, which ties the order
    // of cleanup() to this one.
    void init() {
        m_harness = std::make_unique<kmt::test::QmlHarness>();
        m_config = std::make_unique<kmt::AppConfig>();
        m_harness->registry().put(m_config.get());
    }
    // The order matters: m_root points into what the harness loaded, so it is dropped first, and
    // the harness goes before the config whose plain pointer its registry was given.
    void cleanup() {
        m_root = nullptr;
        m_harness.reset();
        m_config.reset();
    }

    // The row names are used twice: as test tags and as the end of the screenshot names.
    void formInBothLayouts_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(375, 812);
        QTest::newRow("tablet") << QSize(1024, 768);
    }
    // One walk through the page, with the same expectations at both sizes: labels, the tax code,
    // then the price through the keypad from focus to confirmation.
    void formInBothLayouts() {
        QFETCH(QSize, size);
        load(size);
        QCOMPARE(text("taxCode_label"), QStringLiteral("Mã số thuế"));
        QCOMPARE(text("taxCode_required"), QStringLiteral(" *"));
        QCOMPARE(text("price_labelled_label"), QStringLiteral("Giá bán"));

        // The tax code takes its dash before the eleventh digit.
        KMT_TYPE_TEXT(*m_harness, "taxCode_input_field", QStringLiteral("12345678901"));
        // Eleven typed digits become twelve characters. Controller and field are compared
        // separately, since the dash has to reach the stored text as well as the one on screen.
        QCOMPARE(ctrl("taxCtrl"), QStringLiteral("1234567890-1"));
        QCOMPARE(text("taxCode_input_field"), QStringLiteral("1234567890-1"));
        QVERIFY(m_harness->find("taxCode_input_clear")->isVisible());

        // Focus on the number field shows the keypad, which writes money into it.
        QQuickItem* keypad = m_harness->find("numericKeyboard");
        // Checked before the focus moves; a keypad that was up from the start would make the wait
        // below pass without the focus having done anything.
        QVERIFY(!keypad->isVisible());
        m_harness->find("price_labelled_input_field")->forceActiveFocus();
        // The macro polls while the event loop runs, so the keypad may appear a little after the
        // focus change.
        QTRY_VERIFY(keypad->isVisible());
        // Taken while the keypad is up. The tag keeps the rows apart, as inputs_phone and
        // inputs_tablet.
        screenshot(QStringLiteral("inputs_%1").arg(QTest::currentDataTag()));

        // Both keys write through the shared controller: "5" first, then three zeros at once,
        // which makes 5000 and is stored with its separator as "5,000".
        KMT_CLICK(*m_harness, "key_5");
        KMT_CLICK(*m_harness, "key_000");
        QCOMPARE(ctrl("priceCtrl"), QStringLiteral("5,000"));
        QCOMPARE(text("price_labelled_input_field"), QStringLiteral("5,000"));
        // The signal counts key presses and not characters: two presses give 2, though four digits
        // were entered.
        QCOMPARE(m_root->property("keypadChanges").toInt(), 2);
        // The keys never take the focus away from the field.
        QVERIFY(keypad->isVisible());
        // The done key does two things that are checked apart: it hides the keypad and it raises
        // one confirmation.
        KMT_CLICK(*m_harness, "key_done");
        QTRY_VERIFY(!keypad->isVisible());
        QCOMPARE(m_root->property("confirms").toInt(), 1);
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // The shared field keeps its text in its controller, written before the form's callback runs:
    // a value the form caps, even to the one it held before the key, a key the input rule
    // refuses, and a value the form puts in all show as the controller holds them.
    void aCappedOrRefusedKeyShowsWhatTheControllerHolds_data() {
        // "before" is the text held at the start, "keys" is typed at its end, and "shown" is what
        // both controller and field must hold afterwards.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // The key makes "1000", the callback puts back "100", and the controller ends with the
        // value it had before the key. A field that refreshed just when that value differed from
        // the earlier one would go on showing "1000".
        QTest::newRow("capped to the value held") << "100"
                                                  << "0"
                                                  << "100";
        // Here "999" is cut to "100", so the held value does change, and to something other than
        // what was typed.
        QTest::newRow("capped from below") << "99"
                                           << "9"
                                           << "100";
        // The input rule drops the letter, so the text stays "12" with no help from the cap.
        QTest::newRow("a refused key") << "12"
                                       << "a"
                                       << "12";
        QTest::newRow("typed") << ""
                               << "42"
                               << "42";
    }
    void aCappedOrRefusedKeyShowsWhatTheControllerHolds() {
        // The page is written inline and its root kept in a local. The alias "held" makes the
        // controller's text a property of that root, so the test reads and writes the controller
        // without looking it up. m_root stays null here, which rules out ctrl().
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        auto* root = qobject_cast<QQuickItem*>(m_harness->loadText(R"(
            import QtQuick
            import Kmt.SharedDep
            Item {
                width: 375
                height: 300
                property alias held: capCtrl.text
                TextEditingController { id: capCtrl; objectName: "capCtrl" }
                KMTInputText {
                    objectName: "capped"
                    width: parent.width
                    model: KMTInputTextModel {
                        textController: capCtrl
                        inputFormatters: 1
                        changedCallback: text => {
                            if (Number(text) > 100)
                                capCtrl.text = "100";
                        }
                    }
                }
            })"));
        QVERIFY(root);
        root->setProperty("held", before);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        // Confirms that a value written from code is on screen before a key is sent, so a later
        // difference comes from the typing.
        KMT_SHOWS_HELD(*m_harness, "capped_field", before);
        m_harness->find("capped_field")->forceActiveFocus();
        // The cursor goes behind the held text so that the key is appended. At the front, "0"
        // typed into "100" would give "0100", which is still 100 and would not reach the cap.
        m_harness->find("capped_field")->setProperty("cursorPosition", int(before.size()));
        // The lambda reads the controller's text when it is called and not once beforehand,
        // because the held value changes while the keys arrive.
        KMT_TYPE_SHOWS_HELD(*m_harness, "capped_field", keys,
                            [root] { return root->property("held").toString(); });
        QCOMPARE(root->property("held").toString(), shown);

        // The field still has the focus here, so this also covers a value put in by code while the
        // user is in the field.
        root->setProperty("held", QString());
        KMT_SHOWS_HELD(*m_harness, "capped_field", QString());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // A field bound to a controller's value (a money or a quantity figure the controller keeps as
    // text): a key its rule refuses never reaches the controller, and the field shows the figure
    // held after every key; a figure the controller rewrites or caps shows at once; an emptied
    // field stays empty while it is typed in, and shows the figure held once left.
    void aHeldFigureTakesOnlyWhatItsRuleAllows_data() {
        // "kind" becomes the input rule, "cap" the highest amount the page stores, and "held" the
        // figure expected after all keys. "limit" becomes the greatest length; the rows where
        // length plays no part pass -1.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("cap");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("limit");
        QTest::newRow("a letter after the amount") << 6 << 1e15 << "100000a"
                                                   << "100,000" << -1;
        // The refused letter must leave the cursor where it was: "5" then lands behind "12" and
        // the figure is 125.
        QTest::newRow("a letter inside the amount") << 6 << 1e15 << "12a5"
                                                    << "125" << -1;
        QTest::newRow("a letter first") << 6 << 1e15 << "x3"
                                        << "3" << -1;
        QTest::newRow("money: a letter") << 4 << 1e15 << "3x"
                                         << "3" << -1;
        // The point is dropped and the digits on both sides join, so "1.5" ends as 15 and not as
        // 1.
        QTest::newRow("whole numbers: a point") << 1 << 1e15 << "1.5"
                                                << "15" << -1;
        // The first three keys give 9, 99 and 999. The fourth gives 9999, which the page cuts to
        // 1000 and formats as "1,000".
        QTest::newRow("capped") << 6 << 1000.0 << "9999"
                                << "1,000" << -1;
        // The limit counts the text as shown, its separators too.
        QTest::newRow("past the limit") << 6 << 1e15 << "12345678"
                                        << "123,456" << 7;
    }
    // The page plays the part of a screen that owns the figure: the field reports each edit, the
    // handler parses, caps and formats it, and the result comes back through "held". Every
    // reported text is also recorded, which shows whether a refused key got as far as the handler.
    void aHeldFigureTakesOnlyWhatItsRuleAllows() {
        QFETCH(int, kind);
        QFETCH(double, cap);
        QFETCH(QString, keys);
        QFETCH(QString, held);
        QFETCH(int, limit);
        auto* root = qobject_cast<QQuickItem*>(m_harness->loadText(R"(
            import QtQuick
            import Kmt.SharedDep
            Item {
                id: host
                width: 375
                height: 300
                property int kind: 6
                property real cap: 0
                property int limit: -1
                property string figure: ""
                // Every text the controller was given.
                property var given: []
                KMTInputText {
                    objectName: "figure"
                    width: host.width
                    holdsValue: true
                    held: host.figure
                    // As a line keeps its quantity, an emptied text keeps the figure.
                    onEdited: text => {
                        host.given = host.given.concat([text]);
                        if (text !== "")
                            host.figure = CurrencyUtils.formatCurrency(Math.min(CurrencyUtils.formatNumberCurrency(text), host.cap));
                    }
                    model: KMTInputTextModel { inputFormatters: host.kind; maxLength: host.limit }
                }
                TextInput { objectName: "elsewhere"; width: 100; height: 20; y: 100 }
            })"));
        QVERIFY(root);
        // The three row values have to be in place before the first key. With the page's own cap
        // of 0, Math.min would turn every typed amount into 0.
        root->setProperty("kind", kind);
        root->setProperty("cap", cap);
        root->setProperty("limit", limit);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        // Reads the figure afresh at each call, as it changes with every accepted key.
        const auto figure = [root] { return root->property("figure").toString(); };
        KMT_TYPE_SHOWS_HELD(*m_harness, "figure_field", keys, figure);
        // Checks the owner's figure itself, where the step before compares the field with it.
        QCOMPARE(figure(), held);
        const QStringList given = root->property("given").toStringList();
        // Without a recorded text the loop below would have nothing to check and would pass.
        QVERIFY(!given.isEmpty());
        // Separators are allowed because the handler gets the text as formatted. Any other
        // character means the rule let a key through, even if the final figure came out right.
        for (const QString& text : given)
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[^0-9.,]"))), qPrintable(text));

        // Emptied, it stays empty while it is typed in though the figure stays; left, it shows
        // the figure held.
        root->setProperty("figure", QStringLiteral("7"));
        // The figure was changed from outside while the field had the focus, and must show without
        // a key being pressed.
        KMT_SHOWS_HELD(*m_harness, "figure_field", QStringLiteral("7"));
        // Puts the cursor behind the single character; Backspace at position 0 would delete
        // nothing.
        m_harness->find("figure_field")->setProperty("cursorPosition", 1);
        // Reports an empty text, which the page's handler leaves aside, so the field and the
        // figure differ from here until the field is left.
        QTest::keyClick(&m_harness->window(), Qt::Key_Backspace);
        QCOMPARE(m_harness->find("figure_field")->property("text").toString(), QString());
        QCOMPARE(figure(), QStringLiteral("7"));
        // Moving the focus to the plain TextInput is what counts as leaving the field. That input
        // is on the page for this step alone.
        m_harness->find("elsewhere")->forceActiveFocus();
        // Polled, since the text may return a little after the focus has gone.
        QTRY_COMPARE(m_harness->find("figure_field")->property("text").toString(), QStringLiteral("7"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // The click has to empty the controller and not just the visible text, so the controller is
    // what is compared. The button then hides, as there is nothing left to clear.
    void clearButtonEmptiesTheField() {
        load(QSize(375, 812));
        KMT_TYPE_TEXT(*m_harness, "taxCode_input_field", QStringLiteral("123"));
        KMT_CLICK(*m_harness, "taxCode_input_clear");
        QCOMPARE(ctrl("taxCtrl"), QString());
        QVERIFY(!m_harness->find("taxCode_input_clear")->isVisible());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // A required phone field asks only to be filled: two digits pass, an emptied field is refused.
    void requiredPhoneChecksOnlyThatItIsFilled() {
        // The object is not used again by name; it has its effect by being alive, so it is made
        // before the page and lasts until the error text has been read. The message about 10 to 20
        // digits is supplied although it must not appear: a length check would have its text at
        // hand.
        const kmt::test::MapTranslator texts(
            {{"bills_errorPhoneNumberType", "Số điện thoại là số có 10-20 chữ số"},
             {"bills_errorEmpty", " không được để trống!"}});
        load(QSize(375, 812));
        KMT_TYPE_TEXT(*m_harness, "phone_input_field", QStringLiteral("09"));
        QCOMPARE(ctrl("phoneCtrl"), QStringLiteral("09"));
        // Two digits are far short of the ten that message speaks of, yet no error is shown.
        QVERIFY(!m_harness->find("phone_input_error")->isVisible());
        // One Backspace for each of the two typed digits. The focus is still in the field from the
        // typing, so the window delivers them there.
        QTest::keyClick(&m_harness->window(), Qt::Key_Backspace);
        QTest::keyClick(&m_harness->window(), Qt::Key_Backspace);
        QCOMPARE(ctrl("phoneCtrl"), QString());
        // The message is the label followed by the translated text. That text begins with its own
        // space, so nothing else is put between the two.
        QCOMPARE(text("phone_input_error"), QStringLiteral("Số điện thoại không được để trống!"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Spaces are dropped as they are typed: five keys leave three characters in the controller.
    // The eye button then changes how the text is drawn.
    void passwordHoldsNoSpaceAndShowsOnRequest() {
        load(QSize(375, 812));
        KMT_TYPE_TEXT(*m_harness, "password_field", QStringLiteral("a b c"));
        QCOMPARE(ctrl("passwordCtrl"), QStringLiteral("abc"));
        QQuickItem* field = m_harness->find("password_field");
        // The enum is read through the property system and compared as a number.
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        KMT_CLICK(*m_harness, "password_eye");
        // 0 is TextInput.Normal, which draws the characters as they are.
        QCOMPARE(field->property("echoMode").toInt(), 0);
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    void quantityButtons() {
        load(QSize(375, 812));
        // Plus on the empty box gives one step.
        KMT_CLICK(*m_harness, "qty_plus");
        // An empty box counts as 0 for the step, so one click gives "1".
        QCOMPARE(ctrl("qtyCtrl"), QStringLiteral("1"));
        // Up to 2 and back to 1. The equal start and end make the text alone say little, which is
        // why the signals are counted as well.
        KMT_CLICK(*m_harness, "qty_plus");
        KMT_CLICK(*m_harness, "qty_minus");
        QCOMPARE(ctrl("qtyCtrl"), QStringLiteral("1"));
        // One signal for each of the three clicks, the first one on the empty box included.
        QCOMPARE(m_root->property("quantityChanges").toInt(), 3);
        // A typed 0 is formatted but reports nothing.
        m_root->findChild<QObject*>(QStringLiteral("qtyCtrl"))->setProperty("text", QString());
        // The controller was emptied from code just before, so the key stands alone; behind the
        // old "1" it would make "10".
        KMT_TYPE_TEXT(*m_harness, "qty_number_field", QStringLiteral("0"));
        QCOMPARE(ctrl("qtyCtrl"), QStringLiteral("0"));
        // Still the 3 from the clicks: neither the clearing from code nor the typed 0 added to it.
        QCOMPARE(m_root->property("quantityChanges").toInt(), 3);
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Uses the page of plain fields instead of the main form, so the window and the root are set
    // up here without load().
    void clearButtonFollowsTheController() {
        m_harness->window().resize(375, 812);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(fieldsPage));
        QVERIFY2(m_root, qPrintable(m_harness->problems().join(u'\n')));
        // The page's root gives itself no size and its fields take their width from it, so it is
        // sized by hand.
        m_root->setSize(QSizeF(375, 812));
        // Opened over a text it already holds: no clear button until the text changes.
        QCOMPARE(text("plain_field"), QStringLiteral("có sẵn"));
        // plainCtrl starts with "có sẵn", so having text is not enough to bring up the button.
        QVERIFY(!m_harness->find("plain_clear")->isVisible());
        // A text set from code shows it, a read-only field never does.
        m_root->findChild<QObject*>(QStringLiteral("readCtrl"))->setProperty("text", QStringLiteral("x"));
        // The controller was given "x" just before, so the button stays away because the field is
        // read-only and not because it is empty.
        QVERIFY(!m_harness->find("readOnly_clear")->isVisible());
        m_root->findChild<QObject*>(QStringLiteral("plainCtrl"))->setProperty("text", QStringLiteral("mới"));
        QVERIFY(m_harness->find("plain_clear")->isVisible());
        // A trailing view replaces the clear and eye buttons, with or without text.
        QVERIFY(m_harness->find("ownTrailing")->isVisible());
        // This field is also a password field, so both built-in buttons would have a reason to
        // show once it holds text.
        KMT_TYPE_TEXT(*m_harness, "trailing_field", QStringLiteral("abc"));
        QVERIFY(m_harness->find("ownTrailing")->isVisible());
        QVERIFY(!m_harness->find("trailing_eye")->isVisible());
        QVERIFY(!m_harness->find("trailing_clear")->isVisible());
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // With bound components the button reaches "page" by its id although the field creates it. The
    // test follows both directions: a page property read by the button, and a click written back
    // to the page.
    void trailingViewOfABoundPage() {
        m_harness->window().resize(375, 812);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(boundTrailingPage));
        QVERIFY2(m_root, qPrintable(m_harness->problems().join(u'\n')));
        m_root->setSize(QSizeF(375, 812));
        // The field builds the button from a Component, so it is waited for before it is read.
        KMT_WAIT_FOR_ITEM(*m_harness, "unitButton");
        QCOMPARE(m_harness->find("unitButton")->property("text").toString(), QStringLiteral("VND"));
        m_root->setProperty("unit", QStringLiteral("%"));
        // The unit was changed after the button existed. The new text shows that the binding is
        // live and was not read once at creation.
        QCOMPARE(m_harness->find("unitButton")->property("text").toString(), QStringLiteral("%"));
        KMT_CLICK(*m_harness, "unitButton");
        QTRY_COMPARE(m_root->property("presses").toInt(), 1);
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // The first field has a next field and both callbacks, the second is set to Done. Return is
    // pressed in each to see which callback runs.
    void submitMovesToTheNextField() {
        m_harness->window().resize(375, 812);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(fieldsPage));
        QVERIFY(m_root);
        m_root->setSize(QSizeF(375, 812));
        QQuickItem* plain = m_harness->find("plain_field");
        plain->forceActiveFocus();
        // The key is sent to the window, which passes it to the item with the focus, so the focus
        // has to be set first.
        QTest::keyClick(&m_harness->window(), Qt::Key_Return);
        // "Next" moves the focus and reports through its own callback, not submitFunc.
        QTRY_VERIFY(m_harness->find("second_field")->hasActiveFocus());
        // The callback receives the text the field has held since loading; nothing was typed into
        // it.
        QCOMPARE(m_root->property("nexted").toString(), QStringLiteral("có sẵn"));
        QCOMPARE(m_root->property("submitted").toString(), QString());
        // The focus is already here from the Return above. As the action of this field is Done,
        // the next Return reports through submitFunc.
        KMT_TYPE_TEXT(*m_harness, "second_field", QStringLiteral("xong"));
        QTest::keyClick(&m_harness->window(), Qt::Key_Return);
        QCOMPARE(m_root->property("submitted").toString(), QStringLiteral("xong"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // A required number field reports its label, untranslated, when empty.
    void requiredNumberField() {
        // Made before the page and kept alive until the message is read. Validation is called
        // directly, so the test needs neither keys nor focus and does not show the window.
        const kmt::test::MapTranslator texts({{"bills_errorEmpty", " không được để trống!"}});
        m_harness->window().resize(375, 812);
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(fieldsPage));
        QVERIFY(m_root);
        QQuickItem* amount = m_harness->find("amount");
        // Starts as true, so the false checked below can only have come from the call.
        bool valid = true;
        // invokeMethod() returns whether the call could be made, which is a different thing from
        // the answer in "valid". Checking both keeps a renamed function from passing as a refused
        // field.
        QVERIFY(QMetaObject::invokeMethod(amount, "validate", Q_RETURN_ARG(bool, valid)));
        QVERIFY(!valid);
        // The label stands in the message as the page wrote it; the table above holds no entry for
        // it.
        QCOMPARE(text("amount_labelled_input_error"), QStringLiteral("Tiền khách đưa không được để trống!"));
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

    // Off a desktop a number field is closed to the system keyboard only while a keypad is bound
    // to it: without one its amount could not be entered at all. A keypad bound elsewhere later
    // lets the field go.
    void numberFieldTypesOnlyWithoutAKeypad_data() {
        // "field" is the prefix of the field under test, "unbind" a keypad to detach after
        // loading, "typable" whether real keys should get in, and "keypad" the one keypad expected
        // on screen, empty for none.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("unbind");
        QTest::addColumn<bool>("typable");
        QTest::addColumn<QString>("keypad");
        QTest::newRow("no keypad") << "free" << QString() << true << QString();
        QTest::newRow("keypad bound") << "keyed" << QString() << false << "keyedKeys";
        QTest::newRow("keypad bound to no field") << "unbound" << QString() << true << QString();
        // Starts like the row before last, then detaches the keypad, and must end like the field
        // that has none.
        QTest::newRow("keypad bound elsewhere later") << "keyed"
                                                      << "keyedKeys" << true << QString();
        // On a desktop the two go together: the field takes real keys and its keypad shows as
        // well.
        QTest::newRow("desktop with a keypad") << "desk" << QString() << true << "deskKeys";
    }
    void numberFieldTypesOnlyWithoutAKeypad() {
        QFETCH(QString, field);
        QFETCH(QString, unbind);
        QFETCH(bool, typable);
        QFETCH(QString, keypad);
        m_harness->window().resize(375, 812);
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(numberFieldsPage));
        QVERIFY2(m_root, qPrintable(m_harness->problems().join(u'\n')));
        m_root->setSize(QSizeF(375, 812));
        // Done after the page is loaded, so the field has to react to the change and not just read
        // its state at creation. The typed null fits a property that holds an item, and the check
        // fails if the keypad has no such property.
        if (!unbind.isEmpty())
            QVERIFY(
                m_harness->find(unbind)->setProperty("focusItem", QVariant::fromValue<QQuickItem*>(nullptr)));
        const QString input = field + QStringLiteral("_labelled_input_field");
        QCOMPARE(m_harness->find(input)->property("readOnly").toBool(), !typable);
        // Typed in every row, the read-only ones included, where the keys must leave the
        // controller empty. Where they are taken, "12345" is stored as "12,345".
        KMT_TYPE_TEXT(*m_harness, input, QStringLiteral("12345"));
        QCOMPARE(ctrl(field + QStringLiteral("Ctrl")), typable ? QStringLiteral("12,345") : QString());
        // The field's keypad comes up with the focus; no other does.
        for (const char* keys : {"keyedKeys", "unboundKeys", "deskKeys"})
            QCOMPARE(m_harness->find(QLatin1String(keys))->isVisible(), keypad == QLatin1String(keys));
        // Just the "keypad bound" row gets here. Its controller is still empty after the refused
        // keys, so one press gives exactly "7". The desktop row is left out, as its field already
        // holds the typed amount.
        if (!keypad.isEmpty() && !typable) {
            KMT_CLICK(*m_harness, "key_7");
            QCOMPARE(ctrl(field + QStringLiteral("Ctrl")), QStringLiteral("7"));
        }
        KMT_VERIFY_QML_CLEAN(*m_harness);
    }

private:
    // Brings up the main form at a given size. The window is resized and handed to the config
    // before the page is created, so the layout is built for the right size, and it is exposed
    // before then so that focus and keys can work. The root is sized last because it sets no size
    // itself.
    void load(QSize size) {
        m_harness->window().resize(size);
        m_config->setWindow(&m_harness->window());
        m_harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
        m_root = qobject_cast<QQuickItem*>(m_harness->loadText(form));
        QVERIFY2(m_root, qPrintable(m_harness->problems().join(u'\n')));
        m_root->setSize(size);
    }
    // An item that is not found yields "<missing name>" instead of a null access, so a failed
    // comparison names what was looked for.
    QString text(const QString& name) const {
        QQuickItem* item = m_harness->find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    // Controllers are looked up as plain objects below m_root, since find() deals in visual items.
    // A page must therefore be loaded into m_root before this is called.
    QString ctrl(const QString& name) const {
        auto* object = m_root->findChild<QObject*>(name);
        return object ? object->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    void screenshot(const QString& name) { KMT_SCREENSHOT(*m_harness, name); }

    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    std::unique_ptr<kmt::AppConfig> m_config;
    // Borrowed, not owned. Null until a test has loaded its page, and again after cleanup().
    QQuickItem* m_root = nullptr;
};

// The windows and items need a GUI application, which this macro creates. The .moc include below
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestInputsQml)
#include "tst_inputs_qml.moc"
