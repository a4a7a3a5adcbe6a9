#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/property.h"
#include "kmt_feat_invoice/invoice/filter_invoice/filter_ctrl.h"
#include "kmt_feat_invoice/invoice/model/invoice_models.h"
#include "kmt_feat_invoice/invoice/repository/invoice_repository.h"
#include "kmt_feat_invoice/values/invoice_services.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace kmt::invoice {

// One line of the invoice list: a day's header, or an invoice of that day.
struct InvoiceRow {
    Q_GADGET
    Q_PROPERTY(bool isHeader MEMBER isHeader)
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(qint64 invoiceId READ invoiceId)
    Q_PROPERTY(QString customerName READ customerName)
    Q_PROPERTY(QString pattern READ pattern)
    Q_PROPERTY(double totalAmount READ totalAmount)
    Q_PROPERTY(bool isCancelled READ isCancelled)
    Q_PROPERTY(bool hasError READ hasError)
    Q_PROPERTY(bool selectable READ selectable)
    Q_PROPERTY(kmt::invoice::InvoiceStatus chip MEMBER chip)
public:
    bool isHeader = false;
    // The arising date ("dd/MM/yyyy"); empty: a group without a header.
    QString day;
    // Invoices of the day (headers).
    int count = 0;
    InvoiceResponse invoice;
    InvoiceStatus chip;

    qint64 invoiceId() const { return invoice.id; }
    QString customerName() const { return invoice.customerName; }
    QString pattern() const { return invoice.pattern; }
    double totalAmount() const { return invoice.totalAmount; }
    bool isCancelled() const { return invoice.isCancelled(); }
    bool hasError() const { return !invoice.errorPublish.isEmpty(); }
    bool selectable() const { return invoice.isSelectable(); }
    bool operator==(const InvoiceRow& other) const {
        return isHeader == other.isHeader && day == other.day && count == other.count &&
               invoice == other.invoice && chip == other.chip;
    }
};

// The invoices grouped by arising date, in order of first appearance; inside a group the
// invoices keep their order. Invoices of an empty date form a group without a header.
QList<InvoiceRow> groupByArisingDate(const QList<InvoiceResponse>& invoices);

// The status of a tab index: 2 (every status), 0, 1, -2; any other index: 2.
int tabStatusOf(int index);

// The company's electronic invoices: four status tabs, pages of ten grouped by arising date,
// search by buyer, a date range from the filter sheet, a selection of unpublished invoices to
// publish together, and on tablets the detail of the tapped invoice beside the list.
class InvoicesCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    // [{status, label}] in tab order.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    KMT_READONLY_PROPERTY(int, tabIndex, setTabIndex)
    KMT_READONLY_PROPERTY(int, tabStatus, setTabStatus)
    KMT_READONLY_PROPERTY(bool, hasMore, setHasMore)
    KMT_READONLY_PROPERTY(bool, isFilterDate, setIsFilterDate)
    KMT_READONLY_PROPERTY(qint64, idInvoiceSelected, setIdInvoiceSelected)
    // Selection mode: off (none), on (false), on after select-all (true).
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY selectionChanged)
    Q_PROPERTY(bool isSelectAll READ isSelectAllOn NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList selectedIds READ selectedIds NOTIFY selectionChanged)
    Q_PROPERTY(int invoiceCount READ invoiceCount NOTIFY listDataChanged)
    // idInvoiceSelected for QML, which has no 64-bit integers.
    Q_PROPERTY(double shownId READ shownId NOTIFY shownIdChanged)
    // The route of the detail the tablet pane embeds for the tapped invoice.
    Q_PROPERTY(QString detailRoute READ detailRoute CONSTANT)
    // The filter sheet while it is open.
    Q_PROPERTY(kmt::invoice::FilterCtrl* filterCtrl READ filterCtrl NOTIFY filterCtrlChanged)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    QVariantList tabs() const;
    bool selectionMode() const { return isSelectAll.has_value(); }
    bool isSelectAllOn() const { return isSelectAll.value_or(false); }
    int selectedCount() const { return int(listSelected.size()); }
    QVariantList selectedIds() const;
    double shownId() const { return double(idInvoiceSelected()); }
    Q_INVOKABLE bool isSelected(double id) const {
        return std::any_of(listSelected.cbegin(), listSelected.cend(),
                           [id](const InvoiceResponse& chosen) { return double(chosen.id) == id; });
    }
    int invoiceCount() const { return int(listData.size()); }
    // The loaded invoices of one arising date ("dd/MM/yyyy").
    Q_INVOKABLE int dayCount(const QString& day) const {
        return int(std::count_if(listData.cbegin(), listData.cend(), [&day](const InvoiceResponse& invoice) {
            return invoice.arisingDate == day;
        }));
    }
    QString detailRoute() const;
    FilterCtrl* filterCtrl() const { return m_filter; }

    Q_INVOKABLE virtual void selectTab(int index) { Q_UNUSED(index) }
    // A tap on an invoice's card, a long press, its checkbox.
    Q_INVOKABLE virtual void tapInvoice(qint64 id) { Q_UNUSED(id) }
    Q_INVOKABLE virtual void longPressInvoice(qint64 id) { Q_UNUSED(id) }
    Q_INVOKABLE virtual void checkInvoice(qint64 id) { Q_UNUSED(id) }
    Q_INVOKABLE virtual void addAll() {}
    // The selection bar's release button.
    Q_INVOKABLE virtual void publishInvoice() {}
    Q_INVOKABLE virtual void showFilterPage() {}
    // After a publish from the detail: the first page again and no invoice in the pane, then
    // `done` (what the publish says comes after the list is back), also when the page was refused
    // or lost (the rows stay); not once the list has closed.
    virtual void reloadData(std::function<void()> done = {}) { Q_UNUSED(done) }
    // After the editor's save: the first page again, then `done`, as reloadData does.
    virtual void refreshThen(std::function<void()> done) { Q_UNUSED(done) }

    // The current filter, its dates as "dd/MM/yyyy".
    InvoiceParams filter;
    // Every invoice loaded, in the server's order.
    QList<InvoiceResponse> listData;
    // Selected for publishing, in selection order.
    QList<InvoiceResponse> listSelected;
    // The body of the next publish.
    QList<InvoiceRequestPublish> listPublish;
    std::optional<bool> isSelectAll;
    const QList<InvoiceRow>& rows() const { return m_rows->rows(); }

Q_SIGNALS:
    void selectionChanged();
    void listDataChanged();
    void shownIdChanged();
    // Tablets: the pane shows the detail of `id` afresh (also for the invoice already shown).
    void detailRequested(qint64 id);
    void filterCtrlChanged();

protected:
    GadgetListModel<InvoiceRow>* m_rows = nullptr;
    QPointer<FilterCtrl> m_filter;
};

class InvoicesCtrlImp : public InvoicesCtrl {
    Q_OBJECT
public:
    explicit InvoicesCtrlImp(InvoiceServices services, QObject* parent = nullptr);

    static constexpr int pageSize = 10;
    static constexpr int successCheckMs = 1000;

    void onInit() override;
    void onClose() override;

    // Loads page `ticket` of the current tab and filter (see load()).
    Action<> getListBillWithFilter(bool isRefresh);
    void clearData(bool force = false);
    void selectInvoice(const InvoiceResponse& invoice);
    Action<> goToInvoiceDetail(qint64 id);
    Action<> pickFilter();
    // The bulk publish: the date question and date changes, then the publish question.
    Action<> changeDatesThenAsk(QList<InvoiceResponse> past, QString today);
    void askPublish();
    Action<> publishSelected();
    InvoiceStatus statusInvoiceBill(const InvoiceResponse& invoice) const {
        return InvoiceStatus::from(getTCTStatus(invoice));
    }
    InvoiceTCTStatus getTCTStatus(const InvoiceResponse& invoice) const;
    // The query sent for the filter, the tab and `page`.
    InvoiceParams queryFor(int page) const;
    // Applies the filter sheet's result: none changes nothing but the selection.
    void applyFilterResult(const std::optional<InvoiceParams>& result);

    void selectTab(int index) override;
    void tapInvoice(qint64 id) override;
    void longPressInvoice(qint64 id) override;
    void checkInvoice(qint64 id) override;
    void addAll() override;
    void publishInvoice() override;
    void showFilterPage() override;
    void reloadData(std::function<void()> done = {}) override;
    void refreshThen(std::function<void()> done) override;

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;
    Action<> functionSearch() override;

private:
    Action<> load(PageTicket ticket);
    Action<> reloadAndClearPane(std::function<void()> done);
    Action<> refreshAndThen(std::function<void()> done);
    // onRefresh, a refusal said rather than ending the action.
    Action<> refreshSayingWhyNot();
    void rebuildRows();
    std::optional<InvoiceResponse> loaded(qint64 id) const;
    // The date question, then the publish question, for the selection as it is.
    void askDatesThenPublish();
    // After a bulk publish whose answer was lost: every invoice it carried is read back and shown
    // as the server holds it; those published leave the selection, the rest go as a first publish.
    Action<> readBackThenPublish();
    // Reads back each invoice of a lost publish into `m_readBack`: all numbered or sent to the tax
    // authority is the publish made; otherwise the ones still unpublished go again.
    Action<WriteFate> publishedOnServer(QList<qint64> ids);
    // The lost publish was made: the mark, then the list from its first page, then the word.
    Action<> foundPublished();

    InvoiceServices m_services;
    InvoiceRepository m_repository;
    // A bulk publish whose answer was lost, by the ids it carried.
    UnansweredWrites<QList<qint64>> m_unansweredPublish;
    QHash<qint64, InvoiceResponse> m_readBack;
    // Invoices read back unpublished after a lost publish: a refusal of their next publish as
    // already published is the server's answer to the lost one.
    QSet<qint64> m_readBackUnpublished;
};

} // namespace kmt::invoice

Q_DECLARE_METATYPE(kmt::invoice::InvoiceRow)
