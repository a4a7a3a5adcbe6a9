#include "kmt_core/token/models/display_config_model.h"

#include "kmt_core/utils/json.h"

namespace kmt {

DisplayConfigModel DisplayConfigModel::copyWith(bool active, const QString& displayName,
                                                std::optional<int> position) const {
    DisplayConfigModel out = *this;
    out.active = active;
    out.displayName = displayName;
    if (position)
        out.position = *position;
    return out;
}

DisplayConfigModel DisplayConfigModel::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    DisplayConfigModel m;
    m.code = r.text(u"code");
    m.displayName = r.text(u"displayName");
    m.position = r.int32(u"position");
    m.active = r.boolean(u"active");
    m.isHiddenAble = r.boolean(u"isHiddenAble");
    m.isRenameAble = r.boolean(u"isRenameAble");
    m.parentCode = r.optText(u"parentCode");
    return m;
}

QJsonObject DisplayConfigModel::toJson() const {
    return JsonWriter()
        .put("code", code)
        .put("displayName", displayName)
        .put("position", position)
        .put("active", active)
        .put("isHiddenAble", isHiddenAble)
        .put("isRenameAble", isRenameAble)
        .put("parentCode", parentCode)
        .object();
}

QList<DisplayConfigModel> DisplayConfigModel::listFromJsonText(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw JsonError(QStringLiteral("displayConfig: not a JSON list"));
    QList<DisplayConfigModel> out;
    for (const QJsonValue& item : doc.array())
        out.append(fromJson(json::toObject(item, u"displayConfig")));
    return out;
}

QString DisplayConfigModel::listToJsonText(const QList<DisplayConfigModel>& list) {
    QJsonArray array;
    for (const DisplayConfigModel& m : list)
        array.append(m.toJson());
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace kmt
