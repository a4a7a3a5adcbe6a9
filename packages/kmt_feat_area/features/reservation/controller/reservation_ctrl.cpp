/*
 * Runs the reservations list and its create and edit form. The chosen tab sets the status the list
 * is fetched with, and the rows and the form start the writes. Writes run exclusively under a key
 * per booking. Creates, status changes and deletes also remember an attempt that got no answer,
 * and read the latest bookings back before sending again. Server replies end in popupResponse,
 * which closes the phone's form page, shows the outcome and refreshes the list.
 */
#include "kmt_feat_area/features/reservation/controller/reservation_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/utils/model_fields.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_area/features/component/table_component.h"
#include "kmt_feat_area/routes/route_page_area.h"
#include "kmt_shared_dep/utils/currency/currency_utils.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace kmt::area {

namespace {

// The two translations are joined with nothing between them, so any space has to come from the
// texts themselves.
QString requiredError(const char* labelKey) {
    return kmt::tr(QString::fromLatin1(labelKey)) + kmt::tr(QStringLiteral("bills_errorEmpty"));
}

// The people input: digits (with group commas) only; "+" and other marks are no number.
std::optional<qint64> wholeNumberOf(const QString& trimmed) {
    // Accepts "12", "1,200" and "12.5"; refuses "+5", ",5" and "5a". The first character must be a
    // digit, so an empty text does not match either.
    static const QRegularExpression shape(QStringLiteral("^[0-9][0-9,]*(\\.[0-9]*)?$"));
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    // A fraction is cut off, not rounded, so a parsed 0.5 becomes 0, which peopleCountError then
    // refuses.
    return qint64(std::trunc(CurrencyUtils::formatNumberCurrency(trimmed)));
}

} // namespace

// ---- ReservationCtrl ---------------------------------------------------------------------------

ReservationCtrl::ReservationCtrl(BaseRequest* request, QObject* parent)
    : BaseRefreshController(request, parent) {
    // The order is tied to the status codes: tab 0 lists all, and tab n asks for status n - 1 when
    // the list is fetched. Moving an entry changes which bookings its tab shows.
    m_listTab = {kmt::tr(QStringLiteral("reservation_all")),
                 kmt::tr(QStringLiteral("reservation_inProgressing")),
                 kmt::tr(QStringLiteral("reservation_customerCame")),
                 kmt::tr(QStringLiteral("reservation_placeSelected")),
                 kmt::tr(QStringLiteral("reservation_cancelReservation"))};
    // The four inputs are children of this controller and are destroyed with it.
    m_nameController = new TextEditingController(this);
    m_phoneController = new TextEditingController(this);
    m_peopleController = new TextEditingController(this);
    m_noteController = new TextEditingController(this);
    // The picker's bounds are set when it opens; until then they are valid dates.
    const QDateTime now = QDateTime::currentDateTime();
    setPickerInitial(now);
    setPickerEarliest(now);
    setPickerLatest(now);
}

// An empty input is no error, because buildRequest then books for one person. For example "0" and
// "abc" give the message, while "4" gives an empty string, meaning valid.
QString ReservationCtrl::peopleCountError(const QString& text) {
    const QString people = text.trimmed();
    if (people.isEmpty())
        return {};
    const std::optional<qint64> count = wholeNumberOf(people);
    // Only a whole number above 0 is a number of people ("0" and a lone "+" are refused).
    return !count || *count <= 0 ? kmt::tr(QStringLiteral("reservation_errorCountPeople")) : QString();
}

QString ReservationCtrl::dateTimeShown() const {
    // Turns "2025-03-04 18:30" into "18:30 - 04/03/2025". A text that does not parse is shown
    // unchanged instead of disappearing.
    const QDateTime at = QDateTime::fromString(dateTimeReservation(), QStringLiteral("yyyy-MM-dd HH:mm"));
    return at.isValid() ? at.toString(QStringLiteral("HH:mm - dd/MM/yyyy")) : dateTimeReservation();
}

// hasStatus separates a booking without a status from one whose code merely reads as a number;
// such a booking gets no actions. Codes without a case of their own get none either.
QStringList ReservationCtrl::actionsFor(int status, bool hasStatus) {
    if (!hasStatus)
        return {};
    switch (status) {
    case int(ReservationStatus::InProgressing):
        return {QStringLiteral("cancel"), QStringLiteral("came")};
    case int(ReservationStatus::CustomerCame):
        return {QStringLiteral("table")};
    case int(ReservationStatus::Cancelled):
        return {QStringLiteral("delete")};
    default:
        return {};
    }
}

// ---- ReservationCtrlImp ------------------------------------------------------------------------

ReservationCtrlImp::ReservationCtrlImp(AreaServices services, QObject* parent)
    : ReservationCtrl(services.request, parent), m_services(services), m_repository(services.request, this) {
    // The lambda reads the tab when a page is fetched, not when the list is built, so one paged
    // list serves all tabs. Tab 0 sends no status and tab 3 sends status 2.
    m_rows = makePagedList<ReservationResponse>([this](int page) {
        m_request.page = page;
        m_request.size = pageSize;
        m_request.status = indexTab() == 0 ? std::nullopt : std::optional<int>(indexTab() - 1);
        return m_repository.getReservationWithPaging(m_request);
    });
    setCanLoadMore(true);
    // An empty page still advances the page index: the next pull asks the page after it.
    setEachPullAsksNextPage(true);
    setDateTimeReservation(nowText());
    // Each field checks itself as the user types.
    connect(m_peopleController, &TextEditingController::textChanged, this, [this] {
        if (!peopleError().isEmpty())
            validateForm();
    });
}

void ReservationCtrlImp::onInit() {
    refresh();
    resetData();
    ReservationCtrl::onInit();
}

QString ReservationCtrlImp::nowText() const {
    // The text carries no zone, and parsing it later reads it as local time, so the moment has to
    // be made local before it is formatted.
    return m_services.clockOrSystem().now().toLocalTime().toString(dateTimeFormat);
}

void ReservationCtrlImp::scrollerToItem(int index) {
    if (index < 0 || index >= m_listTab.size())
        return;
    // The strip index stays one behind the chosen tab, but never below 0: tab 3 gives 2, while
    // tabs 0 and 1 both give 0.
    setStripIndex(index == 0 ? 0 : index - 1);
    // Has to be set before refresh(), because the page fetch reads indexTab() to choose the
    // status.
    setIndexTab(index);
    // The tab's first page; a reply for the tab left behind never lands (the kit's generation).
    refresh();
}

// Brings the form back to a new booking. Status 0 matters as much as the empty texts:
// selectDateTime, confirmDateTime and saveForm do nothing for any other status.
void ReservationCtrlImp::resetData() {
    setIsUpdate(false);
    setIdUpdate(0);
    setStatusUpdate(0);
    m_nameController->clear();
    m_phoneController->clear();
    m_peopleController->clear();
    m_noteController->clear();
    // The errors are cleared after the texts. Emptying the people input while its error stands
    // runs validateForm, which would mark the now empty name and phone as missing.
    setNameError(QString());
    setPhoneError(QString());
    setPeopleError(QString());
    setIsPickingTime(false);
    setDateTimeReservation(nowText());
}

void ReservationCtrlImp::addNew() {
    resetData();
    // On a tablet the form is only reset and no route is opened; a phone goes on to the form's own
    // page.
    if (!m_services.tablet && m_services.navigator)
        m_services.navigator->open(RoutePageArea::createReservation);
}

void ReservationCtrlImp::fillDataUpdate(const ReservationResponse& reservation) {
    setIsUpdate(true);
    setIdUpdate(reservation.id.value_or(0));
    setStatusUpdate(reservation.status.value_or(0));
    m_phoneController->setText(reservation.customerPhone.value_or(QString()));
    m_nameController->setText(reservation.customerName.value_or(QString()));
    m_noteController->setText(reservation.note.value_or(QString()));
    // Builds the same "date time" text that the picker and buildRequest parse. If either part is
    // missing it does not parse, and buildRequest then falls back to a time shortly after now.
    setDateTimeReservation(reservation.orderDate.value_or(QString()) + QLatin1Char(' ') +
                           reservation.orderTime.value_or(QString()));
    m_peopleController->setText(reservation.peopleCount
                                    ? CurrencyUtils::formatCurrencyForeign(QVariant(*reservation.peopleCount))
                                    : QString());
    // Cleared last for the same reason as in resetData: setting the people text above may have run
    // the validation for an older error.
    setNameError(QString());
    setPhoneError(QString());
    setPeopleError(QString());
    setIsPickingTime(false);
}

// The pointer leads into the list's own rows and holds only until the list changes. Whatever must
// outlast a dialog or a refresh has to be copied out of it first; an index out of range gives
// null.
const ReservationResponse* ReservationCtrlImp::rowAt(int row) const {
    if (row < 0 || row >= m_rows->rows().size())
        return nullptr;
    return &m_rows->rows().at(row);
}

void ReservationCtrlImp::fillDataUpdateAt(int row) {
    const ReservationResponse* found = rowAt(row);
    if (!found)
        return;
    fillDataUpdate(*found);
    if (!m_services.tablet && m_services.navigator)
        m_services.navigator->open(RoutePageArea::createReservation);
}

void ReservationCtrlImp::selectDateTime() {
    // The time can be changed only while the status is 0, which is also what a new booking has.
    if (statusUpdate() != 0)
        return;
    QDateTime start = QDateTime::fromString(dateTimeReservation(), dateTimeFormat);
    const std::optional<QDateTime> initial =
        start.isValid() ? std::optional<QDateTime>(start) : std::optional<QDateTime>();
    const TableComponent::PickerRange range =
        TableComponent::dateTimePickerRange(initial, m_services.clockOrSystem());
    // The bounds and the opening moment are in place before the flag below opens the picker, so it
    // never opens with those of an earlier booking.
    setPickerEarliest(range.earliest);
    setPickerLatest(range.latest);
    setPickerInitial(range.initial);
    setIsPickingTime(true);
}

void ReservationCtrlImp::confirmDateTime(const QDateTime& value) {
    // The picker closes even when the value is then turned down as invalid or not allowed.
    setIsPickingTime(false);
    if (statusUpdate() != 0 || !value.isValid())
        return;
    const QDateTime now = m_services.clockOrSystem().now();
    // Time goes on while the picker is open: opened at 18:00 and confirmed at 18:03 with 18:00
    // still chosen, it gives 18:03.
    const QDateTime chosen = value < now ? now : value;
    setDateTimeReservation(chosen.toLocalTime().toString(dateTimeFormat));
}

QString ReservationCtrlImp::inputText(const TextEditingController* input) {
    return input ? input->text().trimmed() : QString();
}

// Sets the three errors before answering, so the user sees every faulty field at once instead of
// one per attempt.
bool ReservationCtrlImp::validateForm() {
    setNameError(inputText(m_nameController).isEmpty() ? requiredError("reservation_customerName")
                                                       : QString());
    setPhoneError(inputText(m_phoneController).isEmpty() ? requiredError("reservation_phoneCustomer")
                                                         : QString());
    setPeopleError(peopleCountError(inputText(m_peopleController)));
    return nameError().isEmpty() && phoneError().isEmpty() && peopleError().isEmpty();
}

void ReservationCtrlImp::saveForm() {
    if (statusUpdate() != 0)
        return;
    if (!validateForm())
        return;
    // The permission is asked for only once the form is valid, just before the write starts.
    if (!m_services.pass(reservationSavePermission))
        return;
    actionCreateUpdate();
}

// Besides building the body this may rewrite the time on the form, so it should be called only
// when a write is really about to start.
ReservationCreateRequest ReservationCtrlImp::buildRequest() {
    const QDateTime now = m_services.clockOrSystem().now();
    QDateTime at = QDateTime::fromString(dateTimeReservation(), dateTimeFormat);
    // A time that has passed (or none) books five minutes from now, to the minute.
    if (!at.isValid() || at < now) {
        at = now.addSecs(pastTimeStepSecs).toLocalTime();
        setDateTimeReservation(at.toString(dateTimeFormat));
        at = QDateTime::fromString(dateTimeReservation(), dateTimeFormat);
    }
    ReservationCreateRequest request;
    if (isUpdate())
        request.id = idUpdate();
    request.comId = m_services.comId();
    request.customerName = inputText(m_nameController);
    request.customerPhone = inputText(m_phoneController);
    request.orderDate = at.toString(QStringLiteral("yyyy-MM-dd"));
    request.orderTime = at.toString(QStringLiteral("HH:mm"));
    const QString people = inputText(m_peopleController);
    // An empty input means one person, in line with peopleCountError, which lets it through.
    request.peopleCount = people.isEmpty() ? 1 : wholeNumberOf(people).value_or(1);
    request.note = inputText(m_noteController);
    return request;
}

void ReservationCtrlImp::actionCreateUpdate() {
    const std::optional<qint64> id = isUpdate() ? std::optional<qint64>(idUpdate()) : std::nullopt;
    // Checked before buildRequest, so a second tap during a running write cannot change the time
    // on the form.
    if (isBusy(writeKey(id)))
        return;
    ReservationCreateRequest request = buildRequest();
    if (isUpdate())
        launchExclusive(writeKey(id), updateReservation(std::move(request)), Loading::Overlay);
    else
        launchExclusive(writeKey(id), createReservation(std::move(request)), Loading::Overlay);
}

// Edits, status changes and deletes of booking 7 share the key "write7", so only one of them runs
// at a time. New bookings have no id yet and share "writeNew".
QString ReservationCtrlImp::writeKey(std::optional<qint64> id) {
    return id ? QStringLiteral("write%1").arg(*id) : QStringLiteral("writeNew");
}

// The request is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle after the first co_await.
Action<> ReservationCtrlImp::createReservation(ReservationCreateRequest request) {
    const QString key = QStringLiteral("create");
    if (const std::optional<SentReservation> kept = m_unanswered.pending(key)) {
        // Looks on the server for the earlier create before sending anything, since sending it
        // blindly again could book the same table twice.
        const WriteFate fate = co_await m_unanswered.settle(key, findSentCreate(*kept));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("reservation_saveStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        // Found while the form still holds it: the save is done, said as the server's answer
        // would have been. Not found, or the form now holds another: what it holds is sent.
        if (fate == WriteFate::Taken && json::writeModel(request) == json::writeModel(kept->request)) {
            BaseResponsePos<QJsonValue> found;
            found.status = true;
            found.reason = kmt::tr(QStringLiteral("reservation_saveFoundOnServer"));
            if (popupResponse(found))
                resetData();
            co_return;
        }
    }
    // The bookings the list shows (newest first, where a copy of this one would be): none of
    // them is ever taken for this one.
    const SentReservation sent{request, m_rows ? idsOf(m_rows->rows()) : QSet<qint64>()};
    // sent holds its own copy of the request, which is needed because this statement moves the
    // original away.
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unanswered.send(key, sent, m_repository.createReservation(std::move(request)));
    // The form is emptied only when the reply was accepted; after a refusal the typed values stay
    // for another try.
    if (popupResponse(reply))
        resetData();
}

// Reads bookings of any status, at most 10 pages of 50, so 500 in all. A booking beyond these is
// not seen, and the callers have to allow for that.
Action<QList<ReservationResponse>> ReservationCtrlImp::latestReservations() {
    constexpr int lookupPageSize = 50;
    constexpr int maxPages = 10;
    ReservationPagingRequest query;
    query.size = lookupPageSize;
    co_return co_await allPages<ReservationResponse>(
        query, maxPages, [this](const auto& q) { return m_repository.getReservationWithPaging(q); });
}

Action<WriteFate> ReservationCtrlImp::findSentCreate(SentReservation sent) {
    const QList<ReservationResponse> rows = co_await latestReservations();
    const ReservationCreateRequest& body = sent.request;
    const std::optional<ReservationResponse> found =
        newRecordHolding(rows, sent.heldBefore, [&body](const ReservationResponse& row) {
            // A row counts as the lost create only if all these fields agree. A missing note and
            // an empty one are taken as equal, because the form sends an empty text where the
            // server may return none.
            return row.customerName == body.customerName && row.customerPhone == body.customerPhone &&
                   row.orderDate == body.orderDate && row.orderTime == body.orderTime &&
                   row.peopleCount == body.peopleCount &&
                   row.note.value_or(QString()) == body.note.value_or(QString());
        });
    co_return recordFate(found.has_value());
}

Action<> ReservationCtrlImp::updateReservation(ReservationCreateRequest request) {
    const BaseResponsePos<QJsonValue> reply = co_await m_repository.updateReservation(std::move(request));
    // The result is ignored on purpose of the flow: an edited form keeps its values whether or not
    // the reply was accepted, unlike a create.
    popupResponse(reply);
}

Action<> ReservationCtrlImp::removeReservation(AreaBaseRequest request) {
    const qint64 id = request.id.value_or(0);
    // This key names the remembered attempt; the lock against parallel writes is the separate
    // writeKey taken in deleteReservation.
    const QString key = QStringLiteral("delete:%1").arg(id);
    // Sent before and never answered: a booking the server no longer lists is deleted, and the
    // delete sent again would be refused for it ("Không tìm thấy đặt bàn").
    if (m_unansweredDeletes.isPending(key)) {
        const WriteFate fate = co_await m_unansweredDeletes.settle(key, findSentDelete(id));
        if (fate == WriteFate::Unknown) {
            showSnackBar(kmt::tr(QStringLiteral("reservation_deleteStateUnknown")), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            BaseResponsePos<QJsonValue> done;
            done.status = true;
            done.reason = kmt::tr(QStringLiteral("reservation_deleteSuccess"));
            popupResponse(done);
            co_return;
        }
    }
    // Reached for a first delete, and for a repeated one when the lookup showed that the booking
    // still exists.
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredDeletes.send(key, id, m_repository.deleteReservation(std::move(request)));
    popupResponse(reply);
}

Action<WriteFate> ReservationCtrlImp::findSentDelete(qint64 id) {
    const QList<ReservationResponse> rows = co_await latestReservations();
    co_return deleteFateAmong(rows, id);
}

// Returns false only for a refusal, which the create path uses to decide whether to empty the
// form.
bool ReservationCtrlImp::popupResponse(const BaseResponsePos<QJsonValue>& reply) {
    // On a phone the form page closes first, whatever the reply.
    if (!m_services.tablet && m_services.navigator &&
        m_services.navigator->currentRoute() == RoutePageArea::createReservation)
        m_services.navigator->back();
    bool accepted = true;
    try {
        reply.throwIfRefused();
        const QString text = reply.failureText();
        if (!text.isEmpty())
            showSnackBar(text, defaultSnackBarMs, true);
    } catch (const ResponseRefused& refusal) {
        showRefusal(refusal);
        accepted = false;
    }
    // Runs after a refusal as well, so the list shows the server's state whichever way the write
    // went.
    refresh();
    return accepted;
}

// Sends just the id, the company and the new status, under the same key as an edit or a delete of
// that booking.
void ReservationCtrlImp::updateStatus(std::optional<qint64> id, int status) {
    ReservationCreateRequest request;
    request.id = id.value_or(0);
    request.comId = m_services.comId();
    request.status = status;
    launchExclusive(writeKey(id.value_or(0)), changeStatus(std::move(request)));
}

Action<> ReservationCtrlImp::changeStatus(ReservationCreateRequest request) {
    const qint64 id = request.id.value_or(0);
    const int status = request.status.value_or(0);
    // A change whose answer was lost: the booking is read back before anything is sent again.
    if (const std::optional<SentStatus> kept = m_unansweredStatus.pending(id)) {
        // A value here means that the lookup about to run has found the booking. One left over
        // from an earlier lookup would turn "nothing learnt" into "moved elsewhere" below.
        m_statusReadBack.reset();
        // Say the status was 0 and 1 was sent. Reading 1 means the change was made; reading 0
        // means it was not, and it is sent below; reading 3 means the booking was moved elsewhere.
        const WriteFate fate = co_await m_unansweredStatus.settle(id, findSentStatus(id, *kept));
        if (fate == WriteFate::Taken) {
            // Made: said as the server's answer would have been, and the list shows it. A tap
            // meanwhile on the other action is not sent: the booking has moved on.
            BaseResponsePos<QJsonValue> found;
            found.status = true;
            found.reason = kmt::tr(QStringLiteral("reservation_statusFoundOnServer"));
            popupResponse(found);
            co_return;
        }
        if (fate == WriteFate::Unknown) {
            // Unknown covers two cases: without a status read back the attempt stays remembered
            // for the next try, and with one it is dropped.
            if (!m_statusReadBack) {
                showSnackBar(kmt::tr(QStringLiteral("reservation_statusStateUnknown")), defaultSnackBarMs,
                             false);
                co_return;
            }
            // Neither the status sent nor the one before: the booking was moved elsewhere. Nothing
            // is sent over it; the list shows where it stands.
            m_unansweredStatus.forget(id);
            showSnackBar(kmt::tr(QStringLiteral("reservation_statusChangedElsewhere")), defaultSnackBarMs,
                         false);
            refresh();
            co_return;
        }
    }
    // The status the list shows now, kept so that a later lookup can recognise an unchanged
    // booking. It stays empty if the booking is not among the loaded rows.
    std::optional<int> before;
    if (m_rows)
        for (const ReservationResponse& row : m_rows->rows())
            if (row.id == request.id)
                before = row.status;
    const SentStatus sent{before, status};
    const BaseResponsePos<QJsonValue> reply =
        co_await m_unansweredStatus.send(id, sent, m_repository.updateReservation(std::move(request)));
    popupResponse(reply);
}

Action<WriteFate> ReservationCtrlImp::findSentStatus(qint64 id, SentStatus sent) {
    const QList<ReservationResponse> rows = co_await latestReservations();
    for (const ReservationResponse& row : rows) {
        if (row.id != id)
            continue;
        // Kept in a member because the returned fate alone cannot tell changeStatus whether the
        // booking was found.
        m_statusReadBack = row.status;
        co_return stateFate(sent.before, *m_statusReadBack, std::optional<int>(sent.wanted));
    }
    // Not among the bookings listed (gone, or past the lookup): nothing can be told.
    throw FateNotLearnt{};
}

void ReservationCtrlImp::deleteReservation(AreaBaseRequest request) {
    const QString key = writeKey(request.id.value_or(0));
    launchExclusive(key, removeReservation(std::move(request)));
}

void ReservationCtrlImp::customerCameAt(int row) {
    if (const ReservationResponse* found = rowAt(row))
        updateStatus(found->id, int(ReservationStatus::CustomerCame));
}

void ReservationCtrlImp::cancelAt(int row) {
    const ReservationResponse* found = rowAt(row);
    if (!found || !feedback())
        return;
    // Copied now, because the list may refresh while the dialog is open and leave the row pointer
    // dangling.
    const std::optional<qint64> id = found->id;
    // Becomes null if the controller is destroyed while the dialog is open; isClosed() covers one
    // that is closed but still exists.
    QPointer<ReservationCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("reservation_reservationWarningCancel"), QStringLiteral("reservation_accept"),
        [self, id] {
            if (self && !self->isClosed())
                self->updateStatus(id, int(ReservationStatus::Cancelled));
        },
        {}, QStringLiteral("reservation_exit"));
}

void ReservationCtrlImp::deleteAt(int row) {
    const ReservationResponse* found = rowAt(row);
    if (!found || !feedback())
        return;
    // The body is filled from the row before the dialog opens and captured by value, so the answer
    // applies to the booking that was tapped even if the rows have moved since.
    AreaBaseRequest request;
    request.id = found->id;
    request.comId = found->comId;
    QPointer<ReservationCtrlImp> self(this);
    feedback()->showDialogConfirm(
        QStringLiteral("reservation_reservationWarningDelete"), QStringLiteral("reservation_accept"),
        [self, request] {
            if (!self || self->isClosed())
                return;
            // The permission is asked for after the user has confirmed, right before the delete is
            // sent.
            if (self->m_services.pass(reservationDeletePermission))
                self->deleteReservation(request);
        },
        {}, QStringLiteral("reservation_exit"));
}

void ReservationCtrlImp::chooseTableAt(int row) {
    if (const ReservationResponse* found = rowAt(row))
        chooseTable(*found);
}

void ReservationCtrlImp::chooseTable(const ReservationResponse& reservation) {
    const QVariant id = reservation.id ? QVariant(*reservation.id) : QVariant();
    // One key serves all rows, so two quick taps on different bookings cannot both open the tables
    // page.
    launchExclusive(QStringLiteral("chooseTable"), openTables(id));
}

Action<> ReservationCtrlImp::openTables(QVariant reservationId) {
    const QString key = QString::fromLatin1(app_info::keyReservationId);
    // Awaited before navigating, so the reservation's id is already stored when the tables page
    // opens.
    if (m_services.appBox)
        co_await m_services.appBox->put(key, reservationId);
    if (m_services.navigator)
        co_await m_services.navigator->toNamed(route_names::table);
    // The key stays until an order page closes (that page removes it).
    refresh();
}

// ---- CreateReservationCtrl ---------------------------------------------------------------------

CreateReservationCtrl::CreateReservationCtrl(ReservationCtrl* borrowed, QObject* parent)
    : BaseController(nullptr, parent), m_reservation(borrowed) {
    // Without a controller to borrow it makes its own with no request object and owns it as a
    // child. A borrowed one is not reparented and stays with its owner.
    if (!m_reservation)
        m_reservation = new ReservationCtrl(nullptr, this);
}

} // namespace kmt::area

#include "moc_reservation_ctrl.cpp"
