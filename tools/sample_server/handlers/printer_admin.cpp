// The store's printers written from the printer pages: create, update and delete, kept in memory
// in the printer fixture (data/printers.json), so the printer list shows them at once.

#include "sample_server/sample_server.h"

namespace sample {

namespace {

// Keeps the printer rows of one JSON fixture up to date for three calls. Each handler copies the
// "printers" array out, changes the copy and inserts it back, so a refused call leaves the
// fixture's rows as they were. Create and update share one reader for the body's fields, and a row
// can be reached only through a company listed for the calling user. The table at the end ties the
// routes to the handlers.
const QString kAdminPrintersFile = QStringLiteral("printers.json");

// A user value without a "companyIds" array reads as an empty list, so such a user owns no company
// and is refused.
bool ownsAdminCompany(const Call& call, qint64 companyId) {
    for (const QJsonValue& id : call.user.value(u"companyIds").toArray())
        if (id.toInteger() == companyId)
            return true;
    return false;
}

Answer doneWith(const QString& text) {
    Answer answer = SampleServer::ok(QJsonValue::Null);
    // Replaces the "message" entry of the plain success body, so the client gets a text to show
    // along with null data.
    answer.body.insert(QStringLiteral("message"),
                       QJsonArray{QJsonObject{{"code", "success"}, {"message", text}}});
    return answer;
}

// A body's printer fields as the fixture keeps them; a reason when one is missing or wrong.
QString readPrinter(const QJsonObject& body, QJsonObject& printer) {
    // Trimmed before the test, so a name of spaces counts as empty. The checks come before the
    // first insert, which leaves `printer` untouched when a reason is returned.
    const QString name = body.value(u"printName").toString().trimmed();
    if (name.isEmpty())
        return QStringLiteral("Tên máy in không được để trống");
    // A missing type reads as 1, and so does a type sent as text, since toInt does not parse
    // strings.
    const int type = body.value(u"type").toInt(1);
    if (type != 0 && type != 1)
        return QStringLiteral("Loại máy in không hợp lệ");
    // Upper-cased before the check, so "k80" is accepted and stored as "K80"; a missing size
    // becomes K58.
    const QString pageSize = body.value(u"pageSize").toString(QStringLiteral("K58")).toUpper();
    if (pageSize != QLatin1String("K58") && pageSize != QLatin1String("K80"))
        return QStringLiteral("Khổ giấy in không hợp lệ");
    printer.insert(QStringLiteral("printName"), name);
    // Anything but a string is stored as null, so an update that leaves the address out clears it.
    printer.insert(QStringLiteral("ipAddress"), body.value(u"ipAddress").isString()
                                                    ? body.value(u"ipAddress")
                                                    : QJsonValue(QJsonValue::Null));
    printer.insert(QStringLiteral("type"), type);
    printer.insert(QStringLiteral("pageSize"), pageSize);
    const QJsonValue typeTemplate = body.value(u"typeTemplate");
    printer.insert(QStringLiteral("typeTemplate"),
                   typeTemplate.isDouble() ? typeTemplate : QJsonValue(QJsonValue::Null));
    // An empty string means the body was accepted; both callers test for that.
    return {};
}

// A new printer of the body's company (one of the user's), under the next free id.
Answer createPrinter(SampleServer& server, const Call& call) {
    const qint64 company = call.body.value(u"comId").toInteger();
    if (!ownsAdminCompany(call, company))
        return SampleServer::failure(400, QStringLiteral("Cửa hàng không hợp lệ"));
    QJsonObject printer;
    if (const QString reason = readPrinter(call.body, printer); !reason.isEmpty())
        return SampleServer::failure(400, reason);
    QJsonObject& fixture = server.fixture(kAdminPrintersFile);
    QJsonArray rows = fixture.value(u"printers").toArray();
    // The highest id is taken over the rows of every company, so ids stay unique across shops:
    // rows 3 and 7 give 8, an empty list gives 1.
    qint64 id = 0;
    for (const QJsonValue& v : rows)
        id = qMax(id, v.toObject().value(u"id").toInteger());
    printer.insert(QStringLiteral("id"), id + 1);
    printer.insert(QStringLiteral("comId"), company);
    rows.append(printer);
    fixture.insert(QStringLiteral("printers"), rows);
    return doneWith(QStringLiteral("Thêm mới máy in thành công"));
}

// Index of printer `id` among the user's printers, -1 when there is none.
qsizetype indexOfPrinter(const QJsonArray& rows, const Call& call, qint64 id) {
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        // A printer of another company is answered like one that does not exist.
        if (row.value(u"id").toInteger() == id && ownsAdminCompany(call, row.value(u"comId").toInteger()))
            return i;
    }
    return -1;
}

Answer updatePrinter(SampleServer& server, const Call& call) {
    QJsonObject& fixture = server.fixture(kAdminPrintersFile);
    QJsonArray rows = fixture.value(u"printers").toArray();
    const qsizetype at = indexOfPrinter(rows, call, call.body.value(u"id").toInteger());
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy máy in"));
    // Starts from the stored row, so the id and comId, which readPrinter does not write, survive
    // the update.
    QJsonObject printer = rows.at(at).toObject();
    if (const QString reason = readPrinter(call.body, printer); !reason.isEmpty())
        return SampleServer::failure(400, reason);
    rows.replace(at, printer);
    fixture.insert(QStringLiteral("printers"), rows);
    return doneWith(QStringLiteral("Cập nhật máy in thành công"));
}

// ".../delete/<id>".
Answer deletePrinter(SampleServer& server, const Call& call) {
    bool ok = false;
    const qint64 id = call.tail.toLongLong(&ok);
    QJsonObject& fixture = server.fixture(kAdminPrintersFile);
    QJsonArray rows = fixture.value(u"printers").toArray();
    // A tail that is not a whole number, such as "12abc", ends in the same answer as an unknown
    // id.
    const qsizetype at = ok ? indexOfPrinter(rows, call, id) : -1;
    if (at < 0)
        return SampleServer::failure(400, QStringLiteral("Không tìm thấy máy in"));
    rows.removeAt(at);
    fixture.insert(QStringLiteral("printers"), rows);
    return doneWith(QStringLiteral("Xoá máy in thành công"));
}

const Feature printerAdmin({
    {"POST", QStringLiteral("/api/client/page/print-setting/create"), &createPrinter},
    {"POST", QStringLiteral("/api/client/page/print-setting/update"), &updatePrinter},
    {"PUT", QStringLiteral("/api/client/page/print-setting/delete/"), &deletePrinter, true},
});

} // namespace

} // namespace sample
