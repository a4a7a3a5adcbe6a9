/*
 * Reads areas from JSON and writes the query that asks for them. Setting and status arrive as
 * loose numbers and pass through two small mappings, which leave the field empty for a number they
 * don't list.
 */
#include "kmt_shared_dep/model/area_model.h"

namespace kmt {

namespace {

// An empty optional never equals a number, so a missing setting falls through to none, as do 3 and
// 0.5.
std::optional<AreaSettingEnum> settingOf(std::optional<double> n) {
    if (n == 0)
        return AreaSettingEnum::printer;
    if (n == 1)
        return AreaSettingEnum::kitchen;
    if (n == 2)
        return AreaSettingEnum::printerAndKitchen;
    return std::nullopt;
}

std::optional<AreaStatusEnum> statusOf(std::optional<double> n) {
    if (n == -1)
        return AreaStatusEnum::deleted;
    if (n == 0)
        return AreaStatusEnum::inactive;
    if (n == 1)
        return AreaStatusEnum::active;
    return std::nullopt;
}

} // namespace

QString toString(AreaSettingEnum v) {
    switch (v) {
    case AreaSettingEnum::printer:
        return QStringLiteral("AreaSettingEnum.printer");
    case AreaSettingEnum::kitchen:
        return QStringLiteral("AreaSettingEnum.kitchen");
    case AreaSettingEnum::printerAndKitchen:
        return QStringLiteral("AreaSettingEnum.printerAndKitchen");
    }
    // Reached only by a value outside the listed ones, which gives a null string.
    return {};
}

QString toString(AreaStatusEnum v) {
    switch (v) {
    case AreaStatusEnum::deleted:
        return QStringLiteral("AreaStatusEnum.deleted");
    case AreaStatusEnum::inactive:
        return QStringLiteral("AreaStatusEnum.inactive");
    case AreaStatusEnum::active:
        return QStringLiteral("AreaStatusEnum.active");
    }
    return {};
}

AreaModel AreaModel::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    // Checked for their kind, not kept.
    r.optText(u"printer");
    r.optText(u"printType");
    const std::optional<QString> created = r.optText(u"createTime");
    return {.id = r.int64(u"id"),
            .comId = r.int64(u"comId"),
            .name = r.optText(u"name"),
            .setting = settingOf(r.optReal(u"setting")),
            .active = statusOf(r.optReal(u"active")),
            .createTime = created ? json::parseDateTime(*created) : std::nullopt};
}

// The status goes out as the enum's own integer, while reading goes through statusOf, so changing
// the enum's values would alter what is sent but not what is read. The setting is written as null
// whatever the request holds.
QJsonObject AreaRequest::toJson() const {
    return JsonWriter()
        .put("comId", comId)
        .put("page", page)
        .put("size", size)
        .put("name", name)
        .put("setting", QJsonValue(QJsonValue::Null))
        .put("active", active ? std::optional<int>(static_cast<int>(*active)) : std::nullopt)
        .object();
}

} // namespace kmt
