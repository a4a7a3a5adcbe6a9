/*
 * Converts template rows between the server's JSON and the stored form. Incoming rows are first
 * checked for their required keys and then read through the field list. The mapTo and from pairs
 * translate the row and its nested settings, and filling in absent optional values happens on the
 * way out to the server.
 */
#include "kmt_feat_print_config/feat/config_print/models/print_config_response.h"

namespace kmt::print {

namespace {

// Tests presence and stops at the first missing key in the order given, so the message names one
// key, such as: value: "code" is missing. The kind of each value is left to readModel.
void requireKeys(const QJsonObject& json, std::initializer_list<const char*> keys, const char* what) {
    for (const char* key : keys)
        if (json::isAbsent(json.value(QLatin1StringView(key))))
            throw JsonError(
                QStringLiteral("%1: \"%2\" is missing").arg(QLatin1String(what), QLatin1String(key)));
}

} // namespace

PrintConfigDetail PrintConfigDetail::fromJson(const QJsonObject& json) {
    // "content" and "position" are left out of this list on purpose of the format: a row without
    // them is accepted.
    requireKeys(json,
                {"code", "fontSize", "alignText", "isBold", "isPrint", "isHeader", "isEditable", "isBody"},
                "value");
    return json::readModel<PrintConfigDetail>(json);
}

QJsonObject PrintConfigDetail::toJson() const {
    return json::writeModel(*this);
}

bool PrintConfigDetail::operator==(const PrintConfigDetail& other) const {
    return fields::equal(*this, other);
}

// `isBody` and `position` are optional in the stored form but get a value here, so a row from the
// server passes the check in getSettingPrint that rejects rows lacking either.
LastPrintConfigDetail PrintConfigDetail::mapToLastPrintConfigDetail() const {
    LastPrintConfigDetail out;
    out.code = code;
    out.content = content;
    out.fontSize = fontSize;
    out.alignText = alignText;
    out.isBold = isBold;
    out.isPrint = isPrint;
    out.isHeader = isHeader;
    out.isEditable = isEditable;
    out.isBody = isBody;
    out.position = position;
    return out;
}

PrintConfigDetail PrintConfigDetail::fromLastPrintConfigDetail(const LastPrintConfigDetail& detail) {
    PrintConfigDetail out;
    out.code = detail.code;
    out.content = detail.content;
    out.fontSize = detail.fontSize;
    out.alignText = detail.alignText;
    out.isBold = detail.isBold;
    out.isPrint = detail.isPrint;
    out.isHeader = detail.isHeader;
    out.isEditable = detail.isEditable;
    // These two are the optional settings, so a stored row that lacked them comes back from a
    // round trip with explicit zeros.
    out.isBody = detail.isBody.value_or(0);
    out.position = detail.position.value_or(0);
    return out;
}

PrintConfigResponse PrintConfigResponse::fromJson(const QJsonObject& json) {
    requireKeys(json, {"id", "comId"}, "print config");
    return json::readModel<PrintConfigResponse>(json);
}

QJsonObject PrintConfigResponse::toJson() const {
    return json::writeModel(*this);
}

QByteArray PrintConfigResponse::toJsonText() const {
    return json::toText(*this);
}

bool PrintConfigResponse::operator==(const PrintConfigResponse& other) const {
    return fields::equal(*this, other);
}

LastPrintConfig PrintConfigResponse::mapToLastPrintConfig() const {
    LastPrintConfig out;
    out.id = id;
    out.comId = comId;
    out.name = title;
    out.type = type;
    out.lastPrintConfigDetail = value.mapToLastPrintConfigDetail();
    return out;
}

PrintConfigResponse PrintConfigResponse::fromLastPrintConfig(const LastPrintConfig& row) {
    PrintConfigResponse out;
    out.id = row.id.value_or(0);
    out.comId = row.comId;
    out.title = row.name;
    out.type = row.type.value_or(1);
    // A row without settings is still sent, with an empty code and zeros, instead of failing the
    // conversion.
    if (row.lastPrintConfigDetail)
        out.value = PrintConfigDetail::fromLastPrintConfigDetail(*row.lastPrintConfigDetail);
    return out;
}

} // namespace kmt::print
