#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_tag/feat/tag_policy/models/tag_policy_models.h"
#include "kmt_feat_tag/feat/tag_policy/repository/tag_policy_repository.h"
#include "kmt_feat_tag/values/tag_services.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QDateTime>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::tag {

// The rank policy: the basis of the ranks, the date it applies from and one rule per card; the
// rows on screen, the edit sheet of one card's rule, and the save.
class TagPolicyCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // The basis of the ranks (0 before a load: no entry).
    Q_PROPERTY(int upgradeType READ upgradeType NOTIFY tagPolicyResponseChanged)
    // The key of the basis' label; a basis without an entry shows as the total deposit.
    Q_PROPERTY(QString upgradeTypeLabel READ upgradeTypeLabel NOTIFY tagPolicyResponseChanged)
    // [{value, label}] in the choice's order.
    Q_PROPERTY(QVariantList policyBases READ policyBases CONSTANT)
    // The date the policy applies from.
    KMT_READONLY_PROPERTY(QDateTime, dateApply, setDateApply)
    // A load has succeeded: the update may be sent (before it, it would wipe the policy).
    KMT_READONLY_PROPERTY(bool, loaded, setLoaded)
    // The edit sheet's card: its name and whether it is the default card (upgrade value fixed).
    KMT_READONLY_PROPERTY(QString, editName, setEditName)
    KMT_READONLY_PROPERTY(bool, editDefault, setEditDefault)
    // The message under the upgrade value after a refused completion; empty when it passed.
    KMT_READONLY_PROPERTY(QString, upgradeValueError, setUpgradeValueError)
    // The same under the point values (a number too large to send).
    KMT_READONLY_PROPERTY(QString, accumValueError, setAccumValueError)
    KMT_READONLY_PROPERTY(QString, redeemValueError, setRedeemValueError)
    // A save is in flight.
    Q_PROPERTY(bool saving READ saving NOTIFY busyChanged)
    Q_PROPERTY(kmt::TextEditingController* upgradeValueController READ upgradeValueController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* upgradeTimeController READ upgradeTimeController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* redeemValueController READ redeemValueController CONSTANT)
    Q_PROPERTY(kmt::TextEditingController* accumValueController READ accumValueController CONSTANT)
public:
    explicit TagPolicyCtrl(BaseRequest* request = nullptr, QObject* parent = nullptr);

    const TagPolicyResponse& tagPolicyResponse() const { return m_response; }
    const QList<TagCondition>& rows() const { return m_rows->rows(); }
    int upgradeType() const { return m_response.upgradeType.value_or(0); }
    QString upgradeTypeLabel() const { return TagCollection::labelOf(upgradeType()); }
    QVariantList policyBases() const;
    bool saving() const { return isBusy(QStringLiteral("save")); }
    TextEditingController* upgradeValueController() const { return m_upgradeValue; }
    TextEditingController* upgradeTimeController() const { return m_upgradeTime; }
    TextEditingController* redeemValueController() const { return m_redeemValue; }
    TextEditingController* accumValueController() const { return m_accumValue; }

    // The text of a number as the inputs show it: "" for none, else grouped by thousands with
    // "," and up to 6 decimals.
    static QString tagItem(std::optional<double> value);
    // A number typed into an input: none when empty, else its whole part (1,500.75 gives 1500).
    static std::optional<qint64> getValue(const QString& text);
    // A point-value input's text after an edit (already cleared of all but digits and "."): the
    // whole part grouped by thousands, a typed point and up to 6 decimals kept as typed.
    Q_INVOKABLE static QString inputDefault(const QString& text);

    // A row's tap (through the gate, "1102"): fills the sheet's inputs and asks the page to open it.
    Q_INVOKABLE virtual void openEditSheet(int index) { Q_UNUSED(index) }
    // The sheet's complete button: true when the rule was taken (the sheet closes).
    Q_INVOKABLE virtual bool completeEdit(int index) {
        Q_UNUSED(index)
        return false;
    }
    // The row's check box: toggles whether the card takes part in the saved policy.
    Q_INVOKABLE virtual void updateTagPolicy(int index) { Q_UNUSED(index) }
    // Phones: the basis row asks the page for the basis sheet.
    Q_INVOKABLE virtual void changePolicy() { Q_EMIT policySheetRequested(upgradeType()); }
    // The basis chosen (the side panel's every tap, the phone sheet's confirm).
    Q_INVOKABLE virtual void setUpgradeType(int basis) { Q_UNUSED(basis) }
    // The apply-date box: moves a past date to now and asks the page for the picker.
    Q_INVOKABLE virtual void selectDateApply() {}
    // The earliest date the picker offers: one day before now.
    Q_INVOKABLE virtual QDateTime earliestApplyDate() const { return {}; }
    Q_INVOKABLE virtual void pickDateApply(const QDateTime& date) { Q_UNUSED(date) }
    // The update button (through the gate, "1102").
    Q_INVOKABLE virtual void updateAllTagPolicy() {}

Q_SIGNALS:
    void tagPolicyResponseChanged();
    void editSheetRequested(int index);
    void policySheetRequested(int basis);
    void datePickerRequested();

protected:
    TagPolicyResponse m_response;
    GadgetListModel<TagCondition>* m_rows = nullptr;
    TextEditingController* m_upgradeValue;
    TextEditingController* m_upgradeTime;
    TextEditingController* m_redeemValue;
    TextEditingController* m_accumValue;
};

class TagPolicyCtrlImp : public TagPolicyCtrl {
    Q_OBJECT
public:
    // `clock`: the registered clock (now, the apply date's bounds); the system's when null.
    explicit TagPolicyCtrlImp(TagServices services, const Clock* clock = nullptr, QObject* parent = nullptr);

    void onInit() override;

    Action<> start();
    // The company's policy, afresh; only the newest load fills the rows.
    Action<> getAllTagPolicy();
    // Fills the edit sheet's inputs from `row`.
    void getTagPolicy(const TagCondition& row);
    // The sheet's completion: the edited rule (ticked and marked), or none when the upgrade value
    // is empty (the message is set).
    std::optional<TagCondition> getDataItemTag(const TagCondition& row);
    // Every row of the edited card takes the edited rule.
    void updateListTagCondition(const TagCondition& edited);
    // The update's body from `rows`: the ticked ones, in order, the default card's among them.
    TagPolicyUpdateRequest getTagPolicyUpdateRequest(const QList<TagCondition>& rows) const;
    Action<> saveTagPolicy();

    Q_INVOKABLE void openEditSheet(int index) override;
    Q_INVOKABLE bool completeEdit(int index) override;
    Q_INVOKABLE void updateTagPolicy(int index) override;
    Q_INVOKABLE void setUpgradeType(int basis) override;
    Q_INVOKABLE void selectDateApply() override;
    Q_INVOKABLE QDateTime earliestApplyDate() const override;
    Q_INVOKABLE void pickDateApply(const QDateTime& date) override;
    Q_INVOKABLE void updateAllTagPolicy() override;

protected:
    Action<> onRefresh() override;

private:
    qint64 comId() const;
    QDateTime now() const;

    TagServices m_services;
    const Clock* m_clock;
    TagPolicyRepository m_repository;
};

} // namespace kmt::tag
