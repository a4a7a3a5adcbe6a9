/*
 * Loads the two template lists shipped as Qt resources and turns their rows into the records the
 * template box stores. Each list is parsed on the first call that asks for it and kept in a
 * function-local static, so later calls copy rows already in memory. JSON reading, writing and
 * comparison go through the field list in the header, so a new key belongs there, and in
 * toLastPrintConfig if it is to be stored.
 */
#include "kmt_feat_print_config/feat/config_print/models/print_config_json.h"

#include <QFile>
#include <QJsonDocument>

namespace kmt::print {

namespace {

constexpr auto kBuiltInResource = ":/Kmt/Feat/PrintConfig/resources/print_config_json.json";
constexpr auto kKitchenResource = ":/Kmt/Feat/PrintConfig/resources/print_kitchen_json.json";

// One bad row fails the whole list. Rows keep the order of the resource, which matters because
// callers turn a row's index into its key.
QList<PrintConfigJson> readBuiltIn(const char* resource) {
    QFile file(QString::fromLatin1(resource));
    if (!file.open(QIODevice::ReadOnly))
        throw JsonError(QStringLiteral("the built-in print template is missing"));
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // A JSON object also parses without an error, hence the separate test for a list.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw JsonError(QStringLiteral("the built-in print template is not a JSON list"));
    QList<PrintConfigJson> out;
    for (const QJsonValue& row : doc.array())
        out.append(PrintConfigJson::fromJson(json::toObject(row, u"printConfigJson")));
    return out;
}

int flag(bool on) {
    return on ? 1 : 0;
}

} // namespace

PrintConfigJson PrintConfigJson::fromJson(const QJsonObject& json) {
    return json::readModel<PrintConfigJson>(json);
}

QJsonObject PrintConfigJson::toJson() const {
    return json::writeModel(*this);
}

bool PrintConfigJson::operator==(const PrintConfigJson& other) const {
    return fields::equal(*this, other);
}

LastPrintConfig PrintConfigJson::toLastPrintConfig(int index, qint64 comId) const {
    LastPrintConfigDetail detail;
    detail.code = code;
    // The two `name` fields differ: here `name` is the printed content, while the stored row's
    // `name` takes `title`.
    detail.content = name;
    detail.fontSize = fontSize;
    detail.alignText = alignText;
    detail.position = position;
    detail.isBold = flag(isBold);
    detail.isPrint = flag(isPrint);
    detail.isHeader = flag(isHeader);
    detail.isEditable = flag(isEditable);
    detail.isBody = flag(isBody);
    LastPrintConfig row;
    row.id = index;
    row.comId = comId;
    row.name = title;
    row.type = type;
    row.lastPrintConfigDetail = detail;
    return row;
}

QList<PrintConfigJson> printConfigJson() {
    // Read once: the list never changes during a run.
    static const QList<PrintConfigJson> rows = readBuiltIn(kBuiltInResource);
    return rows;
}

QList<PrintConfigJson> kitchenConfigJson() {
    // If reading throws, the static stays uninitialised and the next call tries the resource
    // again.
    static const QList<PrintConfigJson> rows = readBuiltIn(kKitchenResource);
    return rows;
}

} // namespace kmt::print
