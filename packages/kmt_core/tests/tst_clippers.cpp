/*
 * Checks ticket, coupon and torn-edge outlines by asking whether chosen points lie inside the
 * painter path built for a fixed size. The ticket and coupon slots run once for each row of their
 * matching _data slot, while the torn edge is probed directly. The last test compares the SVG text
 * of a small hand-made path, then calls the QML wrapper for the same three shapes.
 */
#include "kmt_core/utils/clippers.h"

#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace clippers = kmt::clippers;

class TestClippers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void ticket_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        // 200 x 100, notch 20, ending half way down: notches between y 30 and 50.
        QTest::newRow("middle") << QPointF(100, 50) << true;
        QTest::newRow("left notch") << QPointF(5, 40) << false;
        QTest::newRow("right notch") << QPointF(195, 40) << false;
        QTest::newRow("beside the left notch") << QPointF(5, 60) << true;
        // At mid-height of the notch, x 5 is cut away and x 12 is not, so these rows hold its
        // depth between those two values.
        QTest::newRow("left of the notch, beyond its bulge") << QPointF(12, 40) << true;
        QTest::newRow("top-left corner cut") << QPointF(3, 3) << false;
        QTest::newRow("bottom-right corner cut") << QPointF(197, 97) << false;
        QTest::newRow("just past the corner cut") << QPointF(5, 20) << true;
    }
    void ticket() {
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        // The position argument is left at its default, and the rows at y 40 depend on it: a
        // different default moves the notches away from them.
        QCOMPARE(clippers::dolDurma(QSizeF(200, 100), 20).contains(point), inside);
    }

    // Position 0 puts both notches at the very bottom of the sides.
    void ticketNotchAtTheBottom() {
        // A notch 20 high that ends at the bottom spans y 80 to 100, so y 90 is its middle and y
        // 60 lies clear above it.
        const QPainterPath p = clippers::dolDurma(QSizeF(200, 100), 20, 0.0);
        QVERIFY(!p.contains(QPointF(8, 90)));
        QVERIFY(!p.contains(QPointF(192, 90)));
        QVERIFY(p.contains(QPointF(8, 60)));
    }

    void coupon_data() {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<bool>("inside");
        // 200 x 100, notch 12, half way: notches between x 88 and 100.
        QTest::newRow("middle") << QPointF(100, 50) << true;
        QTest::newRow("top notch") << QPointF(94, 3) << false;
        // x 94 is the middle of the 88 to 100 span, and y 97 mirrors y 3 of the top notch.
        QTest::newRow("bottom notch") << QPointF(94, 97) << false;
        QTest::newRow("beside the top notch") << QPointF(110, 3) << true;
        QTest::newRow("left bite") << QPointF(2, 20) << false;
        QTest::newRow("right bite") << QPointF(198, 80) << false;
        QTest::newRow("between bites") << QPointF(2, 30) << true;
    }
    void coupon() {
        QFETCH(QPointF, point);
        QFETCH(bool, inside);
        QCOMPARE(clippers::cupon(QSizeF(200, 100), 12).contains(point), inside);
    }

    void tornEdge() {
        // 310 wide: slots 10 wide apart, the first from x 10 to 30.
        const QPainterPath p = clippers::clipPathList(QSizeF(310, 20));
        QVERIFY(p.contains(QPointF(20, 2)));    // above the slot's rounded top
        QVERIFY(!p.contains(QPointF(20, 15)));  // inside the slot
        QVERIFY(p.contains(QPointF(35, 15)));   // between two slots
        // Slots repeat every 30 (20 wide plus a gap of 10), so the tenth runs from 10 + 9 * 30 =
        // 280 to 300, leaving 10 before the right end.
        QVERIFY(!p.contains(QPointF(290, 15))); // the tenth slot
    }

    void svgPath() {
        QPainterPath p;
        p.moveTo(0, 0);
        p.lineTo(10, 0);
        p.cubicTo(10, 5, 5, 10, 0, 10);
        // QPainterPath stores a cubic as three elements, which must come out as one C with six
        // numbers. The comparison is exact, so spacing and number format count too.
        QCOMPARE(clippers::toSvgPath(p), QStringLiteral("M 0 0 L 10 0 C 10 5 5 10 0 10"));
        kmt::ClippersQml qml;
        // Only the leading move command is checked here; the point tests above cover the geometry.
        QVERIFY(qml.dolDurma(200, 100, 20).startsWith(u'M'));
        QVERIFY(qml.cupon(200, 100, 12, 50).startsWith(u'M'));
        QVERIFY(qml.clipPathList(310, 20).startsWith(u'M'));
    }
};

// Painter paths need no window system, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestClippers)
#include "tst_clippers.moc"
