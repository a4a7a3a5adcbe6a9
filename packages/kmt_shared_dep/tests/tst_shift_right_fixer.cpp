/*
 * Sends key events straight to a text field to check that a right Shift press is filtered out
 * while a left one still arrives, and moves focus around to check that hiding the keyboard takes
 * it away. The key tests build their events with shiftEvent from the per-platform native codes.
 * The focus tests need the harness window to be active first, since an item gains active focus
 * only in an active window.
 */
#include "kmt_shared_dep/widget_shared/input/shift_right_fixer.h"

#include "kmt_core/utils/keyboard.h"
#include "support/qml_harness.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both Shift keys report Qt::Key_Shift, so the side can be told only from the native scan code or
// virtual key carried here.
QKeyEvent shiftEvent(QEvent::Type type, quint32 scanCode, quint32 virtualKey) {
    return QKeyEvent(type, Qt::Key_Shift, Qt::ShiftModifier, scanCode, virtualKey, 0);
}

// Native codes of the left and the right Shift key on the system the tests run on.
#if defined(Q_OS_WIN)
constexpr quint32 leftScan = 0x2A, rightScan = 0x36, leftVirtual = 0, rightVirtual = 0;
#elif defined(Q_OS_MACOS)
// The scan codes are equal here and the virtual keys tell the sides apart; in the other two
// branches it is the reverse.
constexpr quint32 leftScan = 0, rightScan = 0, leftVirtual = 0x38, rightVirtual = 0x3C;
#else
constexpr quint32 leftScan = 50, rightScan = 62, leftVirtual = 0, rightVirtual = 0;
#endif

} // namespace

class TestShiftRightFixer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rightShiftIsSwallowed() {
        kmt::test::QmlHarness harness;
        QObject* root = harness.loadText(R"(
            import QtQuick
            import Kmt.SharedDep
            TextInput {
                id: field
                width: 200; height: 40
                property int shiftPresses: 0
                Keys.onPressed: event => { if (event.key === Qt.Key_Shift) shiftPresses++ }
                ShiftRightFixer { target: field }
            })");
        QVERIFY(root);
        // The left press comes first and raises the count to 1, which proves that the handler
        // works; the right press must then leave it at 1.
        auto left = shiftEvent(QEvent::KeyPress, leftScan, leftVirtual);
        QCoreApplication::sendEvent(root, &left);
        QCOMPARE(root->property("shiftPresses").toInt(), 1);
        auto right = shiftEvent(QEvent::KeyPress, rightScan, rightVirtual);
        QCoreApplication::sendEvent(root, &right);
        QCOMPARE(root->property("shiftPresses").toInt(), 1);
        QVERIFY(right.isAccepted());
        KMT_VERIFY_QML_CLEAN(harness);
    }

    void onlyShiftIsLookedAt() {
        // Key A with the native codes of the right Shift: matching codes are not enough, the Qt
        // key has to be Shift as well.
        const QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, rightScan, rightVirtual, 0);
        QVERIFY(!kmt::ShiftRightFixer::isRightShift(a));
        QVERIFY(kmt::ShiftRightFixer::isRightShift(shiftEvent(QEvent::KeyPress, rightScan, rightVirtual)));
        QVERIFY(!kmt::ShiftRightFixer::isRightShift(shiftEvent(QEvent::KeyPress, leftScan, leftVirtual)));
    }

    void keyboardHideTakesTheFocus() {
        kmt::test::QmlHarness harness;
        auto* field = qobject_cast<QQuickItem*>(harness.loadText(R"(
            import QtQuick
            TextInput { width: 200; height: 40; focus: true })"));
        QVERIFY(field);
        harness.window().requestActivate();
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        kmt::KeyBoard::hide();
        // Checked without waiting, so hide() has to drop the focus before it returns.
        QVERIFY(!field->hasActiveFocus());
        kmt::KeyBoard::hide(); // nothing focused: nothing happens
        QVERIFY(!field->hasActiveFocus());
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // A field inside focus scopes (a page, a dialog) loses the focus too.
    void keyboardHideLeavesFocusScopes() {
        kmt::test::QmlHarness harness;
        auto* root = qobject_cast<QQuickItem*>(harness.loadText(R"(
            import QtQuick
            FocusScope {
                width: 200; height: 80; focus: true
                FocusScope {
                    anchors.fill: parent; focus: true
                    TextInput { objectName: "field"; width: 200; height: 40; focus: true }
                }
            })"));
        QVERIFY(root);
        QQuickItem* field = kmt::test::QmlHarness::findItem(root, QStringLiteral("field"));
        QVERIFY(field);
        harness.window().requestActivate();
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        kmt::KeyBoard::hide();
        QVERIFY(!field->hasActiveFocus());
        // When a field merely gives up its focus, Qt Quick leaves active focus on the enclosing
        // scope, so the outermost scope is checked too.
        QVERIFY(!root->hasActiveFocus());
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

QTEST_MAIN(TestShiftRightFixer)
#include "tst_shift_right_fixer.moc"
