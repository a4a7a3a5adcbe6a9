/*
 * Turns the server's printer records into models and back, and models into connections for the
 * print flow. Replies come in through the repository, whose paged request serves both the list and
 * findAll, which strings pages together until a short one. Page sizes travel as text and the
 * printer type as a number, so reading and writing must stay in step on both.
 */
#include "kmt_feat_print_config/feat/list_printer/printer_model.h"

#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/utils/json.h"

namespace kmt::print {

std::optional<PageSizeEnum> parsePageSize(const QString& text) {
    const QString upper = text.toUpper();
    if (upper == QLatin1String("K58"))
        return PageSizeEnum::size58;
    if (upper == QLatin1String("K80"))
        return PageSizeEnum::size80;
    return std::nullopt;
}

QString pageSizeText(PageSizeEnum size) {
    return size == PageSizeEnum::size80 ? QStringLiteral("K80") : QStringLiteral("K58");
}

QString printerTypeTitleKey(PrinterTypeEnum type) {
    return type == PrinterTypeEnum::bluetooth ? QStringLiteral("printerSetting_bluetooth")
                                              : QStringLiteral("printerSetting_lan");
}

QString pageSizeTitleKey(PageSizeEnum size) {
    return size == PageSizeEnum::size80 ? QStringLiteral("printerSetting_k80")
                                        : QStringLiteral("printerSetting_k58");
}

PrinterModel PrinterModel::fromJson(const QJsonObject& json) {
    // The enumerations read leniently (an unknown value is the default), every other value
    // strictly: a record of the wrong kinds fails the whole reply.
    PrinterModel m;
    m.id = json::toInt64(json.value(QLatin1String("id")), u"id");
    m.printName = json::toText(json.value(QLatin1String("printName")), u"printName");
    const QJsonValue ip = json.value(QLatin1String("ipAddress"));
    // An absent address stays none instead of becoming an empty text; connectionOf accepts
    // neither.
    if (!json::isAbsent(ip))
        m.ipAddress = json::toText(ip, u"ipAddress");
    const QJsonValue type = json.value(QLatin1String("type"));
    // Only the number 0 means Bluetooth; a text "0" reads as LAN.
    m.type = type.isDouble() && type.toDouble() == 0 ? PrinterTypeEnum::bluetooth : PrinterTypeEnum::lan;
    const QJsonValue size = json.value(QLatin1String("pageSize"));
    m.pageSize = size.isString() ? parsePageSize(size.toString()).value_or(PageSizeEnum::size58)
                                 : PageSizeEnum::size58;
    const QJsonValue tt = json.value(QLatin1String("typeTemplate"));
    // toInt() gives 0 for a fraction, so 2.5 passes the range check and only the last comparison
    // rejects it.
    if (tt.isDouble() && tt.toInt() >= 0 && tt.toInt() <= 4 && tt.toDouble() == tt.toInt())
        m.typeTemplate = tt.toInt();
    return m;
}

QJsonObject PrinterModel::toJson() const {
    // A missing address or template type is written as null, so its key is still there.
    QJsonObject json{
        {QStringLiteral("id"), id},
        {QStringLiteral("printName"), printName},
        {QStringLiteral("ipAddress"), ipAddress ? QJsonValue(*ipAddress) : QJsonValue()},
        {QStringLiteral("type"), int(type)},
        {QStringLiteral("pageSize"), pageSizeText(pageSize)},
        {QStringLiteral("typeTemplate"), typeTemplate ? QJsonValue(*typeTemplate) : QJsonValue()}};
    return json;
}

std::optional<PickedPrinter> connectionOf(const PrinterModel& printer, int port) {
    // An address of nothing but spaces counts as none.
    if (!printer.ipAddress || printer.ipAddress->trimmed().isEmpty())
        return std::nullopt;
    PickedPrinter picked;
    picked.input.address = printer.ipAddress->trimmed();
    picked.input.name = printer.printName;
    // Port and timeout are set for network printers only; a Bluetooth pick keeps the input's
    // defaults.
    if (printer.type == PrinterTypeEnum::bluetooth) {
        picked.kind = PrinterConnectionKind::bluetooth;
    } else {
        picked.kind = PrinterConnectionKind::network;
        picked.input.port = port;
        picked.input.timeoutMs = PrinterConnectionInput::kConnectTimeoutMs;
    }
    return picked;
}

QCoro::Task<BaseResponseBoList<PrinterModel>> PrinterRepository::getListPrinter(ListPrinterRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap{{QStringLiteral("page"), request.page},
                              {QStringLiteral("size"), ListPrinterRequest::kPageSize},
                              {QStringLiteral("keyword"), request.keyword.trimmed()}};
    co_return co_await sendList<PrinterModel>(QString::fromLatin1(getListPrinterPath), RequestMethod::GET,
                                              std::move(args));
}

QCoro::Task<QList<PrinterModel>> PrinterRepository::findAll(QString keyword) {
    QList<PrinterModel> found;
    for (int page = 0; page < kLookupPages; ++page) {
        ListPrinterRequest request;
        request.page = page;
        request.keyword = keyword;
        BaseResponseBoList<PrinterModel> reply = co_await getListPrinter(request);
        // A refused page throws here, so the rows gathered so far are dropped and never returned
        // as a whole list.
        const QList<PrinterModel> rows = std::move(reply).dataOrThrow();
        found.append(rows);
        // A page that isn't full is the last: 23 matches end on the third page with 3 rows, while
        // 20 need a third, empty page to end.
        if (rows.size() < ListPrinterRequest::kPageSize)
            co_return found;
    }
    // Reached after 20 full pages, 200 rows. Returning them would let a printer beyond them pass
    // for one that doesn't exist.
    throw FateNotLearnt{};
}

} // namespace kmt::print

#include "moc_printer_model.cpp"
