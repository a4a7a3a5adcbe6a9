#pragma once

// The bar at the foot of the voucher sheets and forms, which every page test of the package checks
// the same way.

#include <QByteArray>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QTest>

namespace kmt::test {

inline QQuickItem* voucherFootBarOf(QQuickItem* button) {
    for (QQuickItem* item = button; item; item = item->parentItem()) {
        if (QByteArray(item->metaObject()->className()).startsWith("VoucherBottomBar"))
            return item;
    }
    return nullptr;
}

// `buttons`, left to right, are the visible buttons of one foot bar: each 40 high and 12 clear of
// the bar's top and bottom, the first 12 from its left edge and the last 12 from its right, of
// equal width and 8 apart.
inline void checkVoucherFootBar(const QList<QQuickItem*>& buttons) {
    QVERIFY(!buttons.isEmpty());
    QQuickItem* bar = voucherFootBarOf(buttons.first());
    QVERIFY2(bar, buttons.first() ? qPrintable(buttons.first()->objectName()) : "no button");
    QVERIFY(bar->isVisible());
    QList<QRectF> boxes;
    for (QQuickItem* button : buttons) {
        QVERIFY(button && button->isVisible());
        QCOMPARE(voucherFootBarOf(button), bar);
        boxes.append(button->mapRectToItem(bar, QRectF(0, 0, button->width(), button->height())));
    }
    for (const QRectF& box : boxes) {
        QCOMPARE(box.height(), 40.0);
        QCOMPARE(box.top(), 12.0);
        QCOMPARE(bar->height() - box.bottom(), 12.0);
        QCOMPARE(box.width(), boxes.first().width());
    }
    QCOMPARE(boxes.first().left(), 12.0);
    QCOMPARE(bar->width() - boxes.last().right(), 12.0);
    for (int i = 1; i < boxes.size(); ++i)
        QCOMPARE(boxes[i].left() - boxes[i - 1].right(), 8.0);
}

} // namespace kmt::test
