#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"

#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/routes/route_page_print.h"

namespace kmt::print {

ListPrinterCtrlImp::ListPrinterCtrlImp(Services services, QObject* parent)
    : ListPrinterCtrl(services.request, parent), m_s(std::move(services)), m_repository(m_s.request, this) {
    m_rows = makePagedList<PrinterModel>([this](int page) {
        m_request.page = page;
        m_request.keyword = searchText().trimmed();
        return fetchPage(m_request);
    });
    // The tablet page shows the tapped printer's form beside the list.
    if (m_s.tablet && !m_s.picker) {
        DetailPrinterCtrlImp::Services detail;
        detail.request = m_s.request;
        detail.appBox = m_s.appBox;
        detail.navigator = m_s.navigator;
        detail.listPrinterCtrl = this;
        detail.tablet = true;
        m_detail = adoptPane<DetailPrinterCtrl>(new DetailPrinterCtrlImp(detail), m_s.registry);
    }
}

DetailPrinterCtrl* ListPrinterCtrlImp::detailPrinterCtrl() const {
    return m_detail;
}

void ListPrinterCtrlImp::onInit() {
    refresh();
    ListPrinterCtrl::onInit();
}

QCoro::Task<BaseResponseBoList<PrinterModel>> ListPrinterCtrlImp::fetchPage(ListPrinterRequest request) {
    BaseResponseBoList<PrinterModel> answer = co_await m_repository.getListPrinter(request);
    // The store's printers as loaded are kept for printing offline; a search's rows are not the
    // whole list and change nothing.
    if (request.keyword.isEmpty() && m_s.printSetting) {
        try {
            const QList<PrinterModel>& rows = answer.dataOrThrow();
            PrintOfflineCopy copy = m_s.printSetting->offlineCopy();
            const qint64 company = m_s.printSetting->companyId();
            if (request.page == 0)
                copy.keepPrinters(company, rows);
            else
                copy.addPrinters(company, rows);
        } catch (const ResponseRefused&) {
            // a refused page keeps the last copy
        }
    }
    co_return answer;
}

Action<> ListPrinterCtrlImp::onRefresh() {
    // Offline a refresh or a search sends nothing: the list keeps what it holds, and an empty one
    // shows the printers as last loaded, so that a print can still pick its printer.
    if (offline()) {
        if (m_rows->rows().isEmpty() && m_s.printSetting)
            m_rows->replace(m_s.printSetting->offlineCopy().printers(m_s.printSetting->companyId()));
        co_return;
    }
    co_await ListPrinterCtrl::onRefresh();
}

Action<> ListPrinterCtrlImp::onLoadMore() {
    if (offline())
        co_return;
    co_await ListPrinterCtrl::onLoadMore();
}

QString ListPrinterCtrlImp::subtitleOf(int row) const {
    if (row < 0 || row >= m_rows->rows().size())
        return {};
    const PrinterModel& printer = m_rows->at(row);
    return kmt::tr(printerTypeTitleKey(printer.type)) + QStringLiteral(" - ") +
           kmt::tr(pageSizeTitleKey(printer.pageSize));
}

bool ListPrinterCtrlImp::isPrinterSelected(int row) const {
    return row >= 0 && row < m_rows->rows().size() && isPrinterSelected(m_rows->at(row));
}

bool ListPrinterCtrlImp::isPrinterSelected(const PrinterModel& printer) const {
    if (!m_s.printSetting)
        return false;
    const auto kind = m_s.printSetting->currentPrinterType();
    const auto input = m_s.printSetting->currentPrinterInput();
    if (!kind || !input || !printer.ipAddress)
        return false;
    const bool sameKind = printer.type == PrinterTypeEnum::bluetooth
                              ? *kind == PrinterConnectionKind::bluetooth
                              : *kind == PrinterConnectionKind::network;
    return sameKind && input->address == printer.ipAddress->trimmed();
}

std::optional<PickedPrinter> ListPrinterCtrlImp::pickedOf(const PrinterModel& printer) const {
    return connectionOf(printer, m_s.networkPort);
}

void ListPrinterCtrlImp::selectDeviceToPrint(int row) {
    if (row < 0 || row >= m_rows->rows().size() || !m_s.navigator)
        return;
    const PrinterModel& printer = m_rows->at(row);
    auto picked = pickedOf(printer);
    if (!picked) {
        // Nothing to connect to: the picker closes with the printer's name alone, and the print
        // flow, which is in front once the sheet has gone, prints nothing and says why. Said
        // here, the text went with the sheet.
        picked.emplace();
        picked->kind = printer.type == PrinterTypeEnum::bluetooth ? PrinterConnectionKind::bluetooth
                                                                  : PrinterConnectionKind::network;
        picked->input.name = printer.printName;
    }
    m_s.navigator->back(QVariant::fromValue(*picked));
}

void ListPrinterCtrlImp::gotoDetailPage(int row) {
    if (row < 0 || row >= m_rows->rows().size())
        return;
    if (m_s.tablet) {
        if (m_detail)
            m_detail->selectPrinter(m_rows->at(row));
        return;
    }
    if (!m_s.navigator)
        return;
    m_s.navigator->open(RoutePagePrint::detailPrinter, DetailPrinterArgs{m_rows->at(row)}.toArgs());
}

void ListPrinterCtrlImp::addPrinter() {
    // Phones open the wizard as a page, tablets in a bottom sheet (the route's tablet page).
    if (m_s.navigator)
        m_s.navigator->open(RoutePagePrint::createPrinter);
}

QSet<qint64> ListPrinterCtrlImp::shownIds() const {
    QSet<qint64> ids;
    for (int row = 0; row < m_rows->rowCount(); ++row)
        ids.insert(m_rows->at(row).id);
    return ids;
}

} // namespace kmt::print

#include "moc_list_printer_ctrl.cpp"
