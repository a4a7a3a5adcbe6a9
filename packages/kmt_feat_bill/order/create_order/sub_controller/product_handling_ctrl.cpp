/*
 * Keeps two lists of one order in step: the product grid, where a unit has one row, and the cart,
 * where a unit may have several topping variants as well as gift lines. A tap or typed quantity
 * runs from the stock check to setItemFunc, which stores the line, withdraws promotions it no
 * longer earns, renews the totals, copies the cart back over the grid and publishes. Both lists
 * live in the shared order state, and since the cart is refilled from chosen grid rows, a changed
 * line must reach the grid before that refill. The code also reloads a saved order into the cart
 * and turns the cart into request lines for a save.
 */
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
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/utils/order_utils.h"
#include "kmt_feat_bill/order/utils/over_stock.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/currency/decimal_text.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kmt::bill {

namespace {

// The identity of a cart line: its local id with toppings, else its product unit.
qint64 identityOf(const OrderProductMB& line) {
    return line.haveTopping ? line.idUpdateTopping : line.productProductUnitId;
}

// The flag is part of the key because topping ids and product unit ids are separate sets of
// numbers: {true, 5} and {false, 5} are different lines.
struct IdentityKey {
    bool topping;
    qint64 id;
    friend bool operator==(const IdentityKey&, const IdentityKey&) = default;
};

// Must hash the same two fields that operator== compares, or equal keys could land in different
// places and a cart line would not be found.
size_t qHash(const IdentityKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.topping, key.id);
}

IdentityKey keyOf(const OrderProductMB& line) {
    return {line.haveTopping, identityOf(line)};
}

// The quantity a typed text stands for: none while it does not end in a digit (still being typed)
// or is no number at all, which would otherwise read as 0 and take the line off the order.
std::optional<double> typedQuantity(const QString& text) {
    // The empty test comes first because back() needs at least one character. A text such as "12."
    // stops here until another digit follows.
    if (text.isEmpty() || !text.back().isDigit())
        return std::nullopt;
    // Commas are dropped from a copy for this test alone, so "1,234" is tested as "1234"; the text
    // itself goes on unchanged to the conversion below.
    if (!DecimalText::parse(QString(text).remove(u',')))
        return std::nullopt;
    return CurrencyUtils::formatNumberCurrency(text);
}

} // namespace

// Counts downwards, so each id is lower than the one before: after -5 comes -6. Topping variants,
// loaded lines and gift lines take their ids from this one counter, which keeps them distinct from
// each other.
qint64 ProductHandlingCtrlImp::nextLocalId() {
    return --m_lastLocalId;
}

// ---- grid -------------------------------------------------------------------------------------

Action<> ProductHandlingCtrlImp::getDataInit() {
    // The ticket is taken before the first wait. getListProduct later shows it to takeGridPage,
    // which decides whether the answer may still go into the grid.
    const auto ticket = m_page.lines.newGridTicket();
    co_await getListProduct(ticket);
    co_await getProductNote();
}

// With a ticket this loads the ticket's page and uses the rows only if the grid accepts them.
// Without one it asks for the page the grid is on and merges the rows unconditionally.
Action<> ProductHandlingCtrlImp::getListProduct(std::optional<BaseRefreshController::PageTicket> ticket) {
    m_page.step.productQuery().page = ticket ? ticket->page : m_page.lines.gridPageIndex();
    m_page.step.productQuery().isDefault = false;
    // The request is a copy, so changes made to the shared query while the answer is awaited do
    // not touch it.
    const ProductRequestList request = m_page.step.productQuery();
    BaseResponseBoList<OrderProductMB> reply = co_await m_repository.getProducts(request);
    try {
        QList<OrderProductMB> rows = std::move(reply).dataOrThrow();
        if (!ticket || m_page.lines.takeGridPage(*ticket, rows.size()))
            updateListSelected(std::move(rows));
    } catch (const ResponseRefused& refusal) {
        // The grid stays as it was; the promotions of what it shows are refreshed all the same.
        m_page.messages.showRefusal(refusal);
    }
    co_await m_page.promotions.getDataProd();
}

// Loads the default products and picks from them, by code, the voucher line, the order discount
// line and the VAT note line. It works on a copy of the query, so the grid's own page and filter
// stay as they are.
Action<> ProductHandlingCtrlImp::getProductNote() {
    ProductRequestList request = m_page.step.productQuery();
    request.page = 0;
    request.isDefault = true;
    // A refused or dropped answer counts as an empty one: the three lines stay as they were and
    // the caller goes on, for the reset after a save must never stop half-way (the saved order
    // would stay on the page and could be sent again).
    QList<OrderProductMB> rows;
    try {
        rows = (co_await m_repository.getProducts(request)).dataOrThrow();
    } catch (const ResponseRefused&) {
        co_return;
    } catch (const RequestError& error) {
        // A cancelled request must still end the calling coroutine, so it is thrown on; any other
        // request error counts as an empty answer.
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        co_return;
    }
    // Without this return, byCode would find nothing and put blank lines in place of all three.
    if (rows.isEmpty())
        co_return;
    // The first row with the code wins. A code that is absent from a non-empty answer gives a
    // default-made line, which then replaces the one held.
    auto byCode = [&rows](const QString& code) {
        for (const OrderProductMB& row : rows)
            if (row.productCode == code)
                return row;
        return OrderProductMB();
    };
    // The voucher line keeps the name it has now, so the name is saved before the fetched row
    // overwrites it. The other two lines take the fetched name.
    const QString voucherName = m_page.lines.orderCalc().productVoucher.productName;
    m_page.lines.orderCalc().productVoucher = byCode(SpecialCode::voucher);
    m_page.lines.orderCalc().productVoucher.productName = voucherName;
    m_page.lines.orderCalc().productDiscountOrder = byCode(SpecialCode::orderDiscount);
    m_page.lines.vatNoteLine() = byCode(SpecialCode::vatNote);
}

// Merges rows by product unit: unknown units are appended, known ones are replaced only when
// isSelected is true. With units 1 and 2 in the grid and 2 and 3 given, a false flag adds 3 and
// leaves row 2 with its chosen quantity.
void ProductHandlingCtrlImp::updateListSelected(QList<OrderProductMB> lines, bool isSelected) {
    // Only the rows replaced here and those appended change: the next publish compares no more.
    m_page.lines.beginGridEdit();
    // A whole list into an empty grid (the offline catalogue, a first page) becomes the grid as it
    // is: a grid row is a large record, and tens of thousands of them moved one by one cost more
    // than making them. A later page grows the grid as a list grows.
    if (m_page.lines.takeWholeGrid(lines))
        return;
    GridRows& grid = m_page.lines.orderCalc().listProduct;
    // The rows move into the grid; a list the caller still holds is copied once, here.
    for (OrderProductMB& line : lines) {
        const qsizetype found = m_page.lines.gridIndexOf(line.productProductUnitId);
        if (found < 0) {
            m_page.lines.appendToGrid(std::move(line));
        } else if (isSelected) {
            grid[found] = std::move(line);
            m_page.lines.markGridRow(found);
        }
    }
}

// Turns a position on screen into a grid row. Online, position 0 is the tile that adds a product,
// so position 3 is row 2; offline it is row 3. The tile and positions out of range give null. The
// pointer leads into the grid itself and should not be kept across changes to the grid.
OrderProductMB* ProductHandlingCtrlImp::gridProduct(int index) {
    const int offset = m_page.state.isOffline() ? 0 : 1;
    const int i = index - offset;
    if (i < 0 || i >= m_page.lines.orderCalc().listProduct.size())
        return nullptr;
    return &m_page.lines.orderCalc().listProduct[i];
}

void ProductHandlingCtrlImp::scrollerToItem(int index) {
    if (m_page.state.isTablet())
        return;
    // Scrolls to the group before the chosen one, so position 4 shows from 3, while 0 and 1 both
    // show from 0.
    groupScrollPosition = index == 0 ? 0 : index - 1;
    m_page.step.showGroupAt(groupScrollPosition);
}

// Missing app information, a missing entry and an inactive entry all count as disabled.
bool ProductHandlingCtrlImp::enableProductGroup() const {
    const AppInfor* info = m_features.appInfor;
    if (!info)
        return false;
    const auto entry = info->displayConfig(QStringLiteral("PRODUCT_GROUP"));
    return entry && entry->active;
}

// ---- taps and quantities ----------------------------------------------------------------------

void ProductHandlingCtrlImp::selectProductCreateOrder(int index, QuantityField& field) {
    if (index == 0 && !m_page.state.isOffline()) {
        m_page.messages.launch(openAddProduct());
        return;
    }
    OrderProductMB* product = gridProduct(index);
    if (!product)
        return;
    // A product whose VAT rate is typed by hand cannot be priced yet when VAT is kept per line.
    // The tap only asks for the rate; checkOverStock does the adding once a rate is given.
    if (product->vatRate == VatModel::typedByHand &&
        m_page.lines.orderCalc().invoiceType == VatMode::perLine) {
        m_page.step.askVatRate(index, product->productName);
        return;
    }
    // The product is passed by value, so the steps that follow may rewrite the grid row this
    // pointer leads to.
    setQuantity(field, *product, true, true);
}

Action<> ProductHandlingCtrlImp::openAddProduct() {
    Navigator* navigator = m_features.navigator;
    if (!navigator)
        co_return;
    const QString route = m_page.state.isTablet() && enableProductGroup()
                              ? QString(route_names::productManagement)
                              : QString(route_names::prodDetail);
    const QVariant result = co_await navigator->toNamed(route);
    // A null result means there is nothing to reload, so grid and cart stay untouched.
    if (result.isNull())
        co_return;
    co_await getListProduct();
    // The cart's lines are laid over the grid again after the reload, so that chosen products show
    // their cart quantities and not those of freshly loaded rows.
    getListAfterApplyFilter();
    m_page.lines.publish();
}

void ProductHandlingCtrlImp::setQuantity(QuantityField& field, OrderProductMB line, bool isIncrement,
                                         bool isSelectToppingOther) {
    m_page.lines.beginGridEdit();
    // A tap on a product with toppings cannot simply add one, since the variant is not known yet;
    // it goes to the topping choice. Callers that already hold a definite variant pass false and
    // change its quantity.
    if (line.haveTopping && isSelectToppingOther) {
        setTopping(line);
        return;
    }
    // Text that is no finished number leaves line and order as they are. With "2" in the field, a
    // step up gives 3.
    const std::optional<double> typed = typedQuantity(field.text.trimmed());
    if (!typed)
        return;
    double quantity = *typed;
    if (isIncrement)
        quantity = exactAdd(quantity, 1);
    setOverStock(line, quantity, field, isIncrement);
}

// Decides how much of the wanted quantity the stock permits, then hands the result to setItemFunc.
// The callbacks refer to this method's own arguments and locals, so they are usable only while the
// call to funcCheckOverStock runs.
void ProductHandlingCtrlImp::setOverStock(OrderProductMB line, double quantity, QuantityField& field,
                                          bool isIncrement) {
    // The saved quantity is looked up by product unit, which several topping variants can share,
    // so a topping line counts as having none and meets the stock in full.
    const double saved = line.haveTopping ? 0 : m_page.lines.savedQuantityOf(line.productProductUnitId);
    if (saved > 0) {
        // A saved bill's own quantity is not held to the stock the server reports after it: only
        // what goes beyond it meets the stock, and a line held back keeps that quantity too. A
        // step up never leaves the line with less than it had.
        double limit = exactAdd(saved, std::max(0.0, line.inventoryCount));
        // With 5 saved and 2 in stock the limit is 7; a negative stock counts as 0 and gives 5. If
        // the line already holds 8 and 9 is asked for, the limit rises to 8, so the step up does
        // not lower it to 7.
        if (quantity > line.quantity)
            limit = std::max(limit, line.quantity);
        // Field and line are set to the same limit together, so the screen does not show a
        // quantity the order lacks.
        const auto toLimit = [&] {
            assignData(field, limit);
            setItemFunc(isIncrement, line, limit);
        };
        // Up to the saved quantity no stock is asked about. Beyond it only the excess counts: with
        // 5 saved and 7 wanted, the check is made for 2.
        if (quantity <= saved)
            setItemFunc(isIncrement, line, quantity);
        else
            CheckOverStock::funcCheckOverStock(
                m_page.lines.orderCalc().company, m_page.messages.feedback(), toLimit,
                [&] { setItemFunc(isIncrement, line, quantity); }, line, exactSub(quantity, saved), toLimit);
        return;
    }
    CheckOverStock::funcCheckOverStock(
        m_page.lines.orderCalc().company, m_page.messages.feedback(),
        [&] {
            // This branch writes the stock count straight into the line without setItemFunc, so it
            // makes no kitchen check and does not mark the line as chosen. The last callback takes
            // the same count but goes through setItemFunc with all its steps.
            assignData(field, line.inventoryCount);
            line.quantity = line.inventoryCount;
            storeLine(line);
            updateAmountProduct(line);
            m_page.lines.publish();
        },
        [&] { setItemFunc(isIncrement, line, quantity); }, line, quantity,
        [&] {
            assignData(field, line.inventoryCount);
            setItemFunc(isIncrement, line, line.inventoryCount);
        });
}

// Changes only the text, written with the company's number of decimals for quantities; the caller
// has to set the line itself.
void ProductHandlingCtrlImp::assignData(QuantityField& field, double value) const {
    field.text = CurrencyUtils::formatCurrencyForeign(value, std::nullopt,
                                                      m_page.lines.orderCalc().company.roundScaleQuantity);
}

void ProductHandlingCtrlImp::setItemFunc(bool isIncrement, OrderProductMB line, double quantity) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    // The line must still hold its old quantity here, because the new one is compared with it.
    // When the kitchen has to be involved, nothing is changed in this method and the kitchen step
    // takes over.
    if (isCheckMinus(calc.isUpdate && calc.isKitchen, line, quantity)) {
        m_page.kitchen.checkRemoveProd(line, quantity);
        return;
    }
    line.quantity = quantity;
    // Only a step up marks the line as chosen; a typed quantity leaves the mark as it was.
    if (isIncrement)
        line.isSelected = true;
    storeLine(line);
    // Zero or less is a removal. removeProd renews totals and publishes by itself, so none of the
    // steps below may run after it.
    if (quantity <= 0) {
        removeProd(line);
        return;
    }
    m_page.withdrawal.removeListPromotion(line);
    UpdateList::updateQuantityVoucherProd(calc, line);
    // Stored a second time so that whatever the voucher step changed in this local copy reaches
    // the cart and the grid.
    storeLine(line);
    updateAmountProduct(line);
    // Gifts tied to the bill's value are checked only after updateAmountProduct has renewed the
    // totals they depend on.
    m_page.withdrawal.removeType102WithCondition();
    getListAfterApplyFilter();
    m_page.lines.publish();
}

// Replaces the line where it already stands and never adds one. A topping line is kept out of the
// grid here, since its row stands for all variants of the unit.
void ProductHandlingCtrlImp::storeLine(const OrderProductMB& line) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    const int inCart = getIndex(calc.listProductOrder, line, line.haveTopping);
    if (inCart >= 0)
        calc.listProductOrder[inCart] = line;
    if (!line.haveTopping) {
        const qsizetype inGrid = m_page.lines.gridIndexOf(line.productProductUnitId);
        if (inGrid >= 0) {
            calc.listProduct[inGrid] = line;
            m_page.lines.markGridRow(inGrid);
        }
    }
}

void ProductHandlingCtrlImp::getListAfterApplyFilter() {
    // The first cart line of each product unit goes into the grid: one pass over the cart, the
    // grid reached through its index.
    OrderCalcState& calc = m_page.lines.orderCalc();
    QHash<qint64, qsizetype> firstInCart;
    // Walking backwards lets an earlier line overwrite a later one. For cart units 7, 9, 7 the
    // entry for 7 ends as index 0.
    for (qsizetype i = calc.listProductOrder.size() - 1; i >= 0; --i)
        firstInCart[calc.listProductOrder.at(i).productProductUnitId] = i;
    for (auto it = firstInCart.cbegin(); it != firstInCart.cend(); ++it) {
        const qsizetype inGrid = m_page.lines.gridIndexOf(it.key());
        // Some cart lines have no row, for instance gifts, whose unit id is a local one.
        if (inGrid < 0)
            continue;
        const OrderProductMB& line = calc.listProductOrder.at(*it);
        calc.listProduct[inGrid] = line;
        m_page.lines.markGridRow(inGrid);
        // The copy above also overwrote the row's total quantity, so the sum over all variants is
        // worked out again afterwards.
        if (line.haveTopping)
            setQuantityProdHaveTopping(line);
    }
}

// Writes into the grid row the sum of all cart lines of the unit: variants with 1.5 and 2 show
// 3.5, and 0 when none is left. Summing in decimals avoids binary rounding drift.
void ProductHandlingCtrlImp::setQuantityProdHaveTopping(const OrderProductMB& line) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    const qsizetype inGrid = m_page.lines.gridIndexOf(line.productProductUnitId);
    if (inGrid < 0)
        return;
    ExactDecimal sum;
    for (const OrderProductMB& l : std::as_const(calc.listProductOrder))
        if (l.productProductUnitId == line.productProductUnitId)
            sum += ExactDecimal::of(l.quantity);
    calc.listProduct[inGrid].totalQuantity = sum.toDouble();
    m_page.lines.markGridRow(inGrid);
}

// Recomputes one line's figures on a copy, stores it, refills the cart from the grid and then
// renews the order totals. The totals come last because they are taken from the refilled cart.
void ProductHandlingCtrlImp::updateAmountProduct(const OrderProductMB& given) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    OrderProductMB line = given;
    UpdateList::updateLineFigures(calc, line);
    storeLine(line);
    if (line.haveTopping) {
        // A topping variant that is not in the cart yet stands in the grid until the rebuild.
        const qsizetype inGrid = m_page.lines.gridIndexOf(line.productProductUnitId);
        // The topping id is compared so that a row now showing another variant of the same unit is
        // not overwritten.
        if (inGrid >= 0 && calc.listProduct.at(inGrid).idUpdateTopping == line.idUpdateTopping) {
            calc.listProduct[inGrid] = line;
            m_page.lines.markGridRow(inGrid);
        }
    }
    updateListProductCreateOrder({line.productProductUnitId});
    UpdateOrderModel::updateQuantityAndAmountOrder(calc);
}

// Carries chosen grid rows into the cart: lines already there are replaced, new ones with a
// quantity are added. The grid is the source, so a line changed only in the cart can be
// overwritten by an older row.
void ProductHandlingCtrlImp::updateListProductCreateOrder(const QList<qint64>& changedUnits) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    QList<OrderProductMB>& cart = calc.listProductOrder;
    // These positions stay valid during the loop because lines are only replaced there; new ones
    // wait in a separate list and are inserted afterwards.
    QHash<IdentityKey, qsizetype> inCart;
    inCart.reserve(cart.size());
    for (qsizetype i = 0; i < cart.size(); ++i)
        inCart.insert(keyOf(cart.at(i)), i);
    // The chosen grid products: those behind the cart's lines and the ones just changed, in the
    // grid's order (a chosen product is in the cart unless it was just chosen).
    QList<qsizetype> rows;
    // Several variants of one unit lead to the same row, which must be handled only once.
    QSet<qsizetype> seen;
    auto take = [&](qint64 unit) {
        const qsizetype row = m_page.lines.gridIndexOf(unit);
        if (row >= 0 && !seen.contains(row)) {
            seen.insert(row);
            rows.append(row);
        }
    };
    for (const OrderProductMB& l : std::as_const(cart))
        take(l.productProductUnitId);
    for (qint64 unit : changedUnits)
        take(unit);
    // Rows were gathered in cart order; sorting 4, 1, 3 to 1, 3, 4 makes new lines enter the cart
    // as the grid shows them.
    std::sort(rows.begin(), rows.end());
    QList<OrderProductMB> added;
    for (qsizetype row : std::as_const(rows)) {
        const OrderProductMB& product = calc.listProduct.at(row);
        if (!product.isSelected)
            continue;
        // The figures are worked out on a copy, so the grid row itself stays unchanged.
        OrderProductMB line = product;
        UpdateList::updateProductCreateOrder(calc, line);
        UpdateTopping::updateVatTopping(calc, line, line.toppings);
        const auto found = inCart.constFind(keyOf(line));
        if (found != inCart.cend()) {
            cart[*found] = line;
        } else if (line.quantity > 0) {
            // A new line starts without a discount. The VAT rate is set before the VAT amount,
            // which is worked out from the line.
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
        // With five lines of which the last two are promotions, new lines go in at index 3. This
        // relies on promotions standing together at the end.
        const qsizetype at = cart.size() - promotions;
        for (qsizetype i = 0; i < added.size(); ++i)
            cart.insert(at + i, added.at(i));
    }
    UpdateOrderModel::updateDiscountOrder(calc);
    addCart();
    m_page.lines.checkUpdate();
}

// Puts a single line into the cart without going through the grid. An unknown line with no
// quantity is ignored, and totals are left to the caller.
void ProductHandlingCtrlImp::addListProductCreateOrder(OrderProductMB line) {
    OrderCalcState& calc = m_page.lines.orderCalc();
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
    // The amount is set to 0 first because calculatorOrder adds to the figure it finds; without
    // this, each call would add the whole cart again.
    m_page.step.setCartFigures(m_page.step.cartCount(), 0);
    calculatorOrder();
    int count = 0;
    // Counts lines, not units: a line with quantity 3 adds one.
    for (const OrderProductMB& l : std::as_const(m_page.lines.orderCalc().listProductOrder))
        count += l.isSelected && l.quantity != 0 ? 1 : 0;
    m_page.step.setCartFigures(count, m_page.step.cartAmount());
}

// Each line loses its fraction before it is added, so two lines of 1500.9 give 3000, not 3001.
void ProductHandlingCtrlImp::calculatorOrder() {
    double amount = m_page.step.cartAmount();
    for (const OrderProductMB& l : std::as_const(m_page.lines.orderCalc().listProductOrder))
        if (l.isSelected)
            amount += std::trunc(l.totalAmountMax);
    m_page.step.setCartFigures(m_page.step.cartCount(), amount);
}

// Ends the selecting mode by taking the chosen rows with a quantity into the cart. The rows are
// collected into their own list first, because the grid is written to while they are merged.
void ProductHandlingCtrlImp::getProductToCreateOrder() {
    const GridRows& grid = m_page.lines.orderCalc().listProduct;
    QList<OrderProductMB> chosen;
    // A row not made yet is a catalogue product as stored: never chosen.
    for (qsizetype i = 0; i < grid.size(); ++i)
        if (grid.isMade(i) && grid.at(i).isSelected && grid.at(i).quantity != 0)
            chosen.append(grid.at(i));
    if (grid.isEmpty())
        m_page.lines.orderCalc().listProduct = chosen;
    else
        updateListSelected(chosen, true);
    QList<qint64> units;
    for (const OrderProductMB& p : std::as_const(chosen))
        units.append(p.productProductUnitId);
    updateListProductCreateOrder(units);
    m_page.state.setSelectingProducts(false);
    m_page.lines.publish();
}

// ---- removing ----------------------------------------------------------------------------------

void ProductHandlingCtrlImp::actionRemove(const OrderProductMB& line) {
    const OrderCalcState& calc = m_page.lines.orderCalc();
    // Only on an updated kitchen order, and only for a line the kitchen has been told about, does
    // removal go through the kitchen step; other lines leave at once.
    if (calc.isUpdate && calc.isKitchen && line.notifiedQuantity != 0) {
        m_page.kitchen.checkRemoveProd(line, line.quantity);
        return;
    }
    removeProd(line);
}

// The line is taken by value because a caller may pass a reference to the very cart entry that is
// erased here.
void ProductHandlingCtrlImp::removeProd(OrderProductMB line) {
    m_page.lines.beginGridEdit();
    OrderCalcState& calc = m_page.lines.orderCalc();
    // A plain line is no longer chosen. A topping line keeps the mark until it is known whether
    // another variant of its unit remains.
    line.isSelected = line.haveTopping;
    const int at = getIndex(calc.listProductOrder, line, line.haveTopping);
    if (at >= 0)
        calc.listProductOrder.removeAt(at);
    const qsizetype inGrid = m_page.lines.gridIndexOf(line.productProductUnitId);
    if (inGrid >= 0)
        m_page.lines.markGridRow(inGrid);
    if (line.haveTopping) {
        // The grid entry follows what is left of the same product unit in the cart.
        bool remaining = false;
        // If two variants of a unit were in the cart and one goes, the grid row stays chosen; when
        // the last goes, its toppings and quantity are cleared.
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
    // Vouchers are withdrawn after the line has left the cart and before the totals are worked
    // out, so the totals include neither.
    m_page.withdrawal.removeVoucherType200(line);
    m_page.withdrawal.removeListVoucherType102();
    UpdateOrderModel::updateDiscountOrder(calc);
    // The bill-value gifts are checked against what is left, as after a lowered quantity: a gift
    // whose tier the remaining lines no longer reach leaves with the line, and the totals follow.
    const qsizetype before = calc.listProductOrder.size();
    m_page.withdrawal.removeType102WithCondition();
    // A changed number of lines shows that a gift has left, and only then do the totals need a
    // second pass.
    if (calc.listProductOrder.size() != before)
        UpdateOrderModel::updateDiscountOrder(calc);
    // Withdrawing promotions may have altered the remaining lines, so the grid is matched to the
    // cart before figures are counted and published.
    getListAfterApplyFilter();
    addCart();
    m_page.lines.checkUpdate();
    m_page.lines.publish();
}

// Acts only on a line without quantity, and then drops every cart line of that product unit, all
// topping variants included.
void ProductHandlingCtrlImp::removeProdCreateOrder(const OrderProductMB& line) {
    if (line.quantity > 0)
        return;
    m_page.lines.orderCalc().listProductOrder.removeIf(
        [&line](const OrderProductMB& l) { return l.productProductUnitId == line.productProductUnitId; });
}

// ---- line editor and toppings ------------------------------------------------------------------

void ProductHandlingCtrlImp::productDetail(const OrderProductMB& line) {
    m_page.step.askLineEditor(line.productProductUnitId);
    m_page.messages.launch(openLineEditor(line));
}

// Takes over what the line editor returns. Without a result only the order discount is worked out
// again and the page is published.
void ProductHandlingCtrlImp::productDetailResult(const std::optional<OrderProductMB>& result) {
    m_page.lines.beginGridEdit();
    OrderCalcState& calc = m_page.lines.orderCalc();
    if (!result) {
        UpdateOrderModel::updateDiscountOrder(calc, false);
        m_page.lines.publish();
        return;
    }
    // A topping variant is matched by its own id and added when new. A plain line only replaces
    // lines of the same unit and is not added.
    if (result->haveTopping) {
        addListProductCreateOrder(*result);
    } else {
        for (OrderProductMB& l : calc.listProductOrder)
            if (l.productProductUnitId == result->productProductUnitId)
                l = *result;
    }
    // The grid must have the edited line before updateAmountProduct runs, since that refills the
    // cart from the grid and an older row would undo the edit.
    getListAfterApplyFilter();
    updateAmountProduct(*result);
    UpdateProduct::getDiscountVatAmount(calc);
    if (result->quantity <= 0) {
        removeProd(*result);
        return;
    }
    m_page.lines.publish();
}

void ProductHandlingCtrlImp::setTopping(const OrderProductMB& line) {
    // An unchosen product goes straight to picking toppings. For a chosen one, the picker for its
    // further variants is opened instead.
    if (!line.isSelected) {
        addTopping(line);
        return;
    }
    m_page.step.askToppingPicker(line.productProductUnitId, false);
    m_page.messages.launch(openToppingOther(line));
}

void ProductHandlingCtrlImp::addTopping(const OrderProductMB& line, bool isAddMoreProduct,
                                        bool isUpdateFromCreateOrder, bool isUpdateTopping) {
    m_page.step.askToppingPicker(line.productProductUnitId, isUpdateFromCreateOrder);
    m_page.messages.launch(openPickTopping(line, isAddMoreProduct, isUpdateFromCreateOrder, isUpdateTopping));
}

void ProductHandlingCtrlImp::createTopping(const OrderProductMB& line, OrderProductMB result, bool updating) {
    m_page.lines.beginGridEdit();
    // An update keeps the id and so replaces its own cart line; otherwise a fresh id makes a
    // separate line beside the unit's other variants.
    result.idUpdateTopping = updating ? line.idUpdateTopping : nextLocalId();
    result.haveTopping = true;
    result.isSelected = true;
    removeProdCreateOrder(result);
    // The variant is written into the grid row first, marked as chosen, because the next call
    // builds the cart line from that row.
    updateListSelected({result}, true);
    updateListProductCreateOrder({result.productProductUnitId});
    updateAmountProduct(result);
    // The row now carries this single variant, so its total over all variants is set again before
    // publishing.
    setQuantityProdHaveTopping(result);
    m_page.lines.publish();
}

// Finishes a tap that first had to ask for a VAT rate: the text is that rate, not a quantity. The
// return value tells whether the product was allowed onto the order.
bool ProductHandlingCtrlImp::checkOverStock(int gridIndex, const QString& text) {
    m_page.lines.beginGridEdit();
    OrderProductMB* product = gridProduct(gridIndex);
    if (!product)
        return false;
    // The confirmed tap adds the product: one unit unless it is chosen already.
    if (!product->isSelected)
        product->quantity = 1;
    const double quantity = product->quantity;
    bool allowed = true;
    // The first callback refuses the product. The last one lowers the row to what is in stock and
    // leaves it allowed.
    CheckOverStock::funcCheckOverStock(
        m_page.lines.orderCalc().company, m_page.messages.feedback(), [&] { allowed = false; }, [] {},
        *product, quantity,
        [&] {
            product->quantity = product->inventoryCount;
            m_page.lines.markGridRow(gridIndex - (m_page.state.isOffline() ? 0 : 1));
        });
    // toInt gives 0 for a text that is no whole number, so "8" sets rate 8 and an empty text sets
    // 0.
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
    m_page.lines.markGridRow(gridIndex - (m_page.state.isOffline() ? 0 : 1));
    // A copy is needed because the next call writes to the grid that the pointer leads into.
    const OrderProductMB line = *product;
    updateAmountProduct(line);
    getListAfterApplyFilter();
    m_page.lines.publish();
}

// ---- a saved order -----------------------------------------------------------------------------

void ProductHandlingCtrlImp::getListProductCreateOrder(const OrderModelMB& order) {
    OrderCalcState& calc = m_page.lines.orderCalc();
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
    const OrderCalcState& calc = m_page.lines.orderCalc();
    line.totalDiscount = setTotalDiscountProduct(line, calc.isDiscountVatLine, calc.company);
    line.vatAmount = setVatAmount(line, calc.company);
    // Each loaded line gets a new local id, so that saved topping variants of one unit can be told
    // apart in the cart.
    line.idUpdateTopping = nextLocalId();
    line.isKitchenFlow = calc.isKitchen;
}

// Restores what a saved line needs for promotions. An ordinary line has its attached gifts worked
// out again; a gift line is tied to the tier of the bill-value voucher that the order amount falls
// into.
void ProductHandlingCtrlImp::updateProductVoucherArg(OrderProductMB& line, qint64 customerId,
                                                     double orderAmount) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    if (line.feature != LineFeature::gift) {
        updateListVoucherProd(customerId, line.voucherProducts, line);
        return;
    }
    std::optional<Conditions> found;
    for (const Voucher& v : std::as_const(calc.listVoucher)) {
        if (v.type != 102)
            continue;
        // Both bounds are inclusive and a maximum of 0 means no upper bound: an amount of 600
        // meets a tier with minimum 500 and maximum 0. Only the first voucher of type 102 is
        // searched.
        for (const Conditions& c : v.conditions)
            if (c.minValue <= orderAmount && (c.maxValue == 0 || orderAmount <= c.maxValue)) {
                // The 100 percent is set on the copy, so the voucher's own condition stays as it
                // is.
                found = c;
                found->discountPercent = 100;
                break;
            }
        break;
    }
    line.isPromotion = true;
    // The real unit id is kept before a local one replaces it. A gift of a product that is also
    // sold would otherwise be matched with the sold line wherever lines are found by unit.
    line.idOld = line.productProductUnitId;
    const qint64 local = nextLocalId();
    line.idAddPromotion = local;
    line.productProductUnitId = local;
    line.amount = exactMul(line.salePrice, line.quantity);
    line.conditions = found;
}

// Works out condition, discount, tax and total for each gift attached to a line. A gift whose
// voucher is not in the list keeps no condition and gets no discount.
void ProductHandlingCtrlImp::updateListVoucherProd(qint64 customerId, QList<OrderProductMB>& gifts,
                                                   OrderProductMB& line) {
    OrderCalcState& calc = m_page.lines.orderCalc();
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
            // These fields are written into the voucher list itself, before any condition is
            // copied, so the copies given to line and gift carry them too.
            const bool fixed =
                voucher->differentExtConditions && voucher->differentExtConditions->isFixedQuantity;
            for (Conditions& c : voucher->conditions) {
                c.isFixedQuantity = fixed;
                c.customerId = customerId;
                c.idVoucher = voucher->id;
            }
            // The first condition whose list of bought products contains this line's unit is
            // taken.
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
            // A fixed discount value goes before a percentage; the percentage counts only when the
            // value is 0.
            if (condition->discountValue != 0)
                discount = double(condition->discountValue);
            else if (condition->discountPercent > 0)
                discount = exactPercent(g, condition->discountPercent);
            // The discount cannot exceed the gift's amount: a value of 50000 on a gift of 30000
            // becomes 30000. A negative amount is raised to 0 for the upper bound, because
            // std::clamp needs bounds in order.
            discount = std::clamp(discount, 0.0, std::max(g, 0.0));
        }
        gift.conditions = condition;
        gift.listCondition = line.listCondition;
        gift.vatRate = setVatRate(calc, gift);
        gift.discountAmount = discount;
        gift.totalPreTax = exactAdd(g, -discount);
        // The reduction is 20 percent of the tax at the gift's discount rate: 100000 at 5 percent
        // gives 5000, and of that 1000.
        gift.totalDiscount =
            calc.isDiscountVatLine
                ? std::abs(rounding(-exactPercent(exactPercent(gift.totalPreTax, gift.discountVatRate), 20),
                                    company))
                : 0;
        gift.vatAmount =
            gift.vatRate > 0 ? rounding(exactPercent(gift.totalPreTax, gift.vatRate), company) : 0;
        // With the reduction kept per line, the total is the pre-tax amount less the reduction;
        // otherwise VAT is added, so 100000 with 8 percent gives 108000.
        gift.totalAmount = calc.isDiscountVatLine
                               ? rounding(exactAdd(gift.totalPreTax, -gift.totalDiscount), company)
                               : rounding(exactAdd(gift.totalPreTax, gift.vatAmount), company);
    }
}

// ---- the lines of a save -----------------------------------------------------------------------

void ProductHandlingCtrlImp::convertListProductRequest() {
    OrderCalcState& calc = m_page.lines.orderCalc();
    addProdDefaultToCreateOrderRequest();
    UpdateList::prepareRequestLines(calc, calc.requestLines);
    requestLines.clear();
    offlineRequestLines.clear();
    const bool offline = m_page.state.isOffline();
    for (const OrderProductMB& line : std::as_const(calc.requestLines)) {
        if (offline)
            offlineRequestLines.append(mapToOrderProductRequestOffline(line));
        else
            requestLines.append(mapToOrderProductRequest(line));
    }
}

// Discount VAT rates are set on the cart before it is copied, so the request lines carry them.
void ProductHandlingCtrlImp::addProdDefaultToCreateOrderRequest() {
    OrderCalcState& calc = m_page.lines.orderCalc();
    UpdateProduct::getDiscountVatRateOrder(calc.listProductOrder, calc);
    // Each line is copied by way of its JSON form, so a request line holds what that form carries,
    // and later changes to it leave the cart alone.
    calc.requestLines.clear();
    for (const OrderProductMB& line : std::as_const(calc.listProductOrder))
        calc.requestLines.append(OrderProductMB::fromJson(line.toJson()));
    UpdateProduct::updateProductVoucher(calc);
    UpdateProduct::updateProductDiscountOrder(calc);
    setProductTaxReduction(calc.orderModel);
}

// Adds a note line with the tax reduction when the order or its lines use one. An amount that is
// missing or 0 adds no line.
void ProductHandlingCtrlImp::setProductTaxReduction(const OrderModelMB& order) {
    const bool reduction =
        order.haveDiscountVat.value_or(false) || m_page.lines.orderCalc().isDiscountVatLine;
    if (!reduction || order.discountVatAmount.value_or(0) == 0)
        return;
    // A copy of the line fetched by getProductNote is filled in, so the held one can serve the
    // next save. Its quantity is 0, and the reduction is told through its name.
    OrderProductMB note = m_page.lines.vatNoteLine();
    note.quantity = 0;
    note.feature = LineFeature::vatNote;
    note.productName = convertTaxReduction(order.discountVatAmount);
    m_page.lines.orderCalc().requestLines.append(note);
}

} // namespace kmt::bill
