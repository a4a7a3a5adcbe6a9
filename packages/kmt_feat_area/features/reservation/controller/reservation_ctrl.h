#pragma once

#include "kmt_core/base_controller/base_refresh_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_area/features/component/table_component.h"
#include "kmt_feat_area/features/reservation/model/reservation_models.h"
#include "kmt_feat_area/features/reservation/repository/reservation_repository.h"
#include "kmt_feat_area/values/area_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace kmt::area {

// Save the form, delete a reservation.
inline const QString reservationSavePermission = QStringLiteral("1601");
inline const QString reservationDeletePermission = QStringLiteral("1605");

// The reservation list and its form: one controller serves both pages (the form page borrows the
// list's). Tab 0 lists every status, tab i the status i - 1. The form edits a reservation only
// while its status is 0; `dateTimeReservation` is "yyyy-MM-dd HH:mm".
class ReservationCtrl : public kmt::BaseRefreshController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_READONLY_PROPERTY(QString, dateTimeReservation, setDateTimeReservation)
    KMT_READONLY_PROPERTY(int, indexTab, setIndexTab)
    KMT_READONLY_PROPERTY(bool, isUpdate, setIsUpdate)
    KMT_READONLY_PROPERTY(int, statusUpdate, setStatusUpdate)
    // The tab strip's index to bring into view (scrollerToItem): tab index - 1, tab 0 at 0.
    KMT_READONLY_PROPERTY(int, stripIndex, setStripIndex)
    // The form's checks, as the fields show them under themselves (empty: the value passes).
    KMT_READONLY_PROPERTY(QString, nameError, setNameError)
    KMT_READONLY_PROPERTY(QString, phoneError, setPhoneError)
    KMT_READONLY_PROPERTY(QString, peopleError, setPeopleError)
    // The date-time picker is open (selectDateTime), with its bounds.
    KMT_READONLY_PROPERTY(bool, isPickingTime, setIsPickingTime)
    KMT_READONLY_PROPERTY(QDateTime, pickerInitial, setPickerInitial)
    KMT_READONLY_PROPERTY(QDateTime, pickerEarliest, setPickerEarliest)
    KMT_READONLY_PROPERTY(QDateTime, pickerLatest, setPickerLatest)
    Q_PROPERTY(QStringList listTab READ listTab CONSTANT)
    // `dateTimeReservation` as the form shows it: "HH:mm - dd/MM/yyyy".
    Q_PROPERTY(QString dateTimeShown READ dateTimeShown NOTIFY dateTimeReservationChanged)
    // The picker's minutes go in steps of this many.
    Q_PROPERTY(int pickerMinuteStep READ pickerMinuteStep CONSTANT)
    Q_PROPERTY(double idUpdate READ qmlIdUpdate NOTIFY isUpdateChanged)
    Q_PROPERTY(kmt::TextEditingController* nameController READ nameController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* phoneController READ phoneController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* peopleCountController READ peopleCountController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* noteController READ noteController CONSTANT)
public:
    explicit ReservationCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    QStringList listTab() const { return m_listTab; }
    QString dateTimeShown() const;
    static int pickerMinuteStep() { return TableComponent::pickerMinuteStep; }
    // The people input's check: empty passes, else a whole number above 0.
    Q_INVOKABLE static QString peopleCountError(const QString& text);
    qint64 idUpdate() const { return m_idUpdate; }
    double qmlIdUpdate() const { return double(m_idUpdate); }
    TextEditingController* nameController() const { return m_nameController; }
    TextEditingController* phoneController() const { return m_phoneController; }
    TextEditingController* peopleCountController() const { return m_peopleController; }
    TextEditingController* noteController() const { return m_noteController; }

    // ---- the pages' operations (ReservationCtrlImp gives them; alone the pages show an empty
    // list and an empty form) ----
    Q_INVOKABLE virtual void scrollerToItem(int index) { Q_UNUSED(index) }
    // Empties the form.
    Q_INVOKABLE virtual void resetData() {}
    // The add button: an empty form (on phones the form page opens).
    Q_INVOKABLE virtual void addNew() {}
    // A tap on the row at `row` of the list.
    Q_INVOKABLE virtual void fillDataUpdateAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void selectDateTime() {}
    // The picker's answer: a moment chosen, or the picker closed without one.
    Q_INVOKABLE virtual void confirmDateTime(const QDateTime& value) { Q_UNUSED(value) }
    Q_INVOKABLE virtual void cancelDateTime() { setIsPickingTime(false); }
    // The save button: checks the form, then the "1601" gate, then saves.
    Q_INVOKABLE virtual void saveForm() {}
    // The row actions by status (the row's position in the list).
    Q_INVOKABLE virtual void customerCameAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void cancelAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void chooseTableAt(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void deleteAt(int row) { Q_UNUSED(row) }
    // Which actions a row of that status offers: "came" and "cancel" (0), "table" (1), "delete"
    // (3), none for 2, an absent status or any other value.
    Q_INVOKABLE static QStringList actionsFor(int status, bool hasStatus);

protected:
    void setIdUpdate(qint64 id) {
        m_idUpdate = id;
        Q_EMIT isUpdateChanged();
    }

    QStringList m_listTab;
    qint64 m_idUpdate = 0;
    TextEditingController* m_nameController = nullptr;
    TextEditingController* m_phoneController = nullptr;
    TextEditingController* m_peopleController = nullptr;
    TextEditingController* m_noteController = nullptr;
};

class ReservationCtrlImp : public ReservationCtrl {
    Q_OBJECT
public:
    explicit ReservationCtrlImp(AreaServices services, QObject* parent = nullptr);

    static constexpr int pageSize = 10;
    static constexpr int pastTimeStepSecs = 300;
    static inline const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm");

    void onInit() override;

    GadgetListModel<ReservationResponse>* listReservation() const { return m_rows; }
    // The query of the last page asked.
    const ReservationPagingRequest& pagingRequest() const { return m_request; }

    void scrollerToItem(int index) override;
    void resetData() override;
    void addNew() override;
    void fillDataUpdate(const ReservationResponse& reservation);
    void fillDataUpdateAt(int row) override;
    void selectDateTime() override;
    void confirmDateTime(const QDateTime& value) override;
    void saveForm() override;
    // The form's checks; true when every field passes. Each field's error text is set or cleared.
    bool validateForm();
    // Saves the form as it is (after the checks and the gate).
    void actionCreateUpdate();
    // The request the form would send now (the time moved as the save moves it).
    ReservationCreateRequest buildRequest();
    void updateStatus(std::optional<qint64> id, int status);
    void deleteReservation(AreaBaseRequest request);
    void customerCameAt(int row) override;
    void cancelAt(int row) override;
    void chooseTableAt(int row) override;
    void deleteAt(int row) override;
    void chooseTable(const ReservationResponse& reservation);

    static QString inputText(const TextEditingController* input);

private:
    Action<> createReservation(ReservationCreateRequest request);
    // A create whose answer was lost: what was sent, and the reservations the list showed before
    // the send.
    struct SentReservation {
        ReservationCreateRequest request;
        QSet<qint64> heldBefore;
    };
    // The reservations the server lists, newest first, as far as a lost create is looked for.
    Action<QList<ReservationResponse>> latestReservations();
    Action<WriteFate> findSentCreate(SentReservation sent);
    Action<> updateReservation(ReservationCreateRequest request);
    // A status change ("came", "cancel") whose answer was lost: the status the booking showed
    // before the send and the one sent.
    struct SentStatus {
        std::optional<int> before;
        int wanted = 0;
    };
    Action<> changeStatus(ReservationCreateRequest request);
    // Reads the booking back: in the status sent the change was made, in the one before it was
    // not; any third status (another till moved it meanwhile) is Unknown, and kept in
    // `m_statusReadBack` so the tap can tell it from a read-back that had no answer.
    Action<WriteFate> findSentStatus(qint64 id, SentStatus sent);
    Action<> removeReservation(AreaBaseRequest request);
    // A delete whose answer was lost: the booking is looked for among those the server lists.
    Action<WriteFate> findSentDelete(qint64 id);
    Action<> openTables(QVariant reservationId);
    // The reply of a write: the phone form closes first, then the first message (green or red),
    // then the list from page 0. True when the server accepted.
    bool popupResponse(const BaseResponsePos<QJsonValue>& reply);
    const ReservationResponse* rowAt(int row) const;
    QString nowText() const;
    // One write at a time per reservation.
    static QString writeKey(std::optional<qint64> id);

    AreaServices m_services;
    ReservationRepository m_repository;
    ReservationPagingRequest m_request;
    GadgetListModel<ReservationResponse>* m_rows = nullptr;
    UnansweredWrites<SentReservation> m_unanswered;
    UnansweredWrites<SentStatus, qint64> m_unansweredStatus;
    std::optional<std::optional<int>> m_statusReadBack;
    // Deletes whose answer was lost ("delete:<id>").
    UnansweredWrites<qint64> m_unansweredDeletes;
};

// The form route's controller on phones: it borrows the list page's ReservationCtrl (found in the
// registry) and closes nothing of it. Opened alone, it holds an empty one of its own.
class CreateReservationCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::area::ReservationCtrl* reservation READ reservation CONSTANT)
public:
    explicit CreateReservationCtrl(ReservationCtrl* borrowed, QObject* parent = nullptr);
    ReservationCtrl* reservation() const { return m_reservation; }

private:
    QPointer<ReservationCtrl> m_reservation;
};

} // namespace kmt::area
