#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/order/calc/exact_decimal.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/calc/update_topping.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/order/utils/over_stock.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace kmt::bill {

namespace {

// The identity of a cart line: its local id with toppings, else its product unit.
qint64 identityOf(const OrderProductMB& line) {
    return line.haveTopping ? line.idUpdateTopping : line.productProductUnitId;
}

struct IdentityKey {
    bool topping;
    qint64 id;
    friend bool operator==(const IdentityKey&, const IdentityKey&) = default;
};

size_t qHash(const IdentityKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.topping, key.id);
}

IdentityKey keyOf(const OrderProductMB& line) {
    return {line.haveTopping, identityOf(line)};
}

bool endsInDigit(const QString& text) {
    return !text.isEmpty() && text.back().isDigit();
}

} // namespace

qint64 ProductHandlingCtrlImp::nextLocalId() {
    return --m_lastLocalId;
}

// ---- grid -------------------------------------------------------------------------------------

Action<> ProductHandlingCtrlImp::getDataInit() {
    const auto ticket = pageCtrl.newGridTicket();
    co_await getListProduct(ticket);
    co_await getProductNote();
}

Action<> ProductHandlingCtrlImp::getListProduct(std::optional<BaseRefreshController::PageTicket> ticket) {
    pageCtrl.productRequest.page = ticket ? ticket->page : pageCtrl.pageIndex();
    pageCtrl.productRequest.isDefault = false;
    const ProductRequestList request = pageCtrl.productRequest;
    BaseResponseBoList<OrderProductMB> reply = co_await pageCtrl.createOrderRepository.getProducts(request);
    try {
        QList<OrderProductMB> rows = std::move(reply).dataOrThrow();
        if (!ticket || pageCtrl.takeGridPage(*ticket, rows.size()))
            updateListSelected(rows);
    } catch (const ResponseRefused& refusal) {
        // The grid stays as it was; the promotions of what it shows are refreshed all the same.
        pageCtrl.showRefusal(refusal);
    }
    co_await pageCtrl.promotionHanlingCtrl->getDataProd();
}

Action<> ProductHandlingCtrlImp::getProductNote() {
    ProductRequestList request = pageCtrl.productRequest;
    request.page = 0;
    request.isDefault = true;
    // A refused or dropped answer counts as an empty one: the three lines stay as they were and
    // the caller goes on, for the reset after a save must never stop half-way (the saved order
    // would stay on the page and could be sent again).
    QList<OrderProductMB> rows;
    try {
        rows = (co_await pageCtrl.createOrderRepository.getProducts(request)).dataOrThrow();
    } catch (const ResponseRefused&) {
        co_return;
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        co_return;
    }
    if (rows.isEmpty())
        co_return;
    auto byCode = [&rows](const QString& code) {
        for (const OrderProductMB& row : rows)
            if (row.productCode == code)
                return row;
        return OrderProductMB();
    };
    const QString voucherName = pageCtrl.calc.productVoucher.productName;
    pageCtrl.calc.productVoucher = byCode(SpecialCode::voucher);
    pageCtrl.calc.productVoucher.productName = voucherName;
    pageCtrl.calc.productDiscountOrder = byCode(SpecialCode::orderDiscount);
    pageCtrl.productNote = byCode(SpecialCode::vatNote);
}

void ProductHandlingCtrlImp::updateListSelected(const QList<OrderProductMB>& lines, bool isSelected) {
    // Only the rows replaced here and those appended change: the next publish compares no more.
    pageCtrl.beginGridEdit();
    QList<OrderProductMB>& grid = pageCtrl.calc.listProduct;
    for (const OrderProductMB& line : lines) {
        const qsizetype found = pageCtrl.gridIndexOf(line.productProductUnitId);
        if (found < 0) {
            pageCtrl.appendToGrid(line);
        } else if (isSelected) {
            grid[found] = line;
            pageCtrl.markGridRow(found);
        }
    }
}

OrderProductMB* ProductHandlingCtrlImp::gridProduct(int index) {
    const int offset = pageCtrl.isOffline() ? 0 : 1;
    const int i = index - offset;
    if (i < 0 || i >= pageCtrl.calc.listProduct.size())
        return nullptr;
    return &pageCtrl.calc.listProduct[i];
}

void ProductHandlingCtrlImp::scrollerToItem(int index) {
    if (pageCtrl.isTablet())
        return;
    groupScrollPosition = index == 0 ? 0 : index - 1;
    Q_EMIT pageCtrl.scrollGroupTo(groupScrollPosition);
}

bool ProductHandlingCtrlImp::enableProductGroup() const {
    const AppInfor* info = pageCtrl.services.features.appInfor;
    if (!info)
        return false;
    const auto entry = info->displayConfig(QStringLiteral("PRODUCT_GROUP"));
    return entry && entry->active;
}

// ---- taps and quantities ----------------------------------------------------------------------

void ProductHandlingCtrlImp::selectProductCreateOrder(int index, QuantityField& field) {
    if (index == 0 && !pageCtrl.isOffline()) {
        pageCtrl.launch(openAddProduct());
        return;
    }
    OrderProductMB* product = gridProduct(index);
    if (!product)
        return;
    if (product->vatRate == VatModel::typedByHand && pageCtrl.calc.invoiceType == VatMode::perLine) {
        Q_EMIT pageCtrl.vatRateAsked(index, product->productName);
        return;
    }
    setQuantity(field, *product, true, true);
}

Action<> ProductHandlingCtrlImp::openAddProduct() {
    Navigator* navigator = pageCtrl.services.features.navigator;
    if (!navigator)
        co_return;
    const QString route = pageCtrl.isTablet() && enableProductGroup()
                              ? QString(route_names::productManagement)
                              : QString(route_names::prodDetail);
    const QVariant result = co_await navigator->toNamed(route);
    if (result.isNull())
        co_return;
    co_await getListProduct();
    getListAfterApplyFilter();
    pageCtrl.publish();
}

void ProductHandlingCtrlImp::setQuantity(QuantityField& field, OrderProductMB line, bool isIncrement,
                                         bool isSelectToppingOther) {
    pageCtrl.beginGridEdit();
    if (line.haveTopping && isSelectToppingOther) {
        setTopping(line);
        return;
    }
    const QString text = field.text.trimmed();
    if (!endsInDigit(text))
        return;
    double quantity = CurrencyUtils::formatNumberCurrency(text);
    if (isIncrement)
        quantity = exactAdd(quantity, 1);
    setOverStock(line, quantity, field, isIncrement);
}

void ProductHandlingCtrlImp::setOverStock(OrderProductMB line, double quantity, QuantityField& field,
                                          bool isIncrement) {
    CheckOverStock::funcCheckOverStock(
        pageCtrl.calc.company, pageCtrl.feedback(),
        [&] {
            assignData(field, line.inventoryCount);
            line.quantity = line.inventoryCount;
            storeLine(line);
            updateAmountProduct(line);
            pageCtrl.publish();
        },
        [&] { setItemFunc(isIncrement, line, quantity); }, line, quantity,
        [&] {
            assignData(field, line.inventoryCount);
            setItemFunc(isIncrement, line, line.inventoryCount);
        });
}

void ProductHandlingCtrlImp::assignData(QuantityField& field, double value) const {
    field.text =
        CurrencyUtils::formatCurrencyForeign(value, std::nullopt, pageCtrl.calc.company.roundScaleQuantity);
}

void ProductHandlingCtrlImp::setItemFunc(bool isIncrement, OrderProductMB line, double quantity) {
    OrderCalcState& calc = pageCtrl.calc;
    if (isCheckMinus(calc.isUpdate && calc.isKitchen, line, quantity)) {
        pageCtrl.cancelDishHanlingCtrl->checkRemoveProd(line, quantity);
        return;
    }
    line.quantity = quantity;
    if (isIncrement)
        line.isSelected = true;
    storeLine(line);
    if (quantity <= 0) {
        removeProd(line);
        return;
    }
    pageCtrl.removeVoucherCtrl->removeListPromotion(line);
    UpdateList::updateQuantityVoucherProd(calc, line);
    storeLine(line);
    updateAmountProduct(line);
    pageCtrl.removeVoucherCtrl->removeType102WithCondition();
    getListAfterApplyFilter();
    pageCtrl.publish();
}

void ProductHandlingCtrlImp::storeLine(const OrderProductMB& line) {
    OrderCalcState& calc = pageCtrl.calc;
    const int inCart = getIndex(calc.listProductOrder, line, line.haveTopping);
    if (inCart >= 0)
        calc.listProductOrder[inCart] = line;
    if (!line.haveTopping) {
        const qsizetype inGrid = pageCtrl.gridIndexOf(line.productProductUnitId);
        if (inGrid >= 0) {
            calc.listProduct[inGrid] = line;
            pageCtrl.markGridRow(inGrid);
        }
    }
}

void ProductHandlingCtrlImp::getListAfterApplyFilter() {
    // The first cart line of each product unit goes into the grid: one pass over the cart, the
    // grid reached through its index.
    OrderCalcState& calc = pageCtrl.calc;
    QHash<qint64, qsizetype> firstInCart;
    for (qsizetype i = calc.listProductOrder.size() - 1; i >= 0; --i)
        firstInCart[calc.listProductOrder.at(i).productProductUnitId] = i;
    for (auto it = firstInCart.cbegin(); it != firstInCart.cend(); ++it) {
        const qsizetype inGrid = pageCtrl.gridIndexOf(it.key());
        if (inGrid < 0)
            continue;
        const OrderProductMB& line = calc.listProductOrder.at(*it);
        calc.listProduct[inGrid] = line;
        pageCtrl.markGridRow(inGrid);
        if (line.haveTopping)
            setQuantityProdHaveTopping(line);
    }
}

void ProductHandlingCtrlImp::setQuantityProdHaveTopping(const OrderProductMB& line) {
    OrderCalcState& calc = pageCtrl.calc;
    const qsizetype inGrid = pageCtrl.gridIndexOf(line.productProductUnitId);
    if (inGrid < 0)
        return;
    ExactDecimal sum;
    for (const OrderProductMB& l : std::as_const(calc.listProductOrder))
        if (l.productProductUnitId == line.productProductUnitId)
            sum += ExactDecimal::of(l.quantity);
    calc.listProduct[inGrid].totalQuantity = sum.toDouble();
    pageCtrl.markGridRow(inGrid);
}

void ProductHandlingCtrlImp::updateAmountProduct(const OrderProductMB& given) {
    OrderCalcState& calc = pageCtrl.calc;
    OrderProductMB line = given;
    UpdateList::updateLineFigures(calc, line);
    storeLine(line);
    if (line.haveTopping) {
        // A topping variant that is not in the cart yet stands in the grid until the rebuild.
        const qsizetype inGrid = pageCtrl.gridIndexOf(line.productProductUnitId);
        if (inGrid >= 0 && calc.listProduct.at(inGrid).idUpdateTopping == line.idUpdateTopping) {
            calc.listProduct[inGrid] = line;
            pageCtrl.markGridRow(inGrid);
        }
    }
    updateListProductCreateOrder({line.productProductUnitId});
    UpdateOrderModel::updateQuantityAndAmountOrder(calc);
}

void ProductHandlingCtrlImp::updateListProductCreateOrder(const QList<qint64>& changedUnits) {
    OrderCalcState& calc = pageCtrl.calc;
    QList<OrderProductMB>& cart = calc.listProductOrder;
    QHash<IdentityKey, qsizetype> inCart;
    inCart.reserve(cart.size());
    for (qsizetype i = 0; i < cart.size(); ++i)
        inCart.insert(keyOf(cart.at(i)), i);
    // The chosen grid products: those behind the cart's lines and the ones just changed, in the
    // grid's order (a chosen product is in the cart unless it was just chosen).
    QList<qsizetype> rows;
    QSet<qsizetype> seen;
    auto take = [&](qint64 unit) {
        const qsizetype row = pageCtrl.gridIndexOf(unit);
        if (row >= 0 && !seen.contains(row)) {
            seen.insert(row);
            rows.append(row);
        }
    };
    for (const OrderProductMB& l : std::as_const(cart))
        take(l.productProductUnitId);
    for (qint64 unit : changedUnits)
        take(unit);
    std::sort(rows.begin(), rows.end());
    QList<OrderProductMB> added;
    for (qsizetype row : std::as_const(rows)) {
        const OrderProductMB& product = calc.listProduct.at(row);
        if (!product.isSelected)
            continue;
        OrderProductMB line = product;
        UpdateList::updateProductCreateOrder(calc, line);
        UpdateTopping::updateVatTopping(calc, line, line.toppings);
        const auto found = inCart.constFind(keyOf(line));
        if (found != inCart.cend()) {
            cart[*found] = line;
        } else if (line.quantity > 0) {
            line.discountAmount = 0;
            line.haveDiscountVat = false;
            line.vatRate = setVatRate(calc, line);
            line.vatAmount = setVatAmount(line, calc.company);
            added.append(line);
        }
    }
    if (!added.isEmpty()) {
        // New lines go before the promotion lines at the end of the cart.
        qsizetype promotions = 0;
        for (const OrderProductMB& l : std::as_const(cart))
            promotions += l.isPromotion ? 1 : 0;
        const qsizetype at = cart.size() - promotions;
        for (qsizetype i = 0; i < added.size(); ++i)
            cart.insert(at + i, added.at(i));
    }
    UpdateOrderModel::updateDiscountOrder(calc);
    addCart();
    pageCtrl.checkUpdate();
}

void ProductHandlingCtrlImp::addListProductCreateOrder(OrderProductMB line) {
    OrderCalcState& calc = pageCtrl.calc;
    const int found = getIndex(calc.listProductOrder, line, line.haveTopping);
    if (found >= 0) {
        calc.listProductOrder[found] = line;
        return;
    }
    if (line.quantity <= 0)
        return;
    line.discountAmount = 0;
    line.haveDiscountVat = false;
    line.vatRate = setVatRate(calc, line);
    line.vatAmount = setVatAmount(line, calc.company);
    qsizetype promotions = 0;
    for (const OrderProductMB& l : std::as_const(calc.listProductOrder))
        promotions += l.isPromotion ? 1 : 0;
    calc.listProductOrder.insert(calc.listProductOrder.size() - promotions, line);
}

void ProductHandlingCtrlImp::addCart() {
    pageCtrl.setCartFigures(pageCtrl.countProductSelected(), 0);
    calculatorOrder();
    int count = 0;
    for (const OrderProductMB& l : std::as_const(pageCtrl.calc.listProductOrder))
        count += l.isSelected && l.quantity != 0 ? 1 : 0;
    pageCtrl.setCartFigures(count, pageCtrl.amountProductSelected());
}

void ProductHandlingCtrlImp::calculatorOrder() {
    double amount = pageCtrl.amountProductSelected();
    for (const OrderProductMB& l : std::as_const(pageCtrl.calc.listProductOrder))
        if (l.isSelected)
            amount += std::trunc(l.totalAmountMax);
    pageCtrl.setCartFigures(pageCtrl.countProductSelected(), amount);
}

void ProductHandlingCtrlImp::getProductToCreateOrder() {
    QList<OrderProductMB> chosen;
    for (const OrderProductMB& p : std::as_const(pageCtrl.calc.listProduct))
        if (p.isSelected && p.quantity != 0)
            chosen.append(p);
    if (pageCtrl.calc.listProduct.isEmpty())
        pageCtrl.calc.listProduct = chosen;
    else
        updateListSelected(chosen, true);
    QList<qint64> units;
    for (const OrderProductMB& p : std::as_const(chosen))
        units.append(p.productProductUnitId);
    updateListProductCreateOrder(units);
    pageCtrl.setIsSelectProduct(false);
    pageCtrl.publish();
}

// ---- removing ----------------------------------------------------------------------------------

void ProductHandlingCtrlImp::actionRemove(const OrderProductMB& line) {
    const OrderCalcState& calc = pageCtrl.calc;
    if (calc.isUpdate && calc.isKitchen && line.notifiedQuantity != 0) {
        pageCtrl.cancelDishHanlingCtrl->checkRemoveProd(line, line.quantity);
        return;
    }
    removeProd(line);
}

void ProductHandlingCtrlImp::removeProd(OrderProductMB line) {
    pageCtrl.beginGridEdit();
    OrderCalcState& calc = pageCtrl.calc;
    line.isSelected = line.haveTopping;
    const int at = getIndex(calc.listProductOrder, line, line.haveTopping);
    if (at >= 0)
        calc.listProductOrder.removeAt(at);
    const qsizetype inGrid = pageCtrl.gridIndexOf(line.productProductUnitId);
    if (inGrid >= 0)
        pageCtrl.markGridRow(inGrid);
    if (line.haveTopping) {
        // The grid entry follows what is left of the same product unit in the cart.
        bool remaining = false;
        for (const OrderProductMB& l : std::as_const(calc.listProductOrder))
            remaining = remaining || l.productProductUnitId == line.productProductUnitId;
        line.isSelected = remaining;
        line.toppings.clear();
        line.quantity = 0;
        if (inGrid >= 0) {
            OrderProductMB& entry = calc.listProduct[inGrid];
            entry.isSelected = remaining;
            if (!remaining) {
                entry.toppings.clear();
                entry.quantity = 0;
            }
        }
        setQuantityProdHaveTopping(line);
    } else if (inGrid >= 0) {
        calc.listProduct[inGrid] = line;
    }
    pageCtrl.removeVoucherCtrl->removeVoucherType200(line);
    pageCtrl.removeVoucherCtrl->removeListVoucherType102();
    UpdateOrderModel::updateDiscountOrder(calc);
    getListAfterApplyFilter();
    addCart();
    pageCtrl.checkUpdate();
    pageCtrl.publish();
}

void ProductHandlingCtrlImp::removeProdCreateOrder(const OrderProductMB& line) {
    if (line.quantity > 0)
        return;
    pageCtrl.calc.listProductOrder.removeIf(
        [&line](const OrderProductMB& l) { return l.productProductUnitId == line.productProductUnitId; });
}

// ---- line editor and toppings ------------------------------------------------------------------

void ProductHandlingCtrlImp::productDetail(const OrderProductMB& line) {
    Q_EMIT pageCtrl.lineEditorAsked(line.productProductUnitId);
    pageCtrl.launch(openLineEditor(line));
}

void ProductHandlingCtrlImp::productDetailResult(const std::optional<OrderProductMB>& result) {
    pageCtrl.beginGridEdit();
    OrderCalcState& calc = pageCtrl.calc;
    if (!result) {
        UpdateOrderModel::updateDiscountOrder(calc, false);
        pageCtrl.publish();
        return;
    }
    if (result->haveTopping) {
        addListProductCreateOrder(*result);
    } else {
        for (OrderProductMB& l : calc.listProductOrder)
            if (l.productProductUnitId == result->productProductUnitId)
                l = *result;
    }
    getListAfterApplyFilter();
    updateAmountProduct(*result);
    UpdateProduct::getDiscountVatAmount(calc);
    if (result->quantity <= 0) {
        removeProd(*result);
        return;
    }
    pageCtrl.publish();
}

void ProductHandlingCtrlImp::setTopping(const OrderProductMB& line) {
    if (!line.isSelected) {
        addTopping(line);
        return;
    }
    Q_EMIT pageCtrl.toppingPickerAsked(line.productProductUnitId, false);
    pageCtrl.launch(openToppingOther(line));
}

void ProductHandlingCtrlImp::addTopping(const OrderProductMB& line, bool isAddMoreProduct,
                                        bool isUpdateFromCreateOrder, bool isUpdateTopping) {
    Q_EMIT pageCtrl.toppingPickerAsked(line.productProductUnitId, isUpdateFromCreateOrder);
    pageCtrl.launch(openPickTopping(line, isAddMoreProduct, isUpdateFromCreateOrder, isUpdateTopping));
}

void ProductHandlingCtrlImp::createTopping(const OrderProductMB& line, OrderProductMB result, bool updating) {
    pageCtrl.beginGridEdit();
    result.idUpdateTopping = updating ? line.idUpdateTopping : nextLocalId();
    result.haveTopping = true;
    result.isSelected = true;
    removeProdCreateOrder(result);
    updateListSelected({result}, true);
    updateListProductCreateOrder({result.productProductUnitId});
    updateAmountProduct(result);
    setQuantityProdHaveTopping(result);
    pageCtrl.publish();
}

bool ProductHandlingCtrlImp::checkOverStock(int gridIndex, const QString& text) {
    pageCtrl.beginGridEdit();
    OrderProductMB* product = gridProduct(gridIndex);
    if (!product)
        return false;
    // The confirmed tap adds the product: one unit unless it is chosen already.
    if (!product->isSelected)
        product->quantity = 1;
    const double quantity = product->quantity;
    bool allowed = true;
    CheckOverStock::funcCheckOverStock(
        pageCtrl.calc.company, pageCtrl.feedback(), [&] { allowed = false; }, [] {}, *product, quantity,
        [&] {
            product->quantity = product->inventoryCount;
            pageCtrl.markGridRow(gridIndex - (pageCtrl.isOffline() ? 0 : 1));
        });
    if (allowed)
        updateProductVatOther(gridIndex, text.trimmed().toInt());
    return allowed;
}

void ProductHandlingCtrlImp::updateProductVatOther(int gridIndex, int vatRate) {
    OrderProductMB* product = gridProduct(gridIndex);
    if (!product)
        return;
    product->vatRate = vatRate;
    product->isSelected = true;
    pageCtrl.markGridRow(gridIndex - (pageCtrl.isOffline() ? 0 : 1));
    const OrderProductMB line = *product;
    updateAmountProduct(line);
    getListAfterApplyFilter();
    pageCtrl.publish();
}

// ---- a saved order -----------------------------------------------------------------------------

void ProductHandlingCtrlImp::getListProductCreateOrder(const OrderModelMB& order) {
    OrderCalcState& calc = pageCtrl.calc;
    for (OrderProductMB line : order.lines()) {
        UpdateTopping::updateProductTopping(line, calc.company, calc.isDiscountVatLine);
        updateProductArg(line);
        updateProductVoucherArg(line, order.customerId, order.amount);
        calc.listProductOrder.append(line);
    }
    UpdateOrderModel::updateDiscountOrder(calc);
    addCart();
    getListAfterApplyFilter();
}

void ProductHandlingCtrlImp::updateProductArg(OrderProductMB& line) {
    const OrderCalcState& calc = pageCtrl.calc;
    line.totalDiscount = setTotalDiscountProduct(line, calc.isDiscountVatLine, calc.company);
    line.vatAmount = setVatAmount(line, calc.company);
    line.idUpdateTopping = nextLocalId();
    line.isKitchenFlow = calc.isKitchen;
}

void ProductHandlingCtrlImp::updateProductVoucherArg(OrderProductMB& line, qint64 customerId,
                                                     double orderAmount) {
    OrderCalcState& calc = pageCtrl.calc;
    if (line.feature != LineFeature::gift) {
        updateListVoucherProd(customerId, line.voucherProducts, line);
        return;
    }
    std::optional<Conditions> found;
    for (const Voucher& v : std::as_const(calc.listVoucher)) {
        if (v.type != 102)
            continue;
        for (const Conditions& c : v.conditions)
            if (c.minValue <= orderAmount && (c.maxValue == 0 || orderAmount <= c.maxValue)) {
                found = c;
                found->discountPercent = 100;
                break;
            }
        break;
    }
    line.isPromotion = true;
    line.idOld = line.productProductUnitId;
    const qint64 local = nextLocalId();
    line.idAddPromotion = local;
    line.productProductUnitId = local;
    line.amount = exactMul(line.salePrice, line.quantity);
    line.conditions = found;
}

void ProductHandlingCtrlImp::updateListVoucherProd(qint64 customerId, QList<OrderProductMB>& gifts,
                                                   OrderProductMB& line) {
    OrderCalcState& calc = pageCtrl.calc;
    const OrderCompany& company = calc.company;
    for (OrderProductMB& gift : gifts) {
        const double g = gift.amount;
        Voucher* voucher = nullptr;
        for (Voucher& v : calc.listVoucher)
            if (gift.voucherId && v.id == *gift.voucherId) {
                voucher = &v;
                break;
            }
        std::optional<Conditions> condition;
        if (voucher) {
            const bool fixed =
                voucher->differentExtConditions && voucher->differentExtConditions->isFixedQuantity;
            for (Conditions& c : voucher->conditions) {
                c.isFixedQuantity = fixed;
                c.customerId = customerId;
                c.idVoucher = voucher->id;
            }
            for (const Conditions& c : std::as_const(voucher->conditions))
                if (c.buyProductProductUnitId.contains(line.productProductUnitId)) {
                    condition = c;
                    break;
                }
            line.listCondition = voucher->conditions;
        } else {
            line.listCondition.reset();
        }
        line.conditions = condition;
        double discount = 0;
        if (condition) {
            ExactDecimal sum;
            for (const OrderProductMB& other : std::as_const(gifts))
                sum += ExactDecimal::of(other.totalPreTax);
            condition->totalAmount = rounding(sum.toDouble(), company);
            condition->idVoucher = voucher->id;
            if (condition->discountValue != 0)
                discount = double(condition->discountValue);
            else if (condition->discountPercent > 0)
                discount = exactPercent(g, condition->discountPercent);
            discount = std::clamp(discount, 0.0, std::max(g, 0.0));
        }
        gift.conditions = condition;
        gift.listCondition = line.listCondition;
        gift.vatRate = setVatRate(calc, gift);
        gift.discountAmount = discount;
        gift.totalPreTax = exactAdd(g, -discount);
        gift.totalDiscount =
            calc.isDiscountVatLine
                ? std::abs(rounding(-exactPercent(exactPercent(gift.totalPreTax, gift.discountVatRate), 20),
                                    company))
                : 0;
        gift.vatAmount =
            gift.vatRate > 0 ? rounding(exactPercent(gift.totalPreTax, gift.vatRate), company) : 0;
        gift.totalAmount = calc.isDiscountVatLine
                               ? rounding(exactAdd(gift.totalPreTax, -gift.totalDiscount), company)
                               : rounding(exactAdd(gift.totalPreTax, gift.vatAmount), company);
    }
}

// ---- the lines of a save -----------------------------------------------------------------------

void ProductHandlingCtrlImp::convertListProductRequest() {
    OrderCalcState& calc = pageCtrl.calc;
    addProdDefaultToCreateOrderRequest();
    UpdateList::prepareRequestLines(calc, calc.requestLines);
    requestLines.clear();
    offlineRequestLines.clear();
    const bool offline = pageCtrl.isOffline();
    for (const OrderProductMB& line : std::as_const(calc.requestLines)) {
        if (offline)
            offlineRequestLines.append(mapToOrderProductRequestOffline(line));
        else
            requestLines.append(mapToOrderProductRequest(line));
    }
}

void ProductHandlingCtrlImp::addProdDefaultToCreateOrderRequest() {
    OrderCalcState& calc = pageCtrl.calc;
    UpdateProduct::getDiscountVatRateOrder(calc.listProductOrder, calc);
    calc.requestLines.clear();
    for (const OrderProductMB& line : std::as_const(calc.listProductOrder))
        calc.requestLines.append(OrderProductMB::fromJson(line.toJson()));
    UpdateProduct::updateProductVoucher(calc);
    UpdateProduct::updateProductDiscountOrder(calc);
    setProductTaxReduction(calc.orderModel);
}

void ProductHandlingCtrlImp::setProductTaxReduction(const OrderModelMB& order) {
    const bool reduction = order.haveDiscountVat.value_or(false) || pageCtrl.calc.isDiscountVatLine;
    if (!reduction || order.discountVatAmount.value_or(0) == 0)
        return;
    OrderProductMB note = pageCtrl.productNote;
    note.quantity = 0;
    note.feature = LineFeature::vatNote;
    note.productName = convertTaxReduction(order.discountVatAmount);
    pageCtrl.calc.requestLines.append(note);
}

} // namespace kmt::bill
