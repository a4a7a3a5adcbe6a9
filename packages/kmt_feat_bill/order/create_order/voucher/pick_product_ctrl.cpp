/*
 * Lets the cashier pick gift products for one promotion and hands the picks back to the voucher
 * page. Taps and typed quantities both end in quantityFunc, which compares chosenQuantity with the
 * limit from getTotalQuantity; the two methods share that field and depend on each other's order.
 * Candidates live in voucherArgument and are edited in place, then publishRows copies the changes
 * into the row model. Saving takes unchosen gifts out of the cart and the voucher page before the
 * result goes out, and once m_closed is set the row handlers ignore input.
 */
#include "kmt_feat_bill/order/create_order/voucher/pick_product_ctrl.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/close_later.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"
#include "kmt_feat_bill/order/utils/over_stock.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

namespace kmt::bill {

namespace {
constexpr int kStockMessageMs = 1000;
}

PickProductController::PickProductController(FeatureServices services, VoucherArgument argument,
                                             CreateOrderCtrl* createOrder, VoucherCtrl* voucherPage,
                                             QObject* parent)
    : BaseController(services.request, parent), SelectProduct(services.appInfor),
      voucherArgument(std::move(argument)), m_services(services), m_createOrder(createOrder),
      m_voucherPage(voucherPage), m_rows(new GadgetListModel<GiftCandidateRow>(this)) {
    // listCandidates() and rows() dereference this optional without a test, so it must hold a list
    // from here on; a missing one becomes an empty list.
    if (!voucherArgument.listProductPromotion)
        voucherArgument.listProductPromotion.emplace();
    // The one full fill of the model: publishRows() later updates existing rows but adds none.
    m_rows->replace(rows());
}

// Null once the page is destroyed, since m_createOrder is a QPointer, so callers test the result
// each time.
CreateOrderCtrl* PickProductController::createOrderCtrl() const {
    return m_createOrder.data();
}

VoucherCtrl* PickProductController::voucherCtrl() const {
    return m_voucherPage.data();
}

QList<OrderProductMB>& PickProductController::listCandidates() {
    return *voucherArgument.listProductPromotion;
}

// ---- choosing -----------------------------------------------------------------------------------

void PickProductController::selectProdAt(int index) {
    if (m_closed || index < 0 || index >= listCandidates().size())
        return;
    selectProd(listCandidates()[index]);
    publishRows();
}

bool PickProductController::blockedByStock(const OrderProductMB& product) const {
    // A count of 0 or less stops a tap whatever the store's stock settings.
    return product.inventoryCount <= 0;
}

void PickProductController::selectProd(OrderProductMB& product) {
    if (blockedByStock(product)) {
        const QString message = CheckOverStock::overStockMessage(product);
        showSnackBar(message, snackBarDuration(message, kStockMessageMs), std::nullopt);
        return;
    }
    // The limit is what matters here. The call also adds the other candidates' quantities to
    // chosenQuantity, but quantityFunc starts that sum afresh before it compares.
    const double allowed = getTotalQuantity(product);
    // A tap never unchooses: a typed 0 does.
    if (product.isSelected)
        return;
    chosenQuantity = 0;
    if (allowed <= 0)
        return;
    const double before = product.quantity;
    product.quantity = 1;
    product.isSelected = quantityFunc(product, CurrencyUtils::formatCurrencyForeign(1.0));
    // A refused tap leaves the candidate as it was: a unit it never got must not count against
    // the others.
    if (!product.isSelected) {
        // quantityFunc has already priced the candidate for the trial unit, so the amounts are
        // computed again after the old quantity is back, not before.
        product.quantity = before;
        updateDiscountProd(product);
    }
}

QString PickProductController::setQuantityAt(int index, const QString& text) {
    if (m_closed || index < 0 || index >= listCandidates().size())
        return text;
    OrderProductMB& product = listCandidates()[index];
    QString shown = text;
    // The stock first: a quantity beyond it becomes the stock, which the allowed check then sees.
    CheckOverStock::funcCheckOverStock(
        giftCompany(), feedback(), [&] { shown = quantityText(product.inventoryCount); }, {}, product,
        CurrencyUtils::formatNumberCurrency(text));
    // A refusal leaves product.quantity alone, so the box falls back to the last accepted value.
    // With a limit of 5 and 3 units on other gifts, typing 4 makes 7 and is refused, and a box
    // that held 2 shows 2 again.
    if (!quantityFunc(product, shown))
        shown = quantityText(product.quantity);
    publishRows();
    return shown;
}

bool PickProductController::quantityFunc(OrderProductMB& product, const QString& text) {
    // An unreadable text reads 0.
    const double typed = CurrencyUtils::formatNumberCurrency(text);
    // The typed value must be stored before getTotalQuantity adds the other candidates on top.
    // With 2 typed, 3 elsewhere and a limit of 5 the sum is 5, which is still accepted.
    chosenQuantity = typed;
    const double allowed = getTotalQuantity(product);
    const bool accepted = chosenQuantity <= allowed;
    if (accepted) {
        product.quantity = typed;
        product.isSelected = typed > 0;
    }
    // Runs after a refusal too and prices whatever quantity the product then holds.
    updateDiscountProd(product);
    showMaxPromotion(allowed, product);
    return accepted;
}

// Returns the limit and, as a side effect, grows chosenQuantity. Calling it twice without setting
// that field again counts the other gifts twice.
double PickProductController::getTotalQuantity(const OrderProductMB& product) {
    const CreateOrderCtrl* page = createOrderCtrl();
    // Without an order page the base is 0, so a condition matches only if its minValue is 0 or
    // less.
    const double base = page ? page->calc.amountBeforeVoucher : 0;
    std::optional<Conditions> condition;
    // The first condition of this promotion whose range holds the base wins. Both ends are inside
    // the range and a maxValue of 0 means no ceiling: with minValue 100 and maxValue 0 a base of
    // 250 matches and 99 does not.
    if (product.listCondition)
        for (const Conditions& c : *product.listCondition)
            if (c.minValue <= base && (base <= c.maxValue || c.maxValue == 0) &&
                c.idVoucher == voucherArgument.idVoucher) {
                condition = c;
                break;
            }
    // Summed before the early return, so that a promotion with no matching condition still has its
    // full total compared with 0. Candidates with the tried product's unit are skipped because its
    // own quantity is already in the sum.
    for (const OrderProductMB& other : std::as_const(listCandidates()))
        if (other.productProductUnitId != product.productProductUnitId)
            chosenQuantity += other.quantity;
    if (!condition)
        return 0;
    if (condition->isFixedQuantity.value_or(false))
        return double(condition->getQuantity);
    return getFixQuantity(condition, condition->primaryQuantity);
}

// Relies on the sum left by the getTotalQuantity call just before it; called on its own it would
// judge a stale total.
void PickProductController::showMaxPromotion(double allowed, const OrderProductMB& product) {
    if (chosenQuantity <= allowed)
        return;
    const QString message = kmt::tr(QStringLiteral("order_messageMaxPromotion"),
                                    {{QStringLiteral("productName"), product.productName}});
    // The message belongs to the voucher page under the sheet.
    if (VoucherCtrl* page = voucherCtrl())
        page->showSnackBar(message, defaultSnackBarMs, false);
    else
        showSnackBar(message, defaultSnackBarMs, false);
}

// ---- closing ------------------------------------------------------------------------------------

void PickProductController::dropUnchosenGiftLines(const OrderProductMB& candidate) {
    if (CreateOrderCtrl* page = createOrderCtrl()) {
        const qint64 real = candidate.idOld;
        // A line whose idOld is 0 is kept, so a candidate without an idOld takes nothing out of
        // the cart.
        const qsizetype removed = page->calc.listProductOrder.removeIf(
            [real](const OrderProductMB& line) { return line.idOld != 0 && line.idOld == real; });
        if (removed > 0) {
            // The cart's totals follow at once: the voucher page may still be dismissed.
            UpdateOrderModel::updateDiscountOrder(page->calc);
            if (page->productHandlingCtrl)
                page->productHandlingCtrl->getListAfterApplyFilter();
            page->checkUpdate();
            page->publish();
        }
    }
    if (VoucherCtrl* page = voucherCtrl()) {
        // Only this promotion's gifts go (its chosen ones come back with the result): the gifts
        // chosen for the other promotions are the cashier's work and stay.
        const std::optional<qint64> promotion = voucherArgument.idVoucher;
        const qint64 unit = candidate.productProductUnitId;
        // A gift that carries no condition cannot be tied to a promotion, so it is matched by
        // product unit instead.
        page->listProductPromotion.removeIf([&](const OrderProductMB& gift) {
            return gift.conditions ? gift.conditions->idVoucher == promotion
                                   : gift.productProductUnitId == unit;
        });
        page->publishRows();
    }
}

void PickProductController::passListSelected() {
    if (m_closed)
        return;
    QList<OrderProductMB> chosen;
    // Unchosen candidates are cleaned up before closing because updateProdPromotionSelected merges
    // the result and removes nothing. Choosing none still returns a VoucherArgument with an empty
    // list, unlike dismiss().
    for (const OrderProductMB& candidate : std::as_const(listCandidates())) {
        if (candidate.isSelected)
            chosen.append(candidate);
        else
            dropUnchosenGiftLines(candidate);
    }
    close(QVariant::fromValue(pickerArgument(std::move(chosen), voucherArgument.idVoucher)));
}

void PickProductController::dismiss() {
    if (!m_closed)
        close(QVariant());
}

void PickProductController::close(const QVariant& result) {
    // Set before the signal, so a slot that calls back into save or cancel cannot close the sheet
    // a second time.
    m_closed = true;
    Q_EMIT finished(result);
    closeLater(m_services.navigator, result);
}

// ---- rows ---------------------------------------------------------------------------------------

QString PickProductController::quantityText(double quantity) const {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, giftCompany().roundScaleQuantity);
}

// Rows keep the order and number of the candidates, because a row's index comes back as the
// candidate index in selectProdAt and setQuantityAt.
QList<GiftCandidateRow> PickProductController::rows() const {
    QList<GiftCandidateRow> out;
    for (const OrderProductMB& p : std::as_const(*voucherArgument.listProductPromotion)) {
        GiftCandidateRow row;
        row.productName = p.productName;
        row.imageUrl = p.imageUrl;
        row.amount = p.amount;
        row.totalPreTax = p.totalPreTax;
        row.isSelected = p.isSelected;
        row.quantityText = quantityText(p.quantity);
        out.append(row);
    }
    return out;
}

void PickProductController::publishRows() {
    const QList<GiftCandidateRow> now = rows();
    for (qsizetype i = 0; i < now.size() && i < m_rows->rows().size(); ++i)
        if (!(now.at(i) == m_rows->at(i)))
            m_rows->update(i, now.at(i));
}

} // namespace kmt::bill

#include "moc_pick_product_ctrl.cpp"
