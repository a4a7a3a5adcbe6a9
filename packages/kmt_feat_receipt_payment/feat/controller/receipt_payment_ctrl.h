#pragma once

#include "kmt_core/date_filter/list_date_range.h"

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/date_filter/date_filter_model.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_receipt_payment/feat/controller/cash_book_days.h"
#include "kmt_feat_receipt_payment/feat/controller/create_receipt_payment_ctrl.h"
#include "kmt_feat_receipt_payment/feat/models/receipt_payment_models.h"
#include "kmt_feat_receipt_payment/feat/repository/receipt_payment_repository.h"
#include "kmt_feat_receipt_payment/values/receipt_payment_services.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kmt::receipt_payment {

// One line of the cash book: a day's header, or an entry of an open day.
struct CashBookRow {
    Q_GADGET
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(QString dayKey MEMBER dayKey)
    Q_PROPERTY(QString dayLabel MEMBER dayLabel)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(double receiptTotal MEMBER receiptTotal)
    Q_PROPERTY(double paymentTotal MEMBER paymentTotal)
    Q_PROPERTY(bool expanded MEMBER expanded)
    Q_PROPERTY(int entryIndex MEMBER index)
    // The entry's fields, for QML.
    Q_PROPERTY(qint64 entryId READ entryId)
    Q_PROPERTY(int entryType READ entryType)
    Q_PROPERTY(double entryAmount READ entryAmount)
    Q_PROPERTY(QString entryDate READ entryDate)
    Q_PROPERTY(QString entryNote READ entryNote)
    Q_PROPERTY(QString entryBusinessTypeName READ entryBusinessTypeName)
public:
    bool isHeader = false;
    // "dd/MM/yyyy"
    QString dayKey;
    // A translation key ("home_today") or a finished text.
    QString dayLabel;
    int count = 0;
    double receiptTotal = 0;
    double paymentTotal = 0;
    bool expanded = false;
    // The entry's place among every entry loaded (entries only).
    int index = -1;
    ReceiptPaymentItem item;
    bool operator==(const CashBookRow& other) const {
        return isHeader == other.isHeader && dayKey == other.dayKey && dayLabel == other.dayLabel &&
               count == other.count && receiptTotal == other.receiptTotal &&
               paymentTotal == other.paymentTotal && expanded == other.expanded && index == other.index &&
               item == other.item;
    }

    qint64 entryId() const { return item.id; }
    int entryType() const { return item.type; }
    double entryAmount() const { return item.amount; }
    QString entryDate() const { return item.date; }
    QString entryNote() const { return item.note; }
    QString entryBusinessTypeName() const { return item.businessTypeName.value_or(QString()); }
};

// The cash book: the receipts and payments of a range (this month by default), tabs by voucher
// type, search, pages of 40 grouped by day with each day's totals and count.
class ReceiptPaymentCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantList filterModes READ filterModesList NOTIFY filterModesChanged)
    // The voucher type of the query: null for every voucher.
    Q_PROPERTY(QVariant selectedType READ selectedType NOTIFY selectedTypeChanged)
    Q_PROPERTY(double receiptAmount READ receiptAmount NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(double paymentAmount READ paymentAmount NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(double balance READ balance NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY receiptPaymentModelChanged)
    Q_PROPERTY(kmt::receipt_payment::CreateReceiptPaymentCtrl* formCtrl READ formCtrl CONSTANT)
    KMT_READONLY_PROPERTY(QStringList, expandedDays, setExpandedDays)
    KMT_READONLY_PROPERTY(QString, fromDateText, setFromDateText)
    KMT_READONLY_PROPERTY(QString, toDateText, setToDateText)
    KMT_READONLY_PROPERTY(bool, isSearching, setIsSearching)
    // A translation key or the chosen range's name.
    KMT_READONLY_PROPERTY(QString, dateFilterLabel, setDateFilterLabel)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual QString title() const { return QStringLiteral("receiptPayment_receiptPayment"); }
    QVariantList filterModesList() const;
    const QList<ReceiptFilterMode>& filterModes() const { return m_filterModes; }
    QVariant selectedType() const { return request.type ? QVariant(*request.type) : QVariant(); }
    double receiptAmount() const { return receiptPaymentModel.receiptAmount; }
    double paymentAmount() const { return receiptPaymentModel.paymentAmount; }
    double balance() const { return receiptAmount() - paymentAmount(); }
    int itemCount() const { return int(receiptPaymentItems.size()); }
    virtual CreateReceiptPaymentCtrl* formCtrl() const { return nullptr; }

    // What the voucher form beside the list asks after a save or a delete.
    virtual void refreshList() {}

    Q_INVOKABLE virtual void getFilter(const QVariant& type) { Q_UNUSED(type) }
    Q_INVOKABLE virtual void toggleDay(const QString& dayKey) { Q_UNUSED(dayKey) }
    Q_INVOKABLE virtual void showFilterPage() {}
    Q_INVOKABLE virtual void createReceiptPayment(int type) { Q_UNUSED(type) }
    Q_INVOKABLE virtual void openEntry(int index) { Q_UNUSED(index) }

    // The query of the last load.
    ReceiptPaymentRequest request;
    // The last page received.
    ReceiptPaymentModel receiptPaymentModel;
    // Every entry loaded so far.
    QList<ReceiptPaymentItem> receiptPaymentItems;
    // The days of the entries loaded so far, newest first.
    QList<CashBookDay> days;
    const QList<CashBookRow>& rows() const { return m_rows->rows(); }

Q_SIGNALS:
    void titleChanged();
    void filterModesChanged();
    void selectedTypeChanged();
    void receiptPaymentModelChanged();

protected:
    QList<ReceiptFilterMode> m_filterModes;
    GadgetListModel<CashBookRow>* m_rows = nullptr;
};

class ReceiptPaymentCtrlImp : public ReceiptPaymentCtrl {
    Q_OBJECT
public:
    // On tablets the voucher form stands beside the list: this controller makes it and fills it.
    explicit ReceiptPaymentCtrlImp(ReceiptPaymentServices services, QObject* parent = nullptr);

    // The entries that load-more asks for and a page holds.
    static constexpr int pageSize = 40;

    void onInit() override;
    QString title() const override;
    CreateReceiptPaymentCtrl* formCtrl() const override;
    void refreshList() override { refresh(); }

    void initFilter();
    // The query's "fromDate" and "toDate": this month, or the chosen range, at 00:00.
    void filterDate();
    Action<> getAllTransactions(bool isRefresh = false);

    void getFilter(const QVariant& type) override;
    void toggleDay(const QString& dayKey) override;
    void showFilterPage() override;
    void createReceiptPayment(int type) override;
    void openEntry(int index) override;

    // The date-filter sheet's result: none changes nothing, "reset" is this month again.
    void applyFilterResult(const QVariant& result);
    // The range's label and texts shown, and the list reloaded.
    void showRange();
    // A day's figures, from the days worked out when the entries changed.
    double getTotalAmountHeader(const QString& dayKey, bool isPayment) const;
    int getTotalGroup(const QString& dayKey) const;

    Action<> addVoucher(int type);
    Action<> navToEditReceiptPayment(ReceiptPaymentItem entry);
    Action<> pickRange();

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    Action<> load(PageTicket ticket);
    void rebuildRows();
    const CashBookDay* dayOf(const QString& dayKey) const;

    ReceiptPaymentServices m_services;
    ReceiptPaymentRepository m_repository;
    QPointer<CreateReceiptPaymentCtrl> m_form;
    ListDateRange m_range;
};

} // namespace kmt::receipt_payment

Q_DECLARE_METATYPE(kmt::receipt_payment::CashBookRow)
