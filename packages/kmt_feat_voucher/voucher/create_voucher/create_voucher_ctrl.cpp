/*
 * Runs the discount-code editor: it fills the form from defaults or from an existing code, checks
 * it, and sends the create, update or delete. The mode hangs on m_voucher, which showVoucherDetail
 * sets; once it is there, submit updates instead of creating. Creates and deletes pass through
 * m_unanswered, so one whose answer was lost is looked up on the server before it is sent again. A
 * write that succeeds shows its message, tells the registered list and then goes back, except on a
 * tablet. Dates are kept as text in one layout and parsed again wherever a day is needed.
 */
#include "kmt_feat_voucher/voucher/create_voucher/create_voucher_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/values/app_collection.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_ctrl.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QPointer>

namespace kmt::voucher {

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The date sheet's days.
const QString kDayFormat = QStringLiteral("yyyy-MM-dd");
constexpr double kMaxPercent = 100;

// Empty text or another layout, such as a bare "2024-05-01", gives nullopt, and each caller
// chooses its own fallback for that.
std::optional<QDateTime> readDateTime(const QString& text) {
    const QDateTime at = QDateTime::fromString(text, kDateTimeFormat);
    return at.isValid() ? std::optional<QDateTime>(at) : std::nullopt;
}

QString dayText(const QString& text) {
    const std::optional<QDateTime> at = readDateTime(text);
    return at ? at->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariantList choicesOf(const AppCollection::Choices& choices) {
    QVariantList out;
    for (const auto& [value, title] : choices)
        out.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("title"), title}});
    return out;
}

// The server's first message, else the action's own name.
QString successText(const BaseResponsePos<QJsonValue>& reply, const char* fallback) {
    if (!reply.message.isEmpty() && !reply.message.first().message.isEmpty())
        return reply.message.first().message;
    return qtTrId(fallback);
}

// Whether the form still holds the discount code whose create lost its answer.
bool sameVoucher(const CreateVoucherRequest& sent, const CreateVoucherRequest& now) {
    // Both sides are built by request(), so code and name are trimmed and the times are whole
    // days: 08:00 and 17:00 of one day compare equal.
    return sent.code == now.code && sent.name == now.name && sent.startTime == now.startTime &&
           sent.endTime == now.endTime && sent.status == now.status;
}

} // namespace

namespace voucher_dates {

QDate earliestStart(QDate today) {
    return QDate(today.year() - 1, 1, 1);
}

QDate startShown(const QString& start, QDate today) {
    const std::optional<QDateTime> at = readDateTime(start);
    return at ? at->date() : today;
}

QDate earliestEnd(const QString& start, QDate today) {
    return startShown(start, today);
}

QDate endShown(const QString& start, const QString& end, QDate today) {
    const QDate from = startShown(start, today);
    const std::optional<QDateTime> to = readDateTime(end);
    // Only days are compared, not times. With a start on 5 May, an end on 3 May shows 5 May, while
    // an end on 5 May or later is kept.
    return to && from <= to->date() ? to->date() : from;
}

} // namespace voucher_dates

QString CreateVoucherCtrl::startText() const {
    return dayText(startTime());
}

QString CreateVoucherCtrl::endText() const {
    return dayText(endTime());
}

// A null clock is replaced by the system one, so m_clock can be used without a check everywhere
// else.
CreateVoucherCtrlImp::CreateVoucherCtrlImp(FeatureServices services, const Clock* clock,
                                           ArgumentToVoucherDetail argument, QObject* parent)
    : CreateVoucherCtrl(services.request, parent), m_services(services),
      m_clock(clock ? clock : &Clock::system()), m_argument(std::move(argument)),
      m_repository(services.request, this), m_lookup(services.request, this) {
    // Defaults for a new code; onInit overwrites them when the argument brings a voucher.
    setApplyAccording(VoucherConditionModel::percent);
    setStatus(1);
    // One reading of the clock serves both fields, so a new code begins with equal start and end.
    const QString now = m_clock->now().toString(kDateTimeFormat);
    setStartTime(now);
    setEndTime(now);
}

void CreateVoucherCtrlImp::onInit() {
    CreateVoucherCtrl::onInit();
    // Without a voucher in the argument m_voucher stays empty and the editor remains in create
    // mode.
    if (m_argument.voucher)
        showVoucherDetail(*m_argument.voucher);
}

QVariantList CreateVoucherCtrlImp::statusChoices() const {
    AppCollection::Choices choices = AppCollection::listStatusVoucher();
    // Keeps the first two entries, so this relies on the order of listStatusVoucher.
    if (!isEdit())
        choices = choices.mid(0, 2);
    return choicesOf(choices);
}

QVariantList CreateVoucherCtrlImp::typeChoices() const {
    return choicesOf(AppCollection::listTypeVoucher());
}

void CreateVoucherCtrlImp::showVoucherDetail(const VoucherModel& model) {
    m_voucher = model;
    setCode(model.code);
    setName(model.name);
    // A percentage above 0 makes a percentage code, whatever the kind saved with it.
    const bool percent = model.discountPercent() > 0;
    setApplyAccording(percent ? VoucherConditionModel::percent : VoucherConditionModel::money);
    // A percentage of 15 saved beside a value of 50000 shows 15; a percentage of 0 shows the 50000
    // as money, with no upper limit passed.
    const qint64 amount = percent ? model.discountPercent() : model.discountValue();
    setValue(
        CurrencyUtils::formatCurrency(amount, percent ? std::optional<double>(kMaxPercent) : std::nullopt));
    const QDateTime now = m_clock->now();
    // A code without a start or an end shows the present moment in its place.
    setStartTime(model.startTime.value_or(now).toString(kDateTimeFormat));
    setEndTime(model.endTime.value_or(now).toString(kDateTimeFormat));
    const int status = model.status;
    setStatus(status);
    // Emitted once every field is set: isEdit and statusChoices are bound to this signal and read
    // m_voucher, so the page now turns to edit mode.
    Q_EMIT voucherChanged();
}

void CreateVoucherCtrlImp::typeValue(const QString& text) {
    const bool percent = applyAccording() == VoucherConditionModel::percent;
    // The grouping commas go before the text is read as a number: "1,500" becomes "1500", and
    // formatting writes the grouping anew.
    const QString digits = QString(text).remove(u',');
    // A cleared input stays empty, which validate() reports as missing.
    if (digits.isEmpty()) {
        setValue(QString());
        return;
    }
    setValue(CurrencyUtils::formatCurrency(CurrencyUtils::formatNumberCurrency(digits),
                                           percent ? std::optional<double>(kMaxPercent) : std::nullopt));
}

void CreateVoucherCtrlImp::chooseApplyAccording(int kind) {
    setApplyAccording(kind);
    // Resets only what cannot be a percentage: 50,000 turns into 0, while 80 stays and now means
    // 80 percent. Switching to an amount keeps the value as it is.
    if (kind == VoucherConditionModel::percent && CurrencyUtils::formatNumberCurrency(value()) > kMaxPercent)
        setValue(QStringLiteral("0"));
}

// The three checks all run before the result is formed, so each empty field gets its message in
// one go and a passed check clears the old one. Blanks count as empty; "0" passes.
bool CreateVoucherCtrlImp::validate() {
    const auto check = [](const QString& text, const char* label) {
        return text.trimmed().isEmpty() ? qtTrId(label) + qtTrId("bills_errorEmpty") : QString();
    };
    setCodeError(check(code(), "voucher_idVoucher"));
    setNameError(check(name(), "voucher_nameVoucher"));
    setValueError(check(value(), applyAccording() == VoucherConditionModel::percent
                                     ? "voucher_inputPercenVoucher"
                                     : "voucher_inputValueVoucher"));
    return codeError().isEmpty() && nameError().isEmpty() && valueError().isEmpty();
}

CreateVoucherRequest CreateVoucherCtrlImp::request(std::optional<qint64> id) const {
    // The time of day is dropped: "2024-05-01 14:30:00" is sent as "2024-05-01", and text that
    // cannot be read is sent as an empty string.
    const auto day = [](const QString& text) {
        const std::optional<QDateTime> at = readDateTime(text);
        return at ? at->toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    CreateVoucherRequest body;
    body.code = code().trimmed();
    body.name = name().trimmed();
    body.id = id;
    body.startTime = day(startTime());
    body.endTime = day(endTime());
    body.type = int(PromotionTypeEnum::t300);
    body.status = status();
    body.comId = m_services.appBox ? m_services.appBox->comId().value_or(0) : 0;
    VoucherConditionModel condition;
    condition.type = int(PromotionTypeEnum::t300);
    // The form holds a single number, so it fills both amount fields, and discountType carries the
    // kind chosen.
    const qint64 amount = qint64(CurrencyUtils::formatNumberCurrency(value()));
    condition.discountValue = amount;
    condition.discountPercent = amount;
    condition.discountType = applyAccording();
    condition.hasDiscountType = true;
    body.conditions = {condition};
    return body;
}

// Each mode has its own permission. Create, update and delete are launched under the one exclusive
// key "save", so they count as the same job.
void CreateVoucherCtrlImp::submit() {
    if (isEdit()) {
        if (m_services.pass(permission_codes::voucherUpdate))
            launchExclusive(QStringLiteral("save"), updateVoucher(), Loading::Overlay);
        return;
    }
    if (m_services.pass(permission_codes::voucherAdd))
        launchExclusive(QStringLiteral("save"), saveVoucher(), Loading::Overlay);
}

// Ends in created() in three ways: the server accepts the code, an earlier create with a lost
// answer is found before sending, or it is found after the server refuses the code as already
// held.
Action<> CreateVoucherCtrlImp::saveVoucher() {
    if (!validate())
        co_return;
    // Built before the first suspension, so typing while a look-up runs does not change what is
    // compared and sent.
    const CreateVoucherRequest body = request();
    const QString key = QStringLiteral("create");
    // A create whose answer was lost: the code may be on the server already.
    const std::optional<SentVoucher> lost = m_unanswered.pending(key);
    if (lost) {
        const WriteFate fate = co_await m_unanswered.settle(key, findSentVoucher(*lost));
        // With the outcome still open, sending again could make the code twice, so the save stops
        // here and can be tried later.
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("voucher_saveStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        // Made, and the form still holds that code: shown as made. Otherwise the form is sent.
        if (fate == WriteFate::Taken && sameVoucher(lost->body, body)) {
            created(qtTrId("voucher_saveFoundOnServer"));
            co_return;
        }
    }
    // The ids already known under this code are noted before the send; afterwards a new row could
    // not be told from an older one.
    const SentVoucher sent{body, knownWithCode(body.code)};
    BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.createUpdateOrder(body));
    // A handler may not contain co_await, so the catch block only sets this flag and the look-up
    // runs after it.
    bool copyRefused = false;
    try {
        reply.throwIfRefused();
    } catch (const ResponseRefused& refusal) {
        // After a lost answer, "đã tồn tại" is the server holding this code: the one sent before,
        // when the look-up finds it.
        if (!lost || !refusedAsHeld(refusal))
            throw;
        copyRefused = true;
    }
    if (copyRefused) {
        // Searches with the earlier attempt's ids, not those in sent: the list may have loaded the
        // row that attempt made, and sent.heldBefore would then rule it out.
        const WriteFate fate = co_await learnFate(findSentVoucher(*lost));
        // The reply is still at hand, so this raises the same refusal again and created() is not
        // reached.
        if (fate != WriteFate::Taken)
            reply.throwIfRefused();
        created(qtTrId("voucher_saveFoundOnServer"));
        co_return;
    }
    created(successText(reply, "voucher_save"));
}

void CreateVoucherCtrlImp::created(const QString& text) {
    showSnackBar(text, defaultSnackBarMs, true);
    if (VoucherManagementCtrl* list = voucherManagementCtrl())
        list->onCreateUpdateVoucher();
    // Comes last because it may navigate away from the page.
    finish();
}

// Covers just the rows the list has loaded, and is empty when no list is registered. Case is
// ignored, so "sale10" finds "SALE10".
QSet<qint64> CreateVoucherCtrlImp::knownWithCode(const QString& code) const {
    QSet<qint64> ids;
    if (VoucherManagementCtrl* list = voucherManagementCtrl(); list && list->listItem())
        for (int i = 0; i < list->listItem()->count(); ++i) {
            const VoucherModel row = list->listItem()->get(i).value<VoucherModel>();
            if (row.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
                ids.insert(row.id);
        }
    return ids;
}

Action<WriteFate> CreateVoucherCtrlImp::findSentVoucher(SentVoucher sent) {
    VoucherRequest query;
    query.comId = sent.body.comId;
    query.keyword = sent.body.code.trimmed();
    const BaseResponseBoList<VoucherModel> reply = co_await m_lookup.getListVoucher(query);
    const QList<VoucherModel>& rows = reply.dataOrThrow();
    // A count above the rows received means part of the matches is absent, so not finding the code
    // would prove nothing: 20 rows of 25 throw instead of reporting it as not made.
    if (reply.count > rows.size())
        throw FateNotLearnt{};
    // The keyword only narrows the search; the row itself must carry the code, in whatever case,
    // and exactly the name sent.
    const std::optional<VoucherModel> found =
        newRecordHolding(rows, sent.heldBefore, [&sent](const VoucherModel& row) {
            return row.code.compare(sent.body.code.trimmed(), Qt::CaseInsensitive) == 0 &&
                   row.name == sent.body.name;
        });
    co_return recordFate(found.has_value());
}

// Not tracked in m_unanswered, unlike create and delete: the body names the id, so a repeat
// addresses the same code instead of making another.
Action<> CreateVoucherCtrlImp::updateVoucher() {
    if (!m_voucher || !validate())
        co_return;
    const CreateVoucherRequest body = request(m_voucher->id);
    BaseResponsePos<QJsonValue> reply = co_await m_repository.updateVoucher(body);
    // Throws on a refusal, so the message, the list's refresh and the closing follow only an
    // accepted update.
    reply.throwIfRefused();
    showSnackBar(successText(reply, "voucher_update"), defaultSnackBarMs, true);
    if (VoucherManagementCtrl* list = voucherManagementCtrl())
        list->onCreateUpdateVoucher();
    finish();
}

void CreateVoucherCtrlImp::deleteVoucher() {
    // Without feedback() there is no dialog to confirm in, so nothing is deleted.
    if (!m_voucher || !m_services.pass(permission_codes::voucherDelete) || !feedback())
        return;
    emit menuDone();
    // The dialog may outlive this controller; the guarded pointer then turns a late confirmation
    // into nothing.
    QPointer<CreateVoucherCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("voucher_messageDeleteVoucher"), QStringLiteral("customerDetail_delete"), [self] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->removeVoucher(), Loading::Overlay);
        });
}

Action<> CreateVoucherCtrlImp::removeVoucher() {
    if (!m_voucher)
        co_return;
    const qint64 id = m_voucher->id;
    // One key for each code, such as "delete:42", so a lost delete is settled only for the code it
    // was sent for.
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a code the server no longer holds is deleted, and sent
    // again the delete would be refused for it ("Voucher không tồn tại").
    if (const std::optional<SentVoucher> lost = m_unanswered.pending(key)) {
        const WriteFate fate = co_await m_unanswered.settle(key, deleteFateOf(*lost));
        if (fate == WriteFate::Unknown) {
            showSnackBar(qtTrId("voucher_deleteStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            deleted(id, qtTrId("voucher_deleteFoundOnServer"));
            co_return;
        }
    }
    // Looked for later under its code as the server holds it, not as the form may show it.
    SentVoucher sent;
    // The body is not sent here; it keeps the id and comId that deleteFateOf needs for its
    // look-up. heldBefore stays empty, as a delete is judged by id.
    sent.body = request(id);
    sent.body.code = m_voucher->code.trimmed();
    BaseResponsePos<QJsonValue> reply = co_await m_unanswered.send(key, sent, m_repository.deleteVoucher(id));
    reply.throwIfRefused();
    deleted(id, successText(reply, "voucher_delete"));
}

Action<WriteFate> CreateVoucherCtrlImp::deleteFateOf(SentVoucher sent) {
    const qint64 id = sent.body.id.value_or(0);
    VoucherRequest query;
    query.comId = sent.body.comId;
    query.keyword = sent.body.code;
    const BaseResponseBoList<VoucherModel> reply = co_await m_lookup.getListVoucher(query);
    const QList<VoucherModel>& rows = reply.dataOrThrow();
    // Absence is the proof of a delete, so the rows must be complete: an id missing from 20 rows
    // of 25 may be among the other five.
    if (reply.count > rows.size())
        throw FateNotLearnt{};
    co_return deleteFateAmong(rows, id);
}

void CreateVoucherCtrlImp::deleted(qint64 id, const QString& text) {
    showSnackBar(text, defaultSnackBarMs, true);
    if (VoucherManagementCtrl* list = voucherManagementCtrl())
        list->onDeleteVoucher(id);
    finish();
}

void CreateVoucherCtrlImp::applyVoucher() {
    if (!m_voucher || !m_services.pass(permission_codes::voucherApply))
        return;
    emit menuDone();
    // The sheet takes the code as the route's argument; without one it would load nothing.
    if (m_services.navigator)
        m_services.navigator->open(
            route_names::voucherApply,
            ArgumentToVoucherDetail{.voucher = m_voucher, .tag = std::nullopt}.toArgs());
}

QDate CreateVoucherCtrlImp::today() const {
    return m_clock->now().date();
}

// The purpose travels in the map so that it can come back to confirmDates with the chosen day.
QVariantMap CreateVoucherCtrl::dateSheetFor(const QString& purpose) const {
    const bool start = purpose == QLatin1String("start");
    const QDate shown = start ? startInitial() : endInitial();
    const QDate minimum = start ? startMinimum() : endMinimum();
    const QString shownDay = shown.toString(kDayFormat);
    return {{QStringLiteral("purpose"), purpose},
            {QStringLiteral("multiple"), false},
            {QStringLiteral("minDay"), minimum.toString(kDayFormat)},
            {QStringLiteral("maxDay"), QString()},
            {QStringLiteral("chosen"), QVariantList{shownDay}},
            {QStringLiteral("shownDay"), shownDay}};
}

void CreateVoucherCtrl::confirmDates(const QString& purpose, const QStringList& days) {
    // No day, or one that cannot be read, becomes an invalid QDate, which pickStart and pickEnd
    // ignore, so the earlier date stays.
    const QDate day = days.isEmpty() ? QDate() : QDate::fromString(days.constFirst(), kDayFormat);
    if (purpose == QLatin1String("start"))
        pickStart(day);
    else if (purpose == QLatin1String("end"))
        pickEnd(day);
}

QDate CreateVoucherCtrlImp::startMinimum() const {
    return voucher_dates::earliestStart(today());
}

QDate CreateVoucherCtrlImp::startInitial() const {
    return voucher_dates::startShown(startTime(), today());
}

QDate CreateVoucherCtrlImp::endMinimum() const {
    return voucher_dates::earliestEnd(startTime(), today());
}

QDate CreateVoucherCtrlImp::endInitial() const {
    return voucher_dates::endShown(startTime(), endTime(), today());
}

// A picked day is stored as its midnight: 1 May 2024 becomes "2024-05-01 00:00:00".
void CreateVoucherCtrlImp::pickStart(QDate date) {
    if (date.isValid())
        setStartTime(QDateTime(date, QTime(0, 0)).toString(kDateTimeFormat));
}

void CreateVoucherCtrlImp::pickEnd(QDate date) {
    if (date.isValid())
        setEndTime(QDateTime(date, QTime(0, 0)).toString(kDateTimeFormat));
}

// Asked of the registry at each use instead of being stored; callers must expect null.
VoucherManagementCtrl* CreateVoucherCtrlImp::voucherManagementCtrl() const {
    return m_services.registry ? m_services.registry->find<VoucherManagementCtrl>() : nullptr;
}

void CreateVoucherCtrlImp::finish() {
    if (!m_services.tablet && m_services.navigator)
        m_services.navigator->back();
}

} // namespace kmt::voucher

#include "moc_create_voucher_ctrl.cpp"
