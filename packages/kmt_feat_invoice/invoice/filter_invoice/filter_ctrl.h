/*
 * Splits the filter sheet into a base that QML binds to and an implementation that holds the
 * rules. The base exposes the date texts, converts QDate bounds to the QDateTime values its
 * properties carry, and has do-nothing defaults for every action. The implementation overrides the
 * bounds and actions, seeds the texts in onInit(), and ends by storing a result and emitting
 * finished().
 */
#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/values/invoice_services.h"

#include <QDate>
#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::invoice {

// The invoice list's filter sheet: a from-date and a to-date ("dd/MM/yyyy", empty when not
// chosen), started from the list's filter. It ends with a new filter or none (`finished`).
class FilterCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the invoice list")
    KMT_READONLY_PROPERTY(QString, customerName, setCustomerName)
    KMT_READONLY_PROPERTY(QString, fromDateStr, setFromDateStr)
    KMT_READONLY_PROPERTY(QString, toDateStr, setToDateStr)
    Q_PROPERTY(bool hasBothDates READ hasBothDates NOTIFY datesChanged)
    // The pickers' first day shown and bounds (an invalid date: no bound).
    Q_PROPERTY(QDateTime fromInitial READ fromInitialTime NOTIFY datesChanged)
    Q_PROPERTY(QDateTime fromMin READ fromMinTime NOTIFY datesChanged)
    Q_PROPERTY(QDateTime fromMax READ fromMaxTime NOTIFY datesChanged)
    Q_PROPERTY(QDateTime toInitial READ toInitialTime NOTIFY datesChanged)
    Q_PROPERTY(QDateTime toMin READ toMinTime NOTIFY datesChanged)
    Q_PROPERTY(QDateTime toMax READ toMaxTime NOTIFY datesChanged)
public:
    using BaseController::BaseController;

    // Looks only at whether the texts are empty, not at whether they parse as dates.
    bool hasBothDates() const { return !fromDateStr().isEmpty() && !toDateStr().isEmpty(); }
    virtual QDate fromInitial() const { return {}; }
    virtual QDate fromMin() const { return {}; }
    virtual QDate fromMax() const { return {}; }
    virtual QDate toInitial() const { return {}; }
    virtual QDate toMin() const { return {}; }
    virtual QDate toMax() const { return {}; }
    // startOfDay() of an invalid QDate is an invalid QDateTime, so "no bound" survives the
    // conversion.
    QDateTime fromInitialTime() const { return fromInitial().startOfDay(); }
    QDateTime fromMinTime() const { return fromMin().startOfDay(); }
    QDateTime fromMaxTime() const { return fromMax().startOfDay(); }
    QDateTime toInitialTime() const { return toInitial().startOfDay(); }
    QDateTime toMinTime() const { return toMin().startOfDay(); }
    QDateTime toMaxTime() const { return toMax().startOfDay(); }

    Q_INVOKABLE virtual void pickFromDate(const QDateTime& day) { Q_UNUSED(day) }
    Q_INVOKABLE virtual void pickToDate(const QDateTime& day) { Q_UNUSED(day) }
    // The buttons, and a sheet closed without one.
    Q_INVOKABLE virtual void cancel() {}
    Q_INVOKABLE virtual void apply() {}
    Q_INVOKABLE virtual void dismiss() {}

    // What the sheet ended with; none: nothing.
    const std::optional<InvoiceParams>& result() const { return m_result; }

Q_SIGNALS:
    // Shared notifier of hasBothDates and the six picker values; the implementation emits it when
    // either date text changes.
    void datesChanged();
    // Emitted at most once by the implementation, with result() already set.
    void finished();

protected:
    std::optional<InvoiceParams> m_result;
};

// Bounds the from-date by the chosen to-date and the reverse, falling back on today's date where
// the other is not chosen.
class FilterCtrlImp : public FilterCtrl {
    Q_OBJECT
public:
    // Starts from `current`, the list's filter.
    FilterCtrlImp(InvoiceServices services, InvoiceParams current, QObject* parent = nullptr);

    void onInit() override;

    QDate fromInitial() const override;
    QDate fromMin() const override;
    QDate fromMax() const override;
    QDate toInitial() const override;
    QDate toMin() const override;
    QDate toMax() const override;

    void pickFromDate(const QDateTime& day) override;
    void pickToDate(const QDateTime& day) override;
    void cancel() override;
    void apply() override;
    void dismiss() override;

private:
    // Read from the services' clock on each call, so the default bounds follow the day if it
    // changes while the sheet is open.
    QDate today() const;
    void finish(std::optional<InvoiceParams> result);

    InvoiceServices m_services;
    // Read only by onInit(); later picks change the properties and leave this as it was.
    InvoiceParams m_current;
    // Set by the first finish(); later endings are ignored.
    bool m_finished = false;
};

} // namespace kmt::invoice
