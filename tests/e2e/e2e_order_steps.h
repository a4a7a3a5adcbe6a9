#pragma once

// Steps on the order page that several flows take. Each fails the running test through Qt Test's
// checks and returns; the caller stops when `QTest::currentTestFailed()`:
//
//     kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.listProductOrder.size() == 3; });
//     if (QTest::currentTestFailed())
//         return;

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "support/await.h"

#include <QQuickItem>
#include <QTest>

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
void tapTilesUntil(E2eApp& app, bill::CreateOrderCtrl& order, Done done) {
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
}

// A line of `quantity` of product unit `unit` through the screens: its tile (the quantity on the
// topping picker when the product has toppings), then the line's plus in the cart. On phones the
// cart is opened first. Leaves `cartRow` at the line's row.
inline void orderLineOf(E2eApp& app, bill::CreateOrderCtrl& order, qint64 unit, int quantity, bool tablet,
                        int& cartRow) {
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
}

// The gift button of cart row `cartRow`: the voucher page of that line, its rows loaded.
inline void openLineGift(E2eApp& app, int cartRow, bill::VoucherCtrlImp*& vouchers) {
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
}

// On the voucher page: the gift programme `programme` ticked, then its gift link, up to the gift
// picker's page.
inline void pickGiftsOf(E2eApp& app, bill::VoucherCtrlImp& vouchers, qint64 programme,
                        bill::PickProductController*& picker) {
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
}

} // namespace kmt::test
