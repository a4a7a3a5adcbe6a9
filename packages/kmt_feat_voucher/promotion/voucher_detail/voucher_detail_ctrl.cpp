/*
 * Runs the promotion form: it fills the fields from a stored voucher or from defaults, edits the
 * tiers and time conditions, checks them, and sends the create, update or delete. The per-tier
 * product and group lists run parallel to `conditions`, so a change of tiers has to resize them
 * before it is signalled. Create and delete are recorded in `m_unanswered`, and one whose answer
 * was lost is looked up on the server before anything is sent again. After a successful write the
 * list is reloaded, the form is reset and, off a tablet, the page closes after a short wait.
 */
#include "kmt_feat_voucher/promotion/voucher_detail/voucher_detail_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_feat_voucher/promotion/util/date_time_range.h"
#include "kmt_feat_voucher/promotion/util/voucher_string.h"
#include "kmt_feat_voucher/promotion/voucher_list/voucher_list_ctrl.h"
#include "kmt_feat_voucher/routes/route_page_voucher.h"
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"

#include <QCoroTimer>
#include <QPointer>
#include <QTime>

#include <algorithm>
#include <chrono>

namespace kmt::voucher::promotion {

namespace {

const QString kSlotSeparator = QStringLiteral("-");
// Create, update and delete are all launched under this one key, so they share a single exclusive
// slot.
const QString kSaveKey = QStringLiteral("save");
// The date sheet's days and the excluded dates.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
// Time between a finished write and closing the page, off a tablet.
constexpr qint64 kCloseAfterMs = 1000;
// The clock is looked at this often while a wait runs.
constexpr std::chrono::milliseconds kClockPoll{25};

// Cuts at the first separator: "08:00-10:00" gives "08:00", while the empty row "-" gives an empty
// text.
QString slotStart(const QString& row) {
    const qsizetype at = row.indexOf(kSlotSeparator);
    return at < 0 ? QString() : row.left(at);
}

// Cuts at the last separator: "08:00-10:00" gives "10:00", and the half-filled "08:00-" gives an
// empty text.
QString slotEnd(const QString& row) {
    const qsizetype at = row.lastIndexOf(kSlotSeparator);
    return at < 0 ? QString() : row.mid(at + 1);
}

// Minutes of the day of "HH:mm"; a part that is no number counts as 0.
int minutesOf(const QString& time) {
    // `value()` returns an empty text for a missing part, so "08:30" gives 8 * 60 + 30 = 510 and
    // an empty time gives 0 instead of an index error.
    const QStringList parts = time.split(u':');
    const int hours = parts.value(0).toInt();
    const int minutes = parts.value(1).toInt();
    return hours * 60 + minutes;
}

// "-", "08:00-" and "-10:00" are all incomplete. Such rows may stand in the form while the user
// edits, but they are left out of the record that is sent.
bool isComplete(const QString& row) {
    return !slotStart(row).isEmpty() && !slotEnd(row).isEmpty();
}

// Joins the two lists as they are: an id present in both appears twice in the result.
template <typename T>
QList<T> sharedIds(const QList<T>& ids, const QList<T>& more) {
    QList<T> out = ids;
    out.append(more);
    return out;
}

} // namespace

QString VoucherDetailController::startText() const {
    return startTime.isValid() ? startTime.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString VoucherDetailController::endText() const {
    return endTime ? endTime->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QStringList VoucherDetailController::offeredWeekdays() const {
    return date_time_range::getWeekdayRange(startTime, endTime);
}

QStringList VoucherDetailController::offeredMonths() const {
    return date_time_range::getMonthRange(startTime, endTime);
}

QStringList VoucherDetailController::offeredDays() const {
    return date_time_range::getDayRange(startTime, endTime);
}

QString VoucherDetailController::shownDate(const QString& text) const {
    return VoucherString::revertDateTime(text);
}

// Describes the date sheet for one purpose; anything other than "start" or "end" gets the sheet of
// excluded dates, where several days can be chosen. Days travel as "yyyy-MM-dd" text, the same
// format confirmDates() parses on the way back. An empty `minDay` or `maxDay` means that no bound
// is given.
QVariantMap VoucherDetailController::dateSheetFor(const QString& purpose) const {
    const QString start = startDate().toString(kDayFormat);
    QVariantList chosen;
    QString minDay;
    QString maxDay;
    // The sheet opens on the start date unless a chosen day below replaces it.
    QString shownDay = start;
    bool multiple = false;
    if (purpose == QLatin1String("start")) {
        chosen.append(start);
    } else if (purpose == QLatin1String("end")) {
        minDay = start;
        maxDay = endMaximum().toString(kDayFormat);
        if (endTime) {
            // With no end date set, nothing is marked and the sheet still opens on the start date.
            chosen.append(endDate().toString(kDayFormat));
            shownDay = chosen.constFirst().toString();
        }
    } else {
        multiple = true;
        minDay = start;
        maxDay = ignoreMaximum().toString(kDayFormat);
        // Text that does not parse as a date cannot be marked in the calendar, so it is left out
        // of the sheet.
        for (const QString& day : ignoreDays())
            if (QDate::fromString(day, kDayFormat).isValid())
                chosen.append(day);
        // The calendar opens on the first excluded date, where the user left off.
        if (!chosen.isEmpty())
            shownDay = chosen.constFirst().toString();
    }
    return {{QStringLiteral("purpose"), purpose}, {QStringLiteral("multiple"), multiple},
            {QStringLiteral("minDay"), minDay},   {QStringLiteral("maxDay"), maxDay},
            {QStringLiteral("chosen"), chosen},   {QStringLiteral("shownDay"), shownDay}};
}

void VoucherDetailController::confirmDates(const QString& purpose, const QStringList& days) {
    // Excluded dates take the whole list, and an empty one clears them; the other two purposes use
    // just the first day.
    if (purpose == QLatin1String("ignore")) {
        chooseIgnoreDays(days);
        return;
    }
    // An empty list or an unreadable text gives an invalid date, which pickStart() and pickEnd()
    // ignore, so the dates set before stay.
    const QDate day = days.isEmpty() ? QDate() : QDate::fromString(days.constFirst(), kDayFormat);
    if (purpose == QLatin1String("start"))
        pickStart(day);
    else if (purpose == QLatin1String("end"))
        pickEnd(day);
}

VoucherDetailControllerImp::VoucherDetailControllerImp(FeatureServices services, const Clock* clock,
                                                       std::optional<VoucherResponse> forVoucher,
                                                       QObject* parent)
    : VoucherDetailController(services.request, parent), m_services(services),
      m_clock(clock ? clock : &Clock::system()), m_repository(services.request, this, [this] {
          // The company id and the time are read when the callback runs, not fixed at
          // construction. Without an app box or a company the id is 0.
          return ReadContext{m_services.appBox ? m_services.appBox->comId().value_or(0) : 0, m_clock->now()};
      }) {
    voucher = std::move(forVoucher);
    // clearData() reads `m_clock` and leaves `voucher` alone, so the record stored above is still
    // there when onInit() fills the form from it.
    clearData();
}

// Fills the form from `voucher`, or with the defaults of a new promotion: status 1, start now, no
// end, no type and no tiers. The form is complete before load() is launched, which then adds only
// the product and group lists.
void VoucherDetailControllerImp::onInit() {
    VoucherDetailController::onInit();
    const QDateTime now = m_clock->now();
    setCode(voucher ? voucher->code.value_or(QString()) : QString());
    setName(voucher ? voucher->name : QString());
    setStatus(voucher ? voucher->status.value_or(1) : 1);
    startTime = voucher ? voucher->startTime : now;
    endTime = voucher ? voucher->endTime : std::nullopt;
    // Either the whole block or a single flag may be missing; both cases read as true.
    const std::optional<PromotionDiffExtCondition> flags =
        voucher ? voucher->differentExtConditions : std::nullopt;
    setAutoApply(flags ? flags->autoApplyVoucher.value_or(true) : true);
    setFixedQuantity(flags ? flags->isFixedQuantity.value_or(true) : true);
    promotionType = voucher ? voucher->promotionType() : std::nullopt;
    setBirthday(voucher ? voucher->birthday() : true);
    conditions = voucher ? voucher->conditions : QList<PromotionCondition>();
    readConditions(voucher);
    // Sizes the parallel lists before the signal below, so a listener finds an entry for each
    // tier, still empty until load() has its answers.
    fitTierLists();
    // These values are assigned straight to members, not through a setter, so their signals have
    // to be sent by hand.
    Q_EMIT datesChanged();
    Q_EMIT promotionTypeChanged();
    Q_EMIT conditionsChanged();
    launch(load());
}

Action<> VoucherDetailControllerImp::load() {
    // A refused load leaves its lists empty without a word, and the other still runs: the tiers
    // keep their ids and go back unchanged on save.
    try {
        // Only a refusal is swallowed here. Any other exception leaves load() at once, and the
        // groups are then not fetched.
        co_await fetchProducts();
    } catch (const ResponseRefused&) {
    }
    try {
        co_await fetchProductGroups();
    } catch (const ResponseRefused&) {
    }
}

// Makes the four lists as long as `conditions`. Resizing keeps the first entries and adds empty
// ones at the end, which fits a tier appended last. When the tiers are replaced, the lists must be
// cleared first, or the new tiers would inherit the old entries.
void VoucherDetailControllerImp::fitTierLists() {
    const qsizetype tiers = conditions.size();
    buyProductsByTier.resize(tiers);
    getProductsByTier.resize(tiers);
    buyGroupsByTier.resize(tiers);
    getGroupsByTier.resize(tiers);
}

// Asks once for the products of all tiers, then deals the answer out to each tier's "get" and
// "buy" list by id.
Action<> VoucherDetailControllerImp::fetchProducts() {
    if (conditions.isEmpty())
        co_return;
    ProductRequest request;
    for (const PromotionCondition& tier : conditions)
        request.ids.append(sharedIds(tier.getProductProductUnitId, tier.buyProductProductUnitId));
    // Every named id is asked for, however many the tiers name.
    request.size = int(std::max<qsizetype>(request.size, request.ids.size()));
    // The user can edit the tiers while the request is under way, so the answer is dealt out
    // against this copy and compared with the live tiers afterwards.
    const QList<PromotionCondition> tiers = conditions;
    const QList<OrderProductMB> products = (co_await m_repository.getProductUnitsById(request)).dataOrThrow();
    QList<QList<OrderProductMB>> gets;
    QList<QList<OrderProductMB>> buys;
    for (const PromotionCondition& tier : tiers) {
        QList<OrderProductMB> get;
        QList<OrderProductMB> buy;
        for (const OrderProductMB& p : products) {
            // Two separate tests, not an else: a product that is both bought and given in one tier
            // belongs in both lists. The lists follow the order of the answer, and an id the
            // server did not return has no entry here but stays in the tier.
            if (tier.getProductProductUnitId.contains(p.productProductUnitId))
                get.append(p);
            if (tier.buyProductProductUnitId.contains(p.productProductUnitId))
                buy.append(p);
        }
        gets.append(get);
        buys.append(buy);
    }
    // The tiers may have changed while the answer was on its way: only the same tiers take it.
    if (tiers != conditions)
        co_return;
    // Both lists were built with one entry per tier of the copy, which equals `conditions` at this
    // point, so the lengths still match.
    getProductsByTier = gets;
    buyProductsByTier = buys;
    Q_EMIT conditionsChanged();
}

// Works as fetchProducts() does, with group ids. It is a request of its own, so a refusal of one
// leaves the other's lists filled.
Action<> VoucherDetailControllerImp::fetchProductGroups() {
    if (conditions.isEmpty())
        co_return;
    ProductRequest request;
    for (const PromotionCondition& tier : conditions)
        request.ids.append(sharedIds(tier.getProductGroupId, tier.buyProductGroupId));
    request.size = int(std::max<qsizetype>(request.size, request.ids.size()));
    const QList<PromotionCondition> tiers = conditions;
    const QList<ProductGroup> groups = (co_await m_repository.getProductGroupsById(request)).dataOrThrow();
    QList<QList<ProductGroup>> gets;
    QList<QList<ProductGroup>> buys;
    for (const PromotionCondition& tier : tiers) {
        QList<ProductGroup> get;
        QList<ProductGroup> buy;
        for (const ProductGroup& g : groups) {
            if (tier.getProductGroupId.contains(g.id))
                get.append(g);
            if (tier.buyProductGroupId.contains(g.id))
                buy.append(g);
        }
        gets.append(get);
        buys.append(buy);
    }
    // An answer for tiers that have changed meanwhile is dropped, as its entries would land on the
    // wrong tiers.
    if (tiers != conditions)
        co_return;
    getGroupsByTier = gets;
    buyGroupsByTier = buys;
    Q_EMIT conditionsChanged();
}

// Returns false in every case, so a check can report and fail in one statement. As each check
// returns at once, the user sees one message at a time.
bool VoucherDetailControllerImp::showInvalid(const char* key) {
    showSnackBar(qtTrId(key), defaultSnackBarMs, false);
    return false;
}

// Stops at the first failure. The type is tested first because the switch below dereferences it;
// the tier rules then depend on that type.
bool VoucherDetailControllerImp::validate() {
    if (!promotionType)
        return showInvalid("promotion_validateType");
    if (code().isEmpty())
        return showInvalid("promotion_validateCode");
    if (name().isEmpty())
        return showInvalid("promotion_validateName");
    switch (*promotionType) {
    case PromotionTypeEnum::t100:
        return validateType100();
    case PromotionTypeEnum::t102:
        return validateType102();
    case PromotionTypeEnum::t200:
        return validateType200();
    // This type has no tier rules, so a type, a code and a name are enough.
    case PromotionTypeEnum::t300:
        return true;
    }
    return true;
}

// The tiers must form rising ranges that do not touch. Each needs a minimum below its maximum, and
// only the last may be open-ended. With 0 to 100 followed by 100 to 200, the second is refused
// because 100 >= 100; 0 to 99 followed by 100 to 200 passes.
bool VoucherDetailControllerImp::validateType100() {
    for (qsizetype i = 0; i < conditions.size(); ++i) {
        const PromotionCondition& tier = conditions.at(i);
        if (!tier.minValue)
            return showInvalid("promotion_validateMinValue");
        // Equal bounds are refused too. A tier without a maximum skips this test and is judged
        // further down by its position.
        if (tier.maxValue && *tier.minValue >= *tier.maxValue)
            return showInvalid("promotion_validateMaxValue");
        if (tier.discountType == PromotionCondition::money) {
            // The discount may equal the tier's maximum but not exceed it: with a maximum of
            // 100000, a discount of 100000 passes and 100001 fails. An open-ended tier has no such
            // limit.
            if (!tier.discountValue || (tier.maxValue && *tier.maxValue < *tier.discountValue))
                return showInvalid("promotion_validateDiscountValue");
        } else {
            if (!tier.discountPercent)
                return showInvalid("promotion_validateDiscountPercent");
            // Both ends are allowed: 0 and 100 pass, -1 and 101 do not.
            if (*tier.discountPercent < 0 || *tier.discountPercent > 100)
                return showInvalid("promotion_validateDiscountPercentNotValid");
        }
        // The next tier has to start above this one's maximum, so a missing maximum is accepted on
        // the last tier alone.
        if (i + 1 < conditions.size() && !tier.maxValue)
            return showInvalid("promotion_validateMaxValueNotEmpty");
        if (i > 0) {
            const PromotionCondition& previous = conditions.at(i - 1);
            // An earlier tier without a maximum was already refused in its own round, so by now
            // there is a value to compare with.
            if (previous.maxValue && *previous.maxValue >= *tier.minValue)
                return showInvalid("promotion_validateMinValue");
        }
    }
    return true;
}

// Uses the same range rules as validateType100(), but the reward is goods instead of a discount: a
// quantity and something to give.
bool VoucherDetailControllerImp::validateType102() {
    for (qsizetype i = 0; i < conditions.size(); ++i) {
        const PromotionCondition& tier = conditions.at(i);
        if (!tier.minValue)
            return showInvalid("promotion_validateMinValue");
        if (tier.maxValue && *tier.minValue >= *tier.maxValue)
            return showInvalid("promotion_validateMaxValue");
        if (!tier.getQuantity)
            return showInvalid("promotion_validateGetProduct");
        // One of the two is enough: a tier may name groups, single products or both.
        if (tier.getProductGroupId.isEmpty() && tier.getProductProductUnitId.isEmpty())
            return showInvalid("promotion_validateGetProductGroupId");
        if (i + 1 < conditions.size() && !tier.maxValue)
            return showInvalid("promotion_validateMaxValueNotEmpty");
        if (i > 0) {
            const PromotionCondition& previous = conditions.at(i - 1);
            if (previous.maxValue && *previous.maxValue >= *tier.minValue)
                return showInvalid("promotion_validateMinValue");
        }
    }
    return true;
}

// The tiers are checked one by one, with no ranges and no order between them. Each needs a
// discount, a quantity to buy and one to get, and a product or group on both sides.
bool VoucherDetailControllerImp::validateType200() {
    for (const PromotionCondition& tier : std::as_const(conditions)) {
        // Every discount type other than money is checked as a percentage.
        if (tier.discountType != PromotionCondition::money) {
            if (!tier.discountPercent)
                return showInvalid("promotion_validateDiscountPercent");
            if (*tier.discountPercent < 0 || *tier.discountPercent > 100)
                return showInvalid("promotion_validateDiscountPercentNotValid");
        } else if (!tier.discountValue) {
            return showInvalid("promotion_validateDiscountValue");
        }
        if (!tier.buyQuantity)
            return showInvalid("promotion_validateBuyProduct");
        if (!tier.getQuantity)
            return showInvalid("promotion_validateGetProduct");
        if (tier.buyProductGroupId.isEmpty() && tier.buyProductProductUnitId.isEmpty())
            return showInvalid("promotion_validateBuyProductGroupId");
        if (tier.getProductGroupId.isEmpty() && tier.getProductProductUnitId.isEmpty())
            return showInvalid("promotion_validateGetProductGroupId");
    }
    return true;
}

// Sorts the stored conditions by type into the form's five lists. Several entries of one type are
// joined in their order, and a type not named here is passed over. With no voucher all five start
// empty. The birthday flag is not read here: onInit() takes it from the voucher.
void VoucherDetailControllerImp::readConditions(const std::optional<VoucherResponse>& from) {
    QStringList weekdayList;
    QStringList monthList;
    QStringList dayList;
    QStringList slotList;
    QStringList ignoreList;
    if (from) {
        for (const PromotionExtTimeCondition& c : from->extTimeConditions) {
            const QString type = c.type.value_or(QString());
            if (type == PromotionExtTimeCondition::daysOfTheWeek) {
                // A code without a label is kept as it is and written back unchanged.
                for (const QString& code : c.values)
                    weekdayList.append(date_time_range::labelOfCode(code).value_or(code));
            } else if (type == PromotionExtTimeCondition::months) {
                monthList.append(c.values);
            } else if (type == PromotionExtTimeCondition::days) {
                dayList.append(c.values);
            } else if (type == PromotionExtTimeCondition::timeSlots) {
                slotList.append(c.values);
            } else if (type == PromotionExtTimeCondition::ignoreDays) {
                ignoreList.append(c.values);
            }
        }
    }
    // The form keeps at least one row to edit. The bare separator counts as incomplete, so
    // writeConditions() leaves it out.
    if (slotList.isEmpty())
        slotList.append(kSlotSeparator);
    setWeekdays(weekdayList);
    setMonths(monthList);
    setDays(dayList);
    setTimeSlots(slotList);
    setIgnoreDays(ignoreList);
}

// The reverse of readConditions(): one entry for each kind that has values. Kinds without values
// get no entry, except the days.
QList<PromotionExtTimeCondition> VoucherDetailControllerImp::writeConditions() const {
    QList<PromotionExtTimeCondition> out;
    if (!weekdays().isEmpty()) {
        PromotionExtTimeCondition c;
        c.type = PromotionExtTimeCondition::daysOfTheWeek;
        // Labels go back to their codes. A text without a code is a stored code that
        // readConditions() could not label, and goes out as it came.
        for (const QString& label : weekdays())
            c.values.append(date_time_range::codeOfLabel(label).value_or(label));
        out.append(c);
    }
    if (!months().isEmpty()) {
        PromotionExtTimeCondition c;
        c.type = PromotionExtTimeCondition::months;
        c.values = months();
        out.append(c);
    }
    // Written even when no day is chosen, because this entry also carries the birthday flag.
    PromotionExtTimeCondition dayCondition;
    dayCondition.type = PromotionExtTimeCondition::days;
    dayCondition.values = days();
    dayCondition.birthday = birthday();
    out.append(dayCondition);
    QStringList completeSlots;
    // Of "08:00-10:00", "14:00-" and "-", just the first is sent; with no complete row the whole
    // entry is omitted.
    for (const QString& row : timeSlots())
        if (isComplete(row))
            completeSlots.append(row);
    if (!completeSlots.isEmpty()) {
        PromotionExtTimeCondition c;
        c.type = PromotionExtTimeCondition::timeSlots;
        c.values = completeSlots;
        out.append(c);
    }
    if (!ignoreDays().isEmpty()) {
        PromotionExtTimeCondition c;
        c.type = PromotionExtTimeCondition::ignoreDays;
        c.values = ignoreDays();
        out.append(c);
    }
    return out;
}

// Builds the record to send, and tidies the form as it does so: incomplete slots and empty
// excluded dates are removed from the fields themselves. Only the id comes from `forVoucher`; the
// other values are the form's. Without a voucher the id stays unset.
VoucherResponse VoucherDetailControllerImp::getVoucher(const std::optional<VoucherResponse>& forVoucher) {
    // The form keeps the complete rows; with none, the empty row, the only way to add a slot
    // again should the save not go through.
    QStringList completeRows;
    for (const QString& row : timeSlots())
        if (isComplete(row))
            completeRows.append(row);
    if (completeRows.isEmpty())
        completeRows.append(kSlotSeparator);
    // Has to come before writeConditions() below, so that the form and the record hold the same
    // slots.
    setTimeSlots(completeRows);
    QStringList ignored = ignoreDays();
    ignored.removeAll(QString());
    setIgnoreDays(ignored);

    VoucherResponse out;
    out.id = forVoucher ? forVoucher->id : std::nullopt;
    out.code = code();
    out.name = name();
    out.startTime = startTime;
    out.endTime = endTime;
    out.status = status();
    if (promotionType)
        out.type = int(*promotionType);
    out.conditions = conditions;
    out.extTimeConditions = writeConditions();
    // Both flags are sent with a value, even if the stored voucher had none and the form showed
    // them as true.
    out.differentExtConditions = PromotionDiffExtCondition{autoApply(), fixedQuantity()};
    return out;
}

void VoucherDetailControllerImp::submitCreate() {
    if (!validate())
        return;
    launchExclusive(kSaveKey, createVoucher(), Loading::Overlay);
}

void VoucherDetailControllerImp::submitUpdate() {
    // The voucher is tested first, so no validation message appears when there is nothing to
    // update.
    if (!voucher || !validate())
        return;
    launchExclusive(kSaveKey, updateVoucher(), Loading::Overlay);
}

void VoucherDetailControllerImp::submitDelete() {
    // The form is not validated here: a delete uses the stored voucher, whatever the fields hold
    // now.
    if (!voucher)
        return;
    launchExclusive(kSaveKey, deleteVoucher(), Loading::Overlay);
}

// A refused create, update or delete shows the reply's "reason" (the generic text when it has
// none), never its messages.
Action<> VoucherDetailControllerImp::createVoucher() {
    // Taken before the first suspension, so the record that is compared and sent is the form as it
    // was when the action began.
    const VoucherResponse record = getVoucher();
    // All creates share this key, so a pending one may be for a different programme than the form
    // now holds. That is why code and name are compared below.
    const QString key = QStringLiteral("create");
    const QString code = record.codeOrEmpty().trimmed();
    // A create whose answer was lost: the programme may be on the server already.
    const std::optional<SentPromotion> lost = m_unanswered.pending(key);
    if (lost) {
        // Three outcomes. Unknown stops here, since sending again could make a second programme.
        // Taken with the same code and name counts as success. In the remaining cases the record
        // goes out below.
        const WriteFate fate = co_await m_unanswered.settle(key, findSentPromotion(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("promotion_saveStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // Made, and the form still holds that programme: shown as made. Otherwise it is sent.
        if (fate == WriteFate::Taken && lost->record.codeOrEmpty().trimmed() == code &&
            lost->record.name == record.name) {
            showSnackBar(qtTrId("promotion_saveFoundOnServer"), defaultSnackBarMs, true);
            co_await refreshVouchers();
            co_return;
        }
    }
    // Notes the ids already listed under this code before sending. Should the answer be lost, the
    // look-up can then tell the new programme from an older one with the same code.
    const SentPromotion sent{record, knownWithCode(code)};
    BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.createVoucher(record));
    // C++ does not allow co_await inside a catch handler, so the handler just sets this flag and
    // the look-up follows after it.
    bool copyRefused = false;
    try {
        reply.throwReasonIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a lost answer, "đã tồn tại" is the server holding this code: the one sent before,
        // when the look-up finds it.
        if (!lost || !refusedAsHeld(refusal))
            throw;
        copyRefused = true;
    }
    if (copyRefused) {
        // Looks for the earlier send, not the one just refused: its ids were noted before the
        // first attempt, so the programme made by that attempt is not among them unless the list
        // already showed it.
        const WriteFate fate = co_await learnFate(findSentPromotion(*lost));
        // Without proof that the programme is ours, the same refusal is thrown again, so the user
        // still gets the server's reason.
        if (fate != WriteFate::Taken)
            reply.throwReasonIfRefused();
        showSnackBar(qtTrId("promotion_saveFoundOnServer"), defaultSnackBarMs, true);
        co_await refreshVouchers();
        co_return;
    }
    showSnackBar(qtTrId("promotion_createSuccess"), defaultSnackBarMs, true);
    co_await refreshVouchers();
}

// Collects the ids of the rows loaded in the list whose code matches, ignoring case and outer
// spaces: " abc" matches "ABC". The argument must already be trimmed. With no list open the set is
// empty.
QSet<qint64> VoucherDetailControllerImp::knownWithCode(const QString& code) const {
    QSet<qint64> ids;
    if (VoucherListController* list = listController(); list && list->listItem())
        for (int i = 0; i < list->listItem()->count(); ++i) {
            const VoucherResponse row = list->listItem()->get(i).value<VoucherResponse>();
            // A row without an id could not be recognised again later, so it is not noted.
            if (row.id && row.codeOrEmpty().trimmed().compare(code, Qt::CaseInsensitive) == 0)
                ids.insert(*row.id);
        }
    return ids;
}

// Fetches by keyword, so a row is only a candidate and callers still compare its code or id.
// Throws if the request is refused or the rows are incomplete.
Action<QList<VoucherResponse>> VoucherDetailControllerImp::programmesWithCode(QString code) {
    VoucherRequest query;
    query.keyword = std::move(code);
    BaseResponseBoList<VoucherResponse> reply = co_await m_repository.getVouchers(query);
    // Read before the reply is moved from in the next statement.
    const qint64 count = reply.count;
    QList<VoucherResponse> rows = std::move(reply).dataOrThrow();
    // If the server counts 25 matches but returned 20 rows, the programme may be among the other
    // 5. Its absence then proves nothing, so no verdict is given.
    if (count > rows.size())
        throw FateNotLearnt{};
    co_return rows;
}

// Looks for a programme that was not known before the send and has the same code, ignoring case,
// and exactly the same name. `sent` is taken by value because the coroutine still needs it after
// suspending, when a caller's object could be gone.
Action<WriteFate> VoucherDetailControllerImp::findSentPromotion(SentPromotion sent) {
    const QList<VoucherResponse> rows = co_await programmesWithCode(sent.record.codeOrEmpty().trimmed());
    for (const VoucherResponse& row : rows) {
        // A row without an id cannot be told from one that existed before, so it does not count as
        // proof.
        if (!row.id || sent.heldBefore.contains(*row.id))
            continue;
        if (row.codeOrEmpty().trimmed().compare(sent.record.codeOrEmpty().trimmed(), Qt::CaseInsensitive) ==
                0 &&
            row.name == sent.record.name)
            co_return WriteFate::Taken;
    }
    // Reached only with the complete set of matches in hand, since programmesWithCode() throws
    // otherwise.
    co_return WriteFate::NotTaken;
}

Action<> VoucherDetailControllerImp::updateVoucher() {
    if (!voucher)
        co_return;
    // Passing the voucher puts its id on the record, which makes this a change to an existing
    // promotion.
    const VoucherResponse record = getVoucher(voucher);
    BaseResponsePos<QJsonValue> reply = co_await m_repository.updateVoucher(record);
    // A refusal leaves the action here, before refreshVouchers() clears the form, so the user's
    // input is kept for another try.
    reply.throwReasonIfRefused();
    showSnackBar(qtTrId("promotion_updateSuccess"), defaultSnackBarMs, true);
    // On a phone the detail the edit came from shows the old promotion: it closes with the form.
    co_await refreshVouchers(true);
}

Action<> VoucherDetailControllerImp::deleteVoucher() {
    if (!voucher || !voucher->id)
        co_return;
    const qint64 id = *voucher->id;
    // The id is part of the key, as in "delete:42", so a lost delete of one programme is not taken
    // for that of another.
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a programme the server no longer holds is deleted, and
    // sent again the delete would be refused for it ("Voucher không tồn tại").
    if (const std::optional<SentPromotion> lost = m_unanswered.pending(key)) {
        // Unknown stops without sending and Taken ends as a success. If the programme is still
        // there, the delete is sent again below.
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("promotion_deleteStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            showSnackBar(qtTrId("promotion_deleteFoundOnServer"), defaultSnackBarMs, true);
            co_await refreshVouchers();
            co_return;
        }
    }
    // No earlier ids are noted, because a delete is judged by the programme's own id.
    const SentPromotion sent{*voucher, {}};
    BaseResponsePos<QJsonValue> reply = co_await m_unanswered.send(key, sent, m_repository.deleteVoucher(id));
    reply.throwReasonIfRefused();
    showSnackBar(qtTrId("promotion_deleteSuccess"), defaultSnackBarMs, true);
    co_await refreshVouchers();
}

// The code narrows the search and the id settles it, as other programmes may match the same
// keyword.
Action<WriteFate> VoucherDetailControllerImp::deleteFateOf(SentPromotion sent) {
    const qint64 id = sent.record.id.value_or(0);
    const QList<VoucherResponse> rows = co_await programmesWithCode(sent.record.codeOrEmpty().trimmed());
    co_return deleteFateAmong(rows, id);
}

// Ends each successful write: it resets and reloads the list, clears the form and, off a tablet,
// goes back one page. With `closeDetail` it goes back a second page if that one is the promotion's
// detail.
Action<> VoucherDetailControllerImp::refreshVouchers(bool closeDetail) {
    // An unregistered list (the editor opened on its own) has nothing to reload.
    // The list reloads as its own action: the pane may be this editor, which the pane change
    // ends, and a reload awaited here would end with it.
    if (VoucherListController* list = listController()) {
        list->setVoucherMethod(VoucherMethod{});
        list->refresh();
    }
    clearData();
    // On a tablet the editor is a pane of the list, which the new method above has already
    // switched, so there is no page to close.
    if (m_services.tablet)
        co_return;
    co_await waitOnClock(kCloseAfterMs);
    // Every page goes in this one step: closing the form closes this controller, and an action
    // of a closed controller never resumes.
    const QPointer<Navigator> navigator = m_services.navigator;
    // The navigator can go away during the wait, so it is fetched afterwards and held by a
    // QPointer.
    if (!navigator)
        co_return;
    navigator->back();
    // Tested again because going back may have deleted the navigator. The route test keeps any
    // page other than the detail open.
    if (closeDetail && navigator && navigator->currentRoute() == RoutePageVoucher::promotionDetail)
        navigator->back();
}

// Waits by `m_clock` and not by one long sleep, so the length follows whichever clock was passed
// in. Being monotonic, it is not affected by a change of the wall time. The wait ends at the first
// look at or after the limit: for 1000 ms that is about 40 looks, 25 ms apart.
Action<> VoucherDetailControllerImp::waitOnClock(qint64 ms) {
    const qint64 from = m_clock->monotonicMs();
    while (m_clock->monotonicMs() - from < ms)
        co_await QCoro::sleepFor(kClockPoll);
}

// Puts every field back to the defaults of a new promotion. `voucher` is kept, so the controller
// still knows which promotion it was opened for.
void VoucherDetailControllerImp::clearData() {
    setCode(QString());
    setName(QString());
    setCodeError(QString());
    setNameError(QString());
    // The tier lists are emptied together with `conditions` below, so their lengths agree again
    // before conditionsChanged() is sent.
    buyProductsByTier.clear();
    buyGroupsByTier.clear();
    getProductsByTier.clear();
    getGroupsByTier.clear();
    setStatus(1);
    startTime = m_clock->now();
    endTime.reset();
    promotionType.reset();
    conditions.clear();
    setBirthday(true);
    setMonths({});
    setDays({});
    setWeekdays({});
    setIgnoreDays({});
    // One empty row, the same starting point readConditions() gives when no slots are stored.
    setTimeSlots({kSlotSeparator});
    setAutoApply(true);
    setFixedQuantity(true);
    Q_EMIT datesChanged();
    Q_EMIT promotionTypeChanged();
    Q_EMIT conditionsChanged();
}

QDate VoucherDetailControllerImp::today() const {
    return m_clock->now().date();
}

// Sets the start to midnight of the day and brings the rest of the form in line with it. The end
// has to be settled before pruneToDates(), which reads both dates.
void VoucherDetailControllerImp::pickStart(QDate date) {
    if (!date.isValid())
        return;
    startTime = QDateTime(date, QTime(0, 0));
    // Moving the start to 12 May drops an end of 10 May. An end picked for the same day stays, as
    // both are midnight.
    if (endTime && *endTime < startTime)
        endTime.reset();
    // A start after today turns the status to 0; a start today or earlier leaves the status as it
    // is.
    if (date > today())
        setStatus(0);
    pruneToDates();
    Q_EMIT datesChanged();
}

// Stores the end as midnight at the beginning of the chosen day. It expects a day no earlier than
// the start, which the date sheet's `minDay` provides.
void VoucherDetailControllerImp::pickEnd(QDate date) {
    if (!date.isValid())
        return;
    endTime = QDateTime(date, QTime(0, 0));
    // An end before today turns the status to 0; an end today does not.
    if (date < today())
        setStatus(0);
    pruneToDates();
    Q_EMIT datesChanged();
}

// Taking the end away only lifts the upper bound on excluded dates, so none of them has to be
// dropped.
void VoucherDetailControllerImp::clearEnd() {
    endTime.reset();
    Q_EMIT datesChanged();
}

// Removes the days, months, weekdays and excluded dates that no longer fit between start and end.
// Both dates must already have their new values. What is kept stays in the order the user had.
void VoucherDetailControllerImp::pruneToDates() {
    const auto keepOffered = [](const QStringList& chosen, const QStringList& offered) {
        QStringList out;
        for (const QString& v : chosen)
            if (offered.contains(v))
                out.append(v);
        return out;
    };
    setDays(keepOffered(days(), date_time_range::getDayRange(startTime, endTime)));
    setMonths(keepOffered(months(), date_time_range::getMonthRange(startTime, endTime)));
    setWeekdays(keepOffered(weekdays(), date_time_range::getWeekdayRange(startTime, endTime)));
    QStringList kept;
    for (const QString& text : ignoreDays()) {
        const QDate day = QDate::fromString(text, kDayFormat);
        // Both bounds are inclusive: for 10 to 20 May the 10th and the 20th stay, while the 9th
        // and the 21st go. Without an end only the start limits. Text that is no date cannot be
        // compared and is kept.
        if (day.isValid() && (day < startTime.date() || (endTime && day > endTime->date())))
            continue;
        kept.append(text);
    }
    setIgnoreDays(kept);
}

// Replaces the part before the separator and takes the end from the old row: "-10:00" with "08:00"
// becomes "08:00-10:00". The change is made on a copy and handed to the setter, since timeSlots()
// itself is not edited in place.
void VoucherDetailControllerImp::setSlotStart(int row, const QString& time) {
    QStringList rows = timeSlots();
    if (row < 0 || row >= rows.size())
        return;
    rows[row] = time + kSlotSeparator + slotEnd(rows.at(row));
    setTimeSlots(rows);
}

// The counterpart of setSlotStart(): "08:00-" with "10:00" becomes "08:00-10:00". An index outside
// the list is ignored.
void VoucherDetailControllerImp::setSlotEnd(int row, const QString& time) {
    QStringList rows = timeSlots();
    if (row < 0 || row >= rows.size())
        return;
    rows[row] = slotStart(rows.at(row)) + kSlotSeparator + time;
    setTimeSlots(rows);
}

void VoucherDetailControllerImp::removeSlot(int row) {
    QStringList rows = timeSlots();
    if (row < 0 || row >= rows.size())
        return;
    rows.removeAt(row);
    // Removing the last remaining row leaves an empty one in its place, so there is still a row to
    // fill in.
    if (rows.isEmpty())
        rows.append(kSlotSeparator);
    setTimeSlots(rows);
}

// Adds an empty row once the last one is complete and valid. Until then a missing time is ignored
// silently, while a wrong order gets a message.
void VoucherDetailControllerImp::addSlot() {
    QStringList rows = timeSlots();
    if (rows.isEmpty() || !isComplete(rows.last()))
        return;
    // The end must be later than the start on the same day: "22:00-02:00" compares 120 with 1320
    // and is refused, and so is "08:00-08:00".
    if (minutesOf(slotEnd(rows.last())) <= minutesOf(slotStart(rows.last()))) {
        showSnackBar(qtTrId("promotion_invalidTime"), defaultSnackBarMs, false);
        return;
    }
    // Sorted before the empty row is added: its missing start counts as 0 minutes and would move
    // it to the front. Rows with the same start keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return minutesOf(slotStart(a)) < minutesOf(slotStart(b));
    });
    rows.append(kSlotSeparator);
    setTimeSlots(rows);
}

// Puts the chosen days in the order of weekdayLabels(), whatever order they were ticked in, and
// drops repeats.
void VoucherDetailControllerImp::chooseWeekdays(const QStringList& labels) {
    QStringList ordered;
    for (const QString& label : date_time_range::weekdayLabels())
        if (labels.contains(label))
            ordered.append(label);
    // A stored code without a label stays, after the known days.
    for (const QString& label : labels)
        if (!ordered.contains(label))
            ordered.append(label);
    setWeekdays(ordered);
}

// The values are numbers held as text; sorted as plain text, "10" would come before "2".
void VoucherDetailControllerImp::chooseDays(const QStringList& values) {
    setDays(date_time_range::sortedNumerically(values));
}

void VoucherDetailControllerImp::chooseMonths(const QStringList& values) {
    setMonths(date_time_range::sortedNumerically(values));
}

// Replaces the excluded dates with the given ones, without invalid or repeated entries. An empty
// list clears them.
void VoucherDetailControllerImp::chooseIgnoreDays(const QStringList& dates) {
    QStringList kept;
    for (const QString& text : dates) {
        const QDate day = QDate::fromString(text, kDayFormat);
        // The date is written back as text before it is compared, so the list holds one uniform
        // spelling.
        if (day.isValid() && !kept.contains(day.toString(kDayFormat)))
            kept.append(day.toString(kDayFormat));
    }
    // "yyyy-MM-dd" sorts as its dates do.
    std::sort(kept.begin(), kept.end());
    setIgnoreDays(kept);
}

void VoucherDetailControllerImp::removeIgnoreDay(int index) {
    QStringList dates = ignoreDays();
    if (index < 0 || index >= dates.size())
        return;
    dates.removeAt(index);
    setIgnoreDays(dates);
}

void VoucherDetailControllerImp::clearIgnoreDays() {
    setIgnoreDays({});
}

// Changing the type discards all tiers and begins with a single fresh one, because each type has
// its own tier rules. No type at all is ignored.
void VoucherDetailControllerImp::choosePromotionType(std::optional<PromotionTypeEnum> type) {
    if (!type)
        return;
    // Set even if the same type is chosen again, so requestLeave() will ask before discarding.
    isUntouched = false;
    if (promotionType == type) {
        // The tiers are kept when the type stays the same; the signal still goes out so that a
        // listener can read the value again.
        Q_EMIT promotionTypeChanged();
        return;
    }
    promotionType = type;
    conditions = {PromotionCondition::fromType(*type)};
    // Cleared before fitTierLists(), which keeps existing entries: the new first tier would
    // otherwise show the old one's products.
    buyProductsByTier.clear();
    buyGroupsByTier.clear();
    getProductsByTier.clear();
    getGroupsByTier.clear();
    fitTierLists();
    Q_EMIT promotionTypeChanged();
    Q_EMIT conditionsChanged();
}

// Appends without checking the tiers already there; requestAddTier() is the entry that does so
// first.
void VoucherDetailControllerImp::addTier() {
    if (!promotionType)
        return;
    conditions.append(PromotionCondition::fromType(*promotionType));
    fitTierLists();
    Q_EMIT conditionsChanged();
}

// Null without a registry or when no list is registered, so each caller has to test the result.
VoucherListController* VoucherDetailControllerImp::listController() const {
    return m_services.registry ? m_services.registry->find<VoucherListController>() : nullptr;
}

// The number 0 stands for no choice and is passed on as an empty value, not as a type.
void VoucherDetailControllerImp::chooseType(int number) {
    choosePromotionType(promotionTypeOf(number == 0 ? std::nullopt : std::optional<qint64>(number)));
}

// Adds a tier once the existing ones pass the rules of their type, so a new tier does not follow a
// faulty one.
void VoucherDetailControllerImp::requestAddTier() {
    if (!promotionType || conditions.isEmpty())
        return;
    bool valid = false;
    switch (*promotionType) {
    case PromotionTypeEnum::t100:
        valid = validateType100();
        break;
    case PromotionTypeEnum::t102:
        valid = validateType102();
        break;
    case PromotionTypeEnum::t200:
        valid = validateType200();
        break;
    // Types without tier rules, such as t300, leave `valid` false, so no further tier is added to
    // them.
    default:
        break;
    }
    if (!valid)
        return;
    // A bill tier after this one starts above its maximum, so it needs one.
    if (*promotionType != PromotionTypeEnum::t200 && !conditions.last().maxValue) {
        // The validators accept a last tier without a maximum, so it is asked for here, where that
        // tier is about to stop being the last.
        showSnackBar(qtTrId("promotion_validateMaxValueNotEmpty"), defaultSnackBarMs, false);
        return;
    }
    addTier();
}

// Checks the index before launching; pickItems() checks it again after its wait, when tiers may
// have gone.
void VoucherDetailControllerImp::openPicker(int index, int side) {
    if (index < 0 || index >= conditions.size())
        return;
    launch(pickItems(index, side));
}

Action<> VoucherDetailControllerImp::pickItems(int index, int side) {
    if (!m_services.navigator)
        co_return;
    const QVariantMap args = pickerArgs(index, side).toArgs();
    // A copy of the tier to compare with after the picker closes, since the index alone could by
    // then point to a different or edited tier.
    const PromotionCondition before = conditions.value(index);
    const QVariant result =
        co_await m_services.navigator->toNamed(RoutePageVoucher::promotionProductList, args);
    // Dismissed: nothing changes. The tier must still be the one the picker was opened for.
    if (!result.canConvert<ProductResponse>() || index >= conditions.size() || conditions.at(index) != before)
        co_return;
    setCondition(index, side, result.value<ProductResponse>());
}

// Saves as a create or an update, depending on whether a voucher was given. The actions are
// launched directly because submitCreate() and submitUpdate() would run validate() a second time.
void VoucherDetailControllerImp::save() {
    if (!voucher) {
        if (!validateHeader() || !validate() || !m_services.pass(permission_codes::voucherAdd))
            return;
        launchExclusive(kSaveKey, createVoucher(), Loading::Overlay);
        return;
    }
    // An update asks for the permission before the checks, a create after them, so a user lacking
    // it sees different messages in the two cases.
    if (!m_services.pass(permission_codes::voucherUpdate) || !validateHeader() || !validate())
        return;
    launchExclusive(kSaveKey, updateVoucher(), Loading::Overlay);
}

// Drops the input and returns the list to its default method. It closes no page; closeRoute() is
// the method for that.
void VoucherDetailControllerImp::cancel() {
    clearData();
    if (VoucherListController* list = listController()) {
        list->refresh();
        list->setVoucherMethod(VoucherMethod{});
    }
}

void VoucherDetailControllerImp::closeRoute() {
    // From the event loop: closing deletes the page, which must not happen inside its own tap.
    QPointer<Navigator> navigator = m_services.navigator;
    // The navigator is the context object and the lambda does not capture this controller, so the
    // page still closes if the controller has gone by the time the call runs.
    QMetaObject::invokeMethod(
        navigator,
        [navigator] {
            if (navigator)
                navigator->back();
        },
        Qt::QueuedConnection);
}

void VoucherDetailControllerImp::requestLeave() {
    // With nothing changed there is nothing to confirm, and without a feedback service nobody can
    // be asked; both leave at once.
    if (isUntouched || !feedback()) {
        closeRoute();
        return;
    }
    // The dialog's answer may come after this controller is gone, so the callback holds a QPointer
    // and tests it first.
    QPointer<VoucherDetailControllerImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("promotion_discardChanges"), QStringLiteral("label_confirm"),
                                  [self] {
                                      if (!self)
                                          return;
                                      // The list is found before the page goes: closing it may end this
                                      // controller.
                                      QPointer<VoucherListController> list = self->listController();
                                      self->clearData();
                                      if (list)
                                          list->refresh();
                                      self->closeRoute();
                                  });
}

// On a tablet the list's pane switches to editing; elsewhere the edit page opens. Both receive the
// stored voucher, not the current field values.
void VoucherDetailControllerImp::edit() {
    if (!voucher)
        return;
    if (m_services.tablet) {
        if (VoucherListController* list = listController())
            list->setVoucherMethod(VoucherMethod::update(*voucher));
        return;
    }
    if (m_services.navigator)
        m_services.navigator->open(RoutePageVoucher::promotionEdit, PromotionArgs{voucher}.toArgs());
}

void VoucherDetailControllerImp::apply() {
    if (!voucher || !m_services.pass(permission_codes::voucherApply))
        return;
    // Sent after the checks have passed and before the page opens, so a refused permission sends
    // no signal.
    emit menuDone();
    if (m_services.navigator)
        m_services.navigator->open(route_names::promotionApply, PromotionArgs{voucher}.toArgs());
}

void VoucherDetailControllerImp::askDelete() {
    // A delete needs a confirmation, so without a feedback service to show the dialog nothing
    // happens.
    if (!voucher || !m_services.pass(permission_codes::voucherDelete) || !feedback())
        return;
    emit menuDone();
    QPointer<VoucherDetailControllerImp> self(this);
    feedback()->showDialogConfirm(QStringLiteral("promotion_confirmDelete"),
                                  QStringLiteral("promotion_confirm"), [self] {
                                      // The user may answer after the page has closed; the delete
                                      // is then not started.
                                      if (self)
                                          self->submitDelete();
                                  });
}

} // namespace kmt::voucher::promotion

#include "moc_voucher_detail_ctrl.cpp"
