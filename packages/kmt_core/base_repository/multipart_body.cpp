/*
 * Serialises a RequestMap into multipart form bytes and pairs them with request headers. fromMap
 * picks one boundary, then writes a delimiter, a disposition header and the text from fieldText
 * for each entry that holds a value. multipartArgs reads the content type from that same
 * MultipartBody, so the boundary in the header matches the one in the body.
 */
#include "kmt_core/base_repository/multipart_body.h"

#include <QRandomGenerator>

#include <limits>

namespace kmt {

namespace {

QByteArray fieldText(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString().toUtf8();
    case QJsonValue::Bool:
        return v.toBool() ? "true" : "false";
    case QJsonValue::Double: {
        // The lowest qint64 serves as a "not a whole number" mark: 12.0 comes back as 12 and
        // prints "12", while 12.5 returns the mark and falls through to the 17-digit form.
        const qint64 whole = v.toInteger(std::numeric_limits<qint64>::min());
        if (whole != std::numeric_limits<qint64>::min())
            return QByteArray::number(whole);
        return QByteArray::number(v.toDouble(), 'g', 17);
    }
    default:
        return {};
    }
}

QByteArray randomBoundary() {
    QByteArray out = "----TallyraFormBoundary";
    // Padding keeps the length fixed: 0x1f becomes "0000001f", so four draws give 32 hex digits.
    for (int i = 0; i < 4; ++i)
        out += QByteArray::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, '0');
    return out;
}

// Field names go inside a quoted header value: quotes and line breaks would end it early.
QByteArray quotedName(const QString& key) {
    QByteArray name = key.toUtf8();
    name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return name;
}

} // namespace

MultipartBody MultipartBody::fromMap(const RequestMap& map, QByteArray boundary) {
    MultipartBody out;
    out.boundary = boundary.isEmpty() ? randomBoundary() : std::move(boundary);
    for (const auto& [key, value] : map.entries()) {
        if (value.isNull() || value.isUndefined())
            continue;
        out.bytes += "--" + out.boundary + "\r\n";
        out.bytes += "Content-Disposition: form-data; name=\"" + quotedName(key) + "\"\r\n\r\n";
        out.bytes += fieldText(value) + "\r\n";
    }
    out.bytes += "--" + out.boundary + "--\r\n";
    return out;
}

SendArgs multipartArgs(const BaseRequest& request, const RequestMap& map) {
    const MultipartBody body = MultipartBody::fromMap(map);
    QList<QPair<QByteArray, QByteArray>> headers = request.getBaseHeaderPOS();
    // Rewrites an entry already in the list and adds none, so the default headers must include a
    // Content-Type.
    for (auto& [name, value] : headers)
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            value = body.contentType();
    SendArgs args;
    args.headersUrlOther = std::move(headers);
    args.bodyText = body.bytes;
    return args;
}

} // namespace kmt
