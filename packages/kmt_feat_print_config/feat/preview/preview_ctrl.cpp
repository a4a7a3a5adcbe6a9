#include "kmt_feat_print_config/feat/preview/preview_ctrl.h"

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/translate.h"
#include "kmt_feat_print_config/feat/config_print/models/print_codes.h"
#include "kmt_feat_print_config/feat/config_print/repository/setting_print_db_repository.h"
#include "kmt_feat_print_config/feat/preview/preview_repository.h"
#include "kmt_feat_print_config/feat/printer/built_in_printer.h"
#include "kmt_feat_print_config/feat/printer/esc_pos_raster.h"
#include "kmt_feat_print_config/feat/printer/print_setting.h"
#include "kmt_feat_print_config/feat/printer/printer_transport.h"
#include "kmt_shared_dep/platform/file_share.h"

#include <QBuffer>
#include <QCoroTimer>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace kmt::print {

namespace {
// Image dots per logical pixel of the ticket when it is captured.
constexpr qreal kCaptureRatio = 3;

QString sharedText(const QString& raw) {
    return kmt::tr(QStringLiteral("configPrint_shareFor"), TrParams{{QStringLiteral("raw"), raw}});
}
} // namespace

QVariantList PreviewCtrl::listPrintInfoQml() const {
    QVariantList out;
    for (const auto& area : listPrintInfo)
        out.append(QVariantMap{{QStringLiteral("processingAreaName"), area.processingAreaName},
                               {QStringLiteral("isPrinted"), area.isPrinted},
                               {QStringLiteral("isUnconfirmed"), area.isUnconfirmed}});
    return out;
}

PreviewCtrlImp::PreviewCtrlImp(Services services, BaseRequest* request, QObject* parent)
    : PreviewCtrl(request, parent), m_s(std::move(services)),
      m_repository(std::make_unique<PreviewRepository>(request, this)) {
    setIsShowListArea(true);
    if (m_s.printSetting)
        connect(m_s.printSetting, &PrintSetting::currentPrinterNameChanged, this,
                &PreviewCtrl::printerNameChanged);
}

PreviewCtrlImp::~PreviewCtrlImp() = default;

void PreviewCtrlImp::setup(std::optional<OrderModelMB> order, bool isExample, int type) {
    inputOrder = std::move(order);
    setIsExample(isExample);
    typePrint = type;
}

void PreviewCtrlImp::onInit() {
    PreviewCtrl::onInit();
    // From here on the print button names, and prints on, this kind of ticket's printer.
    if (m_s.printSetting)
        m_s.printSetting->serveTicketsOf(typePrint);
    loadConfigs();
    if (isPrintByArea()) {
        clearLastPrinter();
        launch(getListArea(), Loading::Overlay);
    } else {
        calculatePrintData(true);
    }
}

void PreviewCtrlImp::loadConfigs() {
    const auto kitchen = m_s.appInfor ? m_s.appInfor->displayConfig(QStringLiteral("KITCHEN")) : std::nullopt;
    m_isKitchen = kitchen && kitchen->active;
}

bool PreviewCtrlImp::isPrintByArea() const {
    return typePrint != 0 && typePrint != 1 && m_isKitchen && !isExample() && inputOrder && inputOrder->id &&
           !inputOrder->isReprint;
}

void PreviewCtrlImp::calculatePrintData(bool isGetData) {
    getPrintSetting();
    getDataOrder(isGetData);
}

void PreviewCtrlImp::getPrintSetting() {
    listItemPrint.clear();
    listHeader.clear();
    listFooter.clear();
    QList<LastPrintConfig> rows;
    if (m_s.printSetting) {
        const auto reply = SettingPrintDBRepository(m_s.printSetting).getSettingPrint(typePrint);
        try {
            reply.throwIfRefused();
            rows = reply.data.value_or(QList<LastPrintConfig>{});
        } catch (const ResponseRefused& refusal) {
            showRefusal(refusal); // the preview shows no template lines
        }
    }
    for (const LastPrintConfig& row : std::as_const(rows)) {
        if (row.type.value_or(0) != typePrint || !row.lastPrintConfigDetail ||
            row.lastPrintConfigDetail->isPrint != 1)
            continue;
        listItemPrint.append(TicketItem{row});
        if (row.lastPrintConfigDetail->isBody.value_or(0) != 1) {
            if (row.lastPrintConfigDetail->isHeader == 1)
                listHeader.append(row);
            else
                listFooter.append(row);
        }
    }
}

void PreviewCtrlImp::getDataOrder(bool isGetData) {
    if (isGetData && inputOrder) {
        // Default lines (the special catalogue lines) never print. `inputOrder` is the preview's
        // own copy: the route hands the order over by value, so the caller keeps its lines.
        if (inputOrder->products)
            inputOrder->products->removeIf([](const OrderProductMB& line) { return line.isDefault; });
        orderModel = OrderModelMB::fromJson(inputOrder->toJson());
    }
    setIsShowListArea(false);
    PrintFillValues values;
    if (m_s.appBox && m_s.clock)
        values = PrintFillValues::read(*m_s.appBox, *m_s.clock);
    QList<LastPrintConfig> bodyRows;
    for (qsizetype i = 0; i < listItemPrint.size(); ++i) {
        TicketItem& item = listItemPrint[i];
        const auto& d = item.row->lastPrintConfigDetail;
        if (d && d->isBody.value_or(0) == 1) {
            bodyRows.append(*item.row);
            continue;
        }
        LastPrintConfig filled = item.row->copy();
        item.row = convertSettingDB(filled, orderModel, values);
        if (item.row->code() != QLatin1String(code::cusAmount))
            continue;
        for (const LastPrintConfig& part : paymentPartRows(*item.row, orderModel)) {
            listItemPrint.insert(++i, TicketItem{part});
            listFooter.append(part);
        }
    }
    configProd = convertProdDB(bodyRows);
    const int header = int(listHeader.size());
    for (int i = 0; i < orderModel.lines().size(); ++i)
        listItemPrint.insert(std::min<qsizetype>(header, listItemPrint.size()), TicketItem{});
    layoutTicket();
}

void PreviewCtrlImp::layoutTicket() {
    TicketInput input;
    input.items = listItemPrint;
    input.headerCount = int(listHeader.size());
    input.order = orderModel;
    input.configProd = configProd;
    input.typePrint = typePrint;
    input.byArea = selectedArea.has_value();
    m_layout = TicketRenderer::layout(input);
    previewHeight = m_layout.height;
    Q_EMIT ticketChanged();
}

Action<> PreviewCtrlImp::getListArea() {
    if (!inputOrder || !inputOrder->id)
        co_return;
    if (m_s.isOffline && m_s.isOffline()) {
        splitByOfflineAreas();
        co_return;
    }
    QList<PrintInfoModel> areas;
    bool refused = false;
    try {
        const PrintInfoRequest asked{*inputOrder->id, typePrint};
        areas = (co_await m_repository->getListPrintInfo(asked)).dataOrThrow();
    } catch (const ResponseRefused& refusal) {
        // The reason is shown before the page closes, so a refusal never passes unseen.
        showRefusal(refusal);
        refused = true;
    }
    if (refused) {
        if (m_s.closeRoutes)
            m_s.closeRoutes(1);
        co_return;
    }
    listPrintInfo.clear();
    if (areas.isEmpty()) {
        // No area holds the bill's dishes: no kitchen waits for a ticket, and the page goes.
        m_nothingOwed = true;
        Q_EMIT listPrintInfoChanged();
        if (m_s.closeRoutes)
            m_s.closeRoutes(1);
        co_return;
    }
    listPrintInfo = areas;
    Q_EMIT listPrintInfoChanged();
}

void PreviewCtrlImp::splitByOfflineAreas() {
    const QList<OfflineArea> areas =
        m_s.printSetting ? m_s.printSetting->offlineCopy().areas(m_s.printSetting->companyId())
                         : QList<OfflineArea>{};
    listPrintInfo.clear();
    for (const OfflineArea& area : areas) {
        OrderModelMB ticket = OrderModelMB::fromJson(inputOrder->toJson());
        QList<OrderProductMB> lines;
        for (const OrderProductMB& line : inputOrder->lines())
            if (!line.isDefault && area.units.contains(line.productProductUnitId))
                lines.append(line);
        if (lines.isEmpty())
            continue;
        ticket.products = lines;
        PrintInfoModel info;
        info.processingAreaId = area.id;
        info.processingAreaName = area.name;
        info.localOrder = std::move(ticket);
        listPrintInfo.append(std::move(info));
    }
    if (listPrintInfo.isEmpty()) {
        // No area is known for these dishes (none was ever loaded, or none holds them): the
        // kitchen gets the whole order on one ticket rather than nothing.
        calculatePrintData(true);
        Q_EMIT listPrintInfoChanged();
        return;
    }
    Q_EMIT listPrintInfoChanged();
}

void PreviewCtrlImp::selectArea(int index) {
    if (index < 0 || index >= listPrintInfo.size() || listPrintInfo[index].isPrinted)
        return;
    selectedArea = index;
    orderModel = listPrintInfo[index].localOrder ? *listPrintInfo[index].localOrder
                                                 : listPrintInfo[index].dataResponse.mapToOrderModelMB();
    calculatePrintData(false);
    // The area is ticked once its ticket went out (printAction), not when it is only looked at.
    Q_EMIT listPrintInfoChanged();
}

void PreviewCtrlImp::reSelectArea() {
    if (selectedArea && *selectedArea < listPrintInfo.size())
        listPrintInfo[*selectedArea].isPrinted = false;
    selectedArea.reset();
    setIsShowListArea(true);
    Q_EMIT listPrintInfoChanged();
}

bool PreviewCtrlImp::isAllAreaPrinted() const {
    return std::all_of(listPrintInfo.begin(), listPrintInfo.end(), [](const auto& a) { return a.isPrinted; });
}

std::optional<QString> PreviewCtrlImp::ticketKey() const {
    if (isExample() || !inputOrder)
        return std::nullopt;
    QString bill;
    if (inputOrder->id && *inputOrder->id > 0)
        bill = QStringLiteral("id:%1").arg(*inputOrder->id);
    else if (inputOrder->code && !inputOrder->code->isEmpty())
        bill = QStringLiteral("code:") + *inputOrder->code;
    else
        return std::nullopt;
    QString area;
    if (selectedArea && *selectedArea < listPrintInfo.size())
        area = QStringLiteral("%1:%2")
                   .arg(listPrintInfo[*selectedArea].processingAreaId)
                   .arg(listPrintInfo[*selectedArea].processingAreaName);
    return QStringLiteral("%1|%2|%3").arg(bill).arg(typePrint).arg(area);
}

bool PreviewCtrlImp::allPrinted() const {
    return m_nothingOwed || (listPrintInfo.isEmpty() ? m_printed : isAllAreaPrinted());
}

bool PreviewCtrlImp::isUnconfirmed() const {
    const bool here = selectedArea
                          ? *selectedArea < listPrintInfo.size() && listPrintInfo[*selectedArea].isUnconfirmed
                          : m_unconfirmed;
    if (here)
        return true;
    // Sent from another preview (the order page's, before the bill list's reprint), whose mark
    // went with it.
    const auto key = ticketKey();
    return key && m_s.printSetting && m_s.printSetting->mayHavePrinted(*key);
}

void PreviewCtrlImp::setUnconfirmed(bool unconfirmed) {
    if (const auto key = ticketKey(); key && m_s.printSetting)
        m_s.printSetting->setMayHavePrinted(*key, unconfirmed);
    if (!selectedArea) {
        m_unconfirmed = unconfirmed;
        return;
    }
    if (*selectedArea < listPrintInfo.size()) {
        listPrintInfo[*selectedArea].isUnconfirmed = unconfirmed;
        Q_EMIT listPrintInfoChanged();
    }
}

void PreviewCtrlImp::tellOutcome(const QString& key, std::optional<bool> isSuccess) {
    // Closed while its ticket was on its way, the preview is gone and the cashier is on another
    // page, maybe looking away: the outcome stays until it is dismissed, as the program's other
    // errors do, rather than a bar that is gone in two seconds.
    if (isClosed() && feedback()) {
        feedback()->showDialogNotification(qtTrId(key.toUtf8().constData()));
        return;
    }
    showSnackBar(key, defaultSnackBarMs, isSuccess);
}

void PreviewCtrlImp::clearLastPrinter() {
    if (m_s.printSetting)
        m_s.printSetting->clearLastPrinter();
}

QString PreviewCtrlImp::printerName() const {
    return m_s.printSetting ? m_s.printSetting->currentPrinterName() : QString();
}

void PreviewCtrlImp::backAfterPrint() {
    if (m_s.printSetting && m_s.printSetting->hasBuiltInPrinter() && !isPrintByArea()) {
        if (m_s.closeRoutes)
            m_s.closeRoutes(1);
        return;
    }
    if (m_isKitchen && !isAllAreaPrinted()) {
        // Areas remain: the list comes back with the printed ones ticked.
        selectedArea.reset();
        setIsShowListArea(true);
        Q_EMIT listPrintInfoChanged();
        return;
    }
    // Only the preview closes, on phones too: its menu and the printer picker close themselves
    // before this runs, so a second step back would take the order page under the preview with
    // it.
    if (m_s.closeRoutes)
        m_s.closeRoutes(1);
}

bool PreviewCtrlImp::isEmptyTicket() const {
    return m_layout.blocks.isEmpty() || m_layout.height <= 0;
}

QImage PreviewCtrlImp::screenShot() const {
    return TicketRenderer::capture(m_layout, kCaptureRatio);
}

void PreviewCtrlImp::print() {
    if (isBusy(QString::fromLatin1(printKey)))
        return;
    if (isUnconfirmed() && feedback()) {
        // The last send of this ticket may be on paper: the cashier, who can look at the printer,
        // decides whether it goes again.
        QPointer<PreviewCtrlImp> self(this);
        feedback()->showDialogConfirm(QString::fromLatin1(mayPrintTwiceKey), QStringLiteral("bills_rePrint"),
                                      [self] {
                                          if (self && !self->isClosed())
                                              self->launchExclusive(QString::fromLatin1(printKey),
                                                                    self->printAction(), Loading::Overlay);
                                      });
        return;
    }
    launchExclusive(QString::fromLatin1(printKey), printAction(), Loading::Overlay);
}

Action<> PreviewCtrlImp::printAction() {
    if (!m_s.printSetting)
        co_return;
    previewHeight = m_layout.height;
    if (isEmptyTicket()) {
        // A ticket of no rows would reach the printer as a bare cut, or not at all: the cashier is
        // told, and no printer is asked for.
        showSnackBar(QStringLiteral("configPrint_nothingToPrint"), defaultSnackBarMs, false);
        co_return;
    }
    const SendResult result = co_await printAndTell();
    // A print that did not reach the printer leaves the preview open to try again.
    if (result == SendResult::failed)
        co_return;
    // Every byte reached the printer's side, but the printer never said it read them: they may
    // sit in its network buffer, not on paper (a kitchen ticket fits it whole). The ticket stays
    // open, its area unticked; printing it again asks first, as it may come out twice (the send
    // marked it).
    if (result == SendResult::sentNotConfirmed)
        co_return;
    // On paper now, whichever printer took it (a Bluetooth or built-in one too).
    setUnconfirmed(false);
    m_printed = true;
    if (selectedArea && *selectedArea < listPrintInfo.size()) {
        listPrintInfo[*selectedArea].isPrinted = true;
        Q_EMIT listPrintInfoChanged();
    }
    backAfterPrint();
}

QCoro::Task<SendResult> PreviewCtrlImp::printAndTell() {
    const SendResult result = co_await printPreview();
    // The cashier may close the preview while the ticket is on its way (a printer that never
    // reads holds the send for its whole deadline): how the print ended is said here, not after
    // the action's next resume, which a closed preview never reaches. The failures are said
    // where they are found, the same way. The controller stays until its action has ended, and
    // its feedback is the program's.
    if (result == SendResult::sentNotConfirmed)
        tellOutcome(QStringLiteral("configPrint_sentNotConfirmed"), std::nullopt);
    co_return result;
}

void PreviewCtrlImp::setting() {
    launchExclusive(QString::fromLatin1(printKey), settingAction());
}

Action<> PreviewCtrlImp::settingAction() {
    if (!m_s.picker)
        co_return;
    const auto picked = co_await m_s.picker->pick();
    if (!picked)
        clearLastPrinter();
    else if (takePicked(*picked))
        saveCurrentPrinter(*picked);
}

bool PreviewCtrlImp::takePicked(const PickedPrinter& printer) {
    if (printer.hasAddress())
        return true;
    // A printer of the list without an address: nothing prints, and the button no longer names
    // a printer that is not the current one.
    showSnackBar(QStringLiteral("configPrint_invalidIpAddress"), defaultSnackBarMs, false);
    if (m_s.printSetting)
        m_s.printSetting->forgetCurrentPrinter();
    return false;
}

void PreviewCtrlImp::saveCurrentPrinter(const PickedPrinter& printer) {
    if (!m_s.printSetting)
        return;
    m_s.printSetting->setCurrentPrinterName(printer.input.name);
    m_s.printSetting->setCurrentPrinter(printer.kind, printer.input);
}

QCoro::Task<SendResult> PreviewCtrlImp::printPreview() {
    if (m_s.printSetting->hasBuiltInPrinter())
        co_return co_await configPrint();
    if (!m_s.printSetting->currentPrinterType()) {
        std::optional<PickedPrinter> picked;
        if (m_s.picker)
            picked = co_await m_s.picker->pick();
        if (!picked) {
            clearLastPrinter();
            co_return SendResult::failed;
        }
        if (!takePicked(*picked))
            co_return SendResult::failed;
        saveCurrentPrinter(*picked);
    }
    co_return co_await configPrint();
}

QCoro::Task<SendResult> PreviewCtrlImp::configPrint() {
    if (m_s.printSetting->hasBuiltInPrinter()) {
        const bool printed = co_await printBuiltIn(screenShot());
        clearLastPrinter();
        co_return printed ? SendResult::printed : SendResult::failed;
    }
    const auto kind = m_s.printSetting->currentPrinterType().value_or(PrinterConnectionKind::network);
    const QSize fitted =
        escpos::fittedSize(TicketRenderer::captureSize(m_layout, kCaptureRatio), kind, previewHeight);
    QByteArray bytes =
        escpos::fittedTicketBytes(TicketRenderer::captureScaled(m_layout, kCaptureRatio, fitted), kind);
    co_return co_await printEscPos(std::move(bytes));
}

QCoro::Task<SendResult> PreviewCtrlImp::printEscPos(QByteArray bytes) {
    const auto kind = m_s.printSetting->currentPrinterType();
    const auto input = m_s.printSetting->currentPrinterInput();
    if (!kind || !input || !m_s.transport || bytes.isEmpty()) {
        clearLastPrinter();
        co_return SendResult::failed;
    }
    SendResult sent = SendResult::failed;
    if (input->address.trimmed().isEmpty()) {
        showSnackBar(QStringLiteral("configPrint_invalidIpAddress"), defaultSnackBarMs, false);
        clearLastPrinter();
        co_return SendResult::failed;
    }
    if (*kind == PrinterConnectionKind::bluetooth) {
        // Nothing reports a Bluetooth printer that does not answer: once the search has had its
        // time the bytes go, connected or not, and the print counts as done.
        co_await connectBluetooth(*input, m_s.printSetting->currentPrinterName());
        co_await m_s.transport->send(std::move(bytes), *kind);
        clearLastPrinter();
        m_s.transport->stopDiscovery();
        co_return SendResult::printed;
    }
    const bool connected = co_await m_s.transport->connect(*input, *kind);
    if (connected)
        sent = co_await m_s.transport->send(std::move(bytes), *kind);
    // Once bytes went to a printer, only its confirmation rules out a ticket on paper: a second
    // print of this ticket, from this preview or any other, asks first. Marked here, where the
    // send ends, since a preview closed meanwhile never reaches its print action's next step.
    if (connected)
        setUnconfirmed(sent != SendResult::printed);
    // A connection that was made and then lost part of the job is no failure to connect.
    if (sent == SendResult::failed)
        tellOutcome(connected ? QStringLiteral("configPrint_sendFailed")
                              : QStringLiteral("configPrint_cannotConnectWithPrinter"),
                    false);
    clearLastPrinter();
    co_return sent;
}

QCoro::Task<void> PreviewCtrlImp::connectBluetooth(PrinterConnectionInput input, QString name) {
    PrinterTransport* transport = m_s.transport;
    transport->disconnect();
    // Each device of the printer's name that the search finds is asked to connect, the stored
    // address with it; the send waits the search's time and does not wait for those attempts.
    auto found = QObject::connect(transport, &PrinterTransport::deviceFound, this,
                                  [this, transport, input, name](const QString& device, const QString&) {
                                      if (device == name)
                                          launch(attemptBluetooth(transport, input));
                                  });
    transport->startDiscovery();
    // Awaited as a timer, not as its timeout signal: the signal's private argument reaches the
    // awaiting slot as a null reference.
    QTimer wait;
    wait.setSingleShot(true);
    wait.setTimerType(Qt::PreciseTimer);
    wait.start(m_bluetoothWaitMs);
    co_await wait;
    QObject::disconnect(found);
}

Action<> PreviewCtrlImp::attemptBluetooth(QPointer<PrinterTransport> transport,
                                          PrinterConnectionInput input) {
    if (transport)
        co_await transport->connect(std::move(input), PrinterConnectionKind::bluetooth);
}

QCoro::Task<bool> PreviewCtrlImp::printBuiltIn(QImage capture) {
    BuiltInPrinter* printer = m_s.printSetting->builtInPrinter();
    if (!printer)
        co_return false;
    const int width = int(capture.width() / 2.6);
    const QImage scaled = capture.scaledToWidth(std::max(width, 1), Qt::FastTransformation);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPEG", 100);
    try {
        co_await printer->printImage(jpeg);
        co_await printer->feed();
        co_await printer->cut();
    } catch (const std::exception& e) {
        showSnackBar(QString::fromUtf8(e.what()), defaultSnackBarMs, false);
        co_return false;
    }
    co_return true;
}

QString PreviewCtrlImp::shareFileName(const QString& code) {
    QString name;
    for (const QChar c : code) {
        const bool kept = c.isLetterOrNumber() || c.isMark() || c == u'-' || c == u'_';
        if (kept)
            name.append(c);
        else if (!name.isEmpty() && !name.endsWith(u'_'))
            name.append(u'_');
    }
    while (name.endsWith(u'_'))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("bill") : QStringLiteral("bill_") + name;
}

void PreviewCtrlImp::shareBill() {
    const QString fileName = shareFileName(orderModel.code.value_or(QString()));
    if (m_s.phone) {
        launchExclusive(QStringLiteral("share"), shareOnPhone(fileName));
        return;
    }
    if (m_s.saveShared && !m_s.saveShared(fileName, screenShot()))
        showSnackBar(QStringLiteral("configPrint_shareFailed"), defaultSnackBarMs, false);
}

QString PreviewCtrlImp::writeShareFile(const QString& fileName) const {
    if (m_s.shareFolder.isEmpty())
        return {};
    const QDir folder(m_s.shareFolder);
    const QString path = folder.filePath(fileName + QStringLiteral(".png"));
    if (!folder.mkpath(QStringLiteral(".")) || !screenShot().save(path, "PNG"))
        return {};
    return path;
}

Action<> PreviewCtrlImp::shareOnPhone(QString fileName) {
    ShareResult result;
    const QString path = writeShareFile(fileName);
    const QStringList files(path);
    if (m_s.share && !path.isEmpty())
        result = co_await m_s.share->shareFiles(files);
    // Only the user's own dismissal reads as a cancel; a picture that could not be written, or a
    // sheet that could not open, is a failure.
    const ShareResult::Status outcome = result.status;
    switch (outcome) {
    case ShareResult::Status::Success:
        showSnackBar(sharedText(result.raw));
        break;
    case ShareResult::Status::Dismissed:
        showSnackBar(QStringLiteral("configPrint_shareCancel"));
        break;
    case ShareResult::Status::Unavailable:
        showSnackBar(QStringLiteral("configPrint_shareFailed"), defaultSnackBarMs, false);
        break;
    }
}

} // namespace kmt::print

#include "moc_preview_ctrl.cpp"
