/*
 * Edits a copy of one order line and works its amounts out again after each change. Quantity,
 * price and discount changes run through updateDiscount, updateTotalPrice, updateVatAmount and
 * updateTotalAmount, in that order because each step reads what the one before it wrote; a new VAT
 * rate joins at updateVatAmount. The chain ends in setEditedLine, whose signal tells the view.
 * Where there is an order page, its VAT mode and company settings are used, and the amount before
 * voucher is written through to it. Saving closes with the edited line, dismissing with an invalid
 * value.
 */
#include "kmt_feat_bill/order/create_order/product_detail/order_product_detail_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_topping.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/utils/over_stock.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <cmath>

namespace kmt::bill {

// ---- OrderProductDetailCtrl --------------------------------------------------------------------

OrderProductDetailCtrl::OrderProductDetailCtrl(FeatureServices services, OrderProductMB source,
                                               CreateOrderCtrl* page, QObject* parent)
    : BaseController(services.request, parent), sourceLine(std::move(source)), createOrderCtrl(page),
      m_services(services), m_quantity(new TextEditingController(this)) {
    // A placeholder until getArguments writes the line's own quantity.
    m_quantity->setText(QStringLiteral("1"));
    m_allowLineDiscount = true;
}

OrderProductDetailCtrl::~OrderProductDetailCtrl() = default;

void OrderProductDetailCtrl::setEditedLine(const OrderProductMB& line) {
    m_line = line;
    // Sent on each call, even for an equal line: methods that have changed the line in place pass
    // it back here to have the view read it again.
    Q_EMIT editedLineChanged();
}

int OrderProductDetailCtrl::invoiceType() const {
    // Offline the page keeps VAT mode 0; the editor follows the page.
    return createOrderCtrl ? createOrderCtrl->invoiceType() : vatMode();
}

bool OrderProductDetailCtrl::isDiscountVatLine() const {
    return createOrderCtrl && createOrderCtrl->isDiscountVatLine();
}

OrderCompany OrderProductDetailCtrl::company() const {
    // The page's settings come first so that the editor rounds as the page does. Without a page
    // the last company is used, and without app info the defaults.
    if (createOrderCtrl)
        return createOrderCtrl->calc.company;
    return m_services.appInfor ? OrderCompany::of(m_services.appInfor->lastCompany) : OrderCompany();
}

void OrderProductDetailCtrl::setAmountBeforeVoucher(double value) {
    // Kept here as well, so that the editor also works without a page. With one, the page shows
    // the new amount while the line is still being edited.
    m_ownAmountBeforeVoucher = value;
    if (createOrderCtrl) {
        createOrderCtrl->calc.amountBeforeVoucher = value;
        Q_EMIT createOrderCtrl->orderModelChanged();
    }
}

double OrderProductDetailCtrl::amountBeforeVoucher() const {
    return createOrderCtrl ? createOrderCtrl->calc.amountBeforeVoucher : m_ownAmountBeforeVoucher;
}

QVariantMap OrderProductDetailCtrl::view() const {
    const OrderProductMB& l = m_line;
    const QString percent = kmt::tr(QStringLiteral("order_percentSpace"));
    QString vatDetail;
    // A rate that is not set leaves the text empty, a rate in the collection shows its label, and
    // any other shows its number with the percent sign.
    if (l.vatRate != VatModel::notSet) {
        if (const auto choice = AppCollection::findVATRate(l.vatRate))
            vatDetail = choice->label;
        else
            vatDetail = QString::number(l.vatRate) + percent;
    }
    // VAT is taken after the discount: 100000 less 10000 at rate 10 gives 9000. Zero and negative
    // rates give 0.
    const double vatValue =
        l.vatRate > 0 ? exactPercent(exactSub(l.totalAmountMax, l.discountAmount), l.vatRate) : 0;
    const bool perLine = isDiscountVatLine();
    // With the per-line reduction the line's totalDiscount enters the final amount, otherwise its
    // VAT does. The parts are summed first and rounded once, so 90000, toppings of 5000 and VAT of
    // 9000 make 104000 before rounding.
    const double extra = perLine ? l.totalDiscount : l.vatAmount;
    const double finalAmount = rounding(exactSum({l.totalPreTax, l.totalAmountTopping, extra}), company());
    // Rate -1 hides the reduction and counts as 0. For other rates the reduction is shown without
    // its sign.
    return {{QStringLiteral("unit"), l.unit.value_or(QString())},
            {QStringLiteral("toppingsText"), OrderLineView::toppingsText(l)},
            {QStringLiteral("showVat"), vatMode() == VatMode::perLine},
            {QStringLiteral("vatDetail"), vatDetail},
            {QStringLiteral("vatValue"), vatValue},
            {QStringLiteral("showTopping"), l.totalAmountTopping > 0},
            {QStringLiteral("showReduction"), vatMode() == VatMode::none && perLine && l.vatRate != -1},
            {QStringLiteral("reductionDetail"),
             l.toppings.isEmpty() ? QString::number(l.vatRate) + percent : QString()},
            {QStringLiteral("reduction"), l.vatRate == -1 ? 0.0 : std::abs(l.vatAmount)},
            {QStringLiteral("finalAmount"), finalAmount},
            {QStringLiteral("vatIncluded"), vatMode() != VatMode::none}};
}

// ---- OrderProductDetailCtrlImp -----------------------------------------------------------------

void OrderProductDetailCtrlImp::onInit() {
    // The settings must be read first: getArguments already works out VAT, and without a page it
    // does so by the VAT mode set here.
    getConfig();
    getArguments();
    BaseController::onInit();
}

void OrderProductDetailCtrlImp::getConfig() {
    if (!m_services.appInfor)
        return;
    const LastCompany& c = m_services.appInfor->lastCompany;
    const std::optional<int> type = c.discountType;
    // A line discount is allowed when the company's type is 1, 2 or not set; any other type makes
    // changeDiscount do nothing.
    setAllowLineDiscount(!type || *type == 2 || *type == 1);
    setVatMode(c.invoiceType.value_or(VatMode::none));
}

QString OrderProductDetailCtrlImp::formatQuantity(double quantity) const {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, company().roundScaleQuantity);
}

// Also the way back after a dropped cancellation: sourceLine still holds the line as it came, so
// loading it again undoes the edits made since.
void OrderProductDetailCtrlImp::getArguments() {
    // A deep copy through the line's JSON form, which leaves the percent out: a reopened line's
    // discount counts as money.
    setEditedLine(OrderProductMB::fromJson(sourceLine.toJson()));
    m_quantity->setText(formatQuantity(line().quantity));
    updateVatAmount();
    // Adding the discount back gives the amount before it: 90000 with a discount of 10000 gives
    // 100000. It becomes the upper limit in the discount sheet.
    setAmountBeforeVoucher(exactAdd(line().totalPreTax, line().discountAmount));
}

void OrderProductDetailCtrlImp::updateQuantity() {
    const QString text = m_quantity->text().trimmed();
    // An empty field counts as 1, but its text is left alone so that a number can still be typed.
    if (text.isEmpty()) {
        line().quantity = 1;
        setEditedLine(line());
        return;
    }
    const double quantity = CurrencyUtils::formatNumberCurrency(text);
    const bool kitchenEdit = createOrderCtrl && createOrderCtrl->isUpdate() && createOrderCtrl->isKitchen();
    // Here the cancellation dialog decides the quantity, so the typed one is neither stored nor
    // checked against the stock.
    if (isCheckMinus(kitchenEdit, line(), quantity)) {
        minusQuantity();
        return;
    }
    checkOverStock(quantity);
}

void OrderProductDetailCtrlImp::checkOverStock(double quantity) {
    const OrderCompany c = company();
    // Of the two callbacks that set the quantity, the first falls back to the stock count and
    // rewrites the field to match, while the second takes the quantity as typed.
    CheckOverStock::funcCheckOverStock(
        c, feedback(),
        [&] {
            m_quantity->setText(formatQuantity(line().inventoryCount));
            line().quantity = line().inventoryCount;
        },
        [&] { line().quantity = quantity; }, line(), quantity, [] {});
    // Without the per-line reduction: the cart and the bill request work the toppings' reduction
    // out again from their rates when they take the line.
    UpdateTopping::updateProductTopping(line(), c);
    // The amount and a percent discount both depend on the quantity, so the chain starts again
    // from the discount.
    updateDiscount();
}

void OrderProductDetailCtrlImp::minusQuantity() {
    // Without a page or its cancellation handler nothing is changed.
    if (!createOrderCtrl || !createOrderCtrl->cancelDishHanlingCtrl)
        return;
    // The dialog works on the editor's copy, so the dishes left are saved with the price and the
    // discount typed before; a dropped cancellation leaves the cart line as it was.
    QPointer<OrderProductDetailCtrlImp> self(this);
    createOrderCtrl->cancelDishHanlingCtrl->checkRemoveProd(
        editedLine(), 0, [self](const std::optional<OrderProductMB>& result) {
            // The dialog may answer after the editor has been closed or destroyed; the guarded
            // pointer and the closed check drop such an answer.
            if (!self || self->isClosed())
                return;
            if (!result) {
                self->getArguments();
                return;
            }
            // The returned line replaces the copy as a whole. Its totalPreTax and discount are
            // kept as returned, and only the VAT or reduction and the total are worked out again.
            self->setEditedLine(*result);
            self->m_quantity->setText(self->formatQuantity(result->quantity));
            self->updateVatAmount();
        });
}

void OrderProductDetailCtrlImp::updatePrice(double price) {
    // An infinite price or one that is not a number becomes 0, so it cannot spread through the
    // amounts worked out from it.
    line().salePrice = std::isfinite(price) ? price : 0;
    updateDiscount();
}

void OrderProductDetailCtrlImp::changeDiscount() {
    if (allowLineDiscount())
        launch(changeDiscountAction());
}

Action<> OrderProductDetailCtrlImp::changeDiscountAction() {
    if (!createOrderCtrl || !createOrderCtrl->services.editSheets)
        co_return;
    UpdateMoneyOrderModel model;
    model.discountAmountOrder = line().discountAmount;
    model.isDiscount = true;
    model.invoiceType = invoiceType();
    model.maxAmount = amountBeforeVoucher();
    model.discountPercent = line().discountPercent;
    model.isShowVat = false;
    model.isPercent = false;
    // A shared pointer of its own keeps the sheets alive while the coroutine waits, even if the
    // page lets go of them meanwhile.
    const std::shared_ptr<OrderEditSheets> sheets = createOrderCtrl->services.editSheets;
    const std::optional<UpdateMoneyOrderModel> result =
        co_await sheets->openMoney(model, kmt::tr(QStringLiteral("order_discount")));
    // Runs after a cancelled sheet too; a result then goes through the whole chain by way of
    // getDiscount.
    updateTotalAmount();
    if (result)
        getDiscount(*result);
}

void OrderProductDetailCtrlImp::getDiscount(const UpdateMoneyOrderModel& result) {
    line().discountAmount = result.discountAmountOrder.value_or(0);
    // Copied even when empty: an empty percent switches the line back to a money discount, which
    // updateDiscount keeps as a fixed amount.
    line().discountPercent = result.discountPercent;
    updateDiscount();
}

void OrderProductDetailCtrlImp::changePrice() {
    launch(changePriceAction());
}

Action<> OrderProductDetailCtrlImp::changePriceAction() {
    if (!createOrderCtrl || !createOrderCtrl->services.editSheets)
        co_return;
    UpdateMoneyOrderModel model;
    // The price travels in the model's discount field, both into the sheet and back out of it. A
    // result without an amount sets the price to 0, while a cancelled sheet leaves it unchanged.
    model.discountAmountOrder = line().salePrice;
    model.isDiscount = false;
    model.invoiceType = 0;
    model.isPercent = true;
    const std::shared_ptr<OrderEditSheets> sheets = createOrderCtrl->services.editSheets;
    const std::optional<UpdateMoneyOrderModel> result =
        co_await sheets->openMoney(model, kmt::tr(QStringLiteral("order_price")));
    if (result)
        updatePrice(result->discountAmountOrder.value_or(0));
}

void OrderProductDetailCtrlImp::setVatRate(int rate) {
    line().vatRate = rate;
    // The amount and the discount do not depend on the rate, so the chain is joined at the VAT
    // step.
    updateVatAmount();
}

void OrderProductDetailCtrlImp::updateDiscount() {
    OrderProductMB& l = line();
    const double gross = exactMul(l.quantity, l.salePrice);
    // A money discount larger than the line is dropped, not cut down to fit: 60000 on a line of
    // 50000 becomes 0. The price or quantity may have fallen since it was typed.
    if (!l.discountPercent) {
        if (l.discountAmount > gross)
            l.discountAmount = 0;
    } else {
        // The percent is applied afresh to each new amount: 3 at 50000 is 150000, and 10 percent
        // of that is 15000 before rounding. A percent of 0 or less gives no discount.
        const int p = *l.discountPercent;
        l.discountAmount = p > 0 ? rounding(exactPercent(gross, p), company()) : 0;
        if (l.discountAmount > gross)
            l.discountAmount = 0;
    }
    updateTotalPrice();
}

void OrderProductDetailCtrlImp::updateTotalPrice() {
    // Rounded before the discount comes off, so the page's amount and totalPreTax start from the
    // same figure: 150000 less 15000 leaves 135000.
    const double gross = rounding(exactMul(line().salePrice, line().quantity), company());
    setAmountBeforeVoucher(gross);
    line().totalPreTax = exactSub(gross, line().discountAmount);
    updateVatAmount();
}

void OrderProductDetailCtrlImp::updateVatAmount() {
    OrderProductMB& l = line();
    // Only the field of the mode in force is written: vatAmount with VAT per line, totalDiscount
    // with the per-line reduction. In other modes both keep their values.
    if (invoiceType() == VatMode::perLine)
        l.vatAmount =
            l.vatRate > 0 ? exactPercent(exactSub(l.totalAmountMax, l.discountAmount), l.vatRate) : 0;
    else if (isDiscountVatLine())
        l.totalDiscount = setTotalDiscountProduct(l, true, company());
    updateTotalAmount();
}

void OrderProductDetailCtrlImp::updateTotalAmount() {
    OrderProductMB& l = line();
    // VAT is added only when it is set per line: 90000 with VAT of 9000 gives 99000 there and
    // 90000 in other modes, each before rounding.
    l.totalAmount = invoiceType() == VatMode::perLine
                        ? rounding(exactAdd(l.totalPreTax, l.vatAmount), company())
                        : rounding(l.totalPreTax, company());
    setEditedLine(l);
}

void OrderProductDetailCtrlImp::updateProduct() {
    OrderProductMB& l = line();
    // Worked out again from quantity and price, so what is saved does not rely on an earlier step
    // having run.
    l.amount = rounding(exactMul(l.quantity, l.salePrice), company());
    l.totalPreTax = exactSub(l.amount, l.discountAmount);
    // The cart works the total out again when it takes the line.
    l.totalAmount = 0;
    // A line saved with quantity 0 goes back unselected.
    l.isSelected = l.quantity > 0;
    setEditedLine(l);
}

void OrderProductDetailCtrlImp::importProduct() {
    // Must come before the close, because the result is a copy of the line made at that moment.
    updateProduct();
    close(QVariant::fromValue(line()));
}

void OrderProductDetailCtrlImp::dismiss() {
    close(QVariant());
}

void OrderProductDetailCtrlImp::close(const QVariant& result) {
    // Listeners get the result before the closing is asked for, and the navigator receives the
    // same value.
    Q_EMIT finished(result);
    closeEditorLater(m_services.navigator, result);
}

} // namespace kmt::bill

#include "moc_order_product_detail_ctrl.cpp"
