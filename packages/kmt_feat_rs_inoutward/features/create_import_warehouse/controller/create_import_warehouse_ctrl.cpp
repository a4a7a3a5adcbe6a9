/*
 * Drives the form that records an import receipt: supplier, product lines, discount, other costs,
 * payment and the sending itself. listProductSelected is the source for the chosen lines; the
 * picker's rows and the form's list model are copies, so a change to a line is followed by
 * syncRow, calculatorTotal and publishSelection. Product edits go through m_editing and the text
 * fields, and reach the lines in selectProduct. A send whose outcome is in doubt is kept in
 * m_unanswered and looked up on the server before the next one, so that a receipt is not entered
 * twice.
 */
#include "kmt_feat_rs_inoutward/features/create_import_warehouse/controller/create_import_warehouse_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/request_error.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_rs_inoutward/routes/route_page_rs_inoutward.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"
#include "kmt_shared_dep/utils/currency/exact_decimal.h"

#include <algorithm>
#include <cmath>

namespace kmt::rs_inoutward {

namespace {

// The text the price, stock-count and other-costs fields hold before the user types; it reads as 0.
QString hintInPrice() {
    return kmt::tr(QStringLiteral("rsInoutward_hintInPrice"));
}

double numberOf(const QString& text) {
    return CurrencyUtils::formatNumberCurrency(text);
}

// The day's receipts are read this many at a time, up to so many pages: a busier day is not read
// to its end, and the receipt is neither found nor ruled out.
constexpr int kLookupPageSize = 50;
// With 50 rows to a page the lookup reads at most 1000 receipts.
constexpr int kMaxLookupPages = 20;
// Thrown by findSentReceipt when the page limit is reached. A plain false would mean "not on the
// server" and let the receipt be sent again.
struct LookupIncomplete {};

// An absolute tolerance, the same for quantities and money: 10 and 10.0004 count as equal, 10 and
// 10.001 do not. Exact comparison of doubles could miss a match over a rounding difference.
bool sameFigure(double a, double b) {
    return std::abs(a - b) < 0.0005;
}

// A receipt of the day's list that may be the one sent: its date to the second (the moment of the
// send, which the form sets itself), supplier name, count of products, quantity and total.
bool mayBeSentReceipt(const InOutWardList& row, const InWardRequest& sent) {
    // Works on list rows alone, so that the full receipt is requested only for likely rows. A row
    // without a type counts as an import, and the supplier's name may stand in either of the row's
    // two name fields.
    const std::optional<QDateTime> date = json::parseDateTime(sent.date);
    return row.type.value_or(kImport) == kImport && date && row.date.isValid() &&
           row.date.value.toSecsSinceEpoch() == date->toSecsSinceEpoch() &&
           (row.customerName == sent.customerName || row.supplierName == sent.customerName) &&
           row.productTypes == sent.detail.size() && sameFigure(row.quantity, sent.quantity) &&
           sameFigure(row.totalAmount, sent.totalAmount);
}

// The receipt read in full is the one sent: its note and its lines (product and quantity, in order).
bool holdsSentReceipt(const WarehouseDetailModel& held, const InWardRequest& sent) {
    // The sizes are compared first because the loop reads both lists with the same index. The same
    // lines in another order do not match.
    if (held.description.trimmed() != sent.description.trimmed() || held.detail.size() != sent.detail.size())
        return false;
    for (qsizetype i = 0; i < sent.detail.size(); ++i)
        if (held.detail.at(i).productId != sent.detail.at(i).productId ||
            !sameFigure(held.detail.at(i).quantity, sent.detail.at(i).quantity))
            return false;
    return true;
}

// The form still holds the receipt that was sent, whatever its date: the same supplier, figures,
// note, payment and lines.
bool sameReceipt(const InWardRequest& a, const InWardRequest& b) {
    // The date has to stay out of this comparison: buildInWardRequest stamps the current time on
    // each call, so the form's request would differ from the sent one even when nothing was
    // edited.
    if (a.customerId != b.customerId || !sameFigure(a.quantity, b.quantity) ||
        !sameFigure(a.totalAmount, b.totalAmount) || !sameFigure(a.discountAmount, b.discountAmount) ||
        !sameFigure(a.costAmount, b.costAmount) || a.description != b.description ||
        a.paymentMethod != b.paymentMethod || a.detail.size() != b.detail.size())
        return false;
    for (qsizetype i = 0; i < a.detail.size(); ++i)
        if (a.detail.at(i).productProductUnitId != b.detail.at(i).productProductUnitId ||
            !sameFigure(a.detail.at(i).quantity, b.detail.at(i).quantity) ||
            !sameFigure(a.detail.at(i).unitPrice, b.detail.at(i).unitPrice))
            return false;
    return true;
}

} // namespace

// Prepares an empty form: customerParam is narrowed to suppliers, the number fields show their
// hint, and an invalid group id stands for no group filter.
CreateImportWarehouseCtrl::CreateImportWarehouseCtrl(RsInOutWardServices services, QObject* parent)
    : BaseSearchAppbarController(services.request, parent), m_services(services) {
    m_rows = makeListItem<ProductWarehouseModel>();
    // Each pull-up asks for the next page, also after an empty one.
    setEachPullAsksNextPage(true);
    m_selectedModel = new GadgetListModel<ProductWarehouseModel>(this);
    customerParam.type = kSupplierType;
    setInPriceText(hintInPrice());
    setAmountProductText(hintInPrice());
    setOtherPriceText(hintInPrice());
    setInventoryCountText(hintInPrice());
    setGroupIdSelected(QVariant());
}

QVariantList CreateImportWarehouseCtrl::groupsList() const {
    QVariantList out;
    // A group without an id, such as the "all" entry that fetchProductGroups puts first, carries
    // an invalid QVariant as its "id".
    for (const ProductGroups& group : listProductGroup)
        out.append(QVariantMap{{QStringLiteral("id"), group.id ? QVariant(*group.id) : QVariant()},
                               {QStringLiteral("name"), group.name}});
    return out;
}

CreateImportWarehouseCtrlImp::CreateImportWarehouseCtrlImp(RsInOutWardServices services,
                                                           std::shared_ptr<ImportWarehouseSheets> sheets,
                                                           QObject* parent)
    : CreateImportWarehouseCtrl(services, parent), m_sheets(std::move(sheets)),
      m_repository(services.request, this), m_documents(services.request, this),
      m_documentDetail(services.request, this) {
    // Later calls use m_sheets without testing it, so it must be set by the end of construction.
    if (!m_sheets)
        m_sheets = std::make_shared<NavigatorImportWarehouseSheets>(services.navigator);
}

void CreateImportWarehouseCtrlImp::onInit() {
    CreateImportWarehouseCtrl::onInit();
    launch(start(), Loading::Flag);
}

Action<> CreateImportWarehouseCtrlImp::start() {
    // A supplier lost with its answer is picked by hand; the products must still come.
    try {
        co_await getCustomerDefault();
    } catch (const RequestError& error) {
        // A cancelled request ends the whole start, so groups and products are not asked for after
        // it. Other request errors are reported and loading goes on.
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        onRequestError(error);
    }
    co_await fetchProductGroups();
    co_await fetchProducts(std::nullopt, true);
}

// ---- the form -------------------------------------------------------------------------------

Action<> CreateImportWarehouseCtrlImp::getCustomerDefault() {
    CustomerParam query = customerParam;
    BaseResponseBoList<CustomerResponse> reply = co_await m_repository.getCustomers(query);
    QList<CustomerResponse> rows;
    try {
        rows = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused&) {
        // Without the default supplier the user picks one.
        co_return;
    }
    // The default supplier is recognised by its code, which comes from the translations. The first
    // row with that code wins; when none has it, the supplier already held stays.
    const QString defaultCode = kmt::tr(QStringLiteral("customer_customerCodeDefault"));
    for (const CustomerResponse& row : rows)
        if (row.code == defaultCode) {
            supplier = row;
            setSupplierText(row.name);
            co_return;
        }
}

Action<> CreateImportWarehouseCtrlImp::openSupplier() {
    // No value means the sheet was left without a choice, and the current supplier is kept.
    const std::optional<CustomerResponse> picked = co_await m_sheets->openSupplier();
    if (!picked)
        co_return;
    supplier = *picked;
    setSupplierText(supplierShownText(*picked));
}

// Recomputes the form's figures from the lines: goods minus applied discount plus other costs.
// With lines of 100,000 and 50,000, a confirmed discount of 200,000 and other costs of 10,000, the
// amount is 150,000, the discount is capped at 150,000 and the total is 10,000. The amount must be
// set before the discount, which is capped against it. Call it after each change to the lines,
// confirmedDiscount or the other costs.
void CreateImportWarehouseCtrlImp::calculatorTotal() {
    QList<double> totals;
    QList<double> quantities;
    totals.reserve(listProductSelected.size());
    quantities.reserve(listProductSelected.size());
    for (const ProductWarehouseModel& line : listProductSelected) {
        totals.append(line.totalAmount);
        quantities.append(line.quantity);
    }
    setAmount(exactSum(totals));
    setTotalQuantity(exactSum(quantities));
    // The text is the source and the number follows from it: calling setOtherPrice alone would be
    // undone here.
    setOtherPrice(numberOf(otherPriceText()));
    // A discount above the goods left after lines were dropped would make the amount to pay
    // negative: what is applied is capped at the goods amount while it is larger, and the
    // discount the user confirmed comes back whole when the goods do.
    setDiscountAmount(std::min(confirmedDiscount, amount()));
    setTotalAmount(exactAdd(exactSub(amount(), discountAmount()), otherPrice()));
}

Action<> CreateImportWarehouseCtrlImp::openDiscount() {
    if (listProductSelected.isEmpty()) {
        showSnackBar(QStringLiteral("rsInoutward_errorAddPrice"), defaultSnackBarMs, false);
        co_return;
    }
    DiscountModel model;
    // The sheet gets the goods amount as its maximum and starts from the discount now applied,
    // which can be lower than confirmedDiscount while the cap holds.
    model.customMaxValue = amount();
    model.currentDiscount = discountAmount();
    model.currentPercent = discountPercent;
    const std::optional<DiscountModel> answer = co_await m_sheets->openDiscount(model);
    if (answer)
        updateDiscount(*answer);
}

// A percent is turned into a sum at the moment of confirmation: 10 percent of 200,000 is kept as
// 20,000. calculatorTotal works with that sum and does not go back to the percent when lines
// change later.
void CreateImportWarehouseCtrlImp::updateDiscount(const DiscountModel& answer) {
    if (answer.currentPercent) {
        discountPercent = *answer.currentPercent;
        confirmedDiscount = exactPercent(amount(), discountPercent);
    } else {
        discountPercent = 0;
        confirmedDiscount = answer.currentDiscount.value_or(0);
    }
    calculatorTotal();
}

// Shows one message at a time, the supplier's first. An id of 0 means no supplier has been picked.
// openPayment runs this check before it opens the payment sheet; confirmPayment does not repeat
// it.
bool CreateImportWarehouseCtrlImp::isFormValidated() {
    if (supplier.id == 0) {
        showSnackBar(QStringLiteral("rsInoutward_errorEmptySupplier"), defaultSnackBarMs, false);
        return false;
    }
    if (listProductSelected.isEmpty()) {
        showSnackBar(QStringLiteral("rsInoutward_errorEmptyProd"), defaultSnackBarMs, false);
        return false;
    }
    return true;
}

// A snapshot of the form, used both for sending and, in settleUnansweredReceipt, for comparing the
// form with what was sent. The figures are taken as calculatorTotal left them and are not
// recomputed here, so they must be current.
InWardRequest CreateImportWarehouseCtrlImp::buildInWardRequest() const {
    InWardRequest request;
    request.comId = m_services.companyId().value_or(0);
    request.billId = 0;
    request.type = kImport;
    request.typeDesc = kmt::tr(QStringLiteral("rsInoutward_inWard"));
    // Stamped anew on each call. The seconds matter: mayBeSentReceipt compares them to pick the
    // receipt out of the day's list.
    request.date = m_services.clockOrSystem().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    request.customerName = supplier.name;
    request.customerId = supplier.id;
    request.quantity = totalQuantity();
    request.amount = amount();
    request.discountAmount = discountAmount();
    request.costAmount = otherPrice();
    request.totalAmount = totalAmount();
    request.description = noteText().trimmed();
    switch (paymentMethod()) {
    case kPayCash:
        request.paymentMethod = kmt::tr(QStringLiteral("rsInoutward_cash"));
        break;
    case kPayBanking:
        request.paymentMethod = kmt::tr(QStringLiteral("rsInoutward_banking"));
        break;
    default:
        // As typed: the blanks around it are the user's.
        request.paymentMethod = otherPaymentText();
        break;
    }
    request.detail = listProductSelected;
    return request;
}

Action<> CreateImportWarehouseCtrlImp::createInWard() {
    // An earlier send in doubt is settled before anything new goes out. True means this press is
    // done; false means the form's present content is to be sent, as a new request with a new
    // date.
    if (m_unanswered) {
        const bool settled = co_await settleUnansweredReceipt();
        if (settled)
            co_return;
    }
    InWardRequest request = buildInWardRequest();
    // Held outside the try block so that the catch covers the sending alone; a reply that did
    // arrive, even a refusal, is dealt with below and does not mark the receipt as unanswered.
    std::optional<BaseResponsePos<QJsonValue>> answered;
    try {
        answered = co_await m_repository.createInWard(request);
    } catch (const RequestError& error) {
        // Sent, and maybe taken: only a closed form or a refused login leave no doubt.
        if (error.mayHaveBeenTaken())
            m_unanswered = request;
        throw;
    }
    BaseResponsePos<QJsonValue> reply = std::move(*answered);
    // A refusal keeps the form and shows the server's "reason" (the generic text without one).
    reply.throwReasonIfRefused();
    // Reached only when the reply was not refused, since a refusal throws above and leaves the
    // form as it was.
    resetForm();
    showSnackBar(reply.reason.isEmpty() ? QStringLiteral("rsInoutward_importSuccess") : reply.reason,
                 defaultSnackBarMs, true);
}

// Returns true when the caller must not send: either the earlier receipt was found and the form
// cleared, or its state is still unknown. Returns false when the lookup gave a clear answer and
// the form still holds something to send.
Action<bool> CreateImportWarehouseCtrlImp::settleUnansweredReceipt() {
    // A copy, because m_unanswered is reset below while the sent receipt is still needed for the
    // comparison with the form.
    const InWardRequest sent = *m_unanswered;
    bool found = false;
    try {
        found = co_await findSentReceipt(sent);
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Cancelled)
            throw;
        showSnackBar(kmt::tr(QStringLiteral("rsInoutward_saveStateUnknown")), defaultSnackBarMs, false);
        // m_unanswered stays set on the paths where the state is unknown, so the next press looks
        // the receipt up again instead of sending.
        co_return true;
    } catch (const ResponseRefused&) {
        showSnackBar(kmt::tr(QStringLiteral("rsInoutward_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    } catch (const LookupIncomplete&) {
        showSnackBar(kmt::tr(QStringLiteral("rsInoutward_saveStateUnknown")), defaultSnackBarMs, false);
        co_return true;
    }
    // Cleared only after a lookup that ran to a definite result.
    m_unanswered.reset();
    // Not taken, or taken while the form now holds another receipt: what the form holds is sent.
    if (!found || !sameReceipt(buildInWardRequest(), sent))
        co_return false;
    resetForm();
    showSnackBar(kmt::tr(QStringLiteral("rsInoutward_saveFoundOnServer")), defaultSnackBarMs, true);
    co_return true;
}

// Gives true when the receipt is found, false when the day's list was read to its end without it,
// and throws when neither is certain. The request is taken by value so that it lives in the
// coroutine through each co_await.
Action<bool> CreateImportWarehouseCtrlImp::findSentReceipt(InWardRequest sent) {
    WarehouseRequest query;
    query.comId = sent.comId;
    query.type = kImport;
    const std::optional<QDateTime> date = json::parseDateTime(sent.date);
    if (!date)
        co_return false;
    // Both ends of the range carry the start of the day: a receipt sent at 14:20:05 is looked up
    // with 00:00 of that day as from and to.
    const QString day = date->date().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    query.fromDate = day;
    query.toDate = day;
    query.size = kLookupPageSize;
    for (int page = 0; page < kMaxLookupPages; ++page) {
        query.page = page;
        BaseResponsePos<WarehouseModel> reply = co_await m_documents.getWarehouse(query);
        const QList<InOutWardList> rows = std::move(reply).dataOrThrow().inOutWardList;
        for (const InOutWardList& row : rows) {
            if (!mayBeSentReceipt(row, sent))
                continue;
            // One more request for each row that passed the first filter. Two receipts may share
            // supplier, second and totals; note and lines then tell them apart.
            BaseResponsePos<WarehouseDetailModel> detail =
                co_await m_documentDetail.getWarehouseDetail(row.id);
            if (holdsSentReceipt(std::move(detail).dataOrThrow(), sent))
                co_return true;
        }
        // A page that is not full is the last one: 47 rows out of 50 end the search. A day of
        // exactly 50 receipts takes a second, empty page to reach this answer.
        if (rows.size() < query.size)
            co_return false;
    }
    // The page limit was reached and the last page was still full, so more receipts may follow and
    // "not found" cannot be claimed.
    throw LookupIncomplete{};
}

// Empties the lines, discount, other costs and note, then asks for the default supplier again.
// With force the picker is also reloaded and the page closed; removeProduct passes false when the
// last line goes, so the user stays where they are.
void CreateImportWarehouseCtrlImp::resetForm(bool force) {
    confirmedDiscount = 0;
    setDiscountAmount(0);
    setOtherPrice(0);
    // The picker's rows are separate copies: each must be told that its product is no longer
    // chosen while the lines still exist, before the list is cleared.
    for (ProductWarehouseModel& line : listProductSelected) {
        line.quantity = 0;
        line.isChosen = false;
        syncRow(line);
    }
    listProductSelected.clear();
    // No list has a size of -1, so the next selectedIndexOf rebuilds its index.
    m_indexedSize = -1;
    // Must come before calculatorTotal, which reads the other costs from this text; the old costs
    // would otherwise return.
    setOtherPriceText(QString());
    setNoteText(QString());
    calculatorTotal();
    publishSelection();
    // Not awaited: the previous supplier stays in the form until the answer comes, and also when
    // no default is found.
    launch(getCustomerDefault());
    if (force) {
        refresh();
        m_sheets->closePage(m_services.tablet ? RoutePageRsInOutWard::selectProductImportWarehouse
                                              : RoutePageRsInOutWard::createImportWarehouse);
    }
}

// Takes a line out and marks the product as not chosen in the picker. An unknown product unit is
// ignored. Removing the last line resets the form, so that no discount or other costs remain
// without goods.
void CreateImportWarehouseCtrlImp::removeProduct(qint64 productProductUnitId) {
    const qsizetype at = selectedIndexOf(productProductUnitId);
    if (at < 0)
        return;
    ProductWarehouseModel line = listProductSelected.takeAt(at);
    m_indexedSize = -1;
    line.quantity = 0;
    line.isChosen = false;
    syncRow(line);
    // The lines after the removed one have moved up, and position must again equal the place in
    // the list.
    numberLines();
    if (listProductSelected.isEmpty()) {
        resetForm(false);
        return;
    }
    calculatorTotal();
    publishSelection();
}

// The index is turned into the product unit's id, which removeProduct uses to find the line. An
// index outside the list is ignored.
void CreateImportWarehouseCtrlImp::removeSelectedLine(int index) {
    if (index < 0 || index >= listProductSelected.size())
        return;
    removeProduct(listProductSelected.at(index).productProductUnitId);
}

void CreateImportWarehouseCtrlImp::openSupplierSheet() {
    launch(openSupplier());
}

void CreateImportWarehouseCtrlImp::openDiscountSheet() {
    launch(openDiscount());
}

// Leaving the other-costs sheet without confirming puts back the last computed figure.
// typeOtherPrice writes straight into the text that calculatorTotal reads, so an abandoned entry
// would otherwise enter the total at the next change of a line. The sheet's name has to be tested
// before closeSheet.
void CreateImportWarehouseCtrl::dismissSheet() {
    if (sheet() == QLatin1String("otherPrice"))
        setOtherPriceText(CurrencyUtils::formatCurrencyForeign(otherPrice()));
    closeSheet();
}

void CreateImportWarehouseCtrlImp::openOtherPrice() {
    if (listProductSelected.isEmpty()) {
        showSnackBar(QStringLiteral("rsInoutward_errorAddPrice"), defaultSnackBarMs, false);
        return;
    }
    setOtherPriceText(CurrencyUtils::formatCurrencyForeign(otherPrice()));
    setSheet(QStringLiteral("otherPrice"));
}

// Reformats what is typed and changes the text only; the total follows in confirmOtherPrice. Empty
// input is passed on as an invalid QVariant and not as an empty string.
void CreateImportWarehouseCtrlImp::typeOtherPrice(const QString& text) {
    setOtherPriceText(CurrencyUtils::formatCurrencyForeign(text.isEmpty() ? QVariant() : QVariant(text),
                                                           std::nullopt, unitPriceDecimals()));
}

// Closes with closeSheet and not dismissSheet, which would overwrite the typed text with the old
// figure before calculatorTotal reads it.
void CreateImportWarehouseCtrlImp::confirmOtherPrice() {
    closeSheet();
    calculatorTotal();
}

void CreateImportWarehouseCtrlImp::openPayment() {
    if (isFormValidated())
        setSheet(QStringLiteral("payment"));
}

// The free text belongs to the "other" method, so it starts empty whenever a method is chosen.
void CreateImportWarehouseCtrlImp::choosePaymentMethod(int method) {
    setPaymentMethod(method);
    setOtherPaymentText(QString());
}

void CreateImportWarehouseCtrlImp::confirmPayment() {
    if (paymentMethod() == kPayOther && otherPaymentText().isEmpty()) {
        showSnackBar(QStringLiteral("rsInoutward_paymentMethodValidate"), defaultSnackBarMs, false);
        return;
    }
    closeSheet();
    // One receipt at a time: a second press while it is sent is dropped.
    launchExclusive(QStringLiteral("save"), createInWard(), Loading::Overlay);
}

// ---- the picker -----------------------------------------------------------------------------

Action<> CreateImportWarehouseCtrlImp::fetchProductGroups() {
    ProductRequestList query = productRequest;
    BaseResponseBoList<ProductGroups> reply = co_await m_repository.getProductGroups(query);
    // A refused reply has no rows: only "all" is left.
    try {
        listProductGroup = std::move(reply).dataOrThrow();
    } catch (const ResponseRefused&) {
        listProductGroup.clear();
    }
    // Carries no id, which selectedGroupId reads as no filter. It is put first in listProductGroup
    // itself, so the indexes selectGroup receives match the list from groupsList.
    ProductGroups all;
    all.name = kmt::tr(QStringLiteral("wareHouse_all"));
    listProductGroup.prepend(all);
    Q_EMIT groupsChanged();
}

Action<> CreateImportWarehouseCtrlImp::fetchProducts(std::optional<qint64> groupId, bool refresh) {
    // A refresh or a change of group starts a new list; otherwise the next page is asked for. The
    // ticket fixes the page number this load works with, and it is taken before the first
    // co_await.
    const PageTicket ticket = refresh || groupId != selectedGroupId() ? beginRefresh() : beginLoadMore();
    productRequest.groupId = groupId;
    productRequest.page = ticket.page;
    productRequest.size = productPageSize;
    // A copy, because another search or group choice may rewrite productRequest while this load is
    // waiting.
    ProductRequestList query = productRequest;
    // The rows show the newest load's answer, whichever answered last.
    std::optional<QList<OrderProductMB>> products;
    try {
        products = co_await takePage<OrderProductMB>(ticket, m_repository.getProducts(query));
    } catch (const ResponseRefused&) {
        // A refused page changes nothing.
        co_return;
    }
    // An empty next page moved the index past it: the next pull asks the one after.
    if (!products)
        co_return;
    QList<ProductWarehouseModel> rows;
    rows.reserve(products->size());
    // Products flagged isDefault are left out, so a page can add fewer rows than it was asked for.
    for (const OrderProductMB& product : std::as_const(*products))
        if (!product.isDefault)
            rows.append(ProductWarehouseModel::fromProduct(product));
    // Must run before the rows enter the model, or products already in the receipt would appear as
    // not chosen.
    fillDataProduct(rows);
    if (ticket.page == 0)
        m_rows->replace(std::move(rows));
    else
        m_rows->append(rows);
    // fillDataProduct may have refreshed the chosen lines, so the form's model has to be given
    // them again.
    publishSelection();
}

// Merges in both directions. A loaded row whose product is already chosen takes the user's figures
// from the line, then the line takes over the whole row and so gets the server's newer values for
// the other fields. A line of 3 at 20,000 keeps both figures even if the product now comes with
// 25,000. The number of lines does not change, so the lookup index stays valid.
void CreateImportWarehouseCtrlImp::fillDataProduct(QList<ProductWarehouseModel>& rows) {
    for (ProductWarehouseModel& row : rows) {
        const qsizetype at = selectedIndexOf(row.productProductUnitId);
        if (at < 0)
            continue;
        ProductWarehouseModel& line = listProductSelected[at];
        row.quantity = line.quantity;
        row.unitPrice = line.unitPrice;
        row.amount = line.amount;
        row.totalAmount = line.totalAmount;
        row.position = line.position;
        row.productId = line.productId;
        row.isChosen = true;
        line = row;
    }
}

std::optional<qint64> CreateImportWarehouseCtrlImp::selectedGroupId() const {
    const QVariant id = groupIdSelected();
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

void CreateImportWarehouseCtrlImp::selectGroup(int index) {
    if (index < 0 || index >= listProductGroup.size())
        return;
    setGroupIndex(index);
    const std::optional<qint64> id = listProductGroup.at(index).id;
    setGroupIdSelected(id ? QVariant(*id) : QVariant());
    launch(fetchProducts(id, true));
}

Action<> CreateImportWarehouseCtrlImp::functionSearch() {
    // The keyword stays in productRequest, so later refreshes, page loads and group choices are
    // filtered by it too, until the next search replaces it.
    productRequest.keyword = searchText().trimmed();
    co_await fetchProducts(std::nullopt, true);
}

Action<> CreateImportWarehouseCtrlImp::onRefresh() {
    co_await fetchProducts(selectedGroupId(), true);
}

Action<> CreateImportWarehouseCtrlImp::onLoadMore() {
    co_await fetchProducts(selectedGroupId(), false);
}

void CreateImportWarehouseCtrlImp::openProduct(int index) {
    if (index < 0 || index >= rows().size())
        return;
    const ProductWarehouseModel& row = rows().at(index);
    // A product with inventory tracking goes to the line editor. For one without it, the sheet
    // that turns tracking on opens first; updateInventory then reloads the rows.
    if (row.inventoryTracking) {
        setValueBtsEdit(row);
        setSheet(QStringLiteral("lineEditor"));
    } else {
        setValueBtsInventory(row);
        setSheet(QStringLiteral("addInventory"));
    }
}

void CreateImportWarehouseCtrlImp::openSelectedLine(int index) {
    if (index < 0 || index >= listProductSelected.size())
        return;
    setValueBtsEdit(listProductSelected.at(index));
    setSheet(QStringLiteral("lineEditor"));
}

// Both sheets share the in-price text, so it is set back to the hint here; a price left from the
// product opened before would otherwise show up for this one.
void CreateImportWarehouseCtrlImp::setValueBtsInventory(const ProductWarehouseModel& row) {
    m_editing = row;
    Q_EMIT editingRowChanged();
    setInPriceText(hintInPrice());
    setInventoryCountText(hintInPrice());
    setIsShowInventory(false);
}

void CreateImportWarehouseCtrlImp::typeInventoryCount(const QString& text) {
    setInventoryCountText(CurrencyUtils::formatCurrencyForeign(text.isEmpty() ? QVariant() : QVariant(text),
                                                               std::nullopt, quantityDecimals()));
}

void CreateImportWarehouseCtrlImp::acceptInventory() {
    // One change of a product at a time.
    launchExclusive(QStringLiteral("inventory"), updateInventory(), Loading::Overlay);
}

Action<> CreateImportWarehouseCtrlImp::updateInventory() {
    if (!m_editing)
        co_return;
    EnableInventoryTrackingRequest request;
    request.comId = m_services.companyId();
    request.productProductUnitId = m_editing->productProductUnitId;
    request.inventoryTracking = true;
    // A field still holding the hint is read as 0, so an untouched count or price is sent as zero.
    request.inventoryCount = numberOf(inventoryCountText());
    request.purchasePrice = numberOf(inPriceText());
    BaseResponsePos<QJsonValue> reply = co_await m_repository.enableInventoryTracking(request);
    // A refusal keeps the sheet open with what was typed, and shows the server's "reason".
    reply.throwReasonIfRefused();
    closeSheet();
    refresh();
    showSnackBar(QStringLiteral("rsInoutward_editProductSuccess"), defaultSnackBarMs, true);
}

// Loads a product into the line editor. One that is not yet chosen starts with quantity 1, a
// chosen one with its own quantity. tempQuantity and the price text must both be set before
// updateTempAmountProd, which multiplies them.
void CreateImportWarehouseCtrlImp::setValueBtsEdit(const ProductWarehouseModel& row) {
    m_editing = row;
    Q_EMIT editingRowChanged();
    const bool notChosen = selectedIndexOf(row.productProductUnitId) < 0;
    const double shown = notChosen ? 1 : row.quantity;
    tempQuantity = shown;
    setQuantityText(CurrencyUtils::formatCurrencyForeign(shown, std::nullopt, quantityDecimals()));
    setInPriceText(
        CurrencyUtils::formatCurrencyForeign(CurrencyUtils::convertDoubleToStringSmart(row.unitPrice)));
    updateTempAmountProd();
}

// Shows price times quantity: 20,000 times 3 gives 60,000. selectProduct reads the line's amount
// back from this text, so the amount stored is the one displayed.
void CreateImportWarehouseCtrlImp::updateTempAmountProd() {
    const double line = exactMul(numberOf(inPriceText()), tempQuantity);
    setAmountProductText(CurrencyUtils::formatCurrencyForeign(line, std::nullopt, amountDecimals()));
}

void CreateImportWarehouseCtrlImp::typeInPrice(const QString& text) {
    setInPriceText(CurrencyUtils::formatCurrencyForeign(text.isEmpty() ? QVariant() : QVariant(text),
                                                        std::nullopt, unitPriceDecimals()));
    updateTempAmountProd();
}

// tempQuantity is the number that counts: updateTempAmountProd multiplies by it and selectProduct
// stores it in the line. The text is kept for display and for the zero test in updateLine.
void CreateImportWarehouseCtrlImp::setQuantity(const QString& text) {
    tempQuantity = numberOf(text);
    updateTempAmountProd();
    setQuantityText(CurrencyUtils::formatCurrencyForeign(text.isEmpty() ? QVariant() : QVariant(text),
                                                         std::nullopt, quantityDecimals()));
}

// A quantity of 0 for a product that is not chosen does nothing and leaves the sheet open. For a
// chosen product the 0 is passed on, and selectProduct removes the line.
void CreateImportWarehouseCtrlImp::updateLine() {
    if (!m_editing)
        return;
    const double quantity = numberOf(quantityText());
    const bool chosen = selectedIndexOf(m_editing->productProductUnitId) >= 0;
    if (!chosen && quantity == 0)
        return;
    selectProduct(quantity);
}

// Writes the edited product into the receipt: quantity 0 removes a chosen line, a chosen product
// is replaced at its place, and a new one is appended. This keeps one line for each product unit.
void CreateImportWarehouseCtrlImp::selectProduct(double quantity) {
    if (!m_editing)
        return;
    const qsizetype at = selectedIndexOf(m_editing->productProductUnitId);
    if (quantity == 0 && at >= 0) {
        removeProduct(m_editing->productProductUnitId);
        closeSheet();
        return;
    }
    ProductWarehouseModel line = *m_editing;
    line.isChosen = true;
    line.quantity = tempQuantity;
    // A line's position is its place in the receipt: an edited line keeps its own, a new one comes
    // last. Counting the lines instead gave an edited or re-added line the number of another.
    line.position = int(at >= 0 ? at : listProductSelected.size());
    line.unitPrice = numberOf(inPriceText());
    line.amount = numberOf(amountProductText());
    line.totalAmount = line.amount;
    if (at >= 0)
        listProductSelected[at] = line;
    else
        listProductSelected.append(line);
    m_indexedSize = -1;
    syncRow(line);
    // Totals are computed before publishSelection, so whoever reacts to selectionChanged finds
    // figures that match the lines.
    calculatorTotal();
    publishSelection();
    tempQuantity = 1;
    closeSheet();
}

void CreateImportWarehouseCtrlImp::addProduct() {
    launch(openAddProductPage());
}

// On a tablet whose PRODUCT_GROUP display setting is active the product management page opens,
// otherwise the product detail page. The picker is reloaded once openPage completes, so that a
// product added there can appear.
Action<> CreateImportWarehouseCtrlImp::openAddProductPage() {
    QString route = route_names::prodDetail;
    if (m_services.tablet && m_services.appInfor) {
        const auto groups = m_services.appInfor->displayConfig(QStringLiteral("PRODUCT_GROUP"));
        if (groups && groups->active)
            route = route_names::productManagement;
    }
    co_await m_sheets->openPage(route);
    refresh();
}

void CreateImportWarehouseCtrlImp::toggleSearch() {
    if (isShowSearch()) {
        // Not searched again: the rows stay those of the last search, and so does what an empty
        // list says; only the text goes.
        const bool searched = isSearchText();
        // The flag is read before this call and written back after it, so clearing the text cannot
        // change it.
        clearSearch();
        setIsSearchText(searched);
    }
    setIsShowSearch(!isShowSearch());
}

void CreateImportWarehouseCtrlImp::openForm() {
    launch(openFormPage());
}

Action<> CreateImportWarehouseCtrlImp::openFormPage() {
    co_await m_sheets->openPage(RoutePageRsInOutWard::createImportWarehouse);
}

// Finds a line's place by product unit, or -1 when it is not chosen, through an index built on
// demand. Only a different size is noticed: taking one line and adding another between two lookups
// would leave the old index in use. Code that adds or takes lines therefore sets m_indexedSize to
// -1.
qsizetype CreateImportWarehouseCtrlImp::selectedIndexOf(qint64 productProductUnitId) const {
    // Lines are replaced in place (same product unit) or added and taken; a change of size is
    // what makes the index stale.
    if (m_indexedSize != listProductSelected.size()) {
        m_selectedIndex.clear();
        m_selectedIndex.reserve(listProductSelected.size());
        for (qsizetype i = 0; i < listProductSelected.size(); ++i)
            m_selectedIndex.insert(listProductSelected.at(i).productProductUnitId, i);
        m_indexedSize = listProductSelected.size();
    }
    return m_selectedIndex.value(productProductUnitId, -1);
}

// Makes position equal to the list index again after a removal: when the second of three lines
// goes, the third changes from position 2 to 1. Lines already numbered correctly are skipped,
// which spares a pass over the picker's rows for each.
void CreateImportWarehouseCtrlImp::numberLines() {
    for (qsizetype i = 0; i < listProductSelected.size(); ++i) {
        ProductWarehouseModel& line = listProductSelected[i];
        if (line.position == int(i))
            continue;
        line.position = int(i);
        syncRow(line);
    }
}

// Copies a line into the picker's rows with the same product unit. A chosen product that is not
// among the loaded rows has nothing to update; fillDataProduct applies its figures when it is
// loaded.
void CreateImportWarehouseCtrlImp::syncRow(const ProductWarehouseModel& line) {
    const QList<ProductWarehouseModel>& shown = m_rows->rows();
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (shown.at(i).productProductUnitId == line.productProductUnitId)
            m_rows->update(i, line);
}

// The form's model holds its own copy of the lines, so edits to listProductSelected reach it only
// through this call. Call it last, after the lines and totals are final.
void CreateImportWarehouseCtrlImp::publishSelection() {
    m_selectedModel->replace(listProductSelected);
    Q_EMIT selectionChanged();
}

} // namespace kmt::rs_inoutward

#include "moc_create_import_warehouse_ctrl.cpp"
