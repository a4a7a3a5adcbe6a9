#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kmt {

class BaseRequest;
class RequestMap;
struct SendArgs;

// A file sent as one part of a multipart body: its path on disk and the bytes read from it.
struct MultipartFile {
    QString path;
    QByteArray content;

    // Reads the file; none when it cannot be read.
    static std::optional<MultipartFile> read(const QString& path);
    // The text after the path's last "/".
    QString fileName() const;
};

// A multipart/form-data body built from an ordered map, one part per value:
//  - an absent value (an invalid or null QVariant) gives no part;
//  - a list gives one part per element, each under the list's own name;
//  - a MultipartFile gives a file part (file name: the text after the path's last "/", content
//    type application/octet-stream);
//  - anything else gives a text part: integers in decimal, booleans "true"/"false", floating-point
//    numbers always with a fraction and never with an exponent (12000 is "12000.0"), texts as they
//    are (an empty text still gives an empty part).
class MultipartForm {
public:
    struct Part {
        QString name;
        QByteArray content;
        // Set for a file part.
        std::optional<QString> fileName;

        bool operator==(const Part&) const = default;
    };

    MultipartForm& add(const QString& name, const QVariant& value);
    // A form from a model's JSON map, in its order. JSON numbers do not tell 3 from 3.0: a whole
    // number goes as an integer ("3"), any other as doubleText; null gives no part, an array one
    // part per element. Forms that need "12000.0" add their values one by one instead.
    static MultipartForm fromRequestMap(const RequestMap& map);
    const QList<Part>& parts() const { return m_parts; }

    // The body with `boundary` between the parts.
    QByteArray body(const QByteArray& boundary) const;
    static QByteArray contentType(const QByteArray& boundary);
    // A boundary that no part holds.
    QByteArray makeBoundary() const;

    // A floating-point number as a text part carries it: shortest exact digits, always with a
    // fraction, never with an exponent.
    static QString doubleText(double value);

    // Makes `args` send this form: the body with a fresh boundary, and the request service's
    // common headers with the multipart content type in place of the JSON one.
    void attachTo(SendArgs& args, const BaseRequest& request) const;

private:
    QList<Part> m_parts;
};

} // namespace kmt

Q_DECLARE_METATYPE(kmt::MultipartFile)
