/*
 * Reads, writes and compares the card models by walking the field list each struct declares in
 * fields(), so these functions name only the keys that need special care. A holder's unreadable
 * time is dropped before reading, while a card lacking a required key throws.
 */
#include "kmt_feat_tag/feat/tag/models/tag_models.h"

namespace kmt::tag {

TagCustomers TagCustomers::fromJson(const QJsonObject& json) {
    // The server writes these times in more than one form ("05/03/2024" among them); a time that
    // does not read is none, not a failed card.
    QJsonObject lenient = json;
    // Only text values are tested. Removing the key leaves the optional time empty, as if the
    // server had not sent it.
    for (const QLatin1String key : {QLatin1String("createTime"), QLatin1String("updateTime")}) {
        const QJsonValue v = lenient.value(key);
        if (v.isString() && !json::parseDateTime(v.toString()))
            lenient.remove(key);
    }
    return json::readModel<TagCustomers>(lenient);
}
QJsonObject TagCustomers::toJson() const {
    return json::writeModel(*this);
}
bool TagCustomers::operator==(const TagCustomers& o) const {
    return fields::equal(*this, o);
}

TagModel TagModel::fromJson(const QJsonObject& json) {
    // The first missing key in this order is reported: a card without "name" and "status" throws
    // for "name".
    for (const char* key : {"id", "name", "isDefault", "status"})
        if (json::isAbsent(json.value(QLatin1String(key))))
            throw JsonError(QStringLiteral("\"%1\": required").arg(QLatin1String(key)));
    return json::readModel<TagModel>(json);
}
QJsonObject TagModel::toJson() const {
    return json::writeModel(*this);
}
bool TagModel::operator==(const TagModel& o) const {
    return fields::equal(*this, o);
}

// Cards 7 and 9 ranked 1 and 2 give [{"id":7,"rank":1},{"id":9,"rank":2}].
QByteArray TagSortRequest::listText(const QList<TagSortRequest>& rows) {
    JsonText out;
    out.beginArray();
    for (const TagSortRequest& row : rows)
        json::writeText(out, row);
    out.endArray();
    return out.take();
}

} // namespace kmt::tag

#include "moc_tag_models.cpp"
