#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"
#include "kmt_feat_receipt_payment/feat/sub_controller/type_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/values/receipt_payment_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QDateTime>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::receipt_payment {

class ReceiptPaymentCtrl;

// One receipt or payment, new or existing: amount, business type, note and date; save and delete.
// A page of its own on phones, the right pane of the cash book on tablets.
class CreateReceiptPaymentCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* amountController READ amountController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* noteController READ noteController CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(bool hasId READ hasId NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(bool isLinked READ isLinked NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(QString businessTypeName READ businessTypeName NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(QString dateLabel READ dateLabel NOTIFY dateTextChanged)
    // The days a voucher may carry, as dates at midnight.
    Q_PROPERTY(QDateTime minDate READ minDateTime CONSTANT)
    Q_PROPERTY(QDateTime maxDate READ maxDateTime CONSTANT)
    Q_PROPERTY(int amountScale READ amountScale CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    // The business-type sheet while it is open, else null.
    Q_PROPERTY(kmt::receipt_payment::TypeReceiptPaymentCtrl* typeCtrl READ typeCtrl NOTIFY typeCtrlChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    // "yyyy-MM-dd HH:mm:ss"
    KMT_READONLY_PROPERTY(QString, dateText, setDateText)
    KMT_READONLY_PROPERTY(bool, isEdit, setIsEdit)
    // Tablets: no voucher chosen yet, or the chosen one could not be loaded.
    KMT_READONLY_PROPERTY(bool, isEmpty, setIsEmpty)
    // Why the pane is empty after a failed load; empty otherwise.
    KMT_READONLY_PROPERTY(QString, emptyReason, setEmptyReason)
    // The amount's message after a save was tried; empty when it passed.
    KMT_READONLY_PROPERTY(QString, amountError, setAmountError)
public:
    explicit CreateReceiptPaymentCtrl(QObject* parent = nullptr);

    TextEditingController* amountController() const { return m_amount; }
    TextEditingController* noteController() const { return m_note; }
    const CreateReceiptPaymentModel& receiptPaymentModel() const { return m_model; }
    QString title() const;
    bool hasId() const { return m_model.id.has_value(); }
    bool isLinked() const { return m_model.isLinked(); }
    QString businessTypeName() const { return m_model.businessTypeName.value_or(QString()); }
    QString dateLabel() const;
    QDateTime minDateTime() const { return minDate().startOfDay(); }
    QDateTime maxDateTime() const { return maxDate().startOfDay(); }
    virtual QDate minDate() const { return {}; }
    virtual QDate maxDate() const { return {}; }
    virtual int amountScale() const { return 0; }
    virtual bool tablet() const { return false; }
    TypeReceiptPaymentCtrl* typeCtrl() const { return m_typeCtrl; }
    bool saving() const { return isBusy(QStringLiteral("save")); }

    // What the list asks of the pane beside it on tablets.
    virtual void resetData() {}
    virtual Action<> getReceiptPaymentDetail(std::optional<ReceiptPaymentByIdRequest> receipPayment) {
        Q_UNUSED(receipPayment)
        co_return;
    }
    virtual void fillData() {}

    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void askDelete() {}
    Q_INVOKABLE virtual void pickBusinessType() {}
    Q_INVOKABLE virtual void selectDay(const QDate& day) { Q_UNUSED(day) }

Q_SIGNALS:
    void receiptPaymentModelChanged();
    void typeCtrlChanged();

protected:
    void setReceiptPaymentModel(CreateReceiptPaymentModel model);

    CreateReceiptPaymentModel m_model;
    TextEditingController* m_amount;
    TextEditingController* m_note;
    QPointer<TypeReceiptPaymentCtrl> m_typeCtrl;
};

class CreateReceiptPaymentCtrlImp : public CreateReceiptPaymentCtrl {
    Q_OBJECT
public:
    // `argument`: what the phone page was opened with; none for the tablet pane.
    CreateReceiptPaymentCtrlImp(ReceiptPaymentServices services,
                                std::optional<ReceiptPaymentByIdRequest> argument = std::nullopt,
                                QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;
    QDate minDate() const override;
    QDate maxDate() const override;
    int amountScale() const override { return m_services.amountScale(); }
    bool tablet() const override { return m_services.tablet; }

    // The list beside the pane on tablets: the host hands it over.
    void setListPane(ReceiptPaymentCtrl* list);

    void resetData() override;
    Action<> getReceiptPaymentDetail(std::optional<ReceiptPaymentByIdRequest> receipPayment) override;
    void fillData() override;
    Action<> createReceiptPayment();
    Action<> deleteReceiptPayment();
    Action<> getBusinessType();
    // The business type chosen in the sheet.
    void fillDataBusinessType(const CreateReceiptPaymentModel& chosen);
    // The amount's message: empty text is refused; "0" passes.
    QString validateAmount() const;
    // The voucher as a save sends it.
    CreateReceiptPaymentModel voucherToSave() const;

    void save() override;
    void askDelete() override;
    void pickBusinessType() override;
    void selectDay(const QDate& day) override;

private:
    Action<> firstLoad();
    // After a save or a delete: the tablet pane becomes a new voucher of the same type and the
    // list reloads; the phone page closes.
    void afterWrite();
    void closeTypeSheet();
    // A create whose answer never came (the connection dropped, a time-out, a gateway's error
    // page): the server may hold the voucher all the same, and the form, still filled, would make
    // a second one. The next save asks the cash book first. True when the save ends there: the
    // voucher was found (and `current` is it), or what became of it cannot be learnt yet.
    Action<bool> settleUnansweredCreate(CreateReceiptPaymentModel current);
    // Whether the sent voucher's day, of its type, lists an entry that is it.
    Action<bool> findSentVoucher(CreateReceiptPaymentModel sent);
    // A delete sent, with the day of the voucher as the server showed it.
    struct SentDelete {
        ReceiptPaymentRequest request;
        QString date;
    };
    // A delete whose answer was lost: the voucher's day, of its type, no longer lists it.
    Action<WriteFate> deleteFateOf(SentDelete sent);

    ReceiptPaymentServices m_services;
    ReceiptPaymentRepository m_repository;
    std::optional<ReceiptPaymentByIdRequest> m_argument;
    QPointer<ReceiptPaymentCtrl> m_list;
    // A voucher asked for later replaces any earlier one still on its way.
    quint64 m_detailRun = 0;
    std::optional<CreateReceiptPaymentModel> m_unanswered;
    // Deletes ("delete:<id>") whose answer was lost.
    UnansweredWrites<SentDelete> m_unansweredDeletes;
};

} // namespace kmt::receipt_payment
