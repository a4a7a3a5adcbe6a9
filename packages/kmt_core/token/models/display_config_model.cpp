/*
 * Copies, compares and converts display entries to and from JSON. Single entries go through shared
 * model helpers, and the list functions add the array around them, reading each element through
 * fromJson().
 */
#include "kmt_core/token/models/display_config_model.h"

namespace kmt {

DisplayConfigModel DisplayConfigModel::copyWith(bool active, const QString& displayName,
                                                std::optional<int> position) const {
    DisplayConfigModel out = *this;
    out.active = active;
    // Assigning a string always fills the optional, so passing "" stores a name given as empty,
    // not an absent one.
    out.displayName = displayName;
    // Tests presence, not value: a passed 0 is stored, while nullopt keeps the old position.
    if (position)
        out.position = *position;
    return out;
}

DisplayConfigModel DisplayConfigModel::fromJson(const QJsonObject& json) {
    return json::readModel<DisplayConfigModel>(json);
}

QJsonObject DisplayConfigModel::toJson() const {
    return json::writeModel(*this);
}

bool DisplayConfigModel::operator==(const DisplayConfigModel& other) const {
    return fields::equal(*this, other);
}

QList<DisplayConfigModel> DisplayConfigModel::listFromJsonText(const QString& text) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Empty text fails as a parse error and "{}" as a non-array; "[]" passes and gives an empty
    // list.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw JsonError(QStringLiteral("displayConfig: not a JSON list"));
    QList<DisplayConfigModel> out;
    for (const QJsonValue& item : doc.array())
        out.append(fromJson(json::toObject(item, u"displayConfig")));
    return out;
}

QString DisplayConfigModel::listToJsonText(const QList<DisplayConfigModel>& list) {
    // Each entry's keys in declaration order, as the server wrote them.
    JsonText out;
    out.beginArray();
    // Going through toJson() would lose this order, since QJsonObject sorts its keys.
    for (const DisplayConfigModel& m : list)
        json::writeText(out, m);
    out.endArray();
    return QString::fromUtf8(out.take());
}

} // namespace kmt

#include "moc_display_config_model.cpp"
