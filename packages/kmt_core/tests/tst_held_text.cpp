// A field bound to a controller's value shows what the controller holds: after every key (also
// when the controller capped or refused it and its value did not change), and whenever the
// controller changes the value itself. A single-line field and a text area, the keys typed by the
// window as a user types them; the caret keeps its place from the end of a rewritten text.

#include "kmt_core/utils/property.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QLocale>
#include <QQuickItem>
#include <QTest>

namespace {

// A controller's amount: digits only, grouped by thousands, at most 100,000. Its property signals
// only on change, as every controller's does.
class HeldAmount : public QObject {
    Q_OBJECT
    KMT_PROPERTY(QString, value, setValue)
public:
    static constexpr qint64 cap = 100000;

    Q_INVOKABLE void type(const QString& text) {
        QString digits;
        for (const QChar c : text)
            if (c.isDigit())
                digits += c;
        if (digits.isEmpty()) {
            setValue(QString());
            return;
        }
        const qint64 amount = std::min(digits.left(12).toLongLong(), cap);
        setValue(QLocale(QLocale::English).toString(amount));
    }
};

const QByteArray heldFields = R"(
    import QtQuick
    import QtQuick.Controls
    import Kmt.Core
    Item {
        id: root
        required property QtObject amount
        width: 400
        height: 300
        TextField {
            objectName: "line"
            width: 300
            HeldText {
                held: root.amount.value
                onEdited: text => root.amount.type(text)
            }
        }
        TextArea {
            objectName: "area"
            y: 80
            width: 300
            height: 100
            HeldText {
                held: root.amount.value
                onEdited: text => root.amount.type(text)
            }
        }
    })";

} // namespace

class TestHeldText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void aKeyShowsWhatTheControllerHolds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        // The caret before the keys; -1 at the end.
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caretAfter");
        for (const char* field : {"line", "area"}) {
            QTest::addRow("%s: digits grouped as typed", field) << field << "" << -1 << "1234"
                                                                << "1,234" << 5;
            QTest::addRow("%s: capped to the amount it held", field) << field << "100,000" << -1 << "0"
                                                                     << "100,000" << 7;
            QTest::addRow("%s: capped from below the cap", field) << field << "99,999" << -1 << "9"
                                                                  << "100,000" << 7;
            QTest::addRow("%s: a refused key", field) << field << "12" << -1 << "a"
                                                      << "12" << 2;
            QTest::addRow("%s: a digit inside a grouped amount", field) << field << "1,234" << 4 << "9"
                                                                        << "12,394" << 5;
        }
    }
    void aKeyShowsWhatTheControllerHolds() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, caretAfter);
        // The amount outlives the fields bound to it.
        HeldAmount amount;
        kmt::test::QmlHarness harness;
        amount.setValue(before);
        QVERIFY(harness.loadText(heldFields, {{"amount", QVariant::fromValue<QObject*>(&amount)}}));
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        KMT_SHOWS_HELD(harness, field, amount.value());
        QQuickItem* item = harness.find(field);
        item->forceActiveFocus();
        item->setProperty("cursorPosition", caret < 0 ? int(before.size()) : caret);

        KMT_TYPE_SHOWS_HELD(harness, field, keys, [&amount] { return amount.value(); });
        QCOMPARE(amount.value(), shown);
        QCOMPARE(item->property("cursorPosition").toInt(), caretAfter);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The controller changes its value (a reset, a mode switch): both heldFields show it, the caret at
    // its end; the edits before left the link to the value in place.
    void aValueTheControllerPutsInShows() {
        HeldAmount amount;
        kmt::test::QmlHarness harness;
        QVERIFY(harness.loadText(heldFields, {{"amount", QVariant::fromValue<QObject*>(&amount)}}));
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        KMT_TYPE_SHOWS_HELD(harness, "line", "150000", [&amount] { return amount.value(); });
        KMT_SHOWS_HELD(harness, "area", QStringLiteral("100,000"));

        amount.setValue(QStringLiteral("0"));
        KMT_SHOWS_HELD(harness, "line", QStringLiteral("0"));
        KMT_SHOWS_HELD(harness, "area", QStringLiteral("0"));
        QCOMPARE(harness.find("line")->property("cursorPosition").toInt(), 1);

        KMT_TYPE_SHOWS_HELD(harness, "area", "5", [&amount] { return amount.value(); });
        QCOMPARE(amount.value(), QStringLiteral("5"));
        KMT_SHOWS_HELD(harness, "line", QStringLiteral("5"));
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

QTEST_MAIN(TestHeldText)
#include "tst_held_text.moc"
