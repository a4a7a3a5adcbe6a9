/*
 * Converts template rows and their settings between objects, JSON and CBOR box records.
 * Conversions and comparisons go through shared helpers templated on the model type. Reading a box
 * record first checks that the required indices are present, then builds the object, so an
 * incomplete record throws BoxError and yields no row.
 */
#include "kmt_feat_print_config/feat/config_print/models/last_print_config.h"

#include <QJsonDocument>

namespace kmt::print {

namespace {

// Stops at the first index that is absent or holds null; zero and empty text pass. Settings
// holding 0 to 6 but not 7 throw "LastPrintConfigDetail: field 7 is missing".
void requireBoxFields(const QCborMap& map, std::initializer_list<int> indices, const char* record) {
    for (int index : indices) {
        const QCborValue v = map.value(qint64(index));
        if (v.isUndefined() || v.isNull())
            throw BoxError(QStringLiteral("%1: field %2 is missing").arg(QLatin1String(record)).arg(index));
    }
}

} // namespace

LastPrintConfigDetail LastPrintConfigDetail::fromJson(const QJsonObject& json) {
    return json::readModel<LastPrintConfigDetail>(json);
}

QJsonObject LastPrintConfigDetail::toJson() const {
    return json::writeModel(*this);
}

QCborMap LastPrintConfigDetail::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

void LastPrintConfigDetail::checkBoxRecord(const QCborMap& map) {
    requireBoxFields(map, {0, 1, 2, 3, 4, 5, 6, 7}, "LastPrintConfigDetail");
}

LastPrintConfigDetail LastPrintConfigDetail::fromBoxRecord(const BoxRecordReader& r) {
    checkBoxRecord(r.map());
    return fields::fromBoxRecord<LastPrintConfigDetail>(r.map());
}

bool LastPrintConfigDetail::operator==(const LastPrintConfigDetail& other) const {
    return fields::equal(*this, other);
}

LastPrintConfig LastPrintConfig::fromJson(const QJsonObject& json) {
    return json::readModel<LastPrintConfig>(json);
}

QJsonObject LastPrintConfig::toJson() const {
    return json::writeModel(*this);
}

QByteArray LastPrintConfig::toJsonText() const {
    return json::toText(*this);
}

// Serialises to text and parses it back, so only what the JSON form carries reaches the copy.
LastPrintConfig LastPrintConfig::copy() const {
    return fromJson(QJsonDocument::fromJson(toJsonText()).object());
}

QCborMap LastPrintConfig::toBoxRecord() const {
    return fields::toBoxRecord(*this);
}

LastPrintConfig LastPrintConfig::fromBoxRecord(const BoxRecordReader& r) {
    const QCborMap& map = r.map();
    // Index 0, the id, is not demanded, so a row without one still reads. Settings that are not a
    // map skip the nested check below.
    requireBoxFields(map, {1, 2}, "LastPrintConfig");
    // The settings are a record of their own: the same rules as when they are read alone.
    if (const QCborValue detail = map.value(qint64(3)); detail.isMap())
        LastPrintConfigDetail::checkBoxRecord(detail.toMap());
    return fields::fromBoxRecord<LastPrintConfig>(map);
}

bool LastPrintConfig::operator==(const LastPrintConfig& other) const {
    return fields::equal(*this, other);
}

} // namespace kmt::print
