#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/voucher/create_voucher/voucher_repository.h"
#include "kmt_feat_voucher/voucher/model/voucher_models.h"
#include "kmt_feat_voucher/voucher/voucher_management/voucher_management_repository.h"

#include <QDate>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
}

namespace kmt::voucher {

class VoucherManagementCtrl;

// The permission codes of the discount codes.
namespace permission_codes {
inline const QString voucherAdd = QStringLiteral("0901");
inline const QString voucherUpdate = QStringLiteral("0903");
inline const QString voucherDelete = QStringLiteral("0904");
inline const QString voucherApply = QStringLiteral("0905");
} // namespace permission_codes

// The pickers' bounds, as plain functions of the editor's dates ("yyyy-MM-dd HH:mm:ss" texts,
// empty for none) and today.
namespace voucher_dates {
// 1 January of the year before `today`.
QDate earliestStart(QDate today);
// The start, or today without one.
QDate startShown(const QString& start, QDate today);
// The start (today without one): the end may not lie before it.
QDate earliestEnd(const QString& start, QDate today);
// The end when there is one and it does not lie before the start, else the start.
QDate endShown(const QString& start, const QString& end, QDate today);
} // namespace voucher_dates

// The discount-code editor as its page sees it: a new code, or an existing one to change, delete
// or assign.
class CreateVoucherCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, code, setCode)
    KMT_PROPERTY(QString, name, setName)
    KMT_PROPERTY(QString, value, setValue)
    // 0 percentage, 1 amount.
    KMT_PROPERTY(int, applyAccording, setApplyAccording)
    KMT_PROPERTY(int, status, setStatus)
    // "yyyy-MM-dd HH:mm:ss".
    KMT_PROPERTY(QString, startTime, setStartTime)
    KMT_PROPERTY(QString, endTime, setEndTime)
    // The failed checks of the last save, empty when the input passed.
    KMT_PROPERTY(QString, codeError, setCodeError)
    KMT_PROPERTY(QString, nameError, setNameError)
    KMT_PROPERTY(QString, valueError, setValueError)
    Q_PROPERTY(bool isEdit READ isEdit NOTIFY voucherChanged)
    // [{value, title}]: running and not running for a new code, all four when editing.
    Q_PROPERTY(QVariantList statusChoices READ statusChoices NOTIFY voucherChanged)
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(QString startText READ startText NOTIFY startTimeChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY endTimeChanged)
public:
    using BaseController::BaseController;

    virtual bool isEdit() const { return false; }
    virtual QVariantList statusChoices() const { return {}; }
    virtual QVariantList typeChoices() const { return {}; }
    QString startText() const;
    QString endText() const;

    // A change of the value input: written back as money, capped at 100 for a percentage.
    Q_INVOKABLE virtual void typeValue(const QString& text) { Q_UNUSED(text) }
    Q_INVOKABLE virtual void chooseApplyAccording(int kind) { Q_UNUSED(kind) }
    // Save (create or update by mode), behind the permission gate.
    Q_INVOKABLE virtual void submit() {}
    // The menu: asks, then deletes; opens the assignment.
    Q_INVOKABLE virtual void deleteVoucher() {}
    Q_INVOKABLE virtual void applyVoucher() {}

    // The pickers' bounds and the dates they confirm.
    Q_INVOKABLE virtual QDate startMinimum() const { return {}; }
    Q_INVOKABLE virtual QDate startInitial() const { return {}; }
    Q_INVOKABLE virtual QDate endMinimum() const { return {}; }
    Q_INVOKABLE virtual QDate endInitial() const { return {}; }
    Q_INVOKABLE virtual void pickStart(QDate date) { Q_UNUSED(date) }
    Q_INVOKABLE virtual void pickEnd(QDate date) { Q_UNUSED(date) }
    // The date sheet of "start" or "end": {purpose, multiple, minDay, maxDay, chosen, shownDay},
    // dates as "yyyy-MM-dd", an empty bound for none; and the date it confirmed.
    Q_INVOKABLE QVariantMap dateSheetFor(const QString& purpose) const;
    Q_INVOKABLE void confirmDates(const QString& purpose, const QStringList& days);

Q_SIGNALS:
    void voucherChanged();
    // A menu action passed its rights check: the menu closes before the action goes on.
    void menuDone();
};

class CreateVoucherCtrlImp : public CreateVoucherCtrl {
    Q_OBJECT
public:
    // `argument`: the code to edit (none: a new code). `list`: the list to call back, when one
    // is registered.
    CreateVoucherCtrlImp(FeatureServices services, const Clock* clock, ArgumentToVoucherDetail argument,
                         QObject* parent = nullptr);

    void onInit() override;

    bool isEdit() const override { return m_voucher.has_value(); }
    QVariantList statusChoices() const override;
    QVariantList typeChoices() const override;

    void typeValue(const QString& text) override;
    void chooseApplyAccording(int kind) override;
    void submit() override;
    void deleteVoucher() override;
    void applyVoucher() override;

    QDate startMinimum() const override;
    QDate startInitial() const override;
    QDate endMinimum() const override;
    QDate endInitial() const override;
    void pickStart(QDate date) override;
    void pickEnd(QDate date) override;

    // Fills the form from a code.
    void showVoucherDetail(const VoucherModel& model);
    const std::optional<VoucherModel>& voucher() const { return m_voucher; }
    // The body of a save; `id` none for a new code.
    CreateVoucherRequest request(std::optional<qint64> id = std::nullopt) const;
    // False (and the messages shown) when a required input is empty.
    bool validate();

    Action<> saveVoucher();
    Action<> updateVoucher();
    Action<> removeVoucher();

private:
    VoucherManagementCtrl* voucherManagementCtrl() const;
    QDate today() const;
    // After a successful save or delete: the page closes on a phone.
    void finish();
    // After a create the server took: its text, the list, the page.
    void created(const QString& text);

    // A new code whose create got no answer: what was sent, and the codes of that code the list
    // held before (the server's own, never the one sent).
    struct SentVoucher {
        CreateVoucherRequest body;
        QSet<qint64> heldBefore;
    };
    QSet<qint64> knownWithCode(const QString& code) const;
    // Looks the code up: one the server did not hold before with the code and name sent is the
    // code made.
    Action<WriteFate> findSentVoucher(SentVoucher sent);
    // A delete whose answer was lost: the code sent (its id) is no longer found under its code.
    Action<WriteFate> deleteFateOf(SentVoucher sent);
    // After a delete the server took, its answer come or found later: the text, the row gone,
    // the page.
    void deleted(qint64 id, const QString& text);

    FeatureServices m_services;
    const Clock* m_clock;
    ArgumentToVoucherDetail m_argument;
    std::optional<VoucherModel> m_voucher;
    VoucherRepository m_repository;
    VoucherManagementRepository m_lookup;
    // Creates ("create") and deletes ("delete:<id>") whose answer was lost.
    UnansweredWrites<SentVoucher> m_unanswered;
};

} // namespace kmt::voucher
