#pragma once

// Steps on the order page, the bill list and the payment sheet that several flows take. Each fails
// the running test through Qt Test's checks, which say where, and returns whether it came (or what
// it reached, null when it did not), so the caller's check stops the test at the step:
//
//     QVERIFY(kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() == 3;
//     })); QVERIFY(kmt::test::addOrderLine(app, *order, 4101, tablet));

#include "e2e_app.h"
#include "e2e_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/component/payment_controller.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_detail_ctrl.h"
#include "kmt_feat_bill/order/orderview/controller/order_view_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "support/await.h"
#include "support/test_time.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <memory>

namespace kmt::test {

inline bool itemShown(E2eApp& app, const QString& name) {
    QQuickItem* item = app.ui.find(name);
    return item && item->isVisible();
}

// The cart row of the ordinary line of product unit `unit` (neither a gift nor the add tile), or -1.
inline int orderCartRow(const bill::CreateOrderCtrl& order, qint64 unit) {
    const QList<OrderProductMB> rows = order.cartModel()->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (!rows.at(i).isPromotion && !rows.at(i).isAddProduct && rows.at(i).productProductUnitId == unit)
            return i;
    return -1;
}

// Taps the grid's tiles from the first product on until `done()` holds. A tile that opens a page
// of its own instead of adding a line (the topping picker, a VAT rate) is left: its page is closed
// and the next tile tapped.
template <class Done>
bool tapTilesUntil(E2eApp& app, bill::CreateOrderCtrl& order, Done done) {
    return stepHeld([&] {
        tallyra::AppComposition& program = *app.program;
        for (int row = 1; row < order.gridModel()->rowCount() && !done(); ++row) {
            const QString tile = QStringLiteral("productTile") + QString::number(row);
            KMT_WAIT_FOR_ITEM(app.ui, tile);
            // A page the previous tile opened may still be sliding away.
            QVERIFY(atRest(app.ui.find(tile)));
            const qsizetype before = order.calc.listProductOrder.size();
            KMT_CLICK(app.ui, tile);
            QTest::qWait(100);
            if (order.calc.listProductOrder.size() == before &&
                program.navigator.currentRoute() != QLatin1String(route_names::createOrder)) {
                program.navigator.back();
                QTRY_COMPARE(program.navigator.currentRoute(), QString(route_names::createOrder));
            }
        }
    });
}

// A line of `quantity` of product unit `unit` through the screens: its tile (the quantity on the
// topping picker when the product has toppings), then the line's plus in the cart. On phones the
// cart is opened first. Leaves `cartRow` at the line's row.
inline bool orderLineOf(E2eApp& app, bill::CreateOrderCtrl& order, qint64 unit, int quantity, bool tablet,
                        int& cartRow) {
    return stepHeld([&] {
        cartRow = -1;
        int tileRow = -1;
        for (int row = 0; row < order.gridModel()->rowCount() && tileRow < 0; ++row)
            if (order.gridModel()->at(row).productProductUnitId == unit)
                tileRow = row;
        QVERIFY(tileRow > 0);
        const QString tile = QStringLiteral("productTile") + QString::number(tileRow);
        KMT_WAIT_FOR_ITEM(app.ui, tile);
        QVERIFY(atRest(app.ui.find(tile)));
        KMT_CLICK(app.ui, tile);
        QTest::qWait(300);
        if (itemShown(app, QStringLiteral("pickToppingPage"))) {
            KMT_WAIT_FOR_ITEM(app.ui, "pickToppingQuantity_plus");
            QVERIFY(atRest(app.ui.find("pickToppingQuantity_plus")));
            for (int i = 1; i < quantity; ++i)
                KMT_CLICK(app.ui, "pickToppingQuantity_plus");
            KMT_CLICK(app.ui, "pickToppingAdd");
            KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickToppingPage");
        }
        QTRY_VERIFY(orderCartRow(order, unit) >= 0);
        if (!tablet) {
            KMT_CLICK(app.ui, "orderCartButton");
            QTRY_VERIFY(!order.isSelectProduct());
        }
        int row = orderCartRow(order, unit);
        for (int i = 0; i < quantity && order.cartModel()->at(row).quantity < quantity; ++i) {
            const QString plus = QStringLiteral("lineQuantity%1Plus").arg(row);
            KMT_WAIT_FOR_ITEM(app.ui, plus);
            KMT_CLICK(app.ui, plus);
            QTRY_COMPARE(order.runningActions(), 0);
            row = orderCartRow(order, unit);
        }
        QCOMPARE(order.cartModel()->at(row).quantity, double(quantity));
        cartRow = row;
    });
}

// The gift button of cart row `cartRow`: the voucher page of that line, its rows loaded.
inline bool openLineGift(E2eApp& app, int cartRow, bill::VoucherCtrlImp*& vouchers) {
    return stepHeld([&] {
        tallyra::AppComposition& program = *app.program;
        vouchers = nullptr;
        const QString giftButton = QStringLiteral("orderLineGift%1").arg(cartRow);
        QTRY_VERIFY(itemShown(app, giftButton));
        QVERIFY(atRest(app.ui.find(giftButton)));
        KMT_CLICK(app.ui, giftButton);
        QTRY_COMPARE(program.navigator.currentRoute(), QString(bill::RoutePageOrderVoucher::voucherPage));
        auto* page = static_cast<bill::VoucherCtrlImp*>(program.registry.find<bill::VoucherCtrl>());
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->runningActions(), 0, 10000);
        vouchers = page;
    });
}

// On the voucher page: the gift programme `programme` ticked, then its gift link, up to the gift
// picker's page.
inline bool pickGiftsOf(E2eApp& app, bill::VoucherCtrlImp& vouchers, qint64 programme,
                        bill::PickProductController*& picker) {
    return stepHeld([&] {
        tallyra::AppComposition& program = *app.program;
        picker = nullptr;
        int giftRow = -1;
        for (int i = 0; i < vouchers.rows().size() && giftRow < 0; ++i)
            if (vouchers.rows().at(i).voucherId == programme)
                giftRow = i;
        QVERIFY(giftRow >= 0);
        const QString mark = QStringLiteral("voucherMark%1").arg(giftRow);
        KMT_WAIT_FOR_ITEM(app.ui, mark);
        QVERIFY(atRest(app.ui.find(mark)));
        KMT_CLICK(app.ui, mark);
        QTRY_VERIFY(vouchers.rows().at(giftRow).giftActive);
        KMT_CLICK(app.ui, QStringLiteral("voucherSelectProduct%1").arg(giftRow));
        KMT_WAIT_FOR_ITEM(app.ui, "pickProductPromotionPage");
        QTRY_VERIFY(program.registry.isRegistered<bill::PickProductController>());
        picker = program.registry.find<bill::PickProductController>();
    });
}

// The take-away order page opened by route, `shownItem` in the window, its grid loaded.
inline bill::CreateOrderCtrl* openTakeAwayOrder(E2eApp& app,
                                                const QString& shownItem = QStringLiteral("productGrid")) {
    tallyra::AppComposition& program = *app.program;
    bill::CreateOrderCtrl* order = nullptr;
    stepHeld([&] {
        program.navigator.open(route_names::createOrder);
        KMT_WAIT_FOR_ITEM(app.ui, shownItem);
        auto* page = program.registry.find<bill::CreateOrderCtrl>();
        QVERIFY2(page, "take-away order: no order page");
        QTRY_VERIFY_WITH_TIMEOUT(page->gridModel()->rowCount() > 3, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->runningActions(), 0, 10000);
        order = page;
    });
    return order;
}

// On phones, the cart's button: the order's step with the cart in front (tablets show both).
inline bool openCart(E2eApp& app, bill::CreateOrderCtrl& order, bool tablet) {
    return stepHeld([&] {
        if (tablet || !order.isSelectProduct())
            return;
        KMT_CLICK(app.ui, "orderCartButton");
        QTRY_VERIFY2(!order.isSelectProduct(), "the cart did not come in front of the products");
    });
}

// On phones, back from the order step to the product grid.
inline bool backToProducts(E2eApp& app, bill::CreateOrderCtrl& order, bool tablet) {
    return stepHeld([&] {
        if (tablet || order.isSelectProduct())
            return;
        // An empty order offers its products from the empty cart's own button.
        const QString button =
            order.cartLineCount() == 0 ? QStringLiteral("orderEmpty") : QStringLiteral("orderAddProduct");
        KMT_WAIT_FOR_ITEM(app.ui, button);
        QVERIFY(atRest(app.ui.find(button)));
        KMT_CLICK(app.ui, button);
        QTRY_VERIFY2(order.isSelectProduct(), "the products did not come back in front of the cart");
    });
}

// A line of each product unit of `units`, one of each, as `orderLineOf` adds it (on phones back to
// the products first).
inline bool addOrderLines(E2eApp& app, bill::CreateOrderCtrl& order, std::initializer_list<qint64> units,
                          bool tablet) {
    for (const qint64 unit : units) {
        if (!backToProducts(app, order, tablet))
            return false;
        int row = -1;
        if (!orderLineOf(app, order, unit, 1, tablet, row))
            return false;
    }
    return true;
}

inline bool addOrderLine(E2eApp& app, bill::CreateOrderCtrl& order, qint64 unit, bool tablet) {
    return addOrderLines(app, order, {unit}, tablet);
}

// The order menu's "Thanh toán", then "Đồng ý" on the payment sheet.
inline bool payFromOrderMenu(E2eApp& app) {
    return stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "orderMoreButton");
        KMT_TRY_AT_REST(app.ui.find("orderMoreButton"));
        KMT_CLICK(app.ui, "orderMoreButton");
        KMT_WAIT_FOR_ITEM(app.ui, "orderMenu_order_payOrder");
        KMT_TRY_AT_REST(app.ui.find("orderMenu_order_payOrder"));
        KMT_CLICK(app.ui, "orderMenu_order_payOrder");
        KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
        KMT_TRY_AT_REST(app.ui.find("payConfirm"));
        KMT_CLICK(app.ui, "payConfirm");
    });
}

// The error popup shown, then closed as the cashier does; what it said in `said`.
inline bool closeErrorDialog(E2eApp& app, QString* said = nullptr) {
    return stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, "dialogMessage");
        if (said)
            *said = app.ui.find(QStringLiteral("dialogMessage"))->property("text").toString();
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("closeButton")));
        KMT_CLICK(app.ui, "closeButton");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "dialogMessage");
    });
}

// A sample server's answer rule: the first POST to a path ending in `pathEnd` is lost as `loss`
// after the server acted on it; every call to such a path is counted in `calls`.
inline std::function<sample::SampleServer::Settings::AnswerLoss(const QString&, const QString&)>
loseFirstAnswerTo(
    const QString& pathEnd, std::shared_ptr<int> calls,
    sample::SampleServer::Settings::AnswerLoss loss = sample::SampleServer::Settings::AnswerLoss::Dropped) {
    using AnswerLoss = sample::SampleServer::Settings::AnswerLoss;
    return [pathEnd, calls, loss](const QString& method, const QString& path) {
        if (method != QLatin1String("POST") || !path.endsWith(pathEnd))
            return AnswerLoss::None;
        return ++*calls == 1 ? loss : AnswerLoss::None;
    };
}

// How many bills the sample shop holds.
inline qsizetype storedBillCount(E2eApp& app) {
    return app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray().size();
}

// The bill list opened by route (its own page on phones, the list and its pane on tablets), its
// first page loaded.
inline bill::OrderViewCtrl* openBillList(E2eApp& app, bool tablet) {
    tallyra::AppComposition& program = *app.program;
    bill::OrderViewCtrl* opened = nullptr;
    stepHeld([&] {
        program.navigator.open(route_names::orderView);
        KMT_WAIT_FOR_ITEM(app.ui, tablet ? "orderViewWindowsPage" : "orderPage");
        auto* list = program.registry.find<bill::OrderViewCtrl>();
        QVERIFY2(list, "bill list: no list");
        QTRY_COMPARE_WITH_TIMEOUT(list->runningActions(), 0, 10000);
        opened = list;
    });
    return opened;
}

// Bill `id`'s row on the list, shown and at rest: its name, empty when it is not.
inline QString billRowAtRest(E2eApp& app, qint64 id) {
    const QString row = QStringLiteral("billRow_%1").arg(id);
    return stepHeld([&] {
        KMT_WAIT_FOR_ITEM(app.ui, row);
        KMT_TRY_AT_REST(app.ui.find(row));
    })
               ? row
               : QString();
}

// Bill `id`'s row tapped: its detail (its own page on phones, the pane beside the list on
// tablets), holding that bill, loaded.
inline bill::OrderDetailCtrl* openBillDetail(E2eApp& app, bool tablet, qint64 id) {
    tallyra::AppComposition& program = *app.program;
    bill::OrderDetailCtrl* opened = nullptr;
    stepHeld([&] {
        const QString row = billRowAtRest(app, id);
        QVERIFY2(!row.isEmpty(), qPrintable(QStringLiteral("bill detail: no row of bill %1").arg(id)));
        KMT_CLICK(app.ui, row);
        if (!tablet)
            QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                      QString(bill::RoutePageOrderView::orderDetail), 10000);
        QVERIFY2(app.ui.waitForItem(QStringLiteral("orderDetailPage"), 10000), qPrintable(app.ui.failure()));
        auto* detail = program.registry.find<bill::OrderDetailCtrl>();
        QVERIFY2(detail, "bill detail: no detail");
        QTRY_COMPARE_WITH_TIMEOUT(detail->orderDetail().id.value_or(0), id, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(detail->runningActions(), 0, 10000);
        opened = detail;
    });
    return opened;
}

// The payment sheet, opened by a tap just made, come to rest over its page.
inline bill::PaymentController* paymentSheetAtRest(E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    bill::PaymentController* shown = nullptr;
    stepHeld([&] {
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(),
                                  QString(bill::RoutePageOrder::paymentSheet), 10000);
        KMT_WAIT_FOR_ITEM(app.ui, "payBottomSheetBox");
        KMT_TRY_AT_REST(app.ui.find(QStringLiteral("payBottomSheetBox")));
        shown = program.registry.find<bill::PaymentController>();
        QVERIFY2(shown, "payment sheet: no payment controller");
    });
    return shown;
}

} // namespace kmt::test
