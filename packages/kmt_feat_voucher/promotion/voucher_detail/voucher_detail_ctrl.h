#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_core/wiring/feature_services.h"
#include "kmt_feat_voucher/promotion/product_list/product_list_ctrl.h"
#include "kmt_feat_voucher/promotion/repository/promotion_repository.h"

#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kmt {
class Clock;
}

namespace kmt::voucher::promotion {

class VoucherListController;

// One promotion while it is created, shown or edited: the inputs, the tiers with the products and
// groups they name, the time conditions and the two flags. The type and time sections read and
// change its fields; it validates per type, builds the record and saves or deletes it, then sends
// the list back to page 0 and the tablet pane to its prompt.
class VoucherDetailController : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, code, setCode)
    KMT_PROPERTY(QString, name, setName)
    // 1 active, 0 not active.
    KMT_PROPERTY(int, status, setStatus)
    KMT_PROPERTY(bool, birthday, setBirthday)
    KMT_PROPERTY(bool, autoApply, setAutoApply)
    KMT_PROPERTY(bool, fixedQuantity, setFixedQuantity)
    KMT_PROPERTY(QStringList, months, setMonths)
    KMT_PROPERTY(QStringList, days, setDays)
    // Display labels, Monday first.
    KMT_PROPERTY(QStringList, weekdays, setWeekdays)
    // "yyyy-MM-dd".
    KMT_PROPERTY(QStringList, ignoreDays, setIgnoreDays)
    // "HH:mm-HH:mm"; "-" is an empty row, "08:00-" and "-12:00" half-filled ones.
    KMT_PROPERTY(QStringList, timeSlots, setTimeSlots)
    Q_PROPERTY(QString startText READ startText NOTIFY datesChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY datesChanged)
    // The chosen values as the fields show them, joined by ", ".
    Q_PROPERTY(QString weekdaysText READ weekdaysText NOTIFY weekdaysChanged)
    Q_PROPERTY(QString daysText READ daysText NOTIFY daysChanged)
    Q_PROPERTY(QString monthsText READ monthsText NOTIFY monthsChanged)
    // The number of the chosen type, 0 for none.
    Q_PROPERTY(int promotionTypeNumber READ promotionTypeNumber NOTIFY promotionTypeChanged)
    Q_PROPERTY(QStringList offeredWeekdays READ offeredWeekdays NOTIFY datesChanged)
    Q_PROPERTY(QStringList offeredMonths READ offeredMonths NOTIFY datesChanged)
    Q_PROPERTY(QStringList offeredDays READ offeredDays NOTIFY datesChanged)
    // False once a type was confirmed in this controller's life: leaving the form then asks.
    Q_PROPERTY(bool untouched READ untouched NOTIFY promotionTypeChanged)
    // The type input's text: the type's second half, or "choose a type".
    Q_PROPERTY(QString typeText READ typeText NOTIFY promotionTypeChanged)
    // The type sheet's rows: {value, title} of 100, 102 and 200.
    Q_PROPERTY(QVariantList typeChoices READ typeChoices CONSTANT)
    Q_PROPERTY(int tierCount READ tierCount NOTIFY conditionsChanged)
    // A promotion is edited (or shown), not created.
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    // The header's required inputs: the label and " không được để trống!", or empty.
    KMT_PROPERTY(QString, codeError, setCodeError)
    KMT_PROPERTY(QString, nameError, setNameError)
    // The detail page's tabs, from the promotion the controller was made with: [{label, value}]
    // rows, the tiers as lists of such rows (redrawn when the tiers' products arrive), the uses.
    Q_PROPERTY(QVariantList infoRows READ infoRows CONSTANT)
    Q_PROPERTY(QString detailTypeText READ detailTypeText CONSTANT)
    Q_PROPERTY(QVariantList tierCards READ tierCards NOTIFY conditionsChanged)
    Q_PROPERTY(QVariantList historyCards READ historyCards CONSTANT)
    // The information tab's tick boxes: the birthday flag; the type's flag (type 100 the
    // automatic use, type 200 the fixed quantity), undefined for the other types.
    Q_PROPERTY(bool detailBirthday READ detailBirthday CONSTANT)
    Q_PROPERTY(QVariant detailAutoApply READ detailAutoApply CONSTANT)
    Q_PROPERTY(QVariant detailFixedQuantity READ detailFixedQuantity CONSTANT)
public:
    // The two sides of a tier.
    enum Side { GetSide = 0, BuySide = 1 };
    Q_ENUM(Side)

    using BaseController::BaseController;

    std::optional<VoucherResponse> voucher;
    bool isUntouched = true;
    std::optional<PromotionTypeEnum> promotionType;
    QList<PromotionCondition> conditions;
    QDateTime startTime;
    std::optional<QDateTime> endTime;
    QList<QList<OrderProductMB>> buyProductsByTier;
    QList<QList<ProductGroup>> buyGroupsByTier;
    QList<QList<OrderProductMB>> getProductsByTier;
    QList<QList<ProductGroup>> getGroupsByTier;

    QString startText() const;
    QString endText() const;
    // The pickers' dates and bounds: the end may lie ten years after the start, the excluded
    // dates within the span (ten years without an end).
    Q_INVOKABLE QDate startDate() const { return startTime.date(); }
    Q_INVOKABLE QDate endDate() const { return endTime ? endTime->date() : QDate(); }
    int promotionTypeNumber() const { return promotionType ? int(*promotionType) : 0; }
    QStringList offeredWeekdays() const;
    QStringList offeredMonths() const;
    QStringList offeredDays() const;
    Q_INVOKABLE QDate endMaximum() const { return startTime.date().addYears(10); }
    Q_INVOKABLE QDate ignoreMaximum() const { return endTime ? endTime->date() : endMaximum(); }
    QString weekdaysText() const { return weekdays().join(QStringLiteral(", ")); }
    QString daysText() const { return days().join(QStringLiteral(", ")); }
    QString monthsText() const { return months().join(QStringLiteral(", ")); }

    // The dates section: a picked start or end, the end's clear button.
    Q_INVOKABLE virtual void pickStart(QDate date) { Q_UNUSED(date) }
    Q_INVOKABLE virtual void pickEnd(QDate date) { Q_UNUSED(date) }
    Q_INVOKABLE virtual void clearEnd() {}
    // The time-slot rows: a picked start or end of row `row`, its remove and the add button.
    Q_INVOKABLE virtual void setSlotStart(int row, const QString& time) {
        Q_UNUSED(row)
        Q_UNUSED(time)
    }
    Q_INVOKABLE virtual void setSlotEnd(int row, const QString& time) {
        Q_UNUSED(row)
        Q_UNUSED(time)
    }
    Q_INVOKABLE virtual void removeSlot(int row) { Q_UNUSED(row) }
    Q_INVOKABLE virtual void addSlot() {}
    // The sheets' results: weekdays kept Monday first, days and months by number.
    Q_INVOKABLE virtual void chooseWeekdays(const QStringList& labels) { Q_UNUSED(labels) }
    Q_INVOKABLE virtual void chooseDays(const QStringList& values) { Q_UNUSED(values) }
    Q_INVOKABLE virtual void chooseMonths(const QStringList& values) { Q_UNUSED(values) }
    // The excluded dates: the date sheet's choice (kept ascending, once), one removed, all
    // removed.
    Q_INVOKABLE virtual void chooseIgnoreDays(const QStringList& dates) { Q_UNUSED(dates) }
    Q_INVOKABLE virtual void removeIgnoreDay(int index) { Q_UNUSED(index) }
    Q_INVOKABLE virtual void clearIgnoreDays() {}
    // "yyyy-MM-dd" as "dd/MM/yyyy".
    Q_INVOKABLE QString shownDate(const QString& text) const;
    // The date sheet of "start", "end" or "ignore" (the excluded dates, several at once):
    // {purpose, multiple, minDay, maxDay, chosen, shownDay}, dates as "yyyy-MM-dd", an empty
    // bound for none. The start has no bounds of its own; the end runs from the start to ten
    // years on; the excluded dates lie within the span.
    Q_INVOKABLE QVariantMap dateSheetFor(const QString& purpose) const;
    // The sheet's confirmed dates for `purpose`.
    Q_INVOKABLE void confirmDates(const QString& purpose, const QStringList& days);

    bool untouched() const { return isUntouched; }
    QString typeText() const;
    static QVariantList typeChoices();
    int tierCount() const { return int(conditions.size()); }
    bool isEdit() const { return voucher.has_value(); }
    QVariantList infoRows() const;
    QString detailTypeText() const;
    QVariantList tierCards() const;
    QVariantList historyCards() const;
    bool detailBirthday() const { return voucher && voucher->birthday(); }
    QVariant detailAutoApply() const;
    QVariant detailFixedQuantity() const;

    // ---- the tier cards ----
    // The type sheet's confirmed row (0: none, nothing changes).
    Q_INVOKABLE virtual void chooseType(int number) { Q_UNUSED(number) }
    // A number input of tier `index` ("minValue", "maxValue", "getQuantity", "buyQuantity",
    // "discount"): the stored integer written plainly, empty when absent.
    Q_INVOKABLE QString tierNumber(int index, const QString& field) const;
    // Typed text stored at once: empty makes the value absent, otherwise read as money and cut
    // to an integer.
    Q_INVOKABLE void setTierNumber(int index, const QString& field, const QString& text);
    // The discount typed in the tier's mode; returns the text the input shows ("100" for a
    // percent above 100).
    Q_INVOKABLE QString setDiscountText(int index, const QString& text);
    // 0 percent, 1 money.
    Q_INVOKABLE int discountMode(int index) const;
    // A mode button: the mode stored and the discount emptied.
    Q_INVOKABLE void setDiscountMode(int index, int mode);
    // The item input's text of a side: "code - name" of the products, else the groups' names.
    Q_INVOKABLE QString itemsText(int index, int side) const;
    // The close icon of tier `index`: its per-tier entries go, then the tier.
    Q_INVOKABLE void removeTier(int index);
    // The add button, after the card's own form passed: the type's checks, then a new tier.
    Q_INVOKABLE virtual void requestAddTier() {}
    // An item input: opens the picker for that side and stores what it returns.
    Q_INVOKABLE virtual void openPicker(int index, int side) {
        Q_UNUSED(index)
        Q_UNUSED(side)
    }
    // The picker's result for a side of tier `index`.
    void setCondition(int index, int side, const ProductResponse& response);
    // The picker's four lists for a side of tier `index`: the bought items of the other tiers are
    // excluded from the buy side; gifts are free.
    ProductListArgs pickerArgs(int index, int side) const;

    // ---- the pages ----
    // The header's required inputs; false (the messages set) when one is empty.
    Q_INVOKABLE bool validateHeader();
    // The save bar ("0901" for a new promotion, "0903" for an edited one), the cancel button
    // (tablets), leaving the form, the detail's edit button and its menu.
    Q_INVOKABLE virtual void save() {}
    Q_INVOKABLE virtual void cancel() {}
    Q_INVOKABLE virtual void requestLeave() {}
    Q_INVOKABLE virtual void edit() {}
    Q_INVOKABLE virtual void apply() {}
    Q_INVOKABLE virtual void askDelete() {}

Q_SIGNALS:
    // A menu action passed its rights check: the menu closes before the action goes on.
    void menuDone();
    void datesChanged();
    void promotionTypeChanged();
    void conditionsChanged();
    // Tier `index` is drawn again from the stored values (a mode button, a capped percent).
    void tierReset(int index);

protected:
    PromotionCondition* tierAt(int index);
    const PromotionCondition* tierAt(int index) const;
};

class VoucherDetailControllerImp : public VoucherDetailController {
    Q_OBJECT
public:
    // `voucher`: the promotion shown or edited, none for a new one.
    VoucherDetailControllerImp(FeatureServices services, const Clock* clock,
                               std::optional<VoucherResponse> voucher, QObject* parent = nullptr);

    // The inputs from the promotion, then its tiers' products and groups (one after the other).
    void onInit() override;
    Action<> load();
    Action<> fetchProducts();
    Action<> fetchProductGroups();

    // False, and the first failed check shown, when the input may not be saved.
    bool validate();
    bool validateType100();
    bool validateType102();
    bool validateType200();

    // The record to send: `forVoucher`'s id (none: a new one). Drops the incomplete time-slot
    // rows and the empty excluded dates from the editor's own lists first.
    VoucherResponse getVoucher(const std::optional<VoucherResponse>& forVoucher = std::nullopt);

    // Create, update and delete run one at a time (the "save" key, buttons off while busy).
    Q_INVOKABLE void submitCreate();
    Q_INVOKABLE void submitUpdate();
    Q_INVOKABLE void submitDelete();
    Action<> createVoucher();
    Action<> updateVoucher();
    Action<> deleteVoucher();
    // After a save: the list's pane to its prompt and page 0 again, the inputs emptied; on a
    // phone the page closes one second (on the clock) later, with the promotion's detail below
    // it when `closeDetail` (an update started there).
    Action<> refreshVouchers(bool closeDetail = false);
    void clearData();

    // The time conditions spread over the editor's lists, and written back.
    void readConditions(const std::optional<VoucherResponse>& from);
    QList<PromotionExtTimeCondition> writeConditions() const;

    void pickStart(QDate date) override;
    void pickEnd(QDate date) override;
    void clearEnd() override;
    void setSlotStart(int row, const QString& time) override;
    void setSlotEnd(int row, const QString& time) override;
    void removeSlot(int row) override;
    void addSlot() override;
    void chooseWeekdays(const QStringList& labels) override;
    void chooseDays(const QStringList& values) override;
    void chooseMonths(const QStringList& values) override;
    void chooseIgnoreDays(const QStringList& dates) override;
    void removeIgnoreDay(int index) override;
    void clearIgnoreDays() override;

    // A new type: its tiers and the per-tier lists start again with one empty tier.
    void choosePromotionType(std::optional<PromotionTypeEnum> type);
    void chooseType(int number) override;
    void requestAddTier() override;
    void openPicker(int index, int side) override;
    Action<> pickItems(int index, int side);
    void save() override;
    void cancel() override;
    void requestLeave() override;
    void edit() override;
    void apply() override;
    void askDelete() override;
    // A new tier of the current type, with its empty per-tier entries.
    void addTier();

    // The per-tier lists hold one entry per tier.
    void fitTierLists();

private:
    VoucherListController* listController() const;
    // Closes the page on top, from the event loop.
    void closeRoute();
    QDate today() const;
    void pruneToDates();
    bool showInvalid(const char* key);
    // Waits `ms` on the controller's clock.
    Action<> waitOnClock(qint64 ms);

    // A new programme whose create got no answer: what was sent, and the programmes of that
    // code the list held before (the server's own, never the one sent).
    struct SentPromotion {
        VoucherResponse record;
        QSet<qint64> heldBefore;
    };
    QSet<qint64> knownWithCode(const QString& code) const;
    // The server's programmes found by `code`, all of them: a page cut short cannot tell
    // (FateNotLearnt).
    Action<QList<VoucherResponse>> programmesWithCode(QString code);
    // Looks the programme up by the code sent: one the server did not hold before with the code
    // and name sent is the programme made.
    Action<WriteFate> findSentPromotion(SentPromotion sent);
    // A delete whose answer was lost: the programme sent (its id) is no longer found under its
    // code.
    Action<WriteFate> deleteFateOf(SentPromotion sent);

    FeatureServices m_services;
    const Clock* m_clock;
    VoucherRepository m_repository;
    // Creates ("create") and deletes ("delete:<id>") whose answer was lost.
    UnansweredWrites<SentPromotion> m_unanswered;
};

} // namespace kmt::voucher::promotion
