// A finger's double click (two clicks on one spot 150 ms apart) on the plain rows, toggles and
// icons of the screens acts once, as one tap does: a toggle flips once, an add adds one line, a
// write or a load is sent once. Each control is reached the way a user reaches it, from the main
// page of the program signed in to the sample shop, in each layout the screen has.

#include "e2e_app.h"
#include "e2e_route_walk.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <functional>
#include <memory>

namespace {

using kmt::test::E2eApp;

// Every call the sample server answered, as "METHOD path".
using CallLog = std::shared_ptr<QStringList>;

// The visible items of the window (pages and open popups) whose objectName starts with `prefix`;
// a "*" in it stands for any text ("entry_0_*_all").
QList<QQuickItem*> itemsNamedLike(QQuickWindow* window, const QString& prefix) {
    const QString start = prefix.section(u'*', 0, 0);
    const QString end = prefix.contains(u'*') ? prefix.section(u'*', 1) : QString();
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        const QString name = item->objectName();
        if (name.startsWith(start) && name.endsWith(end) && name.size() >= start.size() + end.size())
            found.append(item);
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    return found;
}

// What a double click is checked by: the state it changes, read before and after.
enum class Expect {
    // A switch: the state after the double click differs from the state before, as after one tap.
    FlipsOnce,
    // A count (of lines, of requests): one more after the double click.
    OneMore,
    // A count of requests, where one tap asks more than one (a list whose first page is short
    // asks the next): a tap, then, once the guard's window is over, a double click asks as many.
    AsOneTap,
};

struct DoubleTapCase {
    const char* name;
    bool phone;
    bool tablet;
    // Brings the control into sight from the main page; false (with a warning) when it cannot.
    std::function<bool(E2eApp&)> reach;
    // The objectName of the control clicked, or a pattern of it ending in "_" or holding a "*"
    // (the first visible item named so is clicked).
    QString target;
    std::function<QVariant(E2eApp&, const CallLog&)> state;
    Expect expect;
};

bool waitAtRest(E2eApp& app, const QString& name) {
    if (!app.ui.waitForItem(name, 10000)) {
        qWarning().noquote() << app.ui.failure();
        return false;
    }
    if (!kmt::test::comesToRest([&] { return app.ui.find(name); }, 10000)) {
        qWarning().noquote() << name << "did not come to rest";
        return false;
    }
    return true;
}

// The first visible item named with `prefix` comes and rests.
bool waitForPrefix(E2eApp& app, const QString& prefix) {
    const bool there =
        QTest::qWaitFor([&] { return !itemsNamedLike(app.program->window(), prefix).isEmpty(); },
                        kmt::test::widenedMs(10000));
    if (!there) {
        qWarning().noquote() << "no item named" << prefix + "...";
        return false;
    }
    return kmt::test::comesToRest(
        [&]() -> QQuickItem* {
            const QList<QQuickItem*> items = itemsNamedLike(app.program->window(), prefix);
            return items.isEmpty() ? nullptr : items.first();
        },
        10000);
}

std::function<bool(E2eApp&)> openRoute(QString route, QString ready, QVariantMap args = {}) {
    return [route, ready, args](E2eApp& app) {
        app.program->navigator.open(route, args);
        return ready.endsWith(u'_') || ready.contains(u'*') ? waitForPrefix(app, ready)
                                                            : waitAtRest(app, ready);
    };
}

std::function<QVariant(E2eApp&, const CallLog&)> callsTo(QString method, QString path) {
    return [method, path](E2eApp&, const CallLog& calls) {
        return QVariant(int(calls->count(method + u' ' + path)));
    };
}

std::function<QVariant(E2eApp&, const CallLog&)> callsStartingWith(QString start) {
    return [start](E2eApp&, const CallLog& calls) {
        return QVariant(int(std::count_if(calls->begin(), calls->end(),
                                          [&](const QString& call) { return call.startsWith(start); })));
    };
}

// The calls, of any method, whose path starts with `path`.
std::function<QVariant(E2eApp&, const CallLog&)> callsOnPath(QString path) {
    return [path](E2eApp&, const CallLog& calls) {
        return QVariant(int(std::count_if(calls->begin(), calls->end(), [&](const QString& call) {
            return call.section(u' ', 1).startsWith(path);
        })));
    };
}

// The bill list opened by a tap on its tab, its first status tab come to rest.
bool reachBills(E2eApp& app) {
    // What the main page loads as it opens has come.
    QTest::qWait(300);
    if (!app.ui.click(QStringLiteral("tab_bill"))) {
        qWarning().noquote() << app.ui.failure();
        return false;
    }
    return waitAtRest(app, QStringLiteral("statusTab_0"));
}

// The same with the shop's statuses on, the first of them come to rest.
bool reachBillStatuses(E2eApp& app) {
    kmt::test::showDisplayEntries(*app.program, {"DC/DH", "HT/DH", "DH/DH"});
    return reachBills(app) && waitAtRest(app, QStringLiteral("statusTab_1"));
}

std::function<QVariant(E2eApp&, const CallLog&)> itemsShown(QString prefix) {
    return [prefix](E2eApp& app, const CallLog&) {
        return QVariant(int(itemsNamedLike(app.program->window(), prefix).size()));
    };
}

// The names of the visible items named with `prefix`: which rows a list shows, where a row folded
// away makes room for the next ones and their count stays.
std::function<QVariant(E2eApp&, const CallLog&)> namesShown(QString prefix) {
    return [prefix](E2eApp& app, const CallLog&) {
        QStringList names;
        for (QQuickItem* item : itemsNamedLike(app.program->window(), prefix))
            names.append(item->objectName());
        names.sort();
        return QVariant(names);
    };
}

std::function<QVariant(E2eApp&, const CallLog&)> propertyOf(QString name, const char* property) {
    return [name, property](E2eApp& app, const CallLog&) {
        QQuickItem* item = app.ui.find(name);
        return item ? item->property(property) : QVariant();
    };
}

// The first visible item named like `pattern`, waited for until it is at rest; null when none came.
QQuickItem* restingItemLike(E2eApp& app, const QString& pattern) {
    if (!waitForPrefix(app, pattern))
        return nullptr;
    const QList<QQuickItem*> items = itemsNamedLike(app.program->window(), pattern);
    return items.isEmpty() ? nullptr : items.first();
}

// Opens `route` (with the shop's `sections` on), then taps each of `taps` in turn (a name or a
// pattern, as the target), each once at rest, and waits for `ready`.
std::function<bool(E2eApp&)> tapThrough(QString route, QList<const char*> sections, QStringList taps,
                                        QString ready) {
    return [route, sections, taps, ready](E2eApp& app) {
        for (const char* section : sections)
            kmt::test::showDisplayEntries(*app.program, {section});
        app.program->navigator.open(route);
        for (const QString& tap : taps) {
            QQuickItem* item = restingItemLike(app, tap);
            if (!item || !app.ui.click(item)) {
                qWarning().noquote() << "could not tap" << tap << app.ui.failure();
                return false;
            }
        }
        return restingItemLike(app, ready) != nullptr;
    };
}

// A property of the first visible item named like `pattern`.
std::function<QVariant(E2eApp&, const CallLog&)> propertyOfFirst(QString pattern, const char* property) {
    return [pattern, property](E2eApp& app, const CallLog&) {
        const QList<QQuickItem*> items = itemsNamedLike(app.program->window(), pattern);
        return items.isEmpty() ? QVariant() : items.first()->property(property);
    };
}

// The staff page with one section of the shop's on, its list shown.
std::function<bool(E2eApp&)> openStaffSection(const char* section, QString ready) {
    return [section, ready](E2eApp& app) {
        kmt::test::showDisplayEntries(*app.program, {section});
        return openRoute(QString(kmt::route_names::staff), ready)(app);
    };
}

// The support button floats at the main page's lower corner while the page's end is in sight.
bool reachHomeSupport(E2eApp& app) {
    QQuickItem* scroll = app.ui.find(QStringLiteral("homeScroll"));
    if (!scroll)
        return false;
    // The charts fill in as their answers come: the end is where the page ends once they are in.
    return QTest::qWaitFor(
        [&] {
            scroll->setProperty(
                "contentY", qMax<qreal>(0, scroll->property("contentHeight").toReal() - scroll->height()));
            QQuickItem* support = app.ui.find(QStringLiteral("homeSupport"));
            return support && support->isVisible() && support->opacity() > 0 &&
                   app.ui.find(QStringLiteral("homeSupportDial"))->opacity() == 1;
        },
        kmt::test::widenedMs(10000));
}

// The arguments of the customers sheet of the sample shop's first voucher.
QVariantMap voucherToApply() {
    kmt::voucher::VoucherModel voucher;
    voucher.id = 801;
    return kmt::voucher::ArgumentToVoucherDetail{.voucher = voucher, .tag = std::nullopt}.toArgs();
}

// The role picker of a new member's form.
std::function<bool(E2eApp&)> rolePicker() {
    return tapThrough(QString(kmt::route_names::staff), {"NV/US"},
                      {QStringLiteral("staffAdd"), QStringLiteral("staffPickRole")},
                      QStringLiteral("rolesTick_2002_2"));
}

// The rights of the shop's first role.
std::function<bool(E2eApp&)> roleRights() {
    return tapThrough(QString(kmt::route_names::staff), {"VT/US"}, {QStringLiteral("permissionRow_")},
                      QStringLiteral("permissionGroup_0"));
}

// The product picker of a new processing area.
std::function<bool(E2eApp&)> processingAreaPicker() {
    return tapThrough(QString(kmt::route_names::processingAreaList), {},
                      {QStringLiteral("processingAreaAdd"), QStringLiteral("processingAreaProductAdd")},
                      QStringLiteral("pickerRow_"));
}

QList<DoubleTapCase> cases() {
    using namespace kmt::route_names;
    return {
        // The home page's support button opens its list of contacts; a second click closed it.
        {"home support", true, true, reachHomeSupport, QStringLiteral("homeSupport"),
         propertyOf(QStringLiteral("homeSupport"), "open"), Expect::FlipsOnce},
        // "Mark all as read" wrote every notification's status twice.
        {"notifications read all", true, true,
         openRoute(QString(notificationTab), QStringLiteral("readAllButton")),
         QStringLiteral("readAllButton"),
         callsTo(QStringLiteral("PUT"), QStringLiteral("/api/client/page/notification/update-status")),
         Expect::OneMore},
        // The tablet's staff list loads the member tapped into its pane: it was loaded twice.
        {"staff row", false, true, openStaffSection("NV/US", QStringLiteral("staffRow_1002")),
         QStringLiteral("staffRow_1002"),
         callsTo(QStringLiteral("GET"), QStringLiteral("/api/client/page/employee/by-id/1002")),
         Expect::OneMore},
        // The same for a role of the roles list.
        {"role row", false, true, openStaffSection("VT/US", QStringLiteral("permissionRow_")),
         QStringLiteral("permissionRow_"),
         callsStartingWith(QStringLiteral("GET /api/client/page/role/by-id/")), Expect::OneMore},
        // A day's header in the goods receipts and issues folds its entries away or shows them.
        {"warehouse day", true, true, openRoute(QString(warehouse), QStringLiteral("warehouseDay_")),
         QStringLiteral("warehouseDay_"), itemsShown(QStringLiteral("warehouseEntry_")), Expect::FlipsOnce},
        // The same in the cash book.
        {"cash book day", true, true,
         openRoute(QString(receiptPayment), QStringLiteral("receiptPaymentDay_")),
         QStringLiteral("receiptPaymentDay_"), itemsShown(QStringLiteral("receiptPaymentEntry_")),
         Expect::FlipsOnce},
        // A role's row and its tick in the role picker of a new member's form give the role or take
        // it back; over a member's own roles, a company's header folds its roles away or shows
        // them.
        {"role picker tick", true, true, rolePicker(), QStringLiteral("rolesTick_2002_2"),
         propertyOf(QStringLiteral("rolesTick_2002_2"), "checked"), Expect::FlipsOnce},
        {"role picker row", true, true, rolePicker(), QStringLiteral("rolesRole_2002_2"),
         propertyOf(QStringLiteral("rolesTick_2002_2"), "checked"), Expect::FlipsOnce},
        {"role picker company", true, true,
         tapThrough(QString(staff), {"NV/US"},
                    {QStringLiteral("staffRow_1002"), QStringLiteral("staffPickRole")},
                    QStringLiteral("rolesHeader_")),
         QStringLiteral("rolesHeader_"), namesShown(QStringLiteral("rolesRole_")), Expect::FlipsOnce},
        // A role's rights: a group's row folds its rights away or shows them.
        {"role rights group", true, true, roleRights(), QStringLiteral("permissionGroup_0"),
         itemsShown(QStringLiteral("permissionItem_")), Expect::FlipsOnce},
        // The company list's owner header folds its branches away or shows them.
        {"company owner", true, true,
         tapThrough(QString(companyManage), {}, {}, QStringLiteral("companyBranchCount_")),
         QStringLiteral("companyBranchCount_"), itemsShown(QStringLiteral("companyRow_")), Expect::FlipsOnce},
        // The product picker of a new processing area: a product's row and its tick choose it.
        {"processing area product row", true, true, processingAreaPicker(), QStringLiteral("pickerRow_"),
         propertyOfFirst(QStringLiteral("pickerTick_"), "checked"), Expect::FlipsOnce},
        {"processing area product tick", true, true, processingAreaPicker(), QStringLiteral("pickerTick_"),
         propertyOfFirst(QStringLiteral("pickerTick_"), "checked"), Expect::FlipsOnce},
        // The customers a voucher is given to: a row, and "all", tick and untick.
        {"voucher customers row", true, true,
         openRoute(QString(voucherApply), QStringLiteral("applyVoucherRow0"), voucherToApply()),
         QStringLiteral("applyVoucherRow0"), propertyOf(QStringLiteral("applyVoucherTick0"), "checked"),
         Expect::FlipsOnce},
        {"voucher customers all", true, true,
         openRoute(QString(voucherApply), QStringLiteral("applyVoucherRow0"), voucherToApply()),
         QStringLiteral("applyVoucherSelectAllArea"),
         propertyOf(QStringLiteral("applyVoucherSelectAllMark"), "checked"), Expect::FlipsOnce},
        // The same for a promotion's customers and its products.
        {"promotion customers row", true, true,
         openRoute(QString(promotionApply), QStringLiteral("promotionApplyRow0")),
         QStringLiteral("promotionApplyRow0"), propertyOf(QStringLiteral("promotionApplyTick0"), "checked"),
         Expect::FlipsOnce},
        {"promotion products row", true, true,
         openRoute(QStringLiteral("/promotion_product_list"), QStringLiteral("promotionPickerRow0")),
         QStringLiteral("promotionPickerRow0"), propertyOf(QStringLiteral("promotionPickerTick0"), "checked"),
         Expect::FlipsOnce},
        // The tablet's profit report: "search" loads the report for the dates chosen, once.
        {"profit report search", false, true,
         openRoute(QString(reportProfit), QStringLiteral("profitSearch")), QStringLiteral("profitSearch"),
         callsStartingWith(QStringLiteral("GET /api/client/page/report/product-profit-stats")),
         Expect::OneMore},
        // The tablet's card ranks' rule: a rank's tick takes it into the rule or out of it.
        {"card rank tick", false, true,
         tapThrough(QString(tagSetting), {"CARD", "DST", "CST", "SXT"}, {QStringLiteral("tagMenu_1")},
                    QStringLiteral("policyRowTick_2")),
         QStringLiteral("policyRowTick_2"), propertyOf(QStringLiteral("policyRowTick_2"), "name"),
         Expect::FlipsOnce},
        // The main page's tabs load their list once per tap: a double click on the bills' tab
        // loaded the bills four times, on the notifications' twice. (A later tap on the bills
        // loads them again, as the tab's rule says.)
        {"bill tab", true, true,
         [](E2eApp& app) {
             // The tap that opened them is past the guard's window.
             const bool reached = reachBills(app);
             QTest::qWait(int(kmt::TapGuard::windowMs));
             return reached;
         },
         QStringLiteral("tab_bill"), callsOnPath(QStringLiteral("/api/client/page/bill/get-with-paging")),
         Expect::OneMore},
        {"notification tab", true, true, [](E2eApp&) { return true; }, QStringLiteral("tab_notification"),
         callsOnPath(QStringLiteral("/api/client/page/notification/get-with-paging")), Expect::OneMore},
        // A status of the bill list loads its bills once.
        {"bill status", true, true, reachBillStatuses, QStringLiteral("statusTab_1"),
         callsOnPath(QStringLiteral("/api/client/page/bill/get-with-paging")), Expect::AsOneTap},
        // The tablet's finance report: "Làm mới" sets the range back to today and loads it once.
        {"report reset", false, true, openRoute(QString(report), QStringLiteral("financeDatesReset")),
         QStringLiteral("financeDatesReset"),
         callsOnPath(QStringLiteral("/api/client/page/home/revenue-common-stats")), Expect::OneMore},
        // The tablet's lists with a pane beside them load the row tapped into it once: a customer
        // (her card's default), a card, a product.
        {"customer row", false, true,
         openRoute(QString(kmt::route_names::customer), QStringLiteral("customerRow_0")),
         QStringLiteral("customerRow_0"), callsOnPath(QStringLiteral("/api/client/page/card/get-default/")),
         Expect::OneMore},
        {"card row", false, true,
         tapThrough(QString(tagSetting), {"CARD", "DST", "CST", "SXT"}, {}, QStringLiteral("tagRow_")),
         QStringLiteral("tagRow_"), callsOnPath(QStringLiteral("/api/client/page/card/by-id/")),
         Expect::OneMore},
        {"product row", false, true,
         tapThrough(QString(productManagement), {"PRODUCT_GROUP", "SP", "NSP"}, {},
                    QStringLiteral("productCard_401")),
         QStringLiteral("productCard_401"), callsOnPath(QStringLiteral("/api/client/page/product/by-id/")),
         Expect::OneMore},
        // A card's "all" button in the kitchen sends all its units on: the card leaves its column
        // and the next card moves up under the finger, whose units the second click sent on too.
        {"kitchen card all", true, true,
         [](E2eApp& app) {
             kmt::test::showDisplayEntries(*app.program, {"CCB", "CCU"});
             return openRoute(QString(kmt::route_names::kitchenProcessing),
                              QStringLiteral("entry_0_*_all"))(app);
         },
         QStringLiteral("entry_0_*_all"),
         callsTo(QStringLiteral("POST"), QStringLiteral("/api/client/page/processing-area/update-status")),
         Expect::OneMore},
    };
}

} // namespace

class TestE2eDoubleTaps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDoubleClickActsOnce_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("tablet");
        const QList<DoubleTapCase> all = cases();
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].phone)
                QTest::newRow(qPrintable(QString::fromLatin1(all[i].name) + QStringLiteral(" phone")))
                    << i << false;
            if (all[i].tablet)
                QTest::newRow(qPrintable(QString::fromLatin1(all[i].name) + QStringLiteral(" tablet")))
                    << i << true;
        }
    }
    void aDoubleClickActsOnce() {
        QFETCH(int, index);
        QFETCH(bool, tablet);
        const DoubleTapCase row = cases().at(index);
        auto calls = std::make_shared<QStringList>();
        sample::SampleServer::Settings settings;
        settings.answerDelayMs = [calls](const QString& method, const QString& path) {
            calls->append(method + u' ' + path);
            return 0;
        };
        E2eApp app(settings);
        using kmt::test::E2eLayout;
        QVERIFY(kmt::test::openWalkMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone));
        QVERIFY2(row.reach(app), "the control was not reached");
        // What the screen loads as it opens has come.
        QTest::qWait(500);
        QString target = row.target;
        if (target.endsWith(u'_') || target.contains(u'*')) {
            const QList<QQuickItem*> items = itemsNamedLike(app.program->window(), target);
            QVERIFY(!items.isEmpty());
            target = items.first()->objectName();
        }
        const QVariant before = row.state(app, calls);
        QVERIFY2(before.isValid(), "nothing to compare");
        if (row.expect == Expect::AsOneTap) {
            KMT_CLICK(app.ui, target);
            QTest::qWait(1500);
            const int oneTap = row.state(app, calls).toInt() - before.toInt();
            QVERIFY2(oneTap > 0, "one tap asked nothing");
            QTest::qWait(int(kmt::TapGuard::windowMs) + 200 - 1500);
            const int beforeDouble = row.state(app, calls).toInt();
            KMT_DOUBLE_CLICK(app.ui, target);
            QTest::qWait(1500);
            QCOMPARE(row.state(app, calls).toInt() - beforeDouble, oneTap);
            KMT_VERIFY_QML_CLEAN(app);
            return;
        }
        KMT_DOUBLE_CLICK(app.ui, target);
        // Whatever the clicks started (a reload, a sheet, a page) has run its course.
        QTest::qWait(1500);
        const QVariant after = row.state(app, calls);
        if (row.expect == Expect::FlipsOnce)
            QVERIFY2(after != before, qPrintable(QStringLiteral("still %1").arg(before.toString())));
        else
            QCOMPARE(after.toInt(), before.toInt() + 1);
        // A tap after the guard's two seconds acts again: the first of the two clicks did not
        // block the control.
        QTest::qWait(int(kmt::TapGuard::windowMs) + 200 - 1500);
        if (row.expect == Expect::FlipsOnce) {
            KMT_CLICK(app.ui, target);
            QTRY_COMPARE_WITH_TIMEOUT(row.state(app, calls), before, 5000);
        } else if (QQuickItem* again = app.ui.find(target); again && again->isVisible()) {
            KMT_CLICK(app.ui, target);
            QTRY_COMPARE_WITH_TIMEOUT(row.state(app, calls).toInt(), before.toInt() + 2, 5000);
        }
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eDoubleTaps)
#include "tst_e2e_double_taps.moc"
