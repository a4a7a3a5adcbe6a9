#pragma once

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/utils/gadget_list_model.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"

#include <QPointer>
#include <QSet>

#include <functional>

namespace kmt {
class AppBox;
class ConfigTY;
class Navigator;
class Registry;
} // namespace kmt

namespace kmt::print {

class PrintSetting;

// The store's printers, ten a page with a search: the list page, the left pane of the tablet page
// and the printer picker of the print flow.
class ListPrinterCtrl : public kmt::BaseSearchAppbarController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(bool isPicker READ isPicker CONSTANT)
    // The printer's form beside the list on tablets; none on phones and in the picker.
    Q_PROPERTY(kmt::print::DetailPrinterCtrl* detailPrinterCtrl READ detailPrinterCtrl CONSTANT)
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;

    virtual bool isPicker() const = 0;
    virtual DetailPrinterCtrl* detailPrinterCtrl() const { return nullptr; }
    // The card's second line: the type's title, " - ", the page size's title.
    Q_INVOKABLE virtual QString subtitleOf(int row) const = 0;
    // The picker's dark border: the printer is the current one chosen beforehand.
    Q_INVOKABLE virtual bool isPrinterSelected(int row) const = 0;
    // The picker: closes with the printer's connection (or empty, saying why, without an address).
    Q_INVOKABLE virtual void selectDeviceToPrint(int row) = 0;
    // The list page: the printer's detail (its own page on phones, the right pane on tablets).
    Q_INVOKABLE virtual void gotoDetailPage(int row) = 0;
    Q_INVOKABLE virtual void addPrinter() = 0;
    // The ids of the printers the list shows.
    virtual QSet<qint64> shownIds() const { return {}; }
};

class ListPrinterCtrlImp final : public ListPrinterCtrl {
    Q_OBJECT
public:
    struct Services {
        BaseRequest* request = nullptr;
        PrintSetting* printSetting = nullptr;
        Navigator* navigator = nullptr;
        // The tablet page's detail pane: its company, and where it is registered while it lives.
        AppBox* appBox = nullptr;
        Registry* registry = nullptr;
        // Offline, the list asks nothing: it keeps what it holds, or shows the printers as last
        // loaded (the print setting's offline copy).
        std::function<bool()> isOffline;
        bool tablet = false;
        // The picker's form of the list.
        bool picker = false;
        // The port a network printer is reached on.
        int networkPort = PrinterConnectionInput::kNetworkPort;
    };

    explicit ListPrinterCtrlImp(Services services, QObject* parent = nullptr);

    void onInit() override;

    bool isPicker() const override { return m_s.picker; }
    DetailPrinterCtrl* detailPrinterCtrl() const override;
    QString subtitleOf(int row) const override;
    bool isPrinterSelected(int row) const override;
    void selectDeviceToPrint(int row) override;
    void gotoDetailPage(int row) override;
    void addPrinter() override;

    bool isPrinterSelected(const PrinterModel& printer) const;
    // What the picker closes with for this printer: its connection, or none without an address.
    std::optional<PickedPrinter> pickedOf(const PrinterModel& printer) const;

    GadgetListModel<PrinterModel>* rows() const { return m_rows; }
    QSet<qint64> shownIds() const override;
    const ListPrinterRequest& lastRequest() const { return m_request; }

protected:
    Action<> onRefresh() override;
    Action<> onLoadMore() override;

private:
    bool offline() const { return m_s.isOffline && m_s.isOffline(); }
    QCoro::Task<BaseResponseBoList<PrinterModel>> fetchPage(ListPrinterRequest request);

    Services m_s;
    PrinterRepository m_repository;
    ListPrinterRequest m_request;
    GadgetListModel<PrinterModel>* m_rows = nullptr;
    QPointer<DetailPrinterCtrlImp> m_detail;
};

} // namespace kmt::print
