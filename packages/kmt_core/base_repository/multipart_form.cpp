/*
 * Builds multipart forms that can hold files as well as text. Values enter through add, directly
 * or converted from JSON by fromRequestMap, and become an ordered list of parts already reduced to
 * bytes. attachTo then draws a boundary checked against those parts, renders the body with it and
 * names it in the headers. Add all values before attachTo, because the body is a snapshot of the
 * parts at that moment.
 */
#include "kmt_core/base_repository/multipart_form.h"

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_map.h"

#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>

#include <charconv>
#include <cmath>

namespace kmt {

std::optional<MultipartFile> MultipartFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return MultipartFile{path, file.readAll()};
}

QString MultipartFile::fileName() const {
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and the whole path is the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString MultipartForm::doubleText(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    // Fixed notation with the shortest digits that read back as the same number: 1e16 is
    // "10000000000000000", 0.1 stays "0.1" (never "0.1000000000000000055511151231257827").
    char buffer[512];
    // The longest finite doubles need about 330 characters in fixed notation, so the buffer holds
    // them all and the result's error code needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // 12000 comes out of to_chars as "12000" and leaves as "12000.0"; 0.5 already has its point
    // and stays.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

// Appends without looking for an earlier part of the same name, so repeated names all go out, in
// call order.
MultipartForm& MultipartForm::add(const QString& name, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return *this;
    const int type = value.typeId();
    // Tested ahead of the switch because the id of a custom metatype is assigned at run time and
    // cannot be a case label.
    if (type == qMetaTypeId<MultipartFile>()) {
        const auto file = value.value<MultipartFile>();
        m_parts.append({name, file.content, file.fileName()});
        return *this;
    }
    switch (type) {
    case QMetaType::QVariantList:
        // Each element goes back through add, so nested lists flatten under the one name: [1, [2,
        // 3]] gives three parts. Null elements and empty lists give none.
        for (const QVariant& item : value.toList())
            add(name, item);
        return *this;
    case QMetaType::QStringList:
        for (const QString& item : value.toStringList())
            add(name, item);
        return *this;
    case QMetaType::Bool:
        m_parts.append({name, value.toBool() ? "true" : "false", std::nullopt});
        return *this;
    case QMetaType::Double:
    case QMetaType::Float:
        // A float is widened first and shows its double digits: 0.1f becomes
        // "0.10000000149011612".
        m_parts.append({name, doubleText(value.toDouble()).toUtf8(), std::nullopt});
        return *this;
    default:
        m_parts.append({name, value.toString().toUtf8(), std::nullopt});
        return *this;
    }
}

namespace {

// A part's name or file name inside a quoted header value: quotes and line breaks would end it.
QByteArray quoted(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return out;
}

} // namespace

namespace {

QVariant partValue(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers within the exact range of a double go as integers.
        if (std::trunc(number) == number && std::abs(number) < 9007199254740992.0)
            return QVariant::fromValue(qint64(number));
        return number;
    }
    if (value.isArray()) {
        QVariantList items;
        // A null item becomes an invalid QVariant here, which add then drops.
        for (const QJsonValue& item : value.toArray())
            items.append(partValue(item));
        return items;
    }
    return value.toVariant();
}

} // namespace

MultipartForm MultipartForm::fromRequestMap(const RequestMap& map) {
    MultipartForm form;
    for (const auto& [key, value] : map.entries())
        form.add(key, partValue(value));
    return form;
}

// The content is copied in as raw bytes and not searched for the boundary, so pass one from
// makeBoundary. A form with no parts yields just the closing delimiter.
QByteArray MultipartForm::body(const QByteArray& boundary) const {
    QByteArray out;
    for (const Part& part : m_parts) {
        out += "--" + boundary + "\r\n";
        out += "Content-Disposition: form-data; name=\"" + quoted(part.name) + '"';
        if (part.fileName) {
            out += "; filename=\"" + quoted(*part.fileName) + "\"\r\n";
            out += "Content-Type: application/octet-stream\r\n";
        } else {
            out += "\r\n";
        }
        // This empty line ends the part's headers; without it the content would be read as a
        // header.
        out += "\r\n";
        out += part.content;
        out += "\r\n";
    }
    out += "--" + boundary + "--\r\n";
    return out;
}

QByteArray MultipartForm::contentType(const QByteArray& boundary) {
    return "multipart/form-data; boundary=" + boundary;
}

QByteArray MultipartForm::makeBoundary() const {
    // Draws again until no part's content contains the candidate, since a match inside a file
    // would end that part early.
    for (;;) {
        QByteArray boundary = "tallyra-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                              QByteArray::number(QRandomGenerator::global()->generate64(), 16);
        bool clash = false;
        for (const Part& part : m_parts)
            clash = clash || part.content.contains(boundary);
        if (!clash)
            return boundary;
    }
}

void MultipartForm::attachTo(SendArgs& args, const BaseRequest& request) const {
    // Body and header must share this one value, as a second makeBoundary call would return a
    // different one.
    const QByteArray boundary = makeBoundary();
    args.bodyText = body(boundary);
    QList<QPair<QByteArray, QByteArray>> headers = request.getBaseHeaderPOS();
    for (auto& [name, value] : headers)
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            value = contentType(boundary);
    args.headersUrlOther = headers;
}

} // namespace kmt
