#pragma once

// The rights check of an editor's menu (a discount code's or a promotion's), which both editors'
// page tests drive the same way: an action passes its check before the menu closes.

#include "support/page_fixture.h"

#include <QQuickItem>
#include <QString>
#include <QTest>

namespace kmt::test {

// The rows of the check, in both layouts: `prefix` + "MenuApply" and + "MenuDelete", the one
// right granted, and whether the menu closes.
inline void menuGateRows(const char* prefix) {
    layoutColumns();
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("granted");
    QTest::addColumn<bool>("closes");
    const QString apply = QLatin1String(prefix) + QStringLiteral("MenuApply");
    const QString remove = QLatin1String(prefix) + QStringLiteral("MenuDelete");
    for (bool tablet : {false, true}) {
        layoutRow(tablet, "apply without its right") << apply << QStringLiteral("0904") << false;
        layoutRow(tablet, "delete without its right") << remove << QStringLiteral("0905") << false;
        layoutRow(tablet, "delete with its right") << remove << QStringLiteral("0904") << true;
    }
}

// Opens the menu with `button` and taps `item`: refused, the menu stays and nothing is asked;
// allowed, the menu closes and the action asks its confirmation.
inline void checkMenuGate(PageFixture& app, const char* button, const QString& item, bool closes) {
    KMT_CLICK(app, button);
    KMT_WAIT_FOR_ITEM(app, item);
    KMT_CLICK(app, item);
    if (closes) {
        KMT_WAIT_FOR_ITEM_GONE(app, item);
        QTRY_COMPARE(app.feedback.callsOf(QStringLiteral("confirm")).size(), 1);
    } else {
        QTest::qWait(300);
        QVERIFY(app.find(item) && app.find(item)->isVisible());
        QCOMPARE(app.feedback.callsOf(QStringLiteral("confirm")).size(), 0);
    }
}

} // namespace kmt::test
