// The gift picker of the order page against the sample server, tablet layout, with company
// 2001's own settings (it sells beyond its stock): the walk-in customer's bill passes 150,000, the
// gift programme "TANGBACXIU" (two gifts among Bạc xỉu, Cà phê đen đá and the tracked Chân gà sả
// tắc with no stock) is chosen on the voucher page, two gifts are picked, the one without stock is
// refused whatever the store's stock settings and a third unit is refused as over the two, and the
// paid bill carries the two gifts under their real product units; and a line of 7 under the
// buy-3-get-1 programme takes at most 2 gifts through its gift button. The store does not combine
// vouchers, so each choice replaces the bill-value promotion that applied by itself.

#include "e2e_app.h"
#include "e2e_order_steps.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/token/models/display_config_model.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/routes/route_page_order.h"
#include "kmt_feat_bill/routes/route_page_order_voucher.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "support/await.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>

using kmt::OrderProductMB;
using kmt::bill::CreateOrderCtrl;

namespace {

constexpr qint64 kGiftProgramme = 1103;
constexpr qint64 kBacXiu = 4102;
constexpr qint64 kDenDa = 4103;
constexpr qint64 kChanGa = 4128;
constexpr qint64 kSuaDa = 4101;
constexpr qint64 kBuyThreeGetOne = 1105;

// The program signed in to company 2001 with its settings, on the order page with its grid loaded.
void gpOpenOrderPage(kmt::test::E2eApp& app) {
    tallyra::AppComposition& program = *app.program;
    QVERIFY(kmt::test::signInAsShopOwner(app, true));
    kmt::test::takeStoreSettings(app);
    QCOMPARE(program.appInfor.lastCompany.overStock, std::optional<int>(1));
    // The order panel's promotion section, as the shop's display configuration names it.
    kmt::DisplayConfigModel promotions;
    promotions.code = QStringLiteral("KM/BH");
    promotions.displayName = QStringLiteral("Khuyến mại");
    promotions.active = true;
    program.appInfor.lastCompany.displayConfig = QStringLiteral("[...]");
    program.appInfor.listDisplayConfig = {promotions};
    program.appInfor.convertListDisplayConfigToMap();

    QVERIFY(kmt::test::openTakeAwayOrder(app, QStringLiteral("orderPanel")));
}

// The row of the voucher page that shows the programme `id`, or -1.
int gpVoucherRow(kmt::bill::VoucherCtrlImp& page, qint64 id) {
    const QList<kmt::bill::VoucherRow> rows = page.rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).voucherId == id)
            return i;
    return -1;
}

// The picker's row of the candidate whose real product unit is `unit`, or -1.
int gpCandidateRow(kmt::bill::PickProductController& picker, qint64 unit) {
    const QList<OrderProductMB>& candidates = picker.listCandidates();
    for (int i = 0; i < candidates.size(); ++i)
        if (kmt::bill::SelectProduct::giftKey(candidates.at(i)) == unit)
            return i;
    return -1;
}

QString gpRowName(const char* prefix, int row) {
    return QLatin1String(prefix) + QString::number(row);
}

// The cart's gift lines by their real product unit.
QList<OrderProductMB> gpGiftLines(const QList<OrderProductMB>& cart) {
    QList<OrderProductMB> out;
    for (const OrderProductMB& line : cart)
        if (line.isPromotion && line.idOld != 0)
            out.append(line);
    std::sort(out.begin(), out.end(),
              [](const OrderProductMB& a, const OrderProductMB& b) { return a.idOld < b.idOld; });
    return out;
}

// Pays the order in cash in full from the panel's pay button; the bill the shop stored, or an empty
// object when none more than `storedBefore` was stored.
QJsonObject gpPayInFull(kmt::test::E2eApp& app, CreateOrderCtrl& order, qsizetype storedBefore) {
    tallyra::AppComposition& program = *app.program;
    [&] {
        // A snack bar (the dropped promotion's notice) lies over the bar until it slides away.
        QTRY_VERIFY_WITH_TIMEOUT(!kmt::test::itemShown(app, "snackBar"), 8000);
        QQuickItem* bar = app.ui.find(QStringLiteral("orderActionBar"));
        QVERIFY(bar);
        QQuickItem* pay = kmt::test::WindowDriver::findIn(bar, QStringLiteral("multiMainButton"));
        QVERIFY(kmt::test::atRest(pay));
        QTest::qWait(600);
        QVERIFY(app.ui.click(pay));
        KMT_WAIT_FOR_ITEM(app.ui, "payConfirm");
        KMT_TRY_AT_REST(app.ui.find("payConfirm"));
        KMT_CLICK(app.ui, "payConfirm");
        QDeadlineTimer deadline(kmt::test::widenedMs(15000));
        while (!deadline.hasExpired() && (order.cartLineCount() != 0 || order.runningActions() != 0)) {
            if (program.navigator.currentRoute() == QLatin1String(kmt::bill::RoutePageOrder::printPreview))
                program.navigator.back();
            QTest::qWait(50);
        }
    }();
    const QJsonArray stored = app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray();
    return stored.size() == storedBefore + 1 ? stored.last().toObject() : QJsonObject();
}

} // namespace

class TestE2eGiftPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void twoGiftsOfTheBillProgrammeReachThePaidBill() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        gpOpenOrderPage(app);
        if (QTest::currentTestFailed())
            return;
        auto* order = program.registry.find<CreateOrderCtrl>();
        const qsizetype storedBefore =
            app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray().size();

        // Products go in until the bill passes the programme's tier (150,000).
        QVERIFY(
            kmt::test::tapTilesUntil(app, *order, [&] { return order->calc.amountBeforeVoucher >= 150000; }));
        QVERIFY(order->calc.amountBeforeVoucher >= 150000);
        QTRY_COMPARE(order->runningActions(), 0);
        QVERIFY(gpGiftLines(order->calc.listProductOrder).isEmpty());

        // The voucher page: the gift programme chosen, then its gift link.
        KMT_WAIT_FOR_ITEM(app.ui, "orderVoucherTap");
        KMT_CLICK(app.ui, "orderVoucherTap");
        QTRY_COMPARE(program.navigator.currentRoute(),
                     QString(kmt::bill::RoutePageOrderVoucher::voucherPage));
        auto* vouchers =
            static_cast<kmt::bill::VoucherCtrlImp*>(program.registry.find<kmt::bill::VoucherCtrl>());
        QVERIFY(vouchers);
        QTRY_COMPARE_WITH_TIMEOUT(vouchers->runningActions(), 0, 10000);
        const int giftRow = gpVoucherRow(*vouchers, kGiftProgramme);
        QVERIFY(giftRow >= 0);
        QVERIFY(vouchers->rows().at(giftRow).isGift);
        QVERIFY(!vouchers->rows().at(giftRow).disabled);
        kmt::bill::PickProductController* picker = nullptr;
        QVERIFY(kmt::test::pickGiftsOf(app, *vouchers, kGiftProgramme, picker));

        // The picker lists the three candidates, the stock-0 one among them.
        QCOMPARE(picker->listCandidates().size(), 3);
        const int bacXiu = gpCandidateRow(*picker, kBacXiu);
        const int chanGa = gpCandidateRow(*picker, kChanGa);
        const int denDa = gpCandidateRow(*picker, kDenDa);
        QVERIFY(bacXiu >= 0 && chanGa >= 0 && denDa >= 0);
        QVERIFY(picker->listCandidates().at(chanGa).inventoryTracking);
        QCOMPARE(picker->listCandidates().at(chanGa).inventoryCount, 0.0);
        for (int row : {bacXiu, chanGa, denDa})
            KMT_WAIT_FOR_ITEM(app.ui, gpRowName("giftAdd", row));
        QVERIFY(kmt::test::atRest(app.ui.find(gpRowName("giftCandidate", denDa))));

        // Chân gà has no stock: its tap is refused even though the shop sells beyond its stock.
        KMT_CLICK(app.ui, gpRowName("giftCandidate", chanGa));
        KMT_WAIT_FOR_ITEM(app.ui, "snackBarText");
        QTRY_VERIFY(app.ui.find("snackBarText")
                        ->property("text")
                        .toString()
                        .startsWith(QStringLiteral("Sản phẩm Chân gà sả tắc xuất quá số lượng tồn (0")));
        QVERIFY(!picker->listCandidates().at(chanGa).isSelected);
        QVERIFY(!kmt::test::itemShown(app, gpRowName("giftQuantity", chanGa)));

        // Two taps choose one of each of the others.
        KMT_CLICK(app.ui, gpRowName("giftCandidate", bacXiu));
        KMT_WAIT_FOR_ITEM(app.ui, gpRowName("giftQuantity", bacXiu));
        KMT_CLICK(app.ui, gpRowName("giftCandidate", denDa));
        KMT_WAIT_FOR_ITEM(app.ui, gpRowName("giftQuantity", denDa));
        QCOMPARE(picker->listCandidates().at(denDa).quantity, 1.0);
        QCOMPARE(
            app.ui.find(gpRowName("giftQuantity", bacXiu) + QStringLiteral("_Field_field"))->property("text"),
            QVariant(QStringLiteral("1")));

        // A third unit is over the two allowed: refused on the voucher page, the quantity stays 1.
        KMT_CLICK(app.ui, gpRowName("giftQuantity", bacXiu) + QStringLiteral("_Plus"));
        const QString overAllowed =
            kmt::tr(QStringLiteral("order_messageMaxPromotion"),
                    {{QStringLiteral("productName"), picker->listCandidates().at(bacXiu).productName}});
        QTRY_COMPARE(app.ui.find("snackBarText")->property("text").toString(), overAllowed);
        QCOMPARE(picker->listCandidates().at(bacXiu).quantity, 1.0);
        QTRY_COMPARE(
            app.ui.find(gpRowName("giftQuantity", bacXiu) + QStringLiteral("_Field_field"))->property("text"),
            QVariant(QStringLiteral("1")));

        // Saved: the voucher page holds the two gifts, named under the programme's card.
        KMT_CLICK(app.ui, "giftSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickProductPromotionPage");
        QTRY_COMPARE(vouchers->listProductPromotion.size(), 2);
        QTRY_VERIFY(kmt::test::itemShown(app, gpRowName("voucherGifts", giftRow)));
        const QString cardGifts = QStringLiteral("voucherGift") + QString::number(giftRow) + QLatin1Char('_');
        const QString giftsText =
            app.ui.find(cardGifts + QStringLiteral("Name0"))->property("text").toString() +
            app.ui.find(cardGifts + QStringLiteral("Name1"))->property("text").toString();
        QVERIFY2(giftsText.contains(QStringLiteral("Bạc xỉu")) &&
                     giftsText.contains(QStringLiteral("Cà phê đen đá")),
                 qPrintable(giftsText));

        // Applied: the two gift lines stand in the cart, discounted in full.
        QTRY_VERIFY_WITH_TIMEOUT(!kmt::test::itemShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "voucherApply");
        QTRY_COMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTRY_COMPARE(gpGiftLines(order->calc.listProductOrder).size(), 2);
        const QList<OrderProductMB> gifts = gpGiftLines(order->calc.listProductOrder);
        QCOMPARE(gifts.at(0).idOld, kBacXiu);
        QCOMPARE(gifts.at(1).idOld, kDenDa);
        for (const OrderProductMB& gift : gifts) {
            QCOMPARE(gift.quantity, 1.0);
            QCOMPARE(gift.amount, gift.salePrice);
            QCOMPARE(gift.discountAmount, gift.amount);
            QCOMPARE(gift.totalPreTax, 0.0);
            QVERIFY(gift.conditions && gift.conditions->idVoucher == kGiftProgramme);
        }
        QVERIFY(std::any_of(order->calc.listVoucher.cbegin(), order->calc.listVoucher.cend(),
                            [](const kmt::Voucher& v) { return v.id == kGiftProgramme; }));
        // The panel's gift lines carry the "KM" badge after their names.
        for (int row = 0; row < order->cartModel()->rowCount(); ++row)
            if (order->cartModel()->at(row).isPromotion)
                QTRY_VERIFY(kmt::test::itemShown(app, gpRowName("orderLineBadge", row)));
        const double total = order->calc.orderModel.totalAmount;
        // The gifts cost the customer nothing: the bill's total is that of the goods bought.
        double bought = 0;
        for (const OrderProductMB& line : std::as_const(order->calc.listProductOrder))
            if (!line.isPromotion)
                bought += line.totalAmount;
        QCOMPARE(total, bought - order->calc.orderModel.voucherAmount.value_or(0));

        // Paid in full.
        const QJsonObject bill = gpPayInFull(app, *order, storedBefore);
        QVERIFY(!bill.isEmpty());

        // The stored bill: the programme, and the gifts as gift lines of their real product units.
        const QByteArray shown = QJsonDocument(bill).toJson();
        QCOMPARE(bill.value(u"totalAmount").toDouble(), total);
        QList<qint64> voucherIds;
        for (const QJsonValue& v : bill.value(u"vouchers").toArray())
            voucherIds.append(v.toObject().value(u"id").toInteger());
        QVERIFY2(voucherIds.contains(kGiftProgramme), shown.constData());
        // A gift line goes at its full amount, and the bill's product discount takes it off again.
        QList<qint64> giftUnits;
        double giftAmounts = 0;
        double goods = 0;
        for (const QJsonValue& v : bill.value(u"products").toArray()) {
            const QJsonObject line = v.toObject();
            if (line.value(u"feature").toInt() != kmt::LineFeature::gift) {
                goods += line.value(u"totalAmount").toDouble();
                continue;
            }
            giftUnits.append(line.value(u"productProductUnitId").toInteger());
            QCOMPARE(line.value(u"quantity").toDouble(), 1.0);
            QCOMPARE(line.value(u"totalPreTax").toDouble(), line.value(u"amount").toDouble());
            giftAmounts += line.value(u"amount").toDouble();
        }
        QCOMPARE(giftAmounts, 32000.0 + 25000.0);
        QCOMPARE(bill.value(u"productDiscountAmount").toDouble(), giftAmounts);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), goods);
        std::sort(giftUnits.begin(), giftUnits.end());
        QVERIFY2((giftUnits == QList<qint64>{kBacXiu, kDenDa}), shown.constData());
        KMT_VERIFY_QML_CLEAN(app);
    }

    // A line of 7 Cà phê sữa đá under "MUA3TANG1" (every 3 bought give 1 Cà phê đen đá): its gift
    // button, the programme, the picker: two gifts are allowed, a third is refused.
    void buyThreeGetOneLineOfSevenTakesTwoGifts() {
        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        gpOpenOrderPage(app);
        if (QTest::currentTestFailed())
            return;
        auto* order = program.registry.find<CreateOrderCtrl>();
        const qsizetype storedBefore =
            app.server.fixture(QStringLiteral("bills.json")).value(u"bills").toArray().size();

        // 7 Cà phê sữa đá: its tile, then the quantity (on the topping picker when it has toppings).
        int cartRow = -1;
        QVERIFY(kmt::test::orderLineOf(app, *order, kSuaDa, 7, /*tablet=*/true, cartRow));

        // The line's gift button: the voucher page of this line, the programme chosen.
        kmt::bill::VoucherCtrlImp* vouchers = nullptr;
        QVERIFY(kmt::test::openLineGift(app, cartRow, vouchers));
        QVERIFY(vouchers->voucherArgument.isType200);
        kmt::bill::PickProductController* picker = nullptr;
        QVERIFY(kmt::test::pickGiftsOf(app, *vouchers, kBuyThreeGetOne, picker));

        // One candidate, Cà phê đen đá: a tap gives 1, the plus 2, a second plus is over the two.
        QCOMPARE(picker->listCandidates().size(), 1);
        QCOMPARE(picker->listCandidates().first().productProductUnitId, kDenDa);
        QCOMPARE(picker->getTotalQuantity(picker->listCandidates().first()), 2.0);
        KMT_WAIT_FOR_ITEM(app.ui, "giftAdd0");
        QVERIFY(kmt::test::atRest(app.ui.find("giftCandidate0")));
        KMT_CLICK(app.ui, "giftCandidate0");
        KMT_WAIT_FOR_ITEM(app.ui, "giftQuantity0_Plus");
        KMT_CLICK(app.ui, "giftQuantity0_Plus");
        QTRY_COMPARE(picker->listCandidates().first().quantity, 2.0);
        QTRY_COMPARE(app.ui.find("giftQuantity0_Field_field")->property("text").toString(),
                     QStringLiteral("2"));
        KMT_CLICK(app.ui, "giftQuantity0_Plus");
        const QString overAllowed =
            kmt::tr(QStringLiteral("order_messageMaxPromotion"),
                    {{QStringLiteral("productName"), picker->listCandidates().first().productName}});
        KMT_WAIT_FOR_ITEM(app.ui, "snackBarText");
        QTRY_COMPARE(app.ui.find("snackBarText")->property("text").toString(), overAllowed);
        QCOMPARE(picker->listCandidates().first().quantity, 2.0);
        QTRY_COMPARE(app.ui.find("giftQuantity0_Field_field")->property("text").toString(),
                     QStringLiteral("2"));

        // Saved and applied: the line carries the two gifts, discounted in full.
        KMT_CLICK(app.ui, "giftSave");
        KMT_WAIT_FOR_ITEM_GONE(app.ui, "pickProductPromotionPage");
        QTRY_COMPARE(vouchers->listProductPromotion.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!kmt::test::itemShown(app, "snackBar"), 5000);
        KMT_CLICK(app.ui, "voucherApply");
        // The store does not combine vouchers: the bill-value promotion on the bill gives way only
        // after the cashier agrees.
        KMT_WAIT_FOR_ITEM(app.ui, "confirmDialog");
        QCOMPARE(app.ui.find("dialogMessage")->property("text").toString(),
                 kmt::tr(QStringLiteral("order_messageSwitchVoucherType")));
        QVERIFY(kmt::test::atRest(app.ui.find("confirmButton")));
        KMT_CLICK(app.ui, "confirmButton");
        QTRY_COMPARE(program.navigator.currentRoute(), QString(kmt::route_names::createOrder));
        QTRY_COMPARE(order->cartModel()->at(kmt::test::orderCartRow(*order, kSuaDa)).voucherProducts.size(),
                     1);
        const OrderProductMB gift =
            order->cartModel()->at(kmt::test::orderCartRow(*order, kSuaDa)).voucherProducts.first();
        QCOMPARE(gift.productProductUnitId, kDenDa);
        QCOMPARE(gift.quantity, 2.0);
        QCOMPARE(gift.discountAmount, gift.amount);
        QCOMPARE(gift.totalPreTax, 0.0);
        // The panel lists the gift under its line: badge, count and name, and nothing to pay.
        const int boughtRow = kmt::test::orderCartRow(*order, kSuaDa);
        const QString lineGifts =
            QStringLiteral("lineGiftRow") + QString::number(boughtRow) + QLatin1Char('_');
        QTRY_VERIFY(kmt::test::itemShown(app, lineGifts + QStringLiteral("Name0")));
        QCOMPARE(app.ui.find(lineGifts + QStringLiteral("Name0"))->property("text").toString(),
                 QStringLiteral("x2 ") + gift.productName);
        QCOMPARE(app.ui.find(lineGifts + QStringLiteral("Price0"))->property("text").toString(),
                 kmt::CurrencyUtils::formatCurrencyForeign(0.0));
        QVERIFY(kmt::test::itemShown(app, gpRowName("orderLineGiftDivider", boughtRow)));

        // Paid: the bill's line carries the two Cà phê đen đá as its gift, discounted in full.
        const QJsonObject bill = gpPayInFull(app, *order, storedBefore);
        QVERIFY(!bill.isEmpty());
        const QByteArray shown =
            QJsonDocument(bill.value(u"products").toArray()).toJson(QJsonDocument::Compact);
        QJsonArray given;
        for (const QJsonValue& v : bill.value(u"products").toArray())
            if (v.toObject().value(u"productProductUnitId").toInteger() == kSuaDa)
                given = v.toObject().value(u"voucherProducts").toArray();
        QVERIFY2(given.size() == 1, shown.constData());
        const QJsonObject sent = given.first().toObject();
        QCOMPARE(sent.value(u"productProductUnitId").toInteger(), kDenDa);
        QCOMPARE(sent.value(u"quantity").toDouble(), 2.0);
        QCOMPARE(sent.value(u"amount").toDouble(), 50000.0);
        QCOMPARE(sent.value(u"discountAmount").toDouble(), 50000.0);
        QCOMPARE(bill.value(u"productDiscountAmount").toDouble(), 50000.0);
        QCOMPARE(bill.value(u"totalAmount").toDouble(), 7 * 29000.0);
        KMT_VERIFY_QML_CLEAN(app);
    }
};

KMT_E2E_MAIN(TestE2eGiftPicker)
#include "tst_e2e_gift_picker.moc"
