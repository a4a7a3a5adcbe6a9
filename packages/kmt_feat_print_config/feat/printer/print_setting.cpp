#include "kmt_feat_print_config/feat/printer/print_setting.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/repository/print_config_repository.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/printer/built_in_printer.h"
#include "kmt_feat_print_config/feat/printer_local_model/function_print.h"
#include "kmt_shared_dep/config/app_config.h"

#include <QLoggingCategory>

namespace kmt::print {

namespace {

Q_LOGGING_CATEGORY(lcPrint, "tallyra.print")

} // namespace

QString PrintSetting::boxName() {
    return QLatin1String(kBoxBaseName) + kmt::tr(QStringLiteral("label_appName"));
}

PrintSetting::PrintSetting(Services services, QObject* parent) : QObject(parent), m_s(services) {}

PrintSetting::~PrintSetting() = default;

QCoro::Task<> PrintSetting::initPrint() {
    if (m_s.builtInPrinter) {
        bool answered = false;
        try {
            answered = co_await m_s.builtInPrinter->init();
        } catch (const std::exception& e) {
            // No answer counts as no built-in printer: printing goes through the printer list.
            qCWarning(lcPrint) << "the built-in printer did not answer:" << e.what();
        }
        m_hasBuiltInPrinter = answered;
    }
    co_await initBoxPrint();
}

QCoro::Task<> PrintSetting::initBoxPrint() {
    registerAdapters();
    co_await openBox();
}

void PrintSetting::registerAdapters() {
    if (!m_s.store)
        throw BoxError(QStringLiteral("no box store"));
    m_s.store->registerAdapter<LastPrintConfig>();
    m_s.store->registerAdapter<LastPrintConfigDetail>();
}

QCoro::Task<> PrintSetting::openBox() {
    m_box = m_s.store->openBox(boxName());
    co_return;
}

Box& PrintSetting::templateBox() const {
    if (!m_box)
        throw BoxError(QStringLiteral("the print template box is not open"));
    return *m_box;
}

QCoro::Task<> PrintSetting::initPrintConfig() {
    const quint64 generation = ++m_loadGeneration;
    // A start that skipped initPrint (a shell without the print step) still gets its templates.
    if (!isOpen())
        co_await initBoxPrint();
    const qint64 companyId = m_s.appInfor ? m_s.appInfor->lastCompany.id.value_or(0) : 0;
    // Without a request service (a shell that has none) the server cannot be asked either.
    if (!m_s.request || (m_s.appConfig && m_s.appConfig->isOffline())) {
        co_await initDataPrintConfig(companyId);
        co_return;
    }
    // The request belongs to no page: its owner is never closed, so nothing cancels it.
    BaseController owner(m_s.request);
    PrintConfigRepository repository(m_s.request, &owner);
    QList<PrintConfigResponse> rows;
    std::optional<RequestError> unreadable;
    try {
        rows = (co_await repository.getPrintConfig(companyId)).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        qCInfo(lcPrint) << "the server refused the print templates:" << refusal.text();
    } catch (const RequestError& error) {
        if (error.kind() == RequestError::Kind::Decode)
            unreadable = error;
        else
            qCInfo(lcPrint) << "no print templates from the server:" << error.what();
    }
    // A newer load (the next login) has started meanwhile: its company's templates win.
    if (generation != m_loadGeneration)
        co_return;
    if (!rows.isEmpty())
        co_await SettingPrintDBRepository(this).replaceSettingPrintLocal(std::move(rows));
    else
        co_await initDataPrintConfig(companyId);
    refreshOfflineCopy(companyId);
    if (unreadable)
        throw *unreadable;
}

void PrintSetting::refreshOfflineCopy(qint64 companyId) {
    // The tabs do not wait for it: the load runs on by itself (a dropped task's coroutine goes
    // on to its end). Its requests belong to a controller of its own, so a newer load, or the
    // end of this setting, cancels them as a closed page does.
    m_copyLoader = std::make_unique<BaseController>(m_s.request);
    QCoro::Task<> load = PrintOfflineCopy::refresh(m_copyLoader.get(), m_s.store, companyId);
    Q_UNUSED(load)
}

QCoro::Task<> PrintSetting::initDataPrintConfig(qint64 companyId) {
    SettingPrintDBRepository repository(this);
    // Only an empty box gets the built-in template; rows it holds stay, whichever company's.
    if (!repository.dbIsNotEmpty())
        repository.initSettingPrint(companyId);
    co_return;
}

qint64 PrintSetting::companyId() const {
    return m_s.appInfor ? m_s.appInfor->lastCompany.id.value_or(0) : 0;
}

void PrintSetting::setCurrentPrinter(PrinterConnectionKind kind, const PrinterConnectionInput& input) {
    m_currentPrinterType = kind;
    m_currentPrinterInput = input;
    setCurrentPrinterName(input.name);
    Q_EMIT currentPrinterChanged();
}

int PrintSetting::networkPortFromEnvironment() {
    bool isNumber = false;
    const int port = qEnvironmentVariableIntValue("TALLYRA_PRINTER_PORT", &isNumber);
    return isNumber && port > 0 && port <= 65535 ? port : PrinterConnectionInput::kNetworkPort;
}

void PrintSetting::serveTicketsOf(int printType) {
    const TicketSide side = sideOf(printType);
    if (side == m_side)
        return;
    HeldPrinter away{m_currentPrinterType, m_currentPrinterInput, currentPrinterName()};
    m_side = side;
    m_currentPrinterType = m_otherSide.kind;
    m_currentPrinterInput = m_otherSide.input;
    setCurrentPrinterName(m_otherSide.name);
    m_otherSide = std::move(away);
    Q_EMIT currentPrinterChanged();
}

void PrintSetting::clearLastPrinter() {
    m_currentPrinterType.reset();
    m_currentPrinterInput.reset();
    Q_EMIT currentPrinterChanged();
}

void PrintSetting::setMayHavePrinted(const QString& ticket, bool mayHave) {
    if (mayHave)
        m_mayHavePrinted.insert(ticket);
    else
        m_mayHavePrinted.remove(ticket);
}

void PrintSetting::forgetCurrentPrinter() {
    clearLastPrinter();
    setCurrentPrinterName(QString());
}

FunctionPrint& PrintSetting::functionPrint() {
    if (!m_functionPrint)
        m_functionPrint = std::make_unique<FunctionPrint>(this);
    return *m_functionPrint;
}

} // namespace kmt::print

#include "moc_print_setting.cpp"
