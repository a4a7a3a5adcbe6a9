#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/update_list.h"
#include "kmt_feat_bill/order/calc/update_order.h"
#include "kmt_feat_bill/order/calc/update_product.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/create_order/controller/order_helper_links.h"
#include "kmt_feat_bill/order/create_order/sub_controller/handling_ctrls.h"
#include "kmt_feat_bill/order/create_order/sub_controller/product_handling_ctrl.h"
#include "kmt_feat_bill/order/utils/go_on_after_failure.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <algorithm>
#include <utility>

namespace kmt::bill {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kReservationKey = QStringLiteral("key_reservation_id");

// The grid's page size: a desktop shows more tiles at once.
constexpr int productPageSize() {
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    return 20;
#else
    return 40;
#endif
}

} // namespace

// ---- CreateOrderCtrl ---------------------------------------------------------------------------

CreateOrderCtrl::CreateOrderCtrl(CreateOrderServices services, QObject* parent)
    : BaseSearchAppbarController(services.features.request, parent),
      // No owner: the page's close does not cancel its requests, so a create or a reservation
      // update in flight when the page goes still reaches the server.
      createOrderRepository(services.features.request, nullptr), services(services) {
    m_deliveryType = 2;
    m_isSelectProduct = true;
    calc.orderModel.deliveryType = 2;
    productRequest.size = productPageSize();
    // Online the grid has no end: every pull at its end asks the next page, also past an empty one.
    setEachPullAsksNextPage(true);
    m_grid = makeListItem<OrderProductMB>();
    m_cart = new GadgetListModel<OrderProductMB>(this);
    setDateOrder(now().toString(kDateFormat));
    if (services.connectivity)
        connect(services.connectivity, &ConfigTY::isOfflineChanged, this, [this] {
            Q_EMIT offlineChanged();
            publish();
        });
}

CreateOrderCtrl::~CreateOrderCtrl() = default;

QDateTime CreateOrderCtrl::now() const {
    return services.clock ? services.clock->now() : QDateTime::currentDateTime();
}

bool CreateOrderCtrl::isOffline() const {
    return services.connectivity && services.connectivity->isOffline();
}

namespace {

// The voucher/discount lines and the reduction note stay out of the cart's list.
bool shownInCart(const OrderProductMB& line) {
    return line.feature != LineFeature::discount && line.feature != LineFeature::vatNote;
}

// The rows `rows` hands to `model` after `offset` rows of its own, compared where they stand: a
// change that keeps the count updates only the rows that differ, any other replaces them all (the
// view rebuilds), from `all()`. No copy of the rows is made unless they are replaced.
template <typename Rows, typename Pick, typename All>
void syncRows(GadgetListModel<OrderProductMB>* model, const Rows& rows, qsizetype offset, Pick&& pick,
              All&& all) {
    const qsizetype picked = std::count_if(rows.cbegin(), rows.cend(), pick);
    if (model->count() != picked + offset) {
        model->replace(all());
        return;
    }
    qsizetype row = offset;
    for (const OrderProductMB& line : rows) {
        if (!pick(line))
            continue;
        if (!(model->at(row) == line))
            model->update(row, line);
        ++row;
    }
}

} // namespace

QList<OrderProductMB> CreateOrderCtrl::filteredListProduct() const {
    QList<OrderProductMB> out;
    out.reserve(calc.listProductOrder.size());
    for (const OrderProductMB& line : calc.listProductOrder)
        if (shownInCart(line))
            out.append(line);
    return out;
}

QVariantList CreateOrderCtrl::listCategoryValue() const {
    QVariantList out;
    for (const ProductGroups& g : listCategory)
        out.append(QVariantMap{{QStringLiteral("id"), g.id ? QVariant(*g.id) : QVariant()},
                               {QStringLiteral("name"), g.name}});
    return out;
}

QVariantMap CreateOrderCtrl::orderInfo() const {
    const OrderModelMB& o = calc.orderModel;
    return {{QStringLiteral("buyerName"), o.buyerName},
            {QStringLiteral("deliveryType"), o.deliveryType},
            {QStringLiteral("quantity"), o.quantity},
            {QStringLiteral("amount"), o.amount},
            {QStringLiteral("totalPreTax"), o.totalPreTax},
            {QStringLiteral("vatAmount"), o.vatAmount},
            {QStringLiteral("totalAmount"), o.totalAmount},
            {QStringLiteral("customerId"), o.customerId},
            {QStringLiteral("description"), o.description},
            {QStringLiteral("amountBeforeVoucher"), calc.amountBeforeVoucher},
            {QStringLiteral("lineCount"), int(calc.listProductOrder.size())}};
}

QVariantMap CreateOrderCtrl::customerMap(const CustomerResponse& c) {
    const bool hasCard = c.cardInformation && c.cardInformation->cardId != -1;
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("code"), c.code},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("phoneNumber"), c.phoneNumber},
            {QStringLiteral("taxCode"), c.taxCode},
            {QStringLiteral("pointBalance"), c.pointBalance},
            {QStringLiteral("moneyBalance"), c.moneyBalance},
            {QStringLiteral("hasCard"), hasCard},
            {QStringLiteral("cardName"), hasCard ? c.cardInformation->cardName : QString()},
            // A named customer: neither the walk-in one nor one without a name.
            {QStringLiteral("isNamed"), c.code != CustomerResponse::walkInCode && !c.name.isEmpty()}};
}

QVariantMap CreateOrderCtrl::tableValue() const {
    return {{QStringLiteral("areaUnitId"), table.areaUnitId ? QVariant(*table.areaUnitId) : QVariant()},
            {QStringLiteral("areaUnitName"), table.areaUnitName.value_or(QString())},
            {QStringLiteral("areaName"), table.areaName.value_or(QString())}};
}

qsizetype CreateOrderCtrl::gridIndexOf(qint64 productProductUnitId) {
    if (m_gridIndexSize != calc.listProduct.size()) {
        m_gridIndex.clear();
        m_gridIndex.reserve(calc.listProduct.size());
        // The first entry of a unit wins, as a search from the front would find it.
        for (qsizetype i = calc.listProduct.size() - 1; i >= 0; --i)
            m_gridIndex.insert(calc.listProduct.unitAt(i), i);
        m_gridIndexSize = calc.listProduct.size();
    }
    return m_gridIndex.value(productProductUnitId, -1);
}

void CreateOrderCtrl::clearGrid() {
    calc.listProduct.clear();
    m_gridIndexSize = -1;
    m_gridReset = true;
}

void CreateOrderCtrl::appendToGrid(OrderProductMB product) {
    const bool indexed = m_gridIndexSize == calc.listProduct.size();
    const qint64 unit = product.productProductUnitId;
    calc.listProduct.append(std::move(product));
    if (indexed) {
        if (!m_gridIndex.contains(unit))
            m_gridIndex.insert(unit, calc.listProduct.size() - 1);
        m_gridIndexSize = calc.listProduct.size();
    }
}

namespace {

// The grid's index of product units for `count` rows, none when a unit repeats.
template <typename UnitAt>
std::optional<QHash<qint64, qsizetype>> unitIndex(qsizetype count, UnitAt&& unitAt) {
    QHash<qint64, qsizetype> index;
    index.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 unit = unitAt(i);
        if (index.contains(unit))
            return std::nullopt;
        index.insert(unit, i);
    }
    return index;
}

} // namespace

bool CreateOrderCtrl::takeWholeGrid(QList<OrderProductMB>& rows) {
    if (!calc.listProduct.isEmpty())
        return false;
    auto index = unitIndex(rows.size(), [&rows](qsizetype i) { return rows.at(i).productProductUnitId; });
    if (!index)
        return false;
    calc.listProduct = GridRows(std::exchange(rows, {}));
    m_gridIndex = std::move(*index);
    m_gridIndexSize = calc.listProduct.size();
    return true;
}

bool CreateOrderCtrl::takeWholeGrid(GridRows& rows) {
    if (!calc.listProduct.isEmpty())
        return false;
    // The units alone: no row is made for the index.
    auto index = unitIndex(rows.size(), [&rows](qsizetype i) { return rows.unitAt(i); });
    if (!index)
        return false;
    calc.listProduct = std::exchange(rows, {});
    m_gridIndex = std::move(*index);
    m_gridIndexSize = calc.listProduct.size();
    return true;
}

void CreateOrderCtrl::publish() {
    const qsizetype offset = isOffline() ? 0 : 1;
    const qsizetype shown = m_grid->count() - offset; // grid rows the model holds
    const bool addTileRight = offset == 0 || (m_grid->count() > 0 && m_grid->at(0).isAddProduct);
    // Offline, rows added to a model that still holds its own (the first fill) make it mirror the
    // grid, below.
    const bool offlineGrows = offset == 0 && !m_grid->isMirror() && shown < calc.listProduct.size();
    if (m_gridFull || m_gridReset || offlineGrows || !addTileRight || shown < 0 ||
        shown > calc.listProduct.size()) {
        if (offset == 0) {
            // Offline the model mirrors the grid: a row is copied when the view reads it, and the
            // grid makes the row (maps its stored product) only then, so a catalogue of tens of
            // thousands of products costs the rows shown. Only the rows read can differ. A row
            // the grid no longer has (emptied, not published yet) reads as an empty line until
            // the publish.
            if (m_grid->count() != calc.listProduct.size()) {
                m_grid->mirror(calc.listProduct.size(), [this](qsizetype row) {
                    return row < calc.listProduct.size() ? calc.listProduct.at(row) : OrderProductMB();
                });
            } else {
                for (qsizetype row = 0; row < calc.listProduct.size(); ++row)
                    if (m_grid->isRead(row) && !(m_grid->at(row) == calc.listProduct.at(row)))
                        m_grid->update(row, calc.listProduct.at(row));
            }
        } else {
            const OrderProductMB addTile = UpdateList::listOrderProduct({}, false).at(0);
            const auto all = [&] {
                QList<OrderProductMB> rows;
                rows.reserve(calc.listProduct.size() + 1);
                rows.append(addTile);
                for (const OrderProductMB& row : std::as_const(calc.listProduct))
                    rows.append(row);
                return rows;
            };
            syncRows(
                m_grid, calc.listProduct, offset, [](const OrderProductMB&) { return true; }, all);
            if (!m_grid->isEmpty() && !(m_grid->at(0) == addTile))
                m_grid->update(0, addTile);
        }
    } else {
        // Only the marked rows changed (of them, only those the model holds can differ); rows
        // past the model's end were appended.
        for (qsizetype row : std::as_const(m_gridDirty))
            if (row >= 0 && row < shown && m_grid->isRead(row + offset) &&
                !(m_grid->at(row + offset) == calc.listProduct.at(row)))
                m_grid->update(row + offset, calc.listProduct.at(row));
        if (shown < calc.listProduct.size()) {
            if (m_grid->isMirror())
                m_grid->mirrorAppended(calc.listProduct.size() - shown);
            else
                m_grid->append(calc.listProduct.mid(shown));
        }
    }
    m_gridDirty.clear();
    m_gridFull = true;
    m_gridReset = false;
    syncRows(m_cart, calc.listProductOrder, 0, shownInCart, [this] { return filteredListProduct(); });
    Q_EMIT cartChanged();
    Q_EMIT orderModelChanged();
    Q_EMIT updated();
}

bool CreateOrderCtrl::takeGridPage(const PageTicket& ticket, qsizetype rows) {
    // A superseded answer moves nothing: its rows are dropped and the newer load decides.
    return isCurrentPage(ticket) && takeRows(ticket, rows);
}

void CreateOrderCtrl::setGroupId(std::optional<qint64> id) {
    if (groupId == id)
        return;
    groupId = id;
    Q_EMIT groupIdChanged();
}

void CreateOrderCtrl::setDeliveryType(int type) {
    setDeliveryTypeValue(type);
}

void CreateOrderCtrl::setUpdateMode(bool update) {
    calc.isUpdate = update;
    setIsUpdate(update);
}

void CreateOrderCtrl::setCompanyFlags(int invoiceType, bool discountVatLine, bool discountVatOrder,
                                      bool kitchen) {
    calc.invoiceType = invoiceType;
    calc.isDiscountVatLine = discountVatLine;
    calc.isDiscountVatOrder = discountVatOrder;
    calc.isKitchen = kitchen;
    setInvoiceType(invoiceType);
    setIsDiscountVatLine(discountVatLine);
    setIsDiscountVatOrder(discountVatOrder);
    setIsKitchen(kitchen);
}

// ---- CreateOrderCtrlImp ------------------------------------------------------------------------

CreateOrderCtrlImp::CreateOrderCtrlImp(CreateOrderServices services, std::optional<ArgumentModel> arg,
                                       QObject* parent)
    : CreateOrderCtrl(services, parent) {
    argument = std::move(arg);
    setHasArguments(argument.has_value());
}

CreateOrderCtrlImp::~CreateOrderCtrlImp() = default;

void CreateOrderCtrlImp::onInit() {
    initControllers();
    if (services.features.appInfor)
        calc.applyCompany(services.features.appInfor->lastCompany);
    calc.feedback = feedback();
    calc.update = [this] { Q_EMIT updated(); };
    if (!isOffline()) {
        launch(initFunctionOnline(), Loading::Flag);
    } else {
        // Offline the company's stored settings still decide VAT and the kitchen flow, and an
        // order started at a table stays at that table; a bill the server holds cannot be
        // changed without it.
        getConfig();
        if (argument && argument->table) {
            ArgumentModel tableOnly = *argument;
            tableOnly.item.reset();
            orderHandlingCtrl->getDataArgument(tableOnly);
            if (argument->item)
                if (Feedback* f = feedback())
                    f->showDialogNoInternet({});
        }
        publish();
    }
    BaseSearchAppbarController::onInit();
}

void CreateOrderCtrlImp::onClose() {
    // A save whose answer never came and whose fate the page could not learn outlives the page:
    // the bill may be on the server, and its kitchen still waits for it.
    if (orderHandlingCtrl)
        orderHandlingCtrl->handOverUnansweredSave();
    // The reservation chosen for this order is forgotten with the page.
    if (services.features.appBox)
        launch([](AppBox* box, QString key) -> Action<> {
            co_await box->remove(std::move(key));
        }(services.features.appBox, kReservationKey));
    BaseSearchAppbarController::onClose();
}

void CreateOrderCtrlImp::initControllers() {
    Q_ASSERT(!productHandlingCtrl);
    helperLinks = std::make_unique<OrderHelperLinks>(*this);
    productHandlingCtrl = std::make_unique<ProductHandlingCtrlImp>(
        ProductHandlingCtrlImp::Ports{.lines = *this,
                                      .step = *this,
                                      .messages = *this,
                                      .state = *this,
                                      .kitchen = *helperLinks,
                                      .withdrawal = *helperLinks,
                                      .promotions = *helperLinks},
        services.features, createOrderRepository, services.editSheets);
    orderHandlingCtrl = std::make_unique<OrderHandlingCtrlImp>(
        OrderHandlingCtrlImp::Ports{.lines = *this,
                                    .customer = *this,
                                    .messages = *this,
                                    .state = *this,
                                    .setup = *this,
                                    .printing = *this,
                                    .cart = *helperLinks,
                                    .customers = *helperLinks,
                                    .offline = *helperLinks},
        OrderHandlingCtrlImp::Services{.features = services.features,
                                       .clock = services.clock,
                                       .sheets = services.sheets,
                                       .repository = createOrderRepository,
                                       .owner = *this,
                                       .keptSaves = services.keptSaves});
    // The offline data is the page's pane: started by its onInit, closed with it.
    GetDataCtrl* offlineData = nullptr;
    if (services.offlineBoxes)
        offlineData = adoptPane(new GetDataCtrl({.lines = *this,
                                                 .state = *this,
                                                 .customer = *this,
                                                 .cart = *helperLinks,
                                                 .groups = *helperLinks},
                                                services.features, services.offlineBoxes),
                                services.features.registry);
    createOrderOffCtrl = std::make_unique<CreateOrderOffCtrImp>(
        CreateOrderOffCtrImp::Ports{
            .lines = *this, .cart = *helperLinks, .messages = *this, .printing = *this},
        services.features, services.offlineBoxes, offlineData);
    customerAndCategoryHanlingCtrl = std::make_unique<CustomerAndCategoryHanlingCtrl>(
        CustomerAndCategoryHanlingCtrl::Ports{.messages = *this, .customer = *this, .categories = *this},
        createOrderRepository);
    cancelDishHanlingCtrl =
        std::make_unique<CancelDishHanlingCtrl>(CancelDishHanlingCtrl::Ports{.lines = *this,
                                                                             .messages = *this,
                                                                             .state = *this,
                                                                             .setup = *this,
                                                                             .printing = *this,
                                                                             .cart = *helperLinks,
                                                                             .promotions = *helperLinks,
                                                                             .saving = *helperLinks},
                                                services.sheets);
    promotionHanlingCtrl =
        std::make_unique<PromotionHanlingCtrl>(PromotionHanlingCtrl::Ports{.lines = *this,
                                                                           .customer = *this,
                                                                           .messages = *this,
                                                                           .state = *this,
                                                                           .cart = *helperLinks,
                                                                           .withdrawal = *helperLinks},
                                               services.features, services.vouchers, *this);
    removeVoucherCtrl = std::make_unique<RemoveVoucherCtrl>(*this, *helperLinks);
}

void CreateOrderCtrl::forgetSnapshot() {
    oldOrderJson.reset();
    oldOrderHeadJson.clear();
    oldOrderLines.reset();
    oldQuantityMap.clear();
}

Action<> CreateOrderCtrlImp::startUpStep(Action<> load) {
    co_await goOnAfterFailure(
        std::move(load), [this](const ResponseRefused& refusal) { showRefusal(refusal); },
        [this](const RequestError& error) { onRequestError(error); });
}

Action<> CreateOrderCtrlImp::initFunctionOnline() {
    co_await customerAndCategoryHanlingCtrl->getDataInit();
    co_await startUpStep(promotionHanlingCtrl->getDataInit());
    co_await startUpStep(productHandlingCtrl->getDataInit());
    getConfig();
    if (argument)
        orderHandlingCtrl->getDataArgument(*argument);
    // A bill takes its customer's promotions; a plain opening the walk-in customer's. An argument
    // without a bill (a free table, the bill list's add-new) keeps what the start-up loaded.
    if (argument && argument->item)
        co_await startUpStep(promotionHanlingCtrl->getVoucherPromotion(argument->item->customerId));
    else if (!argument)
        co_await startUpStep(promotionHanlingCtrl->getVoucherPromotion(customerDefault.id));
    UpdateOrderModel::initVatRateOrder(calc);
    publish();
    // An earlier page's save whose fate was not known when it closed: the server is asked now,
    // before this page saves, so that its kitchen tickets come out ahead of this order's.
    if (services.keptSaves && services.keptSaves->size() > 0)
        launchExclusive(QStringLiteral("print"), orderHandlingCtrl->settleKeptSaves(), Loading::Overlay);
}

void CreateOrderCtrlImp::getConfig() {
    if (!services.features.appInfor)
        return;
    const AppInfor& info = *services.features.appInfor;
    const LastCompany& company = info.lastCompany;
    const std::optional<int> discountType = company.discountType;
    isOrderDiscount = !discountType || *discountType == 0 || *discountType == 2;
    calc.isLineDiscount = !discountType || *discountType == 1 || *discountType == 2;
    const int invoice = company.invoiceType.value_or(VatMode::none);
    const bool discountVat = company.discountVat.value_or(0) == 1;
    const bool perLine = discountVat && company.taxReductionType.value_or(0) == 1 && invoice == VatMode::none;
    const bool perOrder = discountVat && invoice == VatMode::none;
    bool kitchen = calc.isKitchen;
    if (company.displayConfig && !company.displayConfig->isEmpty()) {
        for (const DisplayConfigModel& entry : info.listDisplayConfig)
            if (entry.code == QLatin1String("KITCHEN")) {
                kitchen = entry.active;
                break;
            }
    }
    calc.applyCompany(company);
    setCompanyFlags(invoice, perLine, perOrder, kitchen);
    setIsBuyer(company.isBuyer.value_or(0) == 1);
}

namespace {

QByteArray headText(const OrderModelMB& order) {
    OrderModelMB head = order;
    head.products.reset();
    return head.toJsonText();
}

bool sameLines(const std::optional<QList<OrderProductMB>>& a, const std::optional<QList<OrderProductMB>>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->isSharedWith(*b);
}

} // namespace

void CreateOrderCtrlImp::takeSnapshot() {
    oldOrderJson = calc.orderModel.toJsonText();
    oldOrderHeadJson = headText(calc.orderModel);
    oldOrderLines = calc.orderModel.products;
}

double CreateOrderCtrl::savedQuantityOf(qint64 productProductUnitId) const {
    double saved = 0;
    if (calc.orderModel.id && oldOrderLines)
        for (const OrderProductMB& line : std::as_const(*oldOrderLines))
            if (!line.haveTopping && line.feature == LineFeature::product &&
                line.productProductUnitId == productProductUnitId)
                saved += line.quantity;
    return saved;
}

void CreateOrderCtrlImp::checkUpdate() {
    // The order's text is compared only in edit mode. While the order still shares its lines with
    // the snapshot, only the text without the lines can differ.
    if (oldOrderJson) {
        const bool changed = sameLines(calc.orderModel.products, oldOrderLines) && !oldOrderHeadJson.isEmpty()
                                 ? headText(calc.orderModel) != oldOrderHeadJson
                                 : calc.orderModel.toJsonText() != *oldOrderJson;
        setIsChangeOrder(changed);
    }
    // A loaded bill is measured against its kitchen map also when that map is empty (a bill whose
    // lines the kitchen does not count): a dish added to it is a change the kitchen must hear of.
    if (oldOrderJson || !oldQuantityMap.isEmpty())
        isChangeQuantity = toMapQuantity(calc.listProductOrder) != oldQuantityMap;
}

void CreateOrderCtrlImp::checkBackButton() {
    // A save in flight, or the prints after it, still own the order: leaving now would close the
    // controller under them, and the bill would reach the server without its receipt or tickets.
    if (isSaving())
        return;
    // A save that got no answer may stand on the server: before the page is left, the server is
    // asked, so that neither the bill nor its kitchen ticket is lost with the page.
    if (orderHandlingCtrl->hasUnansweredSave()) {
        launchExclusive(QStringLiteral("save"), backAfterUnansweredSave(), Loading::Overlay);
        return;
    }
    goBack();
}

Action<> CreateOrderCtrlImp::backAfterUnansweredSave() {
    using Outcome = OrderHandlingCtrlImp::UnansweredOutcome;
    const Outcome outcome = co_await orderHandlingCtrl->learnUnansweredSave();
    if (isClosed())
        co_return;
    // A bill that may be the order, changed at another till: leaving sends nothing either.
    if (outcome == Outcome::NotHeld || outcome == Outcome::MayBeEdited) {
        goBack();
        co_return;
    }
    if (outcome == Outcome::Unknown) {
        // Not "the order will not be saved": it may be saved already.
        if (Feedback* f = feedback()) {
            QPointer<CreateOrderCtrlImp> self(this);
            f->showDialogConfirm(
                QStringLiteral("order_leaveSaveStateUnknown"), QStringLiteral("order_confirmOrder"),
                [self] {
                    if (self)
                        self->leavePage();
                },
                {}, QStringLiteral("order_refuseOrder"), QStringLiteral("order_notificationCreateOrder"));
        }
    }
    // Held: the save went on as if its answer had come (prints, then reset or back to the tables).
}

void CreateOrderCtrlImp::goBack() {
    if (isUpdate()) {
        if (isSelectProduct()) {
            setIsSelectProduct(false);
            return;
        }
        leavePage(calc.orderModel.id ? QVariant(*calc.orderModel.id) : QVariant());
        return;
    }
    if (isSelectProduct() || !isTablet()) {
        // A row not made yet is a catalogue product as stored: never chosen.
        bool chosen = false;
        for (qsizetype i = 0; i < calc.listProduct.size() && !chosen; ++i)
            chosen = calc.listProduct.isMade(i) && calc.listProduct.at(i).isSelected &&
                     calc.listProduct.at(i).quantity != 0;
        if (chosen) {
            if (isSelectProduct()) {
                if (Feedback* f = feedback()) {
                    QPointer<CreateOrderCtrlImp> self(this);
                    f->showDialogConfirm(
                        QStringLiteral("order_messageCreateOrder"), QStringLiteral("order_confirmOrder"),
                        [self] {
                            if (self)
                                self->leavePage();
                        },
                        {}, QStringLiteral("order_refuseOrder"),
                        QStringLiteral("order_notificationCreateOrder"));
                }
            } else {
                setIsSelectProduct(true);
            }
            return;
        }
    }
    leavePage();
}

// Offline the order page replaces the page it came from and is the only page: a plain back would
// leave an empty window and destroy the page inside its own back handler.
void CreateOrderCtrlImp::leavePage(const QVariant& result) {
    Navigator* navigator = services.features.navigator;
    if (!navigator)
        return;
    if (navigator->depth() > 1) {
        navigator->back(result);
        return;
    }
    QPointer<Navigator> guarded(navigator);
    QMetaObject::invokeMethod(
        navigator,
        [guarded] {
            if (guarded)
                guarded->leave(guarded->currentPage());
        },
        Qt::QueuedConnection);
}

void CreateOrderCtrlImp::visibleSearch() {
    setIsShowSearch(!isShowSearch());
    if (!isShowSearch()) {
        clearSearch();
        productRequest.keyword.clear();
        refresh();
    }
}

Action<> CreateOrderCtrlImp::functionSearch() {
    if (!searchText().isEmpty())
        clearGrid();
    if (isOffline()) {
        if (GetDataCtrl* data = createOrderOffCtrl->dataCtrl) {
            clearGrid();
            data->itemRequest.key = searchText().trimmed();
            data->getListProductFromBox();
        }
        publish();
        co_return;
    }
    const PageTicket ticket = beginRefresh();
    productRequest.keyword = searchText().trimmed();
    productRequest.groupId = groupId;
    co_await productHandlingCtrl->getListProduct(ticket);
    productHandlingCtrl->getListAfterApplyFilter();
    publish();
}

Action<> CreateOrderCtrlImp::onRefresh() {
    if (isOffline())
        co_return;
    clearGrid();
    const PageTicket ticket = beginRefresh();
    co_await productHandlingCtrl->getListProduct(ticket);
    productHandlingCtrl->addCart();
    productHandlingCtrl->getListAfterApplyFilter();
    publish();
}

Action<> CreateOrderCtrlImp::onLoadMore() {
    if (isOffline())
        co_return;
    const PageTicket ticket = beginLoadMore();
    co_await productHandlingCtrl->getListProduct(ticket);
    productHandlingCtrl->getListAfterApplyFilter();
    publish();
}

void CreateOrderCtrlImp::selectFilter(int index) {
    launch(selectFilterAction(index));
}

Action<> CreateOrderCtrlImp::selectFilterAction(int index) {
    if (index < 0 || index >= listCategory.size())
        co_return;
    setGroupId(listCategory.at(index).id);
    productHandlingCtrl->scrollerToItem(index);
    co_await reloadGridOfGroup();
}

// The grid again from its first page for the chosen group: from the box offline, else the server.
Action<> CreateOrderCtrlImp::reloadGridOfGroup() {
    clearGrid();
    if (isOffline()) {
        if (GetDataCtrl* data = createOrderOffCtrl->dataCtrl) {
            data->itemRequest.groupId = groupId.value_or(0);
            data->getListProductFromBox();
        }
        publish();
        co_return;
    }
    const PageTicket ticket = beginRefresh();
    productRequest.groupId = groupId;
    co_await productHandlingCtrl->getListProduct(ticket);
    productHandlingCtrl->getListAfterApplyFilter();
    publish();
}

QDateTime CreateOrderCtrlImp::dateOrderMinimum() const {
    return QDateTime(QDate(now().date().year() - 1, 1, 1), QTime(0, 0));
}

bool CreateOrderCtrlImp::selectDateOrder(const QDateTime& chosen) {
    if (refusesChange())
        return false;
    if (!chosen.isValid() || chosen < dateOrderMinimum() || chosen > dateOrderMaximum())
        return false;
    const QString text = chosen.toString(kDateFormat);
    setDateOrder(text);
    calc.orderModel.billDate = text;
    checkUpdate();
    publish();
    return true;
}

bool CreateOrderCtrlImp::selectDateOrderDay(const QDate& day, const QString& time) {
    if (refusesChange())
        return false;
    if (!day.isValid())
        return false;
    QDateTime current = QDateTime::fromString(dateOrder(), kDateFormat);
    if (!current.isValid())
        current = now();
    QTime timeOfDay = current.time();
    if (!time.isEmpty()) {
        timeOfDay = QTime::fromString(time, QStringLiteral("HH:mm"));
        if (!timeOfDay.isValid())
            return false;
    }
    QDateTime chosen(day, timeOfDay);
    // Today with a time still to come is now.
    if (chosen > dateOrderMaximum())
        chosen = dateOrderMaximum();
    return selectDateOrder(chosen);
}

void CreateOrderCtrlImp::setDescription(const QString& text) {
    if (refusesChange())
        return;
    calc.orderModel.description = text.trimmed();
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::getCustomerDefault() {
    if (refusesChange())
        return;
    launch(getCustomerDefaultAction());
}

Action<> CreateOrderCtrlImp::getCustomerDefaultAction() {
    customer = customerDefault;
    calc.orderModel.customerId = customer.id;
    calc.orderModel.customerName = customer.name;
    calc.listVoucher.clear();
    removeVoucherCtrl->removeListProdVoucher();
    publishCustomer();
    // Whatever the promotions request answers, the order drops the old customer's discount and is
    // shown as it now stands: a failure is shown and the steps after it still run.
    co_await startUpStep(promotionHanlingCtrl->getVoucherPromotion(calc.orderModel.customerId));
    UpdateOrderModel::updateDiscountOrder(calc);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::getCustomer(const CustomerResponse& c) {
    launch(getCustomerAction(c));
}

Action<> CreateOrderCtrlImp::getCustomerAction(CustomerResponse c) {
    customer = c;
    calc.orderModel.customerId = c.id;
    calc.orderModel.customerName = c.name;
    removeVoucherCtrl->removeListProdVoucher();
    publishCustomer();
    // As for the walk-in customer: a failed request still leaves the order recomputed.
    co_await startUpStep(promotionHanlingCtrl->getVoucherPromotion(c.id));
    calc.listVoucher.removeIf([](const Voucher& v) { return v.type == 102; });
    UpdateOrderModel::updateDiscountOrder(calc);
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::setBuyerName(const QString& name) {
    if (refusesChange())
        return;
    calc.orderModel.buyerName = name;
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::selectDeliveryType(int type) {
    if (refusesChange())
        return;
    setDeliveryType(type);
    calc.orderModel.deliveryType = type;
    checkUpdate();
    publish();
}

void CreateOrderCtrlImp::tapProduct(int gridRow, const QString& text) {
    if (refusesChange())
        return;
    QuantityField field{text};
    productHandlingCtrl->selectProductCreateOrder(gridRow, field);
}

void CreateOrderCtrlImp::setGridQuantity(int gridRow, const QString& text) {
    if (refusesChange())
        return;
    if (gridRow < 0 || gridRow >= gridModel()->count())
        return;
    QuantityField field{text};
    productHandlingCtrl->setQuantity(field, gridModel()->at(gridRow));
}

void CreateOrderCtrlImp::setCartQuantity(int cartRow, const QString& text) {
    if (refusesChange())
        return;
    if (cartRow < 0 || cartRow >= cartModel()->rows().size())
        return;
    QuantityField field{text};
    const OrderProductMB line = cartModel()->at(cartRow);
    productHandlingCtrl->setQuantity(field, line);
    if (line.haveTopping) {
        productHandlingCtrl->setQuantityProdHaveTopping(line);
        publish();
    }
}

void CreateOrderCtrlImp::removeCartLine(int cartRow) {
    if (refusesChange())
        return;
    if (cartRow >= 0 && cartRow < cartModel()->rows().size())
        productHandlingCtrl->actionRemove(cartModel()->at(cartRow));
}

void CreateOrderCtrlImp::openCartLine(int cartRow) {
    if (refusesChange())
        return;
    if (cartRow >= 0 && cartRow < cartModel()->rows().size() && !cartModel()->at(cartRow).isPromotion)
        productHandlingCtrl->productDetail(cartModel()->at(cartRow));
}

bool CreateOrderCtrlImp::confirmVatRate(int gridRow, const QString& text) {
    if (refusesChange())
        return false;
    return productHandlingCtrl->checkOverStock(gridRow, text);
}

void CreateOrderCtrlImp::goToOrder() {
    productHandlingCtrl->getProductToCreateOrder();
}

QString CreateOrderCtrlImp::quantityText(double quantity) const {
    return CurrencyUtils::formatCurrencyForeign(quantity, std::nullopt, calc.company.roundScaleQuantity);
}

QVariantMap CreateOrderCtrlImp::lineView(int cartRow) const {
    if (cartRow < 0 || cartRow >= cartModel()->rows().size())
        return {};
    const LastCompany* company =
        services.features.appInfor ? &services.features.appInfor->lastCompany : nullptr;
    return OrderLineView::lineView(cartModel()->at(cartRow), calc, currentCustomerId(),
                                   company ? company->voucherApply.value_or(0) : 0,
                                   company ? company->businessType.value_or(0) : 0);
}

bool CreateOrderCtrlImp::tileHasPromotion(int gridRow) const {
    if (gridRow < 0 || gridRow >= gridModel()->count() || !services.features.appInfor)
        return false;
    const OrderProductMB& p = gridModel()->at(gridRow);
    return services.features.appInfor->lastCompany.voucherApply.value_or(0) == 1 && !p.isPromotion &&
           OrderLineView::hasCustomerCondition(p, currentCustomerId());
}

QString CreateOrderCtrlImp::tileQuantityText(int gridRow) const {
    if (gridRow < 0 || gridRow >= gridModel()->count())
        return quantityText(0);
    const OrderProductMB& p = gridModel()->at(gridRow);
    if (!p.isSelected)
        return quantityText(0);
    return quantityText(p.haveTopping ? p.totalQuantity : p.quantity);
}

bool CreateOrderCtrlImp::displayActive(const QString& code) const {
    if (!services.features.appInfor)
        return false;
    const auto entry = services.features.appInfor->displayConfig(code);
    return entry && entry->active;
}

QString CreateOrderCtrlImp::displayName(const QString& code) const {
    if (!services.features.appInfor)
        return {};
    const auto entry = services.features.appInfor->displayConfig(code);
    return entry ? entry->displayText() : QString();
}

QString CreateOrderCtrlImp::productStepTitle() const {
    const QString name = displayName(QStringLiteral("BILL_ORDER"));
    return name.isEmpty() ? kmt::tr(QStringLiteral("order_sell")) : name;
}

QList<ProductGroups>& CreateOrderCtrlImp::sortListCreate(QList<ProductGroups>& groups) {
    return CustomerAndCategoryHanlingCtrl::sortListCreate(groups);
}

} // namespace kmt::bill

#include "moc_create_order_ctrl.cpp"
