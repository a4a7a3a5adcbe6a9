#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_feat_bill/order/models/bill_requests.h"

#include <QDate>

namespace kmt {
class Clock;
}

namespace kmt::bill {

// The bill filter's state: the from and to dates as "dd/MM/yyyy" texts (empty: no bound).
class FilterBillCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    KMT_PROPERTY(QString, fromDateText, setFromDateText)
    KMT_PROPERTY(QString, toDateText, setToDateText)
public:
    using BaseController::BaseController;

    Q_INVOKABLE virtual QVariantList presets() const = 0;
    Q_INVOKABLE virtual void choosePreset(const QString& from, const QString& to) = 0;
    Q_INVOKABLE virtual void clearDates() = 0;
    // The pickers: {initial, minimum, maximum} (an invalid date: no bound).
    Q_INVOKABLE virtual QVariantMap fromPicker() const = 0;
    Q_INVOKABLE virtual QVariantMap toPicker() const = 0;
    Q_INVOKABLE virtual void pickFromDate(QDate date) = 0;
    Q_INVOKABLE virtual void pickToDate(QDate date) = 0;
    // The results of the two bottom buttons.
    Q_INVOKABLE virtual QVariant applyResult() const = 0;
    Q_INVOKABLE virtual QString removeResult() const = 0;
};

// One preset range of the preset sheet.
struct FilterPreset {
    QString group; // translation key of its group
    QString label; // translation key, or the month's translated name
    QString from;  // "dd/MM/yyyy"
    QString to;
    bool operator==(const FilterPreset&) const = default;
};

// The filter sheet: starts from the list's applied range, edits it with the two pickers or a
// preset computed from the injected clock's today, and closes with a bill query or the removal.
class FilterBillCtrlImp : public FilterBillCtrl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
public:
    static inline const QString datePattern = QStringLiteral("dd/MM/yyyy");

    FilterBillCtrlImp(BaseRequest* request, const Clock* clock, OrderRequest current,
                      QObject* parent = nullptr);

    void onInit() override;
    void getDateFromListOrderPage();

    // The presets of the day `today`, in the sheet's order: the suggestions, the twelve months of
    // the year and its four quarters.
    static QList<FilterPreset> presetsOn(QDate today);
    // The query the sheet closes with: page 0, size 10, no sort, keyword or status; each date at
    // the start of its day (00:00:00), the to date too.
    static OrderRequest requestOf(const QString& fromText, const QString& toText);

    QVariantList presets() const override;
    void choosePreset(const QString& from, const QString& to) override;
    void clearDates() override;
    QVariantMap fromPicker() const override;
    QVariantMap toPicker() const override;
    void pickFromDate(QDate date) override;
    void pickToDate(QDate date) override;
    QVariant applyResult() const override;
    QString removeResult() const override;

private:
    QDate today() const;
    QDate earliest() const;

    const Clock* m_clock;
    OrderRequest m_current;
};

} // namespace kmt::bill
