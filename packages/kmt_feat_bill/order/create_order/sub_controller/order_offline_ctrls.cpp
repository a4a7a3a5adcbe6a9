#include "kmt_feat_bill/order/create_order/sub_controller/order_offline_ctrls.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/data/convert/offline_conversions.h"
#include "kmt_feat_bill/order/data/repository/order_offline_repository.h"
#include "kmt_feat_bill/order/utils/go_on_after_failure.h"

#include <limits>
#include <memory>

namespace kmt::bill {

namespace {

bool isSpecial(const ProductOffline& p) {
    return p.isDefault.value_or(false);
}

} // namespace

// ---- GetDataCtrl -------------------------------------------------------------------------------

GetDataCtrl::GetDataCtrl(Ports ports, const FeatureServices& features, const OfflineBoxStore* boxes,
                         QObject* parent)
    : BaseController(features.request, parent), offlineFromBERepository(features.request, this),
      offlineRepository(boxes), m_page(ports), m_features(features) {}

void GetDataCtrl::onInit() {
    BaseController::onInit();
    if (m_page.state.isOffline())
        getAllFromBox();
    else
        launch(getAllFromBE());
}

Action<> GetDataCtrl::getAllFromBE() {
    // Each list is worth having without the others.
    const auto step = [this](Action<> download) {
        return goOnAfterFailure(
            std::move(download), [this](const ResponseRefused& refusal) { showRefusal(refusal); },
            [this](const RequestError& error) { onRequestError(error); });
    };
    co_await step(getProductOffFromBE());
    co_await step(getProductGroupOffFromBE());
    co_await step(getCustomerOffFromBE());
}

Action<> GetDataCtrl::getProductOffFromBE() {
    BaseResponseBoList<ProductOffline> reply = co_await offlineFromBERepository.getListProductOffline();
    QList<ProductOffline> products;
    try {
        products = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The other lists are still worth having.
        showRefusal(refusal);
        co_return;
    }
    if (!products.isEmpty())
        offlineRepository.putProducts(products).throwIfRefused();
}

Action<> GetDataCtrl::getProductGroupOffFromBE() {
    BaseResponseBoList<ProductGroupOffline> reply =
        co_await offlineFromBERepository.getListProductGroupOffline();
    QList<ProductGroupOffline> groups;
    try {
        groups = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    if (!groups.isEmpty())
        offlineRepository.putProductGroups(groups).throwIfRefused();
}

Action<> GetDataCtrl::getCustomerOffFromBE() {
    BaseResponseBoList<CustomerBo> reply = co_await offlineFromBERepository.getCustomersOffline();
    QList<CustomerBo> customers;
    try {
        customers = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        co_return;
    }
    if (customers.isEmpty())
        co_return;
    qint64 walkInId = 0;
    for (const CustomerBo& c : std::as_const(customers))
        if (c.code == CustomerResponse::walkInCode) {
            walkInId = c.id;
            break;
        }
    offlineRepository.putCustomers(customers).throwIfRefused();
    if (AppBox* box = m_features.appBox)
        co_await box->put(buyerDefaultKey, walkInId);
}

void GetDataCtrl::getAllFromBox() {
    getListProductFromBox();
    getListProductGroupFromBox();
    getProductDefaultFromBox();
    getProductNoteFromBox();
    getCustomerDefaultFromBox();
    m_page.lines.publish();
}

void GetDataCtrl::getListProductFromBox() {
    auto reply = offlineRepository.getListProduct(itemRequest);
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        return;
    }
    // The grid keeps the found products as they were read and maps one to its line only when
    // the line is read: the view reads the tiles it shows, a tap the tile tapped, the cart's
    // figures the products in the cart. A catalogue of tens of thousands of products costs the
    // lines shown.
    auto stored = std::make_shared<QList<ProductOffline>>();
    if (reply.data) {
        *stored = std::move(reply.data->listResult);
        stored->removeIf(isSpecial);
    }
    if (!stored->isEmpty()) {
        QList<qint64> units;
        units.reserve(stored->size());
        for (const ProductOffline& p : std::as_const(*stored))
            units.append(p.productProductUnitId);
        GridRows rows = GridRows::makeLater(
            std::move(units), [stored = std::shared_ptr<const QList<ProductOffline>>(stored)](qsizetype i) {
                return mapToOrderProductMB(stored->at(i));
            });
        m_page.lines.beginGridEdit();
        if (!m_page.lines.takeWholeGrid(rows)) {
            // A grid that already holds rows keeps them and takes the products it lacks as lines,
            // merged as a page is.
            QList<OrderProductMB> missing;
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (m_page.lines.gridIndexOf(rows.unitAt(i)) < 0)
                    missing.append(rows.at(i));
            if (!missing.isEmpty())
                m_page.cart.updateListSelected(std::move(missing), false);
        }
    }
    m_page.cart.getListAfterApplyFilter();
}

void GetDataCtrl::getListProductGroupFromBox() {
    QList<ProductGroupOffline> stored;
    try {
        stored = offlineRepository.getListProductGroup(itemRequest).dataOrThrow().listResult;
    } catch (const ResponseRefused&) {
        return; // a strip that cannot be read keeps "all products"; the grid still sells
    }
    QList<ProductGroups> groups;
    for (const ProductGroupOffline& g : std::as_const(stored))
        groups.append(mapToProductGroupMB(g));
    m_page.groups.addListCategory(groups);
}

void GetDataCtrl::getProductDefaultFromBox() {
    // Each special line the store cannot give keeps the one the page has.
    try {
        const ProductOffline voucherLine = offlineRepository.getProductDefault().dataOrThrow();
        if (voucherLine.productProductUnitId != 0)
            m_page.lines.orderCalc().productVoucher = mapToOrderProductMB(voucherLine);
    } catch (const ResponseRefused&) {
    }
    // The order discount line travels with an offline order as it does online.
    BaseRequestWithItem all;
    all.pageSize = std::numeric_limits<int>::max();
    try {
        for (const ProductOffline& p : offlineRepository.getListProduct(all).dataOrThrow().listResult)
            if (p.productCode == SpecialCode::orderDiscount) {
                m_page.lines.orderCalc().productDiscountOrder = mapToOrderProductMB(p);
                break;
            }
    } catch (const ResponseRefused&) {
    }
}

void GetDataCtrl::getProductNoteFromBox() {
    try {
        const ProductOffline note = offlineRepository.getProductNote().dataOrThrow();
        if (note.productProductUnitId != 0)
            m_page.lines.vatNoteLine() = mapToOrderProductMB(note);
    } catch (const ResponseRefused&) {
        // without a stored note line the page keeps its own
    }
}

void GetDataCtrl::getCustomerDefaultFromBox() {
    const AppBox* box = m_features.appBox;
    if (!box || !box->isOpen())
        return;
    const QVariant stored = box->get(buyerDefaultKey);
    // Never downloaded (offline since the first opening): there is no walk-in customer to offer.
    if (!stored.isValid() || stored.isNull())
        return;
    CustomerBo walkIn;
    walkIn.id = stored.toLongLong();
    walkIn.name = kmt::tr(QStringLiteral("order_buyerDefaultOrder"));
    walkIn.code = CustomerResponse::walkInCode;
    walkIn.comId = box->comId().value_or(0);
    m_page.customer.walkInCustomer() = mapToCustomerBE(walkIn);
    m_page.customer.publishCustomer();
}

std::optional<ProductOffline> GetDataCtrl::pickByBarcode(const QList<ProductOffline>& found) {
    for (const ProductOffline& p : found)
        if (!isSpecial(p))
            return p;
    return std::nullopt;
}

// ---- CreateOrderOffCtrImp ----------------------------------------------------------------------

CreateOrderOffCtrImp::CreateOrderOffCtrImp(Ports ports, const FeatureServices& features,
                                           const OfflineBoxStore* boxes, GetDataCtrl* dataCtrl)
    : dataCtrl(dataCtrl), m_page(ports), m_features(features), m_boxes(boxes) {
    if (!boxes)
        return;
    createOrderOfflineRepository.emplace(boxes);
    orderUtilsDbRepository.emplace(boxes);
}

CreateOrderOffCtrImp::~CreateOrderOffCtrImp() = default;

bool CreateOrderOffCtrImp::isStoredOffline(std::optional<qint64> id) const {
    if (!createOrderOfflineRepository || id.value_or(0) == 0)
        return false;
    try {
        createOrderOfflineRepository->getOrder(*id).dataOrThrow();
        return true;
    } catch (const ResponseRefused&) {
        return false;
    }
}

Action<> CreateOrderOffCtrImp::createOrderOff(OrderModelBE bill, PaymentMB payment, bool save) {
    if (!createOrderOfflineRepository)
        throw BoxError(QStringLiteral("the offline boxes are not open"));
    OrderModelOffline offline = mapToOrderModelOffline(bill);
    offline.id = m_page.lines.orderCalc().orderModel.id.value_or(0);
    const bool isNew = offline.id.value_or(0) == 0;
    // An order stored earlier keeps its number: the store takes it from the stored entry.
    offline.code2.clear();
    offline.active = 1;
    offline.status = save ? 0 : 1;
    if (const AppInfor* info = m_features.appInfor)
        offline.userId = info->lastUser.id.value_or(0);

    const QList<OrderProductOffline> lines = m_page.cart.offlineBillLines();
    // The number and the order are written in one transaction; a refusal throws and the runner
    // shows why, the order staying on the page.
    BaseResponseBox<OrderModelOffline> reply =
        co_await createOrderOfflineRepository->saveOrder(offline, lines, mapToBillPaymentOfflineDb(payment));
    const OrderModelOffline stored = std::move(reply).dataOrThrow();
    if (isNew)
        if (const auto number = OrderUtilsDbRepository::numberOfCode(stored.code2))
            latestCode2 = *number;
    getNumberBillOffline();

    QList<OrderProductMB> printed;
    for (const OrderProductMB& line : std::as_const(m_page.lines.orderCalc().requestLines))
        if (!line.isDefault)
            printed.append(line);
    OrderModelMB order = bill.mapToOrderModelMB();
    order.id = stored.id;
    order.payment = payment;
    order.products = printed;
    order.code = stored.code2;
    order.code2 = stored.code2;
    if (const AppInfor* info = m_features.appInfor)
        order.userId = info->lastUser.id;
    m_page.messages.launchExclusive(
        QStringLiteral("print"),
        m_page.printing.actionPrintOrder(std::move(order), save, false, std::nullopt));
}

QString CreateOrderOffCtrImp::genCode2() {
    const AppBox* box = m_features.appBox;
    const qint64 comId = box && box->isOpen() ? box->comId().value_or(0) : 0;
    if (!orderUtilsDbRepository)
        return QString::number(latestCode2);
    try {
        latestCode2 = orderUtilsDbRepository->getOrderLatestCode2(comId).dataOrThrow() + 1;
    } catch (const ResponseRefused& refusal) {
        m_page.messages.showRefusal(refusal);
        return QString::number(latestCode2);
    }
    return OrderUtilsDbRepository::orderCode(latestCode2);
}

void CreateOrderOffCtrImp::getNumberBillOffline() {
    if (!m_boxes)
        return;
    try {
        numberBillOffline = OrderOfflineRepository(m_boxes).countWaiting().dataOrThrow();
    } catch (const ResponseRefused&) {
        // a count the store cannot give keeps the last one
    }
}

} // namespace kmt::bill

#include "moc_order_offline_ctrls.cpp"
