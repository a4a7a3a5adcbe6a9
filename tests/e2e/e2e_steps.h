#pragma once

// Steps many end-to-end flows start with, so each flow reads as what it tries. Each step waits
// for its outcome and returns whether it came, saying why not on the test's log:
//
//     kmt::test::E2eApp app;
//     QVERIFY(app.start());
//     QVERIFY(kmt::test::signInToSampleShop(app, kmt::test::E2eLayout::Phone));
//     QVERIFY(kmt::test::openProductEditor(app, 401));
//
// A step made of Qt Test's own checks runs them inside `stepHeld`, which returns whether they all
// held: the failed check has said where, and the caller's QVERIFY stops the test at the step.

#include "e2e_app.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "support/await.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <optional>

namespace kmt::test {

enum class E2eLayout { Phone, Tablet };

// Runs a step's `checks` (Qt Test's, which return from `checks` when one fails); whether they all held.
template <class Checks>
bool stepHeld(Checks checks) {
    checks();
    return !QTest::currentTestFailed();
}

// The window's size for a layout: the phone's shorter side is under the tablet threshold.
inline QSize e2eWindowSize(E2eLayout layout) {
    return layout == E2eLayout::Tablet ? QSize(1280, 800) : QSize(400, 860);
}

// The program as a login of the sample shop's user leaves it: the window at the layout's size,
// the login page reached first, then the session's token and company stored, the last user and
// company set to it, and every right granted.
inline bool signInToSampleShop(E2eApp& app, E2eLayout layout, qint64 companyId = 2001) {
    tallyra::AppComposition& program = *app.program;
    const bool tablet = layout == E2eLayout::Tablet;
    program.window()->resize(e2eWindowSize(layout));
    if (!QTest::qWaitFor([&] { return program.navigator.tabletLayout() == tablet; },
                         kmt::test::widenedMs(5000))) {
        qWarning() << "sign-in: the window did not take the" << (tablet ? "tablet" : "phone") << "layout";
        return false;
    }
    if (!QTest::qWaitFor([&] { return program.navigator.currentRoute() == QString(route_names::login); },
                         kmt::test::widenedMs(10000))) {
        qWarning() << "sign-in: the login page did not open, the route is"
                   << program.navigator.currentRoute();
        return false;
    }
    await(
        program.appBox.put(QStringLiteral("key_token"), app.server.issueToken(app.server.sampleUserName())));
    await(program.appBox.put(QStringLiteral("key_com_id"), companyId));
    program.appInfor.lastUser.comId = companyId;
    program.appInfor.lastCompany.id = companyId;
    program.registry.find<Permission>()->grantFromLogin(Permission::knownCodes());
    return true;
}

// The program started with its window 1280 (tablet) or 420 (phone) by 860, the login page reached,
// then signed in as the sample shop's owner: the session's token and company 2001 stored, the
// company set to it and every right granted.
inline bool signInAsShopOwner(E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    return stepHeld([&] {
        QVERIFY2(app.start(), "owner sign-in: the program did not start");
        program.window()->resize(tablet ? 1280 : 420, 860);
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(route_names::login), 10000);
        await(program.appBox.put(QStringLiteral("key_token"),
                                 app.server.issueToken(app.server.sampleUserName())));
        await(program.appBox.put(QString::fromLatin1(app_info::keyComId), 2001));
        program.registry.find<Permission>()->grantFromLogin(Permission::knownCodes());
        program.appInfor.lastCompany.id = 2001;
    });
}

// Company 2001's stock and voucher settings as the sample shop stores them, copied the way a
// login copies them.
inline void takeStoreSettings(E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    for (const QJsonValue& v :
         app.server.fixture(QStringLiteral("store_configs.json")).value(u"configs").toArray()) {
        const QJsonObject config = v.toObject();
        if (config.value(u"comId").toInteger() != 2001)
            continue;
        program.appInfor.lastCompany.overStock = config.value(u"overStock").toInt();
        program.appInfor.lastCompany.voucherApply = config.value(u"voucherApply").toInt();
        program.appInfor.lastCompany.combineVoucherApply = config.value(u"combineVoucherApply").toInt();
    }
}

// Makes the display-configuration entries of `codes` active for the signed-in company, after
// those it has, in that order, as a shop's configuration lists them.
inline void showDisplayEntries(tallyra::AppComposition& program, std::initializer_list<const char*> codes) {
    QList<DisplayConfigModel> entries = program.appInfor.listDisplayConfig;
    for (const char* code : codes) {
        DisplayConfigModel entry;
        entry.code = QString::fromLatin1(code);
        entry.displayName = entry.code;
        entry.position = int(entries.size()) + 1;
        entry.active = true;
        entries.append(entry);
    }
    program.appInfor.listDisplayConfig = entries;
    program.appInfor.convertListDisplayConfigToMap();
}

// Opens the product editor, on product `id` or on a new product, and waits until its page has
// come to rest (what it loads may still be arriving).
inline bool openProductEditor(E2eApp& app, std::optional<qint64> id = std::nullopt) {
    tallyra::AppComposition& program = *app.program;
    if (id)
        program.navigator.open(product::RoutePageProduct::prodDetail,
                               product::ProductDetailArgs{.id = *id}.toArgs());
    else
        program.navigator.open(product::RoutePageProduct::prodDetail);
    if (!app.ui.waitForItem(QStringLiteral("productDetailPage"))) {
        qWarning() << "product editor:" << app.ui.failure();
        return false;
    }
    if (!atRest(app.ui.find(QStringLiteral("productDetailPage")))) {
        qWarning() << "product editor: the page did not come to rest";
        return false;
    }
    return true;
}

// Scrolls the list that holds the item `name` until the item stands in the middle of the window,
// as far as the list goes.
inline void scrollToMiddle(E2eApp& app, const QString& name) {
    QQuickItem* item = app.ui.find(name);
    if (!item)
        return;
    QQuickItem* list = item->parentItem();
    while (list && !list->inherits("QQuickFlickable"))
        list = list->parentItem();
    if (!list)
        return;
    const qreal middle = item->window()->height() / 2.0;
    const qreal y = item->mapToScene(QPointF(0, item->height() / 2)).y();
    const qreal top = list->property("originY").toReal();
    const qreal bottom = top + list->property("contentHeight").toReal() - list->height();
    const qreal target =
        std::clamp(list->property("contentY").toReal() + y - middle, top, std::max(top, bottom));
    list->setProperty("contentY", target);
    QTest::qWait(200);
}

// The main page's tile titled `title`, as "homeTileTap_<i>"; empty when there is none.
inline QString homeTileTitled(E2eApp& app, const QString& title) {
    for (int i = 0; i < 40; ++i) {
        QQuickItem* item = app.ui.find(QStringLiteral("homeTileTitle_%1").arg(i));
        if (item && item->property("text").toString() == title)
            return QStringLiteral("homeTileTap_%1").arg(i);
    }
    return {};
}

} // namespace kmt::test
