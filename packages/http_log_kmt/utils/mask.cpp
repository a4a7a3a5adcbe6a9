#include "http_log_kmt/utils/mask.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace kmt::httplog {

namespace {

// The name's words: split at every non-letter-or-digit, at a lower-to-upper step (camelCase)
// and between letters and digits.
QStringList words(QStringView name) {
    QStringList out;
    QString word;
    QChar previous;
    for (const QChar c : name) {
        const bool boundary =
            !c.isLetterOrNumber() || (!word.isEmpty() && ((previous.isLower() && c.isUpper()) ||
                                                          (previous.isLetter() != c.isLetter())));
        if (boundary && !word.isEmpty()) {
            out.append(word.toLower());
            word.clear();
        }
        if (c.isLetterOrNumber())
            word.append(c);
        previous = c;
    }
    if (!word.isEmpty())
        out.append(word.toLower());
    return out;
}

} // namespace

bool isSecretName(QStringView name) {
    // Long enough to be looked for anywhere in the name, separators left out.
    static const char* const parts[] = {
        "pass",   "token",  "secret",    "authorization", "hash",      "credential",      "session",
        "cookie", "apikey", "accesskey", "privatekey",    "signature", "verificationcode"};
    // Short ones only as a word of their own ("pin" but not "shipping").
    static const char* const shortWords[] = {"otp", "pin", "pwd", "jwt"};
    QString compact;
    compact.reserve(name.size());
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            compact.append(c.toLower());
    for (const char* part : parts)
        if (compact.contains(QLatin1String(part)))
            return true;
    const QStringList split = words(name);
    for (const char* w : shortWords)
        if (split.contains(QLatin1String(w)))
            return true;
    return false;
}

QJsonValue maskJson(const QJsonValue& value) {
    if (value.isObject()) {
        QJsonObject out = value.toObject();
        for (auto it = out.begin(); it != out.end(); ++it)
            it.value() = isSecretName(it.key()) && !it.value().isNull()
                             ? QJsonValue(QString::fromLatin1(kMask))
                             : maskJson(it.value());
        return out;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray())
            out.append(maskJson(item));
        return out;
    }
    return value;
}

JsonNode maskJson(const JsonNode& node) {
    JsonNode out = node;
    for (std::size_t i = 0; i < out.children.size(); ++i) {
        JsonNode& child = out.children[i];
        if (out.kind == JsonNode::Kind::Object && isSecretName(out.keys.at(qsizetype(i))) &&
            child.kind != JsonNode::Kind::Null)
            child = JsonNode::string(QString::fromLatin1(kMask));
        else
            child = maskJson(child);
    }
    return out;
}

QMap<QString, QString> maskHeaders(const QMap<QString, QString>& headers) {
    return maskParams(headers);
}

QMap<QString, QString> maskParams(const QMap<QString, QString>& params) {
    QMap<QString, QString> out = params;
    for (auto it = out.begin(); it != out.end(); ++it)
        if (isSecretName(it.key()))
            it.value() = QString::fromLatin1(kMask);
    return out;
}

QString maskUrl(const QUrl& url) {
    QUrl shown = url.adjusted(QUrl::RemoveUserInfo);
    if (shown.hasQuery()) {
        QUrlQuery query(shown);
        auto items = query.queryItems(QUrl::FullyEncoded);
        for (auto& [key, value] : items)
            if (isSecretName(QUrl::fromPercentEncoding(key.toUtf8())))
                value = QString::fromLatin1(kMask);
        query.setQueryItems(items);
        shown.setQuery(query);
    }
    return shown.toString();
}

QString maskText(const QString& text, const QUrl& url) {
    QString out = text;
    // The request's own address first, in each form a failure text may spell it (with spaces or
    // other characters the general pattern below would stop at).
    if (!url.isEmpty()) {
        const QString shown = maskUrl(url);
        for (const QString& form : {url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString()})
            if (!form.isEmpty() && form != shown)
                out.replace(form, shown);
    }
    // Then every other address in the text; a full stop or bracket after it is the sentence's.
    static const QRegularExpression address(
        QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://[^\s"'<>]*[^\s"'<>.,;:!?)\]])"));
    QString masked;
    qsizetype from = 0;
    for (auto it = address.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        masked += QStringView(out).mid(from, m.capturedStart() - from);
        const QUrl found(m.captured(), QUrl::TolerantMode);
        masked += found.isValid() ? maskUrl(found) : QString::fromLatin1(kMask);
        from = m.capturedEnd();
    }
    masked += QStringView(out).mid(from);
    return masked;
}

} // namespace kmt::httplog
