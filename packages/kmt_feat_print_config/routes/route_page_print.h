#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"
#include "kmt_shared_dep/model/order_model_mb.h"

#include <QJsonObject>
#include <QList>
#include <QVariantMap>

#include <optional>

namespace kmt::print {

// The print preview's argument, written by every opener of the preview (the order flows open it
// by kmt::bill::RoutePageOrderView::previewPage).
using PreviewArgs = bill::PreviewArgs;

// The printer detail's argument on phones: the printer to show, as its JSON (a QVariantMap of it
// or a PrinterModel also read). Any other argument, or none, shows an empty form.
struct DetailPrinterArgs {
    static constexpr QLatin1String printerKey{"printer"};

    std::optional<PrinterModel> printer;

    QVariantMap toArgs() const;
    static DetailPrinterArgs fromArgs(const QVariantMap& args);
};

// The printing package's routes.
class RoutePagePrint {
public:
    // The template editor, taking kmt::PrintTemplateArgs.
    static constexpr QLatin1String adjustModel = route_names::adjustModel;
    // The preview with no order, as the route list names it; the order flows open the preview by
    // kmt::bill::RoutePageOrderView::previewPage.
    static constexpr QLatin1String preview{"/preview"};
    static constexpr QLatin1String listPrinter = route_names::listPrinter;
    // The printer picker sheet; closes with a PickedPrinter, or nothing when dismissed.
    static constexpr QLatin1String listPrinterSheet{"/list_printer_sheet"};
    // A printer's form on phones (DetailPrinterArgs); tablets show it beside the list.
    static constexpr QLatin1String detailPrinter{"/detail_printer"};
    // The printer wizard: a page on phones, a bottom sheet on tablets.
    static constexpr QLatin1String createPrinter{"/create_printer"};

    static QList<kmt::Route> route();
};

} // namespace kmt::print
