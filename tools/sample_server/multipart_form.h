/*
 * Turns a form body held in memory into a JSON object of texts, in one forward pass from boundary
 * delimiter to boundary delimiter. A body that breaks the expected layout gives nullopt, never the
 * fields read so far, and a name given twice keeps its last value.
 */
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace sample {

// The text fields of a "multipart/form-data" body, by name; none when the body does not follow
// the boundary of `contentType`. Fields with a file name are skipped (no call here uploads one).
inline std::optional<QJsonObject> readMultipartForm(const QByteArray& contentType, const QByteArray& body) {
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.trimmed().startsWith("multipart/form-data") || at < 0)
        return std::nullopt;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter))
        return std::nullopt;
    QJsonObject fields;
    qsizetype pos = delimiter.size();
    while (true) {
        // Here `pos` stands just past a delimiter: "--" makes it the closing one, a line break
        // opens another part.
        if (body.mid(pos, 2) == "--")
            return fields;
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", pos);
        // The line break before a delimiter belongs to the delimiter, so searching for both
        // together keeps it out of the value.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        // A blank line found only after the next delimiter belongs to a later part, which means
        // this one has no end to its headers.
        if (headersEnd < 0 || next < 0 || headersEnd > next)
            return std::nullopt;
        const QByteArray headers = body.mid(pos, headersEnd - pos);
        const QByteArray value = body.mid(headersEnd + 4, next - headersEnd - 4);
        const qsizetype nameAt = headers.indexOf("name=\"");
        if (nameAt < 0)
            return std::nullopt;
        const qsizetype nameEnd = headers.indexOf('"', nameAt + 6);
        if (nameEnd < 0)
            return std::nullopt;
        if (!headers.contains("filename="))
            fields.insert(QString::fromUtf8(headers.mid(nameAt + 6, nameEnd - nameAt - 6)),
                          QString::fromUtf8(value));
        // Steps over the line break and the delimiter, back to the position the loop expects.
        pos = next + 2 + delimiter.size();
    }
}

} // namespace sample
