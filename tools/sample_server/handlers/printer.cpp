// The store's printers and the kitchen tickets split by processing area: the printer list of the
// printer pages and the picker, and the per-area print data of the print preview.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

const QString kPrintersFile = QStringLiteral("printers.json");
const QString kBillListFile = QStringLiteral("bill_list.json");
const QString kCreatedBillsFile = QStringLiteral("bills.json");
const QString kCatalogFile = QStringLiteral("catalog.json");

bool ownsPrinterCompany(const Call& call, qint64 companyId) {
    for (const QJsonValue& id : call.user.value(u"companyIds").toArray())
        if (id.toInteger() == companyId)
            return true;
    return false;
}

QJsonObject listEnvelope(const QJsonArray& rows, qint64 count) {
    return QJsonObject{{"status", true},
                       {"reason", QJsonValue::Null},
                       {"message", QJsonArray{}},
                       {"data", rows},
                       {"count", count}};
}

// "page" (from 0), "size" (10 when missing) and "keyword" (in the name or the address, any case):
// the printers of the user's companies in the fixture's order.
Answer printerList(SampleServer& server, const Call& call) {
    const QString keyword =
        call.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
    QJsonArray rows;
    for (const QJsonValue& value : server.fixture(kPrintersFile).value(u"printers").toArray()) {
        QJsonObject printer = value.toObject();
        if (!ownsPrinterCompany(call, printer.value(u"comId").toInteger()))
            continue;
        if (!keyword.isEmpty() &&
            !printer.value(u"printName").toString().contains(keyword, Qt::CaseInsensitive) &&
            !printer.value(u"ipAddress").toString().contains(keyword, Qt::CaseInsensitive))
            continue;
        printer.remove(u"comId");
        rows.append(printer);
    }
    const int page = qMax(0, call.query.queryItemValue(QStringLiteral("page")).toInt());
    int size = call.query.queryItemValue(QStringLiteral("size")).toInt();
    if (size <= 0)
        size = 10;
    QJsonArray out;
    for (qsizetype i = qsizetype(page) * size; i < rows.size() && out.size() < size; ++i)
        out.append(rows.at(i));
    return {200, listEnvelope(out, qint64(rows.size()))};
}

// The bill as the order page or the bill list keeps it; empty when neither has it.
QJsonObject findPrintedBill(SampleServer& server, qint64 billId) {
    for (const QString& file : {kBillListFile, kCreatedBillsFile})
        for (const QJsonValue& bill : server.fixture(file).value(u"bills").toArray())
            if (bill.toObject().value(u"id").toInteger() == billId)
                return bill.toObject();
    return {};
}

// The processing area a product's dishes are made in: the first area holding one of its groups,
// else the last area.
qint64 areaOfProduct(SampleServer& server, qint64 productId, const QJsonArray& areas) {
    QJsonArray groups;
    for (const QJsonValue& p : server.fixture(kCatalogFile).value(u"products").toArray())
        if (p.toObject().value(u"id").toInteger() == productId)
            groups = p.toObject().value(u"groups").toArray();
    for (const QJsonValue& area : areas)
        for (const QJsonValue& group : groups)
            if (area.toObject().value(u"groups").toArray().contains(group))
                return area.toObject().value(u"id").toInteger();
    return areas.isEmpty() ? 0 : areas.last().toObject().value(u"id").toInteger();
}

// The dishes a ticket of `type` names: for a kitchen ticket those the bill's last save added, for a
// cancel notice those it cancelled (bills.cpp keeps both), or every line of a cancelled bill. A
// bill no save told the kitchen of, and any other ticket, has all its lines.
QJsonArray dishesOf(SampleServer& server, const QJsonObject& bill, int type) {
    const QJsonObject saved = server.fixture(kCreatedBillsFile)
                                  .value(u"kitchenTickets")
                                  .toObject()
                                  .value(QString::number(bill.value(u"id").toInteger()))
                                  .toObject();
    constexpr int kitchenTicket = 2;
    constexpr int cancelNotice = 3;
    constexpr int cancelledBill = 2;
    if (!saved.isEmpty() && type == kitchenTicket)
        return saved.value(u"added").toArray();
    if (!saved.isEmpty() && type == cancelNotice && bill.value(u"status").toInt() != cancelledBill)
        return saved.value(u"cancelled").toArray();
    return bill.value(u"products").toArray();
}

// "billId" and "type": one ticket per processing area that has dishes of the ticket, each holding
// the bill's heading and only that area's dishes. A bill the server does not hold has no areas.
Answer printByArea(SampleServer& server, const Call& call) {
    bool isNumber = false;
    const qint64 billId = call.query.queryItemValue(QStringLiteral("billId")).toLongLong(&isNumber);
    if (!isNumber)
        return SampleServer::failure(400, QStringLiteral("Mã hoá đơn không hợp lệ"));
    const QJsonObject bill = findPrintedBill(server, billId);
    if (bill.isEmpty())
        return {200, listEnvelope({}, 0)};
    const QJsonArray dishes =
        dishesOf(server, bill, call.query.queryItemValue(QStringLiteral("type")).toInt());
    const QJsonArray areas = server.fixture(kPrintersFile).value(u"processingAreas").toArray();
    QJsonArray tickets;
    for (const QJsonValue& areaValue : areas) {
        const QJsonObject area = areaValue.toObject();
        QJsonArray lines;
        for (const QJsonValue& line : dishes)
            if (areaOfProduct(server, line.toObject().value(u"productId").toInteger(), areas) ==
                area.value(u"id").toInteger())
                lines.append(line);
        if (lines.isEmpty())
            continue;
        const QJsonObject data{{"billCode", bill.value(u"code")},
                               {"createdDate", bill.value(u"billDate")},
                               {"taxAuthorityCode", bill.value(u"taxAuthorityCode")},
                               {"areaUnitName", bill.value(u"areaUnitName")},
                               {"customerName", bill.value(u"customerName")},
                               {"amount", bill.value(u"amount")},
                               {"discountAmount", bill.value(u"discountAmount")},
                               {"totalPreTax", bill.value(u"totalPreTax")},
                               {"vatAmount", bill.value(u"vatAmount")},
                               {"totalAmount", bill.value(u"totalAmount")},
                               {"billPayment", bill.value(u"payment").isObject() ? bill.value(u"payment")
                                                                                 : QJsonValue(QJsonObject{})},
                               {"description", bill.value(u"description")},
                               {"billProducts", lines},
                               {"areaName", bill.value(u"areaName")}};
        tickets.append(QJsonObject{{"processingAreaId", area.value(u"id")},
                                   {"processingAreaName", area.value(u"name")},
                                   {"dataResponse", data}});
    }
    return {200, listEnvelope(tickets, qint64(tickets.size()))};
}

const Feature printers({
    {"GET", QStringLiteral("/api/client/page/print-setting/get-with-paging"), &printerList},
    {"GET", QStringLiteral("/api/client/common/print-template/get-by-processing-area"), &printByArea},
});

} // namespace

} // namespace sample
