/*
 * Runs the topping picker and the sheet listing a product's copies in the cart. Opening the picker
 * copies the product, loads its topping groups from the server or the offline box, and replays the
 * toppings the copy already has as picks. Each accepted pick or quantity change reprices the row
 * and ends in calculatorCart, which reads the quantity box and refreshes the total. Picks are kept
 * as places in listToppingGroup, so that list must be sorted and complete before the first pick.
 * The picker hands its result back by signal; the copies sheet changes the cart through
 * productHandlingCtrl.
 */
#include "kmt_feat_bill/order/pick_topping/controller/pick_topping_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/controller/order_edit_sheets.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/data/repository/offline_repository.h"
#include "kmt_feat_bill/order/utils/over_stock.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <algorithm>
#include <cmath>

namespace kmt::bill {

namespace {

// Whole amounts of a topping: halves away from zero.
double wholeAmount(double value) {
    return std::round(value);
}

// False for an empty box and for a number still being typed, such as "2,": calculatorCart then
// leaves the copy's quantity alone.
bool endsInDigit(const QString& text) {
    return !text.isEmpty() && text.back().isDigit();
}

} // namespace

// ---- PickToppingCtrl ---------------------------------------------------------------------------

PickToppingCtrl::PickToppingCtrl(PickToppingServices services, std::optional<ToppingArgument> argument,
                                 QObject* parent)
    : BaseController(services.features.request, parent), toppingArgument(std::move(argument)),
      pickToppingRepository(services.features.request, this), m_services(services),
      m_quantity(new TextEditingController(this)) {
    m_quantity->setText(QStringLiteral("0"));
}

// Looks each place up in the groups at the time of the call, so the list carries the rows' current
// quantities and amounts. The entries are copies: changing them does not change the rows.
QList<OrderProductMB> PickToppingCtrl::listToppingSelected() const {
    QList<OrderProductMB> out;
    for (const Place& p : m_selected)
        out.append(listToppingGroup.at(p.group).products.at(p.index));
    return out;
}

QVariantList PickToppingCtrl::groups() const {
    const int decimals =
        m_services.features.appInfor
            ? std::max(m_services.features.appInfor->lastCompany.roundScaleQuantity.value_or(0), 0)
            : 0;
    QVariantList out;
    for (const ToppingResponse& g : listToppingGroup) {
        QVariantList toppings;
        for (const OrderProductMB& t : g.products)
            toppings.append(
                QVariantMap{{QStringLiteral("productName"), t.productName},
                            {QStringLiteral("salePrice"), t.salePrice},
                            {QStringLiteral("quantity"), t.quantity},
                            {QStringLiteral("quantityText"),
                             CurrencyUtils::formatCurrencyForeign(t.quantity, std::nullopt, decimals)},
                            {QStringLiteral("isSelected"), t.isSelected},
                            {QStringLiteral("inventoryTracking"), t.inventoryTracking},
                            {QStringLiteral("inventoryCount"), t.inventoryCount}});
        out.append(QVariantMap{{QStringLiteral("id"), g.id},
                               {QStringLiteral("name"), g.name},
                               {QStringLiteral("requiredOptional"), g.requiredOptional},
                               {QStringLiteral("toppings"), toppings}});
    }
    return out;
}

// ---- PickToppingCtrlImp ------------------------------------------------------------------------

bool PickToppingCtrlImp::isOffline() const {
    return m_services.connectivity && m_services.connectivity->isOffline();
}

// The order page's settings come first, so the picker rounds and checks stock by the same rules as
// the cart. Without that page the last company of the app info serves, and without either a
// default one.
OrderCompany PickToppingCtrlImp::company() const {
    if (m_services.createOrder)
        return m_services.createOrder->calc.company;
    return m_services.features.appInfor ? OrderCompany::of(m_services.features.appInfor->lastCompany)
                                        : OrderCompany();
}

QString PickToppingCtrlImp::formatQuantity(double quantity) const {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, company().roundScaleQuantity);
}

void PickToppingCtrlImp::onInit() {
    BaseController::onInit();
    launch(getProduct(), Loading::Flag);
}

Action<> PickToppingCtrlImp::getProduct() {
    if (!toppingArgument)
        co_return;
    const ToppingArgument& a = *toppingArgument;
    // The flags and the copy must be in place before the groups load, because checkRequired reads
    // them to fill the quantity box.
    setIsUpdateTopping(a.isUpdateTopping);
    setIsAddMoreProduct(a.isAddMoreProduct);
    setIsUpdateFromCreateOrder(a.isUpdateFromCreateOrder);
    // A private copy: the cart's line stays as it is until the picker hands the copy back.
    product = OrderProductMB::fromJson(a.product.toJson());
    if (isOffline())
        getProductFromBox(product.productProductUnitId);
    else
        co_await getProductFromBE(product.productId.value_or(0));
    // Only now are there rows to match the copy's own toppings against; run before the load, this
    // would find no groups.
    if (!product.toppings.isEmpty())
        getArgumentTopping();
    Q_EMIT updated();
}

Action<> PickToppingCtrlImp::getProductFromBE(qint64 productId) {
    BaseResponseBoList<ToppingResponse> reply = co_await pickToppingRepository.getProductTopping(productId);
    try {
        listToppingGroup = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused&) {
        // A refused query shows nothing: the product simply has no groups to offer.
        co_return;
    }
    // The sort has to come before any pick: the view and m_selected address a row by its position,
    // so a later reordering would make them point at other toppings.
    std::stable_sort(listToppingGroup.begin(), listToppingGroup.end(),
                     [](const ToppingResponse& a, const ToppingResponse& b) { return a.id < b.id; });
    checkRequired();
    Q_EMIT updated();
}

void PickToppingCtrlImp::getProductFromBox(qint64 productProductUnitId) {
    // Cleared first, so that the early returns below leave no groups of an earlier load.
    listToppingGroup.clear();
    if (!m_services.boxes)
        return;
    const OfflineRepository repository(m_services.boxes);
    ProductOffline stored;
    try {
        stored = repository.getProductOffline(productProductUnitId).dataOrThrow();
    } catch (const ResponseRefused&) {
        return; // a product the store does not hold offers no toppings
    }
    for (const GroupTopping& g : stored.groupToppings)
        listToppingGroup.append(mapToToppingResponse(g));
    std::stable_sort(listToppingGroup.begin(), listToppingGroup.end(),
                     [](const ToppingResponse& a, const ToppingResponse& b) { return a.id < b.id; });
    checkRequired();
}

// Fills the quantity box for the opening state. An edited line shows its own quantity; a new
// product starts at 1, or at 0 when some group is required. In the required case the amount is not
// worked out here but with the first pick, which ends in calculatorCart.
void PickToppingCtrlImp::checkRequired() {
    setIsRequired(std::any_of(listToppingGroup.cbegin(), listToppingGroup.cend(),
                              [](const ToppingResponse& g) { return g.requiredOptional; }));
    if (isUpdateTopping() || isUpdateFromCreateOrder())
        m_quantity->setText(formatQuantity(product.quantity));
    else
        m_quantity->setText(formatQuantity(isRequired() ? 0 : 1));
    if (!isRequired())
        calculatorCart();
}

void PickToppingCtrlImp::getArgumentTopping() {
    for (int g = 0; g < listToppingGroup.size(); ++g)
        addArgPickProductTopping(g);
}

// Matches by productProductUnitId and replaces the whole offered row with the copy's topping, so
// its quantity and other values are the ones chosen earlier. The row then goes through
// pickProductTopping like a tap. That call must leave product.toppings unchanged, since this loop
// is still walking it.
void PickToppingCtrlImp::addArgPickProductTopping(int groupIndex) {
    QList<OrderProductMB>& offered = listToppingGroup[groupIndex].products;
    for (int i = 0; i < offered.size(); ++i) {
        for (const ProductToppingMB& own : std::as_const(product.toppings)) {
            if (own.productProductUnitId != offered.at(i).productProductUnitId)
                continue;
            offered[i] = own.mapToOrderProductMB();
            pickProductTopping(groupIndex, i);
            break;
        }
    }
}

// Gives nullptr for a place outside the lists, which callers treat as nothing to do. The pointer
// leads into listToppingGroup itself, so writes reach the shown row, but it must not be kept once
// the lists are replaced or resized.
OrderProductMB* PickToppingCtrlImp::toppingAt(int groupIndex, int index) {
    if (groupIndex < 0 || groupIndex >= listToppingGroup.size())
        return nullptr;
    QList<OrderProductMB>& products = listToppingGroup[groupIndex].products;
    if (index < 0 || index >= products.size())
        return nullptr;
    return &products[index];
}

void PickToppingCtrlImp::pickProductTopping(int groupIndex, int index) {
    OrderProductMB* topping = toppingAt(groupIndex, index);
    if (!topping)
        return;
    topping->isSelected = true;
    topping->requiredOptional = listToppingGroup.at(groupIndex).requiredOptional;
    // A picked row counts at least one: a quantity of 0 becomes 1, while one restored from the
    // copy stays.
    if (topping->quantity == 0)
        topping->quantity = 1;
    pickTopping(groupIndex);
    const qint64 unit = topping->productProductUnitId;
    const auto same = std::find_if(m_selected.begin(), m_selected.end(), [&](const Place& p) {
        return listToppingGroup.at(p.group).products.at(p.index).productProductUnitId == unit;
    });
    // One unit holds one place. If unit 7 is picked in group 0 and then in group 1, its place
    // moves to group 1 and keeps its turn in the pick order, so the total counts it once.
    if (same != m_selected.end())
        *same = {groupIndex, index};
    else
        m_selected.append({groupIndex, index});
    // This must come before getProductTopping, whose calculatorCart reads the quantity from the
    // box. A new product at 0 therefore becomes 1 with its first pick.
    if (!isUpdateFromCreateOrder())
        m_quantity->setText(formatQuantity(product.quantity != 0 ? product.quantity : 1));
    getProductTopping(groupIndex, index);
}

void PickToppingCtrlImp::pickTopping(int groupIndex) {
    const qint64 id = listToppingGroup.at(groupIndex).id;
    if (!listGroupSelected.contains(id))
        listGroupSelected.append(id);
}

void PickToppingCtrlImp::getProductTopping(int groupIndex, int index) {
    if (OrderProductMB* topping = toppingAt(groupIndex, index))
        updateAmountProductTopping(*topping);
    setTotalAmount(0);
    calculatorCart();
}

// Each figure builds on the one before, so the order matters. With 3 at 2,500.5 the product
// 7,501.5 rounds to 7,502; a discount of 502 leaves 7,000 before tax; a VAT of 560 gives a total
// of 7,560.
void PickToppingCtrlImp::updateAmountProductTopping(OrderProductMB& topping) const {
    topping.amount = wholeAmount(exactMul(topping.quantity, topping.salePrice));
    topping.totalPreTax = exactSub(topping.amount, topping.discountAmount);
    topping.vatAmount = setVatAmount(topping, company());
    topping.totalAmount = wholeAmount(exactAdd(topping.totalPreTax, topping.vatAmount));
}

QString PickToppingCtrlImp::setQuantityTopping(int groupIndex, int index, const QString& text) {
    OrderProductMB* topping = toppingAt(groupIndex, index);
    if (!topping)
        return text;
    const double quantity = CurrencyUtils::formatNumberCurrency(text);
    QString shown = text;
    bool accepted = false;
    // The callbacks capture locals by reference and `accepted` is read straight after the call, so
    // this relies on the check answering before it returns. If no accepting callback has run, the
    // row keeps its old quantity and the box gets `shown`.
    CheckOverStock::funcCheckOverStock(
        company(), feedback(), [&] { shown = formatQuantity(topping->inventoryCount); },
        [&] { accepted = true; }, *topping, quantity, [&] { accepted = true; });
    if (!accepted) {
        Q_EMIT updated();
        return shown;
    }
    // The quantity is stored first because the next steps read it: removeProduct drops the places
    // at 0 or below, updateProductPrimary looks at what is still picked, and getProductTopping
    // reprices with the final box text.
    topping->quantity = quantity;
    removeProduct(groupIndex, index);
    updateProductPrimary(groupIndex);
    getProductTopping(groupIndex, index);
    Q_EMIT updated();
    return shown;
}

void PickToppingCtrlImp::removeProduct(int groupIndex, int index) {
    // Goes through all picks, not just the edited row. Places are only taken away here;
    // pickProductTopping is what adds them.
    m_selected.removeIf(
        [this](const Place& p) { return listToppingGroup.at(p.group).products.at(p.index).quantity <= 0; });
    if (OrderProductMB* topping = toppingAt(groupIndex, index))
        topping->isSelected = topping->quantity != 0;
}

void PickToppingCtrlImp::updateProductPrimary(int groupIndex) {
    const QList<OrderProductMB>& products = listToppingGroup.at(groupIndex).products;
    const bool emptied = std::any_of(products.cbegin(), products.cend(),
                                     [](const OrderProductMB& t) { return t.quantity <= 0; });
    // With a required group and no pick left, the product itself falls to 0. calculatorCart reads
    // that "0" next and sets the copy's quantity to it.
    if (emptied && isRequired() && m_selected.isEmpty())
        m_quantity->setText(QStringLiteral("0"));
}

void PickToppingCtrlImp::calculatorCart() {
    const QString text = m_quantity->text().trimmed();
    const OrderCompany c = company();
    double qty = CurrencyUtils::formatNumberCurrency(text);
    // This cap covers the topping amount even when the text does not end in a digit and the copy's
    // quantity is left as it was.
    if (product.inventoryTracking && qty > product.inventoryCount)
        qty = product.inventoryCount;
    ExactDecimal perUnit;
    // Sums the toppings of one unit of the product, before tax and with decimals dropped. Picks of
    // 5,000.6 and 3,000 give 8,000, which for a quantity of 2 makes a topping amount of 16,000.
    for (const OrderProductMB& t : listToppingSelected())
        if (t.isSelected)
            perUnit += ExactDecimal::of(std::trunc(t.totalPreTax));
    // The typed quantity becomes the copy's, held to the stock, online and offline alike.
    if (endsInDigit(text)) {
        const double typed = CurrencyUtils::formatNumberCurrency(text);
        // Starts as the typed quantity and falls to the stock count if the check calls its first
        // or last callback; the middle one leaves it as typed.
        double taken = typed;
        CheckOverStock::funcCheckOverStock(
            c, feedback(), [&] { taken = product.inventoryCount; }, [] {}, product, typed,
            [&] { taken = product.inventoryCount; });
        product.quantity = taken;
        product.amount = rounding(exactMul(product.quantity, product.salePrice), c);
        // A discount larger than the amount gives 0, not a negative figure.
        product.totalPreTax = std::max(exactSub(product.amount, product.discountAmount), 0.0);
    }
    product.totalAmountTopping = rounding(exactMul(perUnit.toDouble(), qty), c);
    // The discount is added back, so the button shows the amount before it. For 2 at 30,000 with a
    // discount of 10,000 and toppings of 16,000: 50,000 + 16,000 + 10,000 = 76,000.
    setTotalAmount(
        rounding(exactSum({product.totalPreTax, product.totalAmountTopping, product.discountAmount}), c));
    Q_EMIT updated();
}

void PickToppingCtrlImp::addCart() {
    const QList<OrderProductMB> picked = listToppingSelected();
    // One pick from any required group is enough, even when several groups are required.
    if (isRequired() && std::none_of(picked.cbegin(), picked.cend(),
                                     [](const OrderProductMB& t) { return t.requiredOptional; })) {
        showSnackBar(kmt::tr(QStringLiteral("order_primaryToppingEmpty")), defaultSnackBarMs, false);
        return;
    }
    // `picked` holds the full choice, including toppings restored from the copy, so the old list
    // has to go first or they would appear twice.
    product.toppings.clear();
    product.isSelected = true;
    if (product.quantity > 0) {
        for (OrderProductMB topping : picked) {
            topping.parentProductId = product.productProductUnitId;
            product.toppings.append(topping.mapToProductToppingMB());
        }
    }
    const int routes = isUpdateTopping() || isAddMoreProduct() ? 2 : 1;
    if (product.quantity > 0) {
        ToppingArgument result;
        result.product = product;
        result.isUpdateTopping = isUpdateTopping();
        result.isAddMoreProduct = false;
        result.isUpdateFromCreateOrder = isUpdateFromCreateOrder();
        close(QVariant::fromValue(result), routes);
        return;
    }
    // Editing a line down to 0 means removing it: the cart line is found by idUpdateTopping. The
    // loop stops right after the removal, so it does not step on through a list the call may have
    // changed.
    if (isUpdateTopping()) {
        if (m_services.createOrder && m_services.createOrder->productHandlingCtrl) {
            const QList<OrderProductMB>& cart = m_services.createOrder->calc.listProductOrder;
            for (const OrderProductMB& line : cart)
                if (line.haveTopping && line.idUpdateTopping == product.idUpdateTopping) {
                    m_services.createOrder->productHandlingCtrl->removeProd(line);
                    break;
                }
        }
        close(QVariant(), routes);
        return;
    }
    // At quantity 0 with neither flag set nothing is closed, and the picker stays open.
    if (routes == 2)
        close(QVariant(), 1); // only the copies sheet under the picker
}

// The invalid result tells the listener there is nothing to take over. The edits were made on the
// private copy, so dropping them needs no undo.
void PickToppingCtrlImp::checkBackButton() {
    close(QVariant(), isUpdateTopping() || isAddMoreProduct() ? 2 : 1);
}

void PickToppingCtrlImp::close(const QVariant& result, int routes) {
    Q_EMIT finished(result);
    closeEditorLater(m_services.features.navigator, result, routes);
}

// ---- ToppingOtherCtrl --------------------------------------------------------------------------

ToppingOtherCtrl::ToppingOtherCtrl(PickToppingServices services, ToppingArgument argument, QObject* parent)
    : BaseController(services.features.request, parent), toppingArgument(std::move(argument)),
      m_services(services) {}

QVariantList ToppingOtherCtrl::copies() const {
    const int decimals = m_services.createOrder ? m_services.createOrder->calc.company.roundScaleQuantity : 0;
    QVariantList out;
    const QList<OrderProductMB> lines = toppingArgument.listProduct.value_or(QList<OrderProductMB>());
    for (int i = 0; i < lines.size(); ++i) {
        const OrderProductMB& line = lines.at(i);
        if (line.quantity <= 0 || !line.isSelected)
            continue;
        QVariantList toppings;
        for (const ProductToppingMB& t : line.toppings)
            toppings.append(QVariantMap{{QStringLiteral("quantityText"),
                                         QLatin1Char('x') + CurrencyUtils::formatCurrencyForeign(t.quantity)},
                                        {QStringLiteral("productName"), t.productName}});
        out.append(QVariantMap{{QStringLiteral("index"), i},
                               {QStringLiteral("totalAmountMax"), line.totalAmountMax},
                               {QStringLiteral("toppings"), toppings},
                               {QStringLiteral("isKitchenLocked"), line.isKitchenFlow},
                               {QStringLiteral("quantityText"), CurrencyUtils::formatCurrencyForeign(
                                                                    line.quantity, std::nullopt, decimals)}});
    }
    return out;
}

// ---- ToppingOtherCtrlImp -----------------------------------------------------------------------

void ToppingOtherCtrlImp::addMoreProduct() {
    if (!m_services.createOrder || !m_services.createOrder->productHandlingCtrl)
        return;
    // The JSON round trip gives a separate product, so clearing toppings and quantities does not
    // touch the sheet's argument.
    OrderProductMB copy = OrderProductMB::fromJson(toppingArgument.product.toJson());
    copy.toppings.clear();
    copy.quantity = 0;
    copy.totalQuantity = 0;
    m_services.createOrder->productHandlingCtrl->addTopping(copy, true);
}

void ToppingOtherCtrlImp::updateTotalPriceQuantity(int index, const QString& text) {
    if (!toppingArgument.listProduct || index < 0 || index >= toppingArgument.listProduct->size())
        return;
    QList<OrderProductMB>& lines = *toppingArgument.listProduct;
    const double qty = CurrencyUtils::formatNumberCurrency(text.trimmed());
    CreateOrderCtrl* page = m_services.createOrder;
    ProductHandlingCtrlImp* cart = page ? page->productHandlingCtrl.get() : nullptr;
    if (qty > 0) {
        OrderProductMB& line = lines[index];
        line.quantity = qty;
        // amountTopping is the figure for one unit: 8,000 at a quantity of 3 gives 24,000. With a
        // cart at hand, the matching cart line replaces this estimate below.
        line.totalAmountTopping = exactMul(line.amountTopping, qty);
        if (cart) {
            QuantityField field{text};
            cart->setQuantity(field, line);
            cart->setQuantityProdHaveTopping(line);
            page->publish();
            // The sheet shows the cart's figures of the line.
            for (const OrderProductMB& l : std::as_const(page->calc.listProductOrder))
                if (l.haveTopping && l.idUpdateTopping == line.idUpdateTopping)
                    line = l;
        }
        Q_EMIT updated();
        return;
    }
    // Taken out as a value, so it outlives its place in the list while the cart removes it. Later
    // lines move down by one, so the view must read `copies` again before it uses an index.
    const OrderProductMB removed = lines.takeAt(index);
    if (cart)
        cart->removeProd(removed);
    Q_EMIT updated();
    if (lines.isEmpty()) {
        Q_EMIT closed();
        closeEditorLater(m_services.features.navigator, QVariant());
    }
}

void ToppingOtherCtrlImp::editCopy(int index) {
    // Without a list, or with an index left over from a longer one, the tap does nothing; at()
    // below needs a valid index.
    if (!toppingArgument.listProduct || index < 0 || index >= toppingArgument.listProduct->size())
        return;
    if (m_services.createOrder && m_services.createOrder->productHandlingCtrl)
        m_services.createOrder->productHandlingCtrl->addTopping(toppingArgument.listProduct->at(index), false,
                                                                false, true);
}

} // namespace kmt::bill

#include "moc_pick_topping_ctrl.cpp"
