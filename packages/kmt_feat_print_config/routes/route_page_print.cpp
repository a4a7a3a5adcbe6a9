/*
 * Wires printing into the program: it registers the services and describes the pages with the
 * factories that make their controllers. The package block at the end runs first and puts the
 * settings, transport and picker into the registry. Each factory later looks up what it needs
 * there, packs it into a Services struct and passes it to a new controller along with the decoded
 * route arguments. Services that may be absent are checked before the lookup, and callbacks that
 * can outlive an object hold it through a QPointer.
 */
#include "kmt_feat_print_config/routes/route_page_print.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_store_controller.h"
#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/config_ty/link_state.h"
#include "kmt_core/package/package_context.h"
#include "kmt_core/route/route_args.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_core/wiring/startup_steps.h"
#include "kmt_feat_bill/routes/route_page_order_view.h"
#include "kmt_feat_print_config/feat/adjust_model/adjust_model_ctrl.h"
#include "kmt_feat_print_config/feat/create_printer/create_printer_ctrl.h"
#include "kmt_feat_print_config/feat/detail_printer/detail_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/list_printer_ctrl.h"
#include "kmt_feat_print_config/feat/list_printer/navigator_printer_picker.h"
#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"
#include "kmt_feat_print_config/feat/printer/built_in_printer.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/scripted_bluetooth_transport.h"
#include "kmt_feat_print_config/feat/printer/socket_printer_transport.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/platform/file_share.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace kmt::print {

namespace {

// page("preview", "PreviewPage.qml") gives
// qrc:/Kmt/Feat/PrintConfig/feat/preview/ui/PreviewPage.qml, so each feature's pages must sit in
// its `ui` folder.
QUrl page(const char* folder, const char* file) {
    return QUrl(QStringLiteral("qrc:/Kmt/Feat/PrintConfig/feat/") + QLatin1String(folder) +
                QStringLiteral("/ui/") + QLatin1String(file));
}

// On desktops a shared ticket is written into the documents folder and opened.
bool saveSharedTicket(const QString& fileName, const QImage& png) {
    // The image is encoded in memory first, so a failed encoding ends here before any file is
    // written.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!png.save(&buffer, "PNG"))
        return false;
    // The extension is added here, so `fileName` comes without one: "ticket" is saved as
    // "ticket.png". An empty path means that nothing was saved.
    const QString path = Permission::saveFile(fileName + QStringLiteral(".png"), bytes);
    if (path.isEmpty())
        return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // True stands for the written file; whether an application opened it does not count.
    return true;
}

// Gives an empty function when no ConfigTY is registered, so the receiver has to test it before
// calling. Once the service is destroyed, the check answers false, meaning not offline.
std::function<bool()> offlineCheck(Registry& registry) {
    if (!registry.isRegistered<ConfigTY>())
        return {};
    QPointer<ConfigTY> connectivity(registry.find<ConfigTY>());
    return [connectivity] { return connectivity && connectivity->isOffline(); };
}

// Whether the device has a network at all, as the platform tells it; the server may still be out
// of reach.
std::function<bool()> networkCheck(Registry& registry) {
    if (!registry.isRegistered<LinkState>())
        return {};
    QPointer<LinkState> link(registry.find<LinkState>());
    // A destroyed LinkState counts as having a network, so a missing answer does not block the
    // caller.
    return [link] { return !link || link->hasLink(); };
}

// Builds the preview in a fixed order: services, callbacks, controller, the back reference for
// closeRoutes, and setup() last.
BaseController* makePreview(Registry& registry, const QVariantMap& args) {
    const PreviewArgs a = PreviewArgs::fromArgs(args);
    PreviewCtrlImp::Services s;
    s.printSetting = registry.find<PrintSetting>();
    s.transport = registry.find<PrinterTransport>();
    s.picker = registry.find<NavigatorPrinterPicker>();
    s.appInfor = registry.find<AppInfor>();
    s.appBox = registry.find<AppBox>();
    s.clock = registry.find<Clock>();
    Navigator* navigator = registry.find<Navigator>();
    QPointer<Navigator> nav(navigator);
    // The preview closes with whether every ticket it showed went out, for an opener that waits
    // (the order page tells the cashier of a kitchen ticket left unprinted).
    auto made = std::make_shared<QPointer<PreviewCtrlImp>>();
    // The callback has to exist before the preview it asks, so it captures a shared slot that is
    // filled once the controller is made. The slot holds a QPointer: it does not keep the preview
    // alive, and an empty one reads as "not printed".
    s.closeRoutes = [nav, made](int count) {
        // Read before the loop, because going back may destroy the preview. With `count` 2, the
        // first back() carries this result to the opener and the second carries an invalid
        // QVariant. The navigator is tested again on each round, since it too may vanish on the
        // way.
        const QVariant printed(*made && (*made)->allPrinted());
        for (int i = 0; i < count && nav; ++i)
            nav->back(i == 0 ? printed : QVariant());
    };
    // Asked anew at each call, so a layout change while the preview is open is noticed; makeList()
    // instead takes the value once.
    s.isTablet = [nav] { return nav && nav->tabletLayout(); };
    s.isOffline = offlineCheck(registry);
    s.saveShared = &saveSharedTicket;
    s.phone = !AppConfig::isDesktopPlatform();
    // Sharing is optional: without a registered FileShare the preview gets null.
    s.share = registry.isRegistered<FileShare>() ? registry.find<FileShare>() : nullptr;
    s.shareFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                        .filePath(QStringLiteral("shared"));
    auto* preview = new PreviewCtrlImp(s, registry.find<BaseRequest>());
    *made = preview;
    // Runs after the slot is filled, so a closeRoutes call made during setup already finds the
    // preview.
    preview->setup(a.order, a.isExample, a.typePrint);
    return preview;
}

// A desktop run with scripted Bluetooth devices offers Bluetooth printers as phones do.
bool bluetoothOnDesktop() {
    // Only the presence of a value counts, so an empty device list still switches Bluetooth on.
    return ScriptedBluetoothTransport::devicesFromEnvironment().has_value();
}

// Serves both the printer list page and the picker sheet; `picker` is the one difference between
// them.
BaseController* makeList(Registry& registry, bool picker) {
    ListPrinterCtrlImp::Services s;
    s.request = registry.find<BaseRequest>();
    s.printSetting = registry.find<PrintSetting>();
    s.navigator = registry.find<Navigator>();
    s.appBox = registry.find<AppBox>();
    s.registry = &registry;
    s.tablet = s.navigator && s.navigator->tabletLayout();
    s.picker = picker;
    // Without print settings, networkPort keeps the default of the Services struct.
    if (s.printSetting)
        s.networkPort = s.printSetting->networkPort();
    s.isOffline = offlineCheck(registry);
    return new ListPrinterCtrlImp(s);
}

BaseController* makeEditor(Registry& registry, const QVariantMap& args) {
    AdjustModelCtrlImp::Services s;
    s.request = registry.find<BaseRequest>();
    s.appBox = registry.find<AppBox>();
    s.printSetting = registry.find<PrintSetting>();
    s.navigator = registry.find<Navigator>();
    s.hasNetwork = networkCheck(registry);
    // Only the print type is taken from the route arguments; the templates are reached through the
    // services.
    return new AdjustModelCtrlImp(s, PrintTemplateArgs::fromArgs(args).type);
}

BaseController* makeDetail(Registry& registry, const QVariantMap& args) {
    DetailPrinterCtrlImp::Services s;
    s.request = registry.find<BaseRequest>();
    s.appBox = registry.find<AppBox>();
    s.navigator = registry.find<Navigator>();
    // The form can open with no printer list registered; it then gets null and has no list to turn
    // to.
    s.listPrinterCtrl = registry.isRegistered<ListPrinterCtrl>() ? registry.find<ListPrinterCtrl>() : nullptr;
    return new DetailPrinterCtrlImp(s, DetailPrinterArgs::fromArgs(args).printer);
}

BaseController* makeCreate(Registry& registry, const QVariantMap&) {
    CreatePrinterCtrlImp::Services s;
    s.request = registry.find<BaseRequest>();
    s.appBox = registry.find<AppBox>();
    s.navigator = registry.find<Navigator>();
    s.transport = registry.find<PrinterTransport>();
    s.listPrinterCtrl = registry.isRegistered<ListPrinterCtrl>() ? registry.find<ListPrinterCtrl>() : nullptr;
    // False on phones, and also on a desktop with scripted devices, so that the form treats such a
    // desktop like a phone.
    s.isDesktop = !bluetoothOnDesktop() && AppConfig::isDesktopPlatform();
    return new CreatePrinterCtrlImp(s);
}

#if KMT_DEV_ROUTES
// Loads the company's templates, then opens the editor in place of the splash.
Action<> openEditor(QPointer<Navigator> navigator, PrintConfigInit* printConfig) {
    // Awaited before the navigation, so the editor opens on loaded templates. Without a registered
    // PrintConfigInit the load is skipped and the editor still opens.
    if (printConfig)
        co_await printConfig->initPrintConfig();
    // Tested after the wait, since the navigator may have been destroyed meanwhile.
    if (navigator)
        navigator->offAllNamed(RoutePagePrint::adjustModel);
}

// Development builds: `tallyra --standalone kmt_feat_print_config` logs in with the account of
// the environment, loads the templates and opens the template editor.
Route standaloneEditor() {
    return {route_names::standalone,
            QUrl(QStringLiteral("qrc:/Kmt/Core/splash/StandaloneSplashPage.qml")),
            {},
            [](Registry& registry, const QVariantMap&) -> BaseController* {
                QPointer<Navigator> navigator(registry.find<Navigator>());
                PrintConfigInit* printConfig =
                    registry.isRegistered<PrintConfigInit>() ? registry.find<PrintConfigInit>() : nullptr;
                // The same kind of slot as in makePreview(): the callback is passed to the
                // constructor of the very controller it needs. It is filled right after
                // construction, and the callback does nothing while it is empty.
                auto self = std::make_shared<QPointer<BoxStoreController>>();
                auto* splash = new BoxStoreController(
                    &registry,
                    [self, navigator, printConfig] {
                        // Launched through the splash controller, because the coroutine needs an
                        // owner to run under.
                        if (*self)
                            (*self)->launch(openEditor(navigator, printConfig));
                    },
                    standaloneLoginFromEnvironment(),
                    app_info::storeFolder(QString::fromLatin1(app_info::storePrefixStandalone)));
                *self = splash;
                return splash;
            }};
}
#endif

} // namespace

// Without a printer the map is empty, which fromArgs() reads back as no printer. Otherwise the
// printer travels as a plain map of its JSON, the second form accepted there.
QVariantMap DetailPrinterArgs::toArgs() const {
    if (!printer)
        return {};
    return {{printerKey, printer->toJson().toVariantMap()}};
}

DetailPrinterArgs DetailPrinterArgs::fromArgs(const QVariantMap& args) {
    DetailPrinterArgs out;
    const QVariant value = args.value(printerKey);
    // Accepts a PrinterModel, a variant map or a JSON object, told apart by exact type. A missing
    // key gives an invalid QVariant, which matches none of them, so `printer` stays empty without
    // an error.
    try {
        if (value.metaType() == QMetaType::fromType<PrinterModel>())
            out.printer = value.value<PrinterModel>();
        else if (value.metaType() == QMetaType::fromType<QVariantMap>())
            out.printer = PrinterModel::fromJson(QJsonObject::fromVariantMap(value.toMap()));
        else if (value.metaType() == QMetaType::fromType<QJsonObject>())
            out.printer = PrinterModel::fromJson(value.toJsonObject());
    } catch (const JsonError&) {
        // Not a printer: the form stays empty.
        out.printer.reset();
    }
    return out;
}

QList<kmt::Route> RoutePagePrint::route() {
    QList<kmt::Route> routes;
#if KMT_DEV_ROUTES
    routes.append(standaloneEditor());
#endif
    // Each entry holds the name, the page, a second page for the other layout, the controller
    // factory and the type the controller is registered as. An empty second URL means the route
    // has one page only, as for the editor and the printer form. Two pairs share a controller
    // type: both preview names, and the printer list with its sheet.
    routes.append({
        {adjustModel,
         page("adjust_model", "AdjustModelPage.qml"),
         {},
         &makeEditor,
         kmt::registerAs<AdjustModelCtrl>()},
        {preview, page("preview", "PreviewPage.qml"), page("preview", "PreviewPageW.qml"), &makePreview,
         kmt::registerAs<PreviewCtrl>()},
        // The order flows and the bill screens open the preview under their own name.
        {kmt::bill::RoutePageOrderView::previewPage, page("preview", "PreviewPage.qml"),
         page("preview", "PreviewPageW.qml"), &makePreview, kmt::registerAs<PreviewCtrl>()},
        {listPrinter, page("list_printer", "ListPrinterPage.qml"),
         page("list_printer", "ListPrinterPageW.qml"),
         [](Registry& registry, const QVariantMap&) { return makeList(registry, false); },
         kmt::registerAs<ListPrinterCtrl>()},
        {detailPrinter,
         page("detail_printer", "DetailPrinterPage.qml"),
         {},
         &makeDetail,
         kmt::registerAs<DetailPrinterCtrl>()},
        {createPrinter, page("create_printer", "CreatePrinterPage.qml"),
         page("create_printer", "CreatePrinterPageW.qml"), &makeCreate, kmt::registerAs<CreatePrinterCtrl>()},
        {listPrinterSheet, page("list_printer", "ListPrinterBottomSheet.qml"),
         page("list_printer", "ListPrinterBottomSheetW.qml"),
         [](Registry& registry, const QVariantMap&) { return makeList(registry, true); },
         kmt::registerAs<ListPrinterCtrl>()},
    });
    return routes;
}

} // namespace kmt::print

// Printing: the print settings with the template box, the built-in printer, the printer transport
// and picker, the preview, the template editor, the printer list with its forms.
KMT_PACKAGE(kmt_feat_print_config) {
    // The order matters here: a service has to be in the registry before a later step looks it up.
    auto& registry = context.registry();
    // This build targets desktops and phones without a printer of their own.
    auto* builtIn = context.addService<kmt::print::NoBuiltInPrinter>();
    // Registered under the interface, because the settings below look up BuiltInPrinter and not
    // the concrete class.
    registry.put<kmt::print::BuiltInPrinter>(builtIn);

    kmt::print::PrintSetting::Services services;
    services.store = registry.find<kmt::BoxStore>();
    services.appBox = registry.find<kmt::AppBox>();
    services.appInfor = registry.find<kmt::AppInfor>();
    services.request = registry.find<kmt::BaseRequest>();
    services.appConfig = registry.find<kmt::AppConfig>();
    services.builtInPrinter = registry.find<kmt::print::BuiltInPrinter>();
    auto* printSetting = context.addService<kmt::print::PrintSetting>(services);
    // Set during start-up, before makeList() reads the port back for the printer list.
    printSetting->setNetworkPort(kmt::print::PrintSetting::networkPortFromEnvironment());
    // One object answers for both interfaces, so start-up steps that know only PrintInit or
    // PrintConfigInit work on the same settings as the pages.
    registry.put<kmt::PrintInit>(printSetting);
    registry.put<kmt::PrintConfigInit>(printSetting);

    // Made in either case, since the scripted transport wraps it.
    auto* transport = context.addService<kmt::print::SocketPrinterTransport>();
    // A desktop run given TALLYRA_BLUETOOTH_DEVICES finds those devices in place of a Bluetooth
    // card; everything else still goes through the socket transport.
    if (const auto devices = kmt::print::ScriptedBluetoothTransport::devicesFromEnvironment()) {
        auto* scripted = context.addService<kmt::print::ScriptedBluetoothTransport>(transport);
        scripted->setDevices(*devices);
        scripted->setIntervalMs(300);
        // Exactly one of the two branches fills the PrinterTransport slot, so the preview and the
        // new-printer form share one transport without knowing which it is.
        registry.put<kmt::print::PrinterTransport>(scripted);
    } else {
        registry.put<kmt::print::PrinterTransport>(transport);
    }
    context.addService<kmt::print::NavigatorPrinterPicker>(registry.find<kmt::Navigator>());

    // The factories receive the registry when they are called, and then find the services
    // registered above.
    context.addRoutes(kmt::print::RoutePagePrint::route());
}
