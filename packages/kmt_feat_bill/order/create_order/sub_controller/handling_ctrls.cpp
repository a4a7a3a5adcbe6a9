#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"

#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_order.h"

#include <algorithm>

namespace kmt::bill {

namespace {

// What the kitchen was told of each product unit: the kitchen lines' (and their gifts') notified
// quantities, keyed as `toMapQuantity` keys the lines' quantities.
void addNotified(QMap<qint64, double>& map, const OrderProductMB& line) {
    const bool kitchenKind = line.feature == LineFeature::product || line.feature == LineFeature::gift;
    if (kitchenKind && line.processingArea && line.notifiedQuantity > 0)
        map[line.productProductUnitId] += line.notifiedQuantity;
}

QMap<qint64, double> notifiedQuantities(const QList<OrderProductMB>& lines) {
    QMap<qint64, double> map;
    for (const OrderProductMB& line : lines) {
        addNotified(map, line);
        for (const OrderProductMB& gift : line.voucherProducts)
            addNotified(map, gift);
    }
    return map;
}

} // namespace

// ---- OrderHandlingCtrlImp ----------------------------------------------------------------------

void OrderHandlingCtrlImp::getDataArgument(const ArgumentModel& argument) {
    // Without a table the argument is the bill list's "new order": nothing to load.
    if (!argument.table)
        return;
    OrderPageState& state = m_page.state;
    OrderPageSetup& setup = m_page.setup;
    state.orderTable() = *argument.table;
    m_page.lines.orderCalc().orderModel.areaUnitId = argument.table->areaUnitId;
    state.setGoesBackAfterSave(argument.fromTablePage.value_or(false));
    state.setSelectingProducts(false);
    setup.publishTable();
    if (argument.item) {
        // A saved bill keeps the VAT mode it was made under: recomputing it under the shop's
        // present mode would change its VAT and total though nobody touched it.
        const int billMode = argument.item->typeInv;
        if (billMode != state.vatMode()) {
            const bool noVat = billMode == VatMode::none;
            setup.setCompanyFlags(billMode, noVat && setup.vatReductionPerLine(),
                                  noVat && setup.vatReductionPerOrder(), state.kitchenFlow());
        }
        setup.setUpdateMode(argument.item->status == 0);
        if (argument.discountName)
            m_page.lines.orderCalc().productVoucher.productName = *argument.discountName;
        updateOrder(*argument.item);
        // A bill handed to another table (the tables page's pending order) stands on that table:
        // against the bill as loaded, the move is a change to save.
        m_page.lines.orderCalc().orderModel.areaUnitId = argument.table->areaUnitId;
        // An open bill's lines are those of the page it left, dishes added there and not yet sent
        // included: the kitchen has heard only what each line says it was notified of, so that is
        // what the next "Thông báo" is measured against (measured against these lines, the dishes
        // added before the move would never be sent).
        if (argument.item->keyFromTablePage && argument.item->status == 0)
            m_page.setup.loadedQuantities() = notifiedQuantities(m_page.lines.orderCalc().listProductOrder);
        m_page.lines.checkUpdate();
    }
    getDeliveryType(argument);
}

void OrderHandlingCtrlImp::getDeliveryType(const ArgumentModel& argument) {
    int type = 2;
    if (argument.item)
        type = argument.item->deliveryType;
    else if (argument.table && argument.table->areaUnitId)
        type = 1;
    m_page.setup.setDeliveryType(type);
}

void OrderHandlingCtrlImp::updateOrder(OrderModelMB order) {
    m_page.state.setSelectingProducts(false);
    const qint64 customerId = order.customerId;
    const std::optional<QString> billDate = order.billDate;
    updateArgument(std::move(order));
    m_page.messages.launch(m_page.customers.getInfoCustomer(customerId));
    m_page.setup.setDateOrderText(billDate && !billDate->isEmpty()
                                      ? *billDate
                                      : m_page.state.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void OrderHandlingCtrlImp::updateArgument(OrderModelMB order) {
    OrderCalcState& calc = m_page.lines.orderCalc();
    UpdateOrderModel::updateOrderArgument(calc, order);
    if (order.products)
        order.products->removeIf([](const OrderProductMB& line) { return line.isDefault; });
    calc.orderModel = order;
    addVoucherArg(order);
    m_page.cart.getListProductCreateOrder(order);
    getOldModel();
    m_page.lines.publish();
}

void OrderHandlingCtrlImp::addVoucherArg(OrderModelMB& order) {
    for (Voucher voucher : order.vouchers) {
        for (const OrderProductMB& line : order.lines()) {
            voucher.isSelected = true;
            for (const OrderProductMB& gift : line.voucherProducts)
                if (gift.voucherId && *gift.voucherId == voucher.id) {
                    voucher.productUnitIds.append(line.productProductUnitId);
                    break;
                }
        }
        m_page.lines.orderCalc().listVoucher.append(voucher);
    }
}

void OrderHandlingCtrlImp::getOldModel() {
    OrderPageSetup& setup = m_page.setup;
    if (!setup.hasSnapshot())
        setup.takeSnapshot();
    if (setup.loadedQuantities().isEmpty())
        setup.loadedQuantities() = toMapQuantity(m_page.lines.orderCalc().listProductOrder);
}

// ---- CustomerAndCategoryHanlingCtrl ------------------------------------------------------------

Action<> CustomerAndCategoryHanlingCtrl::getDataInit() {
    co_await m_page.messages.startUpStep(getListCategory());
    co_await m_page.messages.startUpStep(getCustomerDefault());
}

Action<> CustomerAndCategoryHanlingCtrl::getListCategory() {
    BaseResponseBoList<ProductGroups> reply = co_await m_repository.getListAllProductGroup();
    QList<ProductGroups> groups;
    try {
        groups = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The strip still offers "all products"; the page goes on with its other loads.
        m_page.messages.showRefusal(refusal);
    }
    addListCategory(std::move(groups));
}

void CustomerAndCategoryHanlingCtrl::addListCategory(QList<ProductGroups> list) {
    ProductGroups all;
    all.comId = 0;
    all.name = kmt::tr(QStringLiteral("order_allGroups"));
    QList<ProductGroups>& strip = m_page.categories.categories();
    strip.clear();
    strip.append(all);
    strip.append(sortListCreate(list));
    m_page.categories.publishCategories();
}

QList<ProductGroups>& CustomerAndCategoryHanlingCtrl::sortListCreate(QList<ProductGroups>& groups) {
    // Descending by the lower-cased name, compared by character codes.
    std::stable_sort(groups.begin(), groups.end(), [](const ProductGroups& a, const ProductGroups& b) {
        return a.name.toLower() > b.name.toLower();
    });
    return groups;
}

Action<> CustomerAndCategoryHanlingCtrl::getCustomerDefault() {
    CustomerRequest request;
    request.type = 1;
    QList<CustomerResponse> customers;
    try {
        customers = (co_await m_repository.getCustomers(request)).dataOrThrow();
    } catch (const ResponseRefused&) {
        // A refusal is an empty page: the walk-in customer stays as it was, quietly.
        co_return;
    }
    if (customers.isEmpty())
        co_return;
    CustomerResponse walkIn;
    walkIn.type = 1;
    for (const CustomerResponse& c : customers)
        if (c.code == CustomerResponse::walkInCode) {
            walkIn = c;
            break;
        }
    m_page.customer.walkInCustomer() = walkIn;
    m_page.customer.publishCustomer();
}

Action<> CustomerAndCategoryHanlingCtrl::getInfoCustomer(qint64 customerId) {
    BaseResponsePos<CustomerResponse> reply = co_await m_repository.getInfoCustomer(customerId);
    try {
        m_page.customer.chosenCustomer() = std::move(reply).dataOrThrow();
        m_page.customer.publishCustomer();
    } catch (const ResponseRefused&) {
        // An unknown customer leaves the order's buyer as it was loaded; nothing to tell.
    }
}

} // namespace kmt::bill
