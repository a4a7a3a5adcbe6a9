// A finger's double click (two clicks on one spot 150 ms apart) on a control that opens or closes
// a sheet, a dialog or a page does what one tap does: the second click lands on nothing, neither
// on the list, tile or bar the first click bared nor on the button of the sheet or dialog it
// brought. Each control is reached from the main page signed in to the sample shop, in both
// layouts; what a double click leaves (the pages, the popups open, the writes the server took, the
// cart) is compared with what one tap leaves in another run of the program.

#include "e2e_back_steps.h"
#include "e2e_order_steps.h"
#include "e2e_route_walk.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_area/features/table/controller/table_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/models/bill_requests.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"

#include <QQuickItem>

#include <functional>
#include <memory>

using kmt::test::E2eApp;
using kmt::test::E2eLayout;
using kmt::test::WindowDriver;

namespace {

// Every call the sample server answered, as "METHOD path".
using CallLog = std::shared_ptr<QStringList>;

struct ClickThroughCase {
    const char* name;
    // Brings the control into sight from the main page; false (with the failed check) when it
    // cannot.
    std::function<bool(E2eApp&)> reach;
    // The control clicked, found when reached.
    std::function<QQuickItem*(E2eApp&)> target;
    // How long the sample server takes over an answer ("PUT", path), in ms; none: at once.
    std::function<int(const QString&, const QString&)> answerDelayMs = {};
    // The control exists on phones only.
    bool phoneOnly = false;
};

// The sample shop's processing bill HD008009 of 45,360 ₫, without a payment record.
constexpr qint64 kClickThroughUnpaidBill = 8009;
constexpr int kBillListCompletionTabletHeight = 750;

bool restingItem(E2eApp& app, const QString& name) {
    return kmt::test::stepHeld([&] {
        QVERIFY2(app.ui.waitForItem(name, 10000), qPrintable(app.ui.failure()));
        KMT_TRY_AT_REST_WITH_TIMEOUT(app.ui.find(name), 10000);
    });
}

bool tap(E2eApp& app, const QString& name) {
    return restingItem(app, name) && app.ui.click(name);
}

std::function<QQuickItem*(E2eApp&)> named(QString name) {
    return [name](E2eApp& app) { return app.ui.find(name); };
}

// The button `button` ("bills_complete", "bills_cancel") of bill `id`'s row on the bill list.
QQuickItem* billRowButton(E2eApp& app, qint64 id, const QString& button) {
    QQuickItem* row = app.ui.find(QStringLiteral("billRow_%1").arg(id));
    return row ? WindowDriver::findIn(row, QStringLiteral("billRowButton_") + button) : nullptr;
}

// A bill row's visible "Hủy" on the list that lies under `at` (in the window), or null.
QQuickItem* cancelUnder(QQuickItem* item, QPointF at) {
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == QLatin1String("billRowButton_bills_cancel") &&
        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).contains(at))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = cancelUnder(child, at))
            return found;
    return nullptr;
}

// The bill list on its "Đang xử lý" tab, bill `id`'s row at rest.
bool processingBills(E2eApp& app, bool tablet, qint64 id) {
    return kmt::test::stepHeld([&] {
        QVERIFY(kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone,
                                        {"HOME", "BILL", "DC/DH", "HT/DH", "DH/DH"}));
        kmt::bill::OrderViewCtrl* list = kmt::test::openBillList(app, tablet);
        QVERIFY(list);
        const auto processingTab = [list] {
            const QVariantList tabs = list->statusTabsValue();
            for (int i = 0; i < tabs.size(); ++i)
                if (tabs.at(i).value<kmt::bill::StatusBill>().status == 0)
                    return QStringLiteral("statusTab_%1").arg(i);
            return QString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!processingTab().isEmpty(), 10000);
        const QString processing = processingTab();
        QVERIFY2(!processing.isEmpty(), "no \"Đang xử lý\" tab");
        QVERIFY(tap(app, processing));
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        QVERIFY(!kmt::test::billRowAtRest(app, id).isEmpty());
        KMT_TRY_AT_REST(billRowButton(app, id, QStringLiteral("bills_cancel")));
    });
}

// The order page with one line of a product without toppings (on phones the cart in front unless
// `productsInFront`).
kmt::bill::CreateOrderCtrl* orderWithALine(E2eApp& app, bool tablet, bool productsInFront = false) {
    kmt::bill::CreateOrderCtrl* order = nullptr;
    kmt::test::stepHeld([&] {
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        QVERIFY(kmt::test::tapTilesUntil(app, *order, [&] { return order->cartLineCount() == 1; }));
        if (!productsInFront)
            QVERIFY(kmt::test::openCart(app, *order, tablet));
    });
    return order;
}

// The grid's first tile of a product with toppings, or -1.
int toppingTile(kmt::bill::CreateOrderCtrl& order) {
    for (int row = 0; row < order.gridModel()->rowCount(); ++row)
        if (order.gridModel()->at(row).haveTopping)
            return row;
    return -1;
}

// The topping picker of the grid's first product with toppings, over the order page.
bool toppingPicker(E2eApp& app, bool tablet, bool withALine) {
    return kmt::test::stepHeld([&] {
        QVERIFY(
            kmt::test::openMainPage(app, tablet ? E2eLayout::Tablet : E2eLayout::Phone, {"HOME", "BILL"}));
        kmt::bill::CreateOrderCtrl* order = kmt::test::openTakeAwayOrder(app);
        QVERIFY(order);
        const int row = toppingTile(*order);
        QVERIFY2(row >= 0, "no product with toppings on the grid");
        const QString tile = QStringLiteral("productTile%1").arg(row);
        QVERIFY(tap(app, tile));
        QVERIFY(restingItem(app, QStringLiteral("pickToppingAdd")));
        if (!withALine)
            return;
        QVERIFY(app.ui.click(QStringLiteral("pickToppingAdd")));
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickToppingPage");
        QTRY_COMPARE(order->cartLineCount(), 1);
        QTest::qWait(2100);
        // The same product again: its other copies.
        QVERIFY(tap(app, tile));
        QVERIFY(restingItem(app, QStringLiteral("toppingOtherAddMore")));
    });
}

// The customer picker over the order page with a line.
bool customerPicker(E2eApp& app, bool tablet) {
    return kmt::test::stepHeld([&] {
        QVERIFY(orderWithALine(app, tablet));
        QVERIFY(tap(app, QStringLiteral("orderSelectCustomer")));
        QVERIFY(restingItem(app, QStringLiteral("selectCustomerRow0")));
    });
}

// The floor plan with its four areas, its editing on when `editable`.
bool floorPlan(E2eApp& app, bool tablet, bool editable = false) {
    return kmt::test::stepHeld([&] {
        QVERIFY(kmt::test::signInAsShopOwner(app, tablet));
        if (editable)
            kmt::test::showDisplayEntries(*app.program, {"KV"});
        app.program->navigator.open(kmt::route_names::table);
        QVERIFY(restingItem(app, QStringLiteral("tablePage")));
        auto* floor = app.program->registry.find<kmt::area::TableCtrl>();
        QVERIFY(floor);
        QTRY_COMPARE_WITH_TIMEOUT(floor->areaList.size(), qsizetype(4), 10000);
        QTRY_COMPARE(floor->runningActions(), 0);
    });
}

// The "Thêm bàn" form of the floor plan's third area, a name typed.
bool tableForm(E2eApp& app, bool tablet) {
    return kmt::test::stepHeld([&] {
        QVERIFY(floorPlan(app, tablet));
        auto* floor = app.program->registry.find<kmt::area::TableCtrl>();
        // Phones show the areas in a strip, the third maybe out of sight.
        if (QQuickItem* strip = app.ui.find(QStringLiteral("tableAreaStrip")); strip && strip->isVisible())
            QVERIFY(QMetaObject::invokeMethod(strip, "positionViewAtIndex", Q_ARG(int, 3),
                                              Q_ARG(int, 2 /* ListView.Contain */)));
        QVERIFY(tap(app, QStringLiteral("tableArea_3")));
        QVERIFY(tap(app, QStringLiteral("tableAdd_3")));
        QVERIFY(restingItem(app, QStringLiteral("tableTableSave")));
        KMT_TYPE_TEXT(app.ui, "tableTableName_input_field", "Bàn mới");
        QTRY_COMPARE(floor->formText(), QStringLiteral("Bàn mới"));
    });
}

QList<ClickThroughCase> cases(bool tablet) {
    return {
        // The payment sheet of a bill's "Hoàn thành" on the bill list: its "Đồng ý" closed the
        // sheet, and the second click cancelled the bill under the finger in the list (on phones
        // it left for the notifications through the bottom bar).
        {"bill list completion",
         [tablet](E2eApp& app) {
             return kmt::test::stepHeld([&] {
                 QVERIFY(processingBills(app, tablet, kClickThroughUnpaidBill));
                 if (tablet) {
                     // A tablet of this height puts the sixth row's "Hủy" under the centred
                     // sheet's "Đồng ý", where the finger's second click lands.
                     app.program->window()->resize(1280, kBillListCompletionTabletHeight);
                     QVERIFY(!kmt::test::billRowAtRest(app, kClickThroughUnpaidBill).isEmpty());
                     KMT_TRY_AT_REST(
                         billRowButton(app, kClickThroughUnpaidBill, QStringLiteral("bills_cancel")));
                 }
                 QVERIFY(app.ui.click(
                     billRowButton(app, kClickThroughUnpaidBill, QStringLiteral("bills_complete"))));
                 QVERIFY(kmt::test::paymentSheetAtRest(app));
                 if (tablet) {
                     QQuickItem* confirm = app.ui.find(QStringLiteral("payConfirm"));
                     QVERIFY(confirm);
                     KMT_TRY_AT_REST(confirm);
                     const QPointF at =
                         confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2));
                     QVERIFY2(cancelUnder(app.program->window()->contentItem(), at),
                              qPrintable(QStringLiteral("no row's \"Hủy\" under \"Đồng ý\" at %1, %2")
                                             .arg(at.x())
                                             .arg(at.y())));
                 }
             });
         },
         named(QStringLiteral("payConfirm")),
         // A server a little way off: the list is as it was when the second click comes (on
         // loopback it was read again first, the completed bill's row gone from under the finger).
         [](const QString& method, const QString& path) {
             return method == QLatin1String("PUT") &&
                            path == QLatin1String("/api/client/page/bill/done-by-id")
                        ? 600
                        : 0;
         }},
        // A bill row's "Hủy" opens the confirmation, whose own "Hủy" or "Xác nhận" lies under it.
        {"bill row cancel",
         [tablet](E2eApp& app) { return processingBills(app, tablet, kClickThroughUnpaidBill); },
         [](E2eApp& app) {
             return billRowButton(app, kClickThroughUnpaidBill, QStringLiteral("bills_cancel"));
         }},
        // The order page's payment sheet: one bill, and no tile beneath took a second line.
        {"order payment",
         [tablet](E2eApp& app) {
             return kmt::test::stepHeld([&] {
                 QVERIFY(orderWithALine(app, tablet));
                 QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
                 QVERIFY(bar);
                 QVERIFY(app.ui.click(WindowDriver::findIn(bar, QStringLiteral("multiMainButton"))));
                 QVERIFY(restingItem(app, QStringLiteral("payConfirm")));
             });
         },
         named(QStringLiteral("payConfirm"))},
        // The topping picker's "Thêm vào giỏ": the picker closes over the grid, whose tile took
        // the second click.
        {"topping picker add", [tablet](E2eApp& app) { return toppingPicker(app, tablet, false); },
         named(QStringLiteral("pickToppingAdd"))},
        // The other copies' "Chọn tuỳ chỉnh khác" opens the topping picker, whose "Thêm vào giỏ"
        // took the second click.
        {"other copies add more", [tablet](E2eApp& app) { return toppingPicker(app, tablet, true); },
         named(QStringLiteral("toppingOtherAddMore"))},
        // A customer picked in the customer picker: the sheet closes over the order page.
        {"customer picker row", [tablet](E2eApp& app) { return customerPicker(app, tablet); },
         named(QStringLiteral("selectCustomerRow0"))},
        // The "Thêm bàn" form's confirm: the form closes over the floor plan, whose area strip
        // took the second click.
        {"table form confirm", [tablet](E2eApp& app) { return tableForm(app, tablet); },
         named(QStringLiteral("tableTableSaveButton"))},
        // The floor's edit button: in edit mode the bar's "add area" button takes its place, and
        // the second click opened the "Thêm khu vực" form.
        {"floor edit mode", [tablet](E2eApp& app) { return floorPlan(app, tablet, true); },
         named(QStringLiteral("tableEditMode"))},
        // On phones the cart bar brings the cart in front of the products in place: a double
        // click on its "Tiếp tục" opened the cart's "Thao tác" sheet from the more button beneath.
        {"order cart bar",
         [tablet](E2eApp& app) {
             return kmt::test::stepHeld([&] {
                 QVERIFY(orderWithALine(app, tablet, true));
                 QVERIFY(restingItem(app, QStringLiteral("orderCartContinue")));
             });
         },
         named(QStringLiteral("orderCartContinue")),
         {},
         true},
        // And the cart's "Thêm sản phẩm" brings the products back: the second click added one
        // more of the tile beneath.
        {"order add product",
         [tablet](E2eApp& app) {
             return kmt::test::stepHeld([&] {
                 QVERIFY(orderWithALine(app, tablet));
                 QVERIFY(restingItem(app, QStringLiteral("orderAddProduct")));
             });
         },
         named(QStringLiteral("orderAddProduct")),
         {},
         true},
        // The cart's last line removed: the empty cart's "Chọn sản phẩm" comes under the finger,
        // and the second click brought the products in front.
        {"order last line removed",
         [tablet](E2eApp& app) {
             return kmt::test::stepHeld([&] {
                 QVERIFY(orderWithALine(app, tablet));
                 QVERIFY(restingItem(app, QStringLiteral("orderLineRemove0")));
             });
         },
         named(QStringLiteral("orderLineRemove0")),
         {},
         true},
    };
}

// What a tap left, to compare a double click's with.
QStringList leftBy(E2eApp& app, const QStringList& calls) {
    tallyra::AppComposition& program = *app.program;
    QStringList left;
    left << QStringLiteral("page %1 at depth %2")
                .arg(program.navigator.currentRoute())
                .arg(program.navigator.depth());
    QStringList popups;
    for (QObject* popup : kmt::test::walk::openPopups(program.window()))
        popups << (!popup->objectName().isEmpty() ? popup->objectName()
                   : popup->property("boxName").isValid()
                       ? popup->property("boxName").toString()
                       : QString::fromLatin1(popup->metaObject()->className())
                             .section(QStringLiteral("_QML"), 0, 0));
    popups.sort();
    left << QStringLiteral("popups: ") + popups.join(u", ");
    for (const QString& call : calls)
        if (!call.startsWith(u"GET "))
            left << call;
    if (auto* floor = program.registry.find<kmt::area::TableCtrl>())
        left << QStringLiteral("area %1, forms %2").arg(floor->currentAreaId()).arg(floor->sheets().size());
    if (auto* order = program.registry.find<kmt::bill::CreateOrderCtrl>()) {
        QStringList lines;
        for (const auto& line : order->calc.listProductOrder)
            lines << QStringLiteral("%1 x%2").arg(line.productProductUnitId).arg(line.quantity);
        left << QStringLiteral("cart: ") + lines.join(u", ");
        left << QStringLiteral("products in front: %1").arg(order->isSelectProduct());
    }
    return left;
}

// One run of the program: the control reached, then clicked once or double-clicked; what it left.
QStringList clickedOnce(const ClickThroughCase& row, bool doubleClick, bool* reached) {
    auto calls = std::make_shared<QStringList>();
    sample::SampleServer::Settings settings;
    settings.answerDelayMs = [calls, delay = row.answerDelayMs](const QString& method, const QString& path) {
        calls->append(method + u' ' + path);
        return delay ? delay(method, path) : 0;
    };
    E2eApp app(settings);
    *reached = row.reach(app);
    if (!*reached)
        return {};
    // What the screen loads as it opens has come, and the guard's window of the taps that
    // reached it has passed.
    QTest::qWait(2100);
    QQuickItem* target = row.target(app);
    if (!target || !kmt::test::atRest(target)) {
        qWarning() << "no control to click at rest";
        *reached = false;
        return {};
    }
    const qsizetype before = calls->size();
    const QString name = target->objectName();
    if (doubleClick) {
        // The control's own name may be shared by other rows: the one found is marked.
        target->setObjectName(QStringLiteral("clickThroughTarget"));
        *reached = app.ui.doubleClick(QStringLiteral("clickThroughTarget"));
    } else {
        *reached = app.ui.click(target);
    }
    if (!*reached) {
        qWarning().noquote() << app.ui.failure();
        return {};
    }
    // Whatever the clicks started (a write, a sheet, a page) has run its course.
    QTest::qWait(kmt::test::widenedMs(2500));
    const QStringList left = leftBy(app, calls->mid(before));
    if (!app.problems().isEmpty()) {
        qWarning().noquote() << app.problems().join(u'\n');
        *reached = false;
    }
    return left;
}

} // namespace

class TestE2eClickThrough : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDoubleClickDoesWhatOneTapDoes_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("tablet");
        const QList<ClickThroughCase> all = cases(false);
        for (int i = 0; i < all.size(); ++i) {
            QTest::newRow(qPrintable(QString::fromLatin1(all[i].name) + QStringLiteral(" phone")))
                << i << false;
            if (!all[i].phoneOnly)
                QTest::newRow(qPrintable(QString::fromLatin1(all[i].name) + QStringLiteral(" tablet")))
                    << i << true;
        }
    }
    void aDoubleClickDoesWhatOneTapDoes() {
        QFETCH(int, index);
        QFETCH(bool, tablet);
        const ClickThroughCase row = cases(tablet).at(index);
        bool reached = false;
        const QStringList tapped = clickedOnce(row, false, &reached);
        QVERIFY2(reached, "one tap: the control was not reached or the run was not clean");
        const QStringList doubled = clickedOnce(row, true, &reached);
        QVERIFY2(reached, "a double click: the control was not reached or the run was not clean");
        QCOMPARE(doubled.join(u'\n'), tapped.join(u'\n'));
    }
};

KMT_E2E_MAIN(TestE2eClickThrough)
#include "tst_e2e_click_through.moc"
