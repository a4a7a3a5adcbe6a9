/*
 * Runs the voucher page of an order: loads the vouchers, tracks the choice, previews the discount
 * and writes the outcome back to the order. The marks in listVoucher and the single
 * voucherSelected are the inputs; addListSelected derives listSelected from them, and the total,
 * the texts and the result are built from that list, so calculatorCard must follow a change of
 * choice. Gift products come from a separate sheet into listProductPromotion. Applying passes some
 * checks, then backWithResult adjusts the order's own lists and closes. The same code serves the
 * whole order and, with isType200, a single product.
 */
#include "kmt_feat_bill/order/create_order/voucher/voucher_ctrl.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_bill/order/calc/order_arithmetic.h"
#include "kmt_feat_bill/order/component/order_line_view.h"
#include "kmt_feat_bill/order/create_order/controller/create_order_ctrl.h"
#include "kmt_feat_bill/order/create_order/pickers/close_later.h"
#include "kmt_shared_dep/model/vat_model.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QDate>

namespace kmt::bill {

namespace {

// These kinds give products instead of money off the bill, so calculatorCard leaves them out of
// the total and getNameVoucher leaves them out of the text.
bool vcGiftType(int type) {
    return type == VoucherKind::billGiftTiers || type == VoucherKind::buyAndGet;
}

bool vcSharesGroup(const QList<qint64>& a, const QList<std::optional<qint64>>& b) {
    // Missing ids are skipped, and an empty list on either side gives false.
    for (const std::optional<qint64>& id : b)
        if (id && a.contains(*id))
            return true;
    return false;
}

// A condition's discount on `amount`: its fixed value, else its percent; never negative.
double vcDiscountOf(const Conditions& c, double amount) {
    return totalDiscountVoucher(c, amount);
}

QString vcMoney(double value) {
    return CurrencyUtils::formatCurrencyForeign(value);
}

// "yyyy-MM-dd..." as "dd/MM/yyyy"; anything else unchanged.
QString vcDayText(const QString& endTime) {
    // Ten characters cover the day, so a time after it does not make the parse fail.
    const QDate day = QDate::fromString(endTime.left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : endTime;
}

} // namespace

// Besides deciding, this sets isProductPromotion, which the selection and the rows read later, so
// loaded vouchers have to pass through here before use.
bool acceptVoucher(Voucher& voucher, const VoucherArgument& argument) {
    voucher.isProductPromotion = vcGiftType(voucher.type);
    // In product mode one matching condition is enough, by the product's own unit or else by a
    // shared group. A voucher with neither is dropped.
    if (argument.isType200) {
        if (argument.productProductUnitId)
            for (const Conditions& c : std::as_const(voucher.conditions))
                if (c.buyProductProductUnitId.contains(*argument.productProductUnitId))
                    return true;
        const QList<std::optional<qint64>> groups =
            argument.productGroupIds.value_or(QList<std::optional<qint64>>());
        for (const Conditions& c : std::as_const(voucher.conditions))
            if (vcSharesGroup(c.buyProductGroupId, groups))
                return true;
        return false;
    }
    // The optional itself is tested, so even an empty gift list keeps buy-and-get vouchers off the
    // whole-order page.
    return !(voucher.type == VoucherKind::buyAndGet && argument.listProductPromotion);
}

// ---- VoucherCtrl --------------------------------------------------------------------------------

VoucherCtrl::VoucherCtrl(FeatureServices services, VoucherArgument argument, CreateOrderCtrl* createOrder,
                         QObject* parent)
    : BaseSearchAppbarController(services.request, parent), voucherArgument(std::move(argument)),
      cardVoucherRepository(services.request, this), m_services(services), m_createOrder(createOrder) {
    const std::optional<int> combine =
        services.appInfor ? services.appInfor->lastCompany.combineVoucherApply : std::nullopt;
    // Several vouchers can be marked only with a company setting of 1 and outside product mode; a
    // missing setting counts as 0.
    setIsMultiSelect(combine.value_or(0) == 1 && !voucherArgument.isType200);
    setCanLoadMore(false);
    // Without a navigator giftSheet is not set here, and selectProduct does nothing while it is
    // empty.
    if (services.navigator)
        giftSheet = std::make_shared<NavigatorGiftProductSheet>(services.navigator);
    m_rows = makeListItem<VoucherRow>();
    // appliedCodes, applyText and vatValue are computed from the total, so a change of it is
    // passed on through the general signal.
    connect(this, &VoucherCtrl::totalDiscountChanged, this, &VoucherCtrl::changed);
}

CreateOrderCtrl* VoucherCtrl::createOrderCtrl() const {
    return m_createOrder.data();
}

bool VoucherCtrl::showContent() const {
    // An id of 0 marks an empty Voucher, which stands for no choice here and in voucherSelected.
    if (listSelected.isEmpty() || listSelected.first().id == 0)
        return false;
    return std::any_of(listSelected.cbegin(), listSelected.cend(), [](const Voucher& v) {
        return v.type == VoucherKind::billDiscountTiers || v.type == VoucherKind::code;
    });
}

QString VoucherCtrl::appliedCodes() const {
    // Gift programmes add nothing to the total, so choosing one alone shows no codes.
    if (totalDiscount() == 0)
        return {};
    QStringList codes;
    for (const Voucher& v : listSelected)
        codes.append(v.code);
    return kmt::tr(QStringLiteral("order_applyVoucher")) + u' ' + codes.join(QStringLiteral(", "));
}

QString VoucherCtrl::applyText() const {
    QString text = kmt::tr(QStringLiteral("bills_applyText"));
    if (!voucherArgument.isType200)
        text += QStringLiteral(" | ") + kmt::tr(QStringLiteral("order_voucherDiscounted")) + u' ' +
                vcMoney(totalDiscount()) + kmt::tr(QStringLiteral("order_vnd"));
    return text;
}

QString VoucherCtrl::vatDetail() const {
    const int rate = vatRateVoucher();
    if (voucherArgument.vatRateVoucher && *voucherArgument.vatRateVoucher == VatModel::notSet)
        return {};
    // A rate that has no entry in the collection is shown as its number followed by the percent
    // text.
    const std::optional<VatModel> choice = AppCollection::findVATRate(rate);
    const QString name =
        choice ? kmt::tr(choice->label) : vcMoney(rate) + kmt::tr(QStringLiteral("order_percentSpace"));
    return QStringLiteral(" (") + name + u')';
}

double VoucherCtrl::vatValue() const {
    const int rate = vatRateVoucher();
    if (rate <= 0)
        return 0;
    const OrderCompany company =
        m_services.appInfor ? OrderCompany::of(m_services.appInfor->lastCompany) : OrderCompany();
    // A total of 200000 at rate 8 gives 16000 before the company's rounding.
    return rounding(totalDiscount() * rate / 100.0, company);
}

// ---- VoucherCtrlImp: loading ----------------------------------------------------------------------

VoucherCtrlImp::VoucherCtrlImp(FeatureServices services, VoucherArgument argument,
                               CreateOrderCtrl* createOrder, QObject* parent)
    : VoucherCtrl(services, std::move(argument), createOrder, parent), SelectProduct(services.appInfor) {}

void VoucherCtrlImp::onInit() {
    launch(initAction(), Loading::Flag);
    BaseSearchAppbarController::onInit();
}

Action<> VoucherCtrlImp::initAction() {
    // The order matters: getVoucherArgument copies earlier choices onto the loaded list, and it
    // finds a gift promotion by the flag that getListPromotionArg may set. A refused query returns
    // normally, so the later steps still run.
    co_await getAllVoucher();
    getListPromotionArg();
    getVoucherArgument();
    publishRows();
}

Action<> VoucherCtrlImp::getAllVoucher() {
    voucherRequest.customerId = voucherArgument.customerId.value_or(0);
    voucherRequest.keyword = searchText().trimmed();
    // The copy keeps this query's values while a later search rewrites voucherRequest during the
    // wait.
    const VoucherRequest request = voucherRequest;
    // Each query answers the whole list: only the answer to the latest one may replace it.
    std::optional<QList<Voucher>> answered;
    try {
        answered = co_await takePage<Voucher>(beginRefresh(), cardVoucherRepository.getAllVoucher(request));
    } catch (const ResponseRefused&) {
        // A refused query leaves the list as it was and tells nothing.
        co_return;
    }
    if (!answered)
        co_return;
    listVoucher.clear();
    for (Voucher& v : *answered)
        if (acceptVoucher(v, voucherArgument))
            listVoucher.append(std::move(v));
    publishRows();
}

Action<> VoucherCtrlImp::functionSearch() {
    // Emptied and published before the wait, so the previous results do not stay on screen during
    // a search. onRefresh clears without publishing and keeps the old rows visible until the
    // answer.
    listVoucher.clear();
    publishRows();
    co_await getAllVoucher();
    getListAfterRefresh();
    publishRows();
}

Action<> VoucherCtrlImp::onRefresh() {
    listVoucher.clear();
    co_await getAllVoucher();
    getListAfterRefresh();
    publishRows();
}

void VoucherCtrlImp::getListAfterRefresh() {
    // The chosen copy replaces the loaded voucher whole, so its mark and value survive a new
    // query. A chosen voucher missing from the answer is not added to the list.
    for (Voucher& shown : listVoucher)
        for (const Voucher& chosen : std::as_const(listSelected))
            if (chosen.id == shown.id) {
                shown = chosen;
                break;
            }
}

void VoucherCtrlImp::getListPromotionArg() {
    listProductPromotion.clear();
    CreateOrderCtrl* page = createOrderCtrl();
    // getVoucher102and200 passes over vouchers without this flag, so when an order is being
    // updated it is set here, before getVoucherArgument searches the same list.
    if (page && page->isUpdate() && voucherArgument.listVoucherSelected)
        for (Voucher& v : *voucherArgument.listVoucherSelected)
            v.isProductPromotion = vcGiftType(v.type);
    if (voucherArgument.listProdPromotionOrder)
        listProductPromotion.append(*voucherArgument.listProdPromotionOrder);
}

void VoucherCtrlImp::getVoucherArgument() {
    if (voucherArgument.listVoucherSelected) {
        QList<Voucher>& given = *voucherArgument.listVoucherSelected;
        const std::optional<Voucher> gift102 = getVoucher102and200(given, VoucherKind::billGiftTiers);
        setDiscountContent(voucherArgument.discountContent);
        // When vouchers combine, a given voucher found in the list replaces its entry and is
        // marked. A gift promotion also goes into voucherSelected, because it remains a single
        // choice.
        if (isMultiSelect()) {
            for (Voucher& shown : listVoucher) {
                for (Voucher& v : given)
                    if (v.id == shown.id) {
                        v.isSelected = true;
                        shown = v;
                        break;
                    }
                if (gift102)
                    voucherSelected = *gift102;
            }
        } else {
            // Without combining, a later marked voucher overwrites an earlier one, so the last
            // wins. In product mode it must also list this product's unit; otherwise a promotion
            // marked for another line would be shown as this one's choice.
            for (const Voucher& v : std::as_const(given)) {
                if (!v.isSelected)
                    continue;
                if (voucherArgument.isType200 &&
                    !(voucherArgument.productProductUnitId && v.productUnitIds.contains(std::optional<qint64>(
                                                                  *voucherArgument.productProductUnitId))))
                    continue;
                voucherSelected = v;
            }
        }
    }
    // Runs even when no vouchers were given, so that listSelected and the total are set from the
    // start.
    calculatorCard();
}

// ---- choosing -----------------------------------------------------------------------------------

void VoucherCtrlImp::selectVoucherAt(int voucherIndex) {
    // The bounds are tested because a refresh empties listVoucher while its old rows can still be
    // on screen.
    if (voucherIndex < 0 || voucherIndex >= listVoucher.size())
        return;
    selectVoucher(voucherIndex);
    publishRows();
}

void VoucherCtrlImp::selectVoucher(qsizetype index) {
    Voucher& voucher = listVoucher[index];
    if (isMultiSelect()) {
        // An ordinary voucher just toggles. A gift promotion goes on to selectOnly, which
        // overrides this mark: it unmarks the previous gift promotion, or clears this one on a
        // second tap.
        voucher.isSelected = !voucher.isSelected;
        if (voucher.isProductPromotion)
            selectOnly(voucher);
    } else {
        selectOnly(voucher);
    }
    // Gift products belong to one promotion: they are chosen again for another.
    if (voucher.isProductPromotion)
        listProductPromotion.clear();
    // getNameVoucher reads listSelected, which calculatorCard rebuilds, so the two cannot be
    // swapped.
    calculatorCard();
    getNameVoucher();
}

void VoucherCtrlImp::selectOnly(Voucher& voucher) {
    // In product mode the previous promotion stays marked: it may still apply to other lines.
    if (voucherSelected.id != 0) {
        voucherSelected.isSelected = voucherArgument.isType200;
        // voucherSelected is a copy, so the entry in the list needs its mark changed as well.
        for (Voucher& shown : listVoucher)
            if (shown.id == voucherSelected.id)
                shown.isSelected = voucherArgument.isType200;
        // A second tap on the choice clears it.
        if (voucher.id == voucherSelected.id) {
            voucherSelected = Voucher();
            return;
        }
    }
    // Marked before it is copied, so that voucherSelected carries isSelected; calculatorCard
    // counts no voucher without it.
    voucher.isSelected = true;
    voucherSelected = voucher;
}

// ---- the preview ------------------------------------------------------------------------------------

void VoucherCtrlImp::calculatorCard() {
    // Must come first: the loop below sums listSelected, which still holds the previous choice
    // until this call.
    addListSelected();
    const double base = amount();
    double total = 0;
    // A gift programme's discount goes to its gift lines, never to the bill: counting it here
    // would announce the whole bill as discounted.
    for (const Voucher& v : std::as_const(listSelected))
        if (v.isSelected && !v.conditions.isEmpty() && !vcGiftType(v.type))
            total += calculateMaxDiscount(v.conditions, base);
    // Combined vouchers can exceed the base: 70000 and 50000 on a base of 100000 make 120000,
    // which is cut to 100000.
    if (total > base)
        total = base;
    setTotalDiscount(total);
    // Sent even when the total stays the same, since the set of chosen vouchers may have changed.
    Q_EMIT changed();
}

double VoucherCtrlImp::calculateMaxDiscount(const QList<Conditions>& conditions, double base) const {
    const OrderCompany company =
        m_services.appInfor ? OrderCompany::of(m_services.appInfor->lastCompany) : OrderCompany();
    double best = 0;
    // Conditions of one voucher compete and do not add up: on a base of 500000, 5 percent gives
    // 25000, a fixed 30000 beats it, and the result is 30000. If none qualifies the result is 0.
    for (const Conditions& c : conditions)
        if (conditionQualifies(c, base))
            best = std::max(best, rounding(vcDiscountOf(c, base), company));
    return best;
}

void VoucherCtrlImp::addListSelected() {
    const double base = amount();
    // Each voucher's value is its last condition's discount, as the bill's voucher list shows it.
    auto valued = [base](Voucher v) {
        for (const Conditions& c : std::as_const(v.conditions))
            v.voucherValue = vcDiscountOf(c, base);
        return v;
    };
    listSelected.clear();
    if (isMultiSelect()) {
        // A marked gift-tier voucher is not taken from the list itself. The flag records that
        // there is one, and voucherSelected is appended once at the end, so at most one such
        // promotion gets in this way.
        bool gift102 = false;
        for (const Voucher& v : std::as_const(listVoucher)) {
            if (!v.isSelected)
                continue;
            if (v.type == VoucherKind::billGiftTiers) {
                gift102 = gift102 || v.isProductPromotion;
                continue;
            }
            listSelected.append(valued(v));
        }
        // A type-102 promotion stays a single choice even when vouchers combine.
        if (gift102 && voucherSelected.id != 0)
            listSelected.append(valued(voucherSelected));
    } else if (voucherSelected.id != 0) {
        // The marks in the list are not consulted here, because selectOnly leaves earlier
        // promotions marked in product mode.
        listSelected.append(valued(voucherSelected));
    }
}

void VoucherCtrlImp::getNameVoucher() {
    QStringList names;
    for (const Voucher& v : std::as_const(listSelected)) {
        if (vcGiftType(v.type) || v.conditions.isEmpty())
            continue;
        // Each voucher is described by the condition that gives the most at the current amount, so
        // two chosen vouchers read like "A + B".
        const std::optional<Conditions> best = findConditionHasMaxDiscount(v.conditions, amount());
        names.append(best ? best->desc : QString());
    }
    setDiscountContent(names.join(QStringLiteral(" + ")));
}

std::optional<Conditions> VoucherCtrlImp::findConditionHasMaxDiscount(const QList<Conditions>& conditions,
                                                                      double base) const {
    std::optional<Conditions> best;
    double bestDiscount = 0;
    for (const Conditions& c : conditions) {
        if (!conditionQualifies(c, base))
            continue;
        // Compared before rounding, unlike in calculateMaxDiscount. The first qualifying condition
        // is taken even if its discount is 0, so the result is empty only when none qualifies.
        const double discount = vcDiscountOf(c, base);
        // Ties keep the earlier condition.
        if (!best || discount > bestDiscount) {
            best = c;
            bestDiscount = discount;
        }
    }
    return best;
}

std::optional<Voucher> VoucherCtrlImp::getVoucher102and200(const QList<Voucher>& list, int type) {
    // The first match is returned. It relies on isProductPromotion, so a voucher of the right type
    // whose flag was not set is passed over.
    for (const Voucher& v : list)
        if (v.isProductPromotion && v.type == type)
            return v;
    return std::nullopt;
}

// Returns the first gift promotion that is chosen and still marked; applyToOrder uses it to hold
// back while no gift products are picked.
std::optional<Voucher> VoucherCtrlImp::checkVoucherUnselect() const {
    for (const Voucher& v : listSelected)
        if (vcGiftType(v.type) && v.isSelected)
            return v;
    return std::nullopt;
}

void VoucherCtrlImp::selectProduct(int voucherIndex) {
    if (m_closing || voucherIndex < 0 || voucherIndex >= listVoucher.size())
        return;
    // The coroutine takes the voucher by value, so it stays valid if listVoucher is reloaded while
    // the sheet is open.
    launchExclusive(QStringLiteral("selectProduct"), selectProduct(listVoucher.at(voucherIndex)));
}

Action<> VoucherCtrlImp::selectProduct(Voucher voucher) {
    if (!giftSheet)
        co_return;
    const QList<OrderProductMB> list = initData(*this, voucher.id);
    const QList<OrderProductMB> candidates = listPromotionMulti(list, voucher, voucherArgument.orderAmount);
    const std::optional<VoucherArgument> result =
        co_await giftSheet->openPickProduct(pickerArgument(candidates, voucher.id));
    // A cancelled sheet, or a page that began closing during the wait, leaves the marks and the
    // total alone.
    if (!result || m_closing)
        co_return;
    // Merged before the next test, which asks whether there is any gift in the page's list. If the
    // list is empty, the promotion loses its mark.
    updateProdPromotionSelected(*result, *this);
    const bool chosen = !listProductPromotion.isEmpty();
    for (Voucher& shown : listVoucher)
        if (shown.id == voucher.id)
            shown.isSelected = chosen;
    // voucherSelected is a separate copy, and addListSelected puts that copy into listSelected, so
    // its mark has to follow the list's.
    if (voucherSelected.id == voucher.id)
        voucherSelected.isSelected = chosen;
    calculatorCard();
    publishRows();
}

void VoucherCtrlImp::setVatRate(int rate) {
    voucherArgument.vatRateVoucher = rate;
    Q_EMIT changed();
}

// ---- applying ------------------------------------------------------------------------------------

std::optional<int> VoucherCtrlImp::combineVoucherApply() const {
    return m_services.appInfor ? m_services.appInfor->lastCompany.combineVoucherApply : std::nullopt;
}

void VoucherCtrlImp::applyToOrder() {
    if (m_closing)
        return;
    // Applying with nothing chosen takes the vouchers off, so gifts left from an earlier choice
    // must not travel with the result.
    if (listSelected.isEmpty()) {
        listProductPromotion.clear();
        if (CreateOrderCtrl* page = createOrderCtrl())
            page->calc.amountVoucherWarned = 0;
    }
    VoucherArgument result;
    result.customerId = 0;
    result.orderAmount = 0;
    result.discountContent = discountContent().trimmed();
    result.vatRateVoucher = voucherArgument.vatRateVoucher.value_or(0);
    result.isSelectVat = false;
    result.listVoucherSelected = listSelected;
    result.listProdPromotionOrder = listProductPromotion;
    result.isType200 = voucherArgument.isType200;
    result.productGroupIds = QList<std::optional<qint64>>();
    // A marked gift promotion without any gift product is held back: the message is shown and the
    // page stays open so that products can be picked.
    if (listProductPromotion.isEmpty() && checkVoucherUnselect()) {
        showSnackBar(QStringLiteral("order_notSelectProduct"), defaultSnackBarMs, false);
        return;
    }
    // A setting of 0 calls for the check on mixing voucher kinds. A missing setting does not equal
    // 0 and goes straight back.
    if (combineVoucherApply() == 0)
        checkChangeTypeVoucher(result);
    else
        backWithResult(result);
}

void VoucherCtrlImp::checkChangeTypeVoucher(const VoucherArgument& result) {
    CreateOrderCtrl* page = createOrderCtrl();
    const QList<Voucher> applied = page ? page->calc.listVoucher : QList<Voucher>();
    // With nothing chosen, or nothing on the order yet, two kinds cannot clash.
    if (listSelected.isEmpty() || applied.isEmpty()) {
        backWithResult(result);
        return;
    }
    auto billKind = [](const Voucher& v) {
        return v.type == VoucherKind::billDiscountTiers || v.type == VoucherKind::billGiftTiers ||
               v.type == VoucherKind::code;
    };
    auto productKind = [](const Voucher& v) { return v.type == VoucherKind::buyAndGet; };
    const bool orderBill = std::any_of(applied.cbegin(), applied.cend(), billKind);
    const bool orderProduct = std::any_of(applied.cbegin(), applied.cend(), productKind);
    const bool chosenBill = std::any_of(listSelected.cbegin(), listSelected.cend(), billKind);
    const bool chosenProduct = std::any_of(listSelected.cbegin(), listSelected.cend(), productKind);
    // Only a crossing between the kinds needs a confirmation: an order with a code voucher and a
    // buy-and-get choice asks, while one code in place of another does not.
    if (!((orderBill && chosenProduct) || (orderProduct && chosenBill))) {
        backWithResult(result);
        return;
    }
    Feedback* f = feedback();
    if (!f)
        return;
    // The dialog may outlive this controller, so its callback goes through a weak pointer and
    // works on its own copy of the result.
    QPointer<VoucherCtrlImp> self(this);
    f->showDialogConfirm(kmt::tr(QStringLiteral("order_messageSwitchVoucherType")),
                         QStringLiteral("promotion_confirm"), [self, result] {
                             if (self)
                                 self->backWithResult(result);
                         });
}

void VoucherCtrlImp::backWithResult(const VoucherArgument& result) {
    if (m_closing)
        return;
    // Set before anything else, so a second tap or confirmation stops at the test above. The order
    // is updated before the signal, so whoever receives it finds the replaced vouchers already
    // gone.
    m_closing = true;
    updateVoucher100Order();
    updateVoucher102Order();
    updateVoucher200Order();
    const QVariant value = QVariant::fromValue(result);
    Q_EMIT applied(value);
    closeLater(m_services.navigator, value);
}

void VoucherCtrlImp::updateVoucher100Order() {
    CreateOrderCtrl* page = createOrderCtrl();
    if (!page)
        return;
    std::optional<Voucher> chosen;
    for (const Voucher& v : std::as_const(listSelected))
        if (v.type == VoucherKind::billDiscountTiers) {
            chosen = v;
            break;
        }
    QList<Voucher>& promotions = page->calc.listVoucherPromotion;
    for (Voucher& entry : promotions) {
        for (const Voucher& shown : std::as_const(listVoucher)) {
            if (shown.id != entry.id)
                continue;
            // When vouchers combine, the promotion takes its own state from the shown list;
            // otherwise the single bill discount chosen, or an empty voucher, takes its place. A
            // promotion that is not in listVoucher keeps its state.
            entry = isMultiSelect() ? shown : chosen.value_or(Voucher());
            break;
        }
        // An automatic promotion switched off takes the other bill-value vouchers with it; those
        // still chosen come back with the page's result and the automatic step.
        if (!entry.isSelected) {
            const qint64 kept = entry.id;
            page->calc.listVoucher.removeIf([kept](const Voucher& v) {
                return v.type == VoucherKind::billDiscountTiers && v.id != kept;
            });
        }
    }
}

void VoucherCtrlImp::updateVoucher102Order() {
    CreateOrderCtrl* page = createOrderCtrl();
    if (!page || voucherArgument.isType200)
        return;
    const std::optional<Voucher> chosen = getVoucher102and200(listSelected, VoucherKind::billGiftTiers);
    // Empty when no gift promotion is chosen, in which case each gift-tier voucher on the order is
    // removed.
    const std::optional<qint64> chosenId = chosen ? std::optional<qint64>(chosen->id) : std::nullopt;
    page->calc.listVoucher.removeIf([&chosenId](const Voucher& v) {
        return v.type == VoucherKind::billGiftTiers && std::optional<qint64>(v.id) != chosenId;
    });
    page->calc.listProductOrder.removeIf([&chosenId](const OrderProductMB& line) {
        if (!line.isPromotion)
            return false;
        // With promotion 12 chosen, gift lines of 12 stay, and those of 9 or without a condition
        // go. With nothing chosen both ids can be empty, so a gift line without a condition stays.
        const std::optional<qint64> id = line.conditions ? line.conditions->idVoucher : std::nullopt;
        return id != chosenId;
    });
}

void VoucherCtrlImp::updateVoucher200Order() {
    CreateOrderCtrl* page = createOrderCtrl();
    if (!page || !voucherArgument.isType200)
        return;
    const std::optional<Voucher> chosen = getVoucher102and200(listSelected, VoucherKind::buyAndGet);
    // A voucher may serve several products. The first call removes those tied to this product
    // alone, and the second takes just this product's unit off the shared ones.
    removeVoucher200(chosen);
    removeVoucher200WithListId(chosen);
    // With a setting of 0, applying in product mode unmarks the order's promotions, whether or not
    // one was chosen here.
    if (combineVoucherApply() == 0)
        for (Voucher& entry : page->calc.listVoucherPromotion)
            entry.isSelected = false;
}

void VoucherCtrlImp::removeVoucher200(const std::optional<Voucher>& chosen) {
    CreateOrderCtrl* page = createOrderCtrl();
    if (!page)
        return;
    const std::optional<qint64> unit = voucherArgument.productProductUnitId;
    // The chosen promotion is exempt. For unit 5, another buy-and-get voucher with units {5} goes,
    // {8} stays, and {5, 8} is left to removeVoucher200WithListId.
    page->calc.listVoucher.removeIf([&](const Voucher& v) {
        return v.type == VoucherKind::buyAndGet && (!chosen || v.id != chosen->id) &&
               v.productUnitIds.size() == 1 && v.productUnitIds.first() == unit;
    });
}

void VoucherCtrlImp::removeVoucher200WithListId(const std::optional<Voucher>& chosen) {
    CreateOrderCtrl* page = createOrderCtrl();
    if (!page)
        return;
    const std::optional<qint64> unit = voucherArgument.productProductUnitId;
    // For unit 5 a voucher with units {5, 8} becomes {8}, so it goes on applying to the other
    // product.
    for (Voucher& v : page->calc.listVoucher)
        if (v.type == VoucherKind::buyAndGet && (!chosen || v.id != chosen->id) &&
            v.productUnitIds.size() > 1)
            v.productUnitIds.removeAll(unit);
}

// ---- rows ------------------------------------------------------------------------------------------

bool VoucherCtrlImp::isDisabled(const Conditions& c) const {
    // For buy-and-get conditions a known quantity decides in place of the amount: with a
    // buyQuantity of 3, a quantity of 2 is disabled and 3 is not.
    if (voucherArgument.quantity && c.type == VoucherKind::buyAndGet)
        return *voucherArgument.quantity < double(c.buyQuantity);
    const double base = amount();
    return base < c.minValue || (c.maxValue != 0 && base > c.maxValue);
}

QList<VoucherRow> VoucherCtrlImp::rows() const {
    QList<VoucherRow> out;
    const QList<std::optional<qint64>> groups =
        voucherArgument.productGroupIds.value_or(QList<std::optional<qint64>>());
    for (qsizetype i = 0; i < listVoucher.size(); ++i) {
        const Voucher& v = listVoucher.at(i);
        // The test for 0 keeps a voucher that has no id from matching the empty choice.
        const bool chosen = voucherSelected.id != 0 && v.id == voucherSelected.id;
        // Each condition gets its own row, so the rows of one voucher share voucherIndex and a tap
        // on any of them acts on the whole voucher.
        for (const Conditions& c : v.conditions) {
            // acceptVoucher lets a voucher in for a single matching condition; its conditions that
            // do not concern this product are left out here.
            if (voucherArgument.productProductUnitId &&
                !c.buyProductProductUnitId.contains(*voucherArgument.productProductUnitId) &&
                !vcSharesGroup(c.buyProductGroupId, groups))
                continue;
            VoucherRow row;
            row.voucherIndex = int(i);
            row.voucherId = v.id;
            row.name = v.name;
            row.desc = c.desc;
            row.disabled = isDisabled(c);
            // A disabled condition is not ticked even when its voucher is chosen, so a chosen
            // voucher with several conditions shows ticks just where the order qualifies.
            row.ticked = (isMultiSelect() ? v.isSelected : chosen) && !row.disabled;
            // A gift promotion keeps the single-choice look even when other vouchers combine, in
            // line with selectOnly.
            row.radio = !isMultiSelect() || v.isProductPromotion;
            row.showDiscount = c.type != VoucherKind::billGiftTiers;
            // A percent other than 0 takes precedence over the fixed value.
            row.discountText =
                kmt::tr(QStringLiteral("order_discount")) + u' ' +
                (c.discountPercent != 0
                     ? vcMoney(c.discountPercent) + kmt::tr(QStringLiteral("order_percentSpace"))
                     : vcMoney(double(c.discountValue)) + kmt::tr(QStringLiteral("order_vnd")));
            if (!v.endTime.isEmpty())
                row.expiryText =
                    kmt::tr(QStringLiteral("order_expiry")) + QStringLiteral(": ") + vcDayText(v.endTime);
            row.isGift = v.isProductPromotion;
            row.giftActive = chosen && !row.disabled;
            // Gifts are listed for the active promotion alone. They are filtered again by its
            // conditions at the current amount, so a picked gift that no longer qualifies is not
            // shown.
            if (row.isGift && row.giftActive) {
                QStringList names;
                const QList<OrderProductMB> gifts = listPromotionMulti(listProductPromotion, v, amount());
                for (const OrderProductMB& p : gifts)
                    names.append(p.productName);
                row.giftsText = names.join(QStringLiteral(", "));
                row.gifts = OrderLineView::giftRows(gifts, v.id);
            }
            out.append(row);
        }
    }
    return out;
}

void VoucherCtrlImp::publishRows() {
    const QList<VoucherRow> now = rows();
    // The model is replaced only when a row differs. The signal goes out either way, because texts
    // and totals outside the rows may have changed.
    if (now != m_rows->rows())
        m_rows->replace(now);
    Q_EMIT changed();
}

} // namespace kmt::bill

#include "moc_voucher_ctrl.cpp"
