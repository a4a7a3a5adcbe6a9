#include "http_log_kmt/utils/log_view.h"

#include "http_log_kmt/utils/mask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kmt::httplog {

namespace {

// Form fields are printable text with no blanks or line breaks, each "name=value".
bool looksLikeForm(const QByteArray& bytes) {
    if (bytes.isEmpty() || !bytes.contains('='))
        return false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) <= ' ' || c == '{' || c == '[' || c == '"' || c == 0x7F)
            return false;
    return true;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

BodyView bodyView(const RecordedBody& body) {
    BodyView view;
    view.size = body.size;
    view.cut = body.isCut();
    if (body.size == 0)
        return view;
    if (!view.cut) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(body.bytes, &error);
        if (error.error == QJsonParseError::NoError && (doc.isObject() || doc.isArray())) {
            view.kind = BodyView::Kind::Json;
            view.json = maskJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
            return view;
        }
        if (looksLikeForm(body.bytes)) {
            view.kind = BodyView::Kind::Form;
            const QUrlQuery query(QString::fromUtf8(body.bytes));
            for (auto [key, value] : query.queryItems(QUrl::FullyDecoded)) {
                if (isSecretName(key))
                    value = QString::fromLatin1(kMask);
                view.form.append({key, value});
            }
            return view;
        }
    }
    view.kind = BodyView::Kind::Size;
    return view;
}

QString BodyView::text() const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Json:
        return toJsonText(json);
    case Kind::Form: {
        QString out = QStringLiteral("{\n");
        for (const auto& [key, value] : form)
            out += key + u':' + value + u'\n';
        return out + u'}';
    }
    case Kind::Size:
        break;
    }
    return cut ? QStringLiteral("(%1 bytes, not shown)").arg(size) : QStringLiteral("(%1 bytes)").arg(size);
}

QString shownUrl(const ReqOptions& req) {
    return maskUrl(req.url);
}

QString shownError(const NetOptions& exchange) {
    return exchange.errOptions ? maskText(exchange.errOptions->errorMsg, exchange.reqOptions.url) : QString();
}

QMap<QString, QString> shownParams(const ReqOptions& req) {
    QMap<QString, QString> params;
    for (const auto& [key, value] : QUrlQuery(req.url).queryItems(QUrl::FullyDecoded))
        params.insert(key, value);
    return maskParams(params);
}

QMap<QString, QString> shownHeaders(const RawHeaders& headers) {
    QMap<QString, QString> out;
    for (const auto& [name, value] : headers) {
        const QString key = QString::fromLatin1(name);
        const QString shown = isSecretName(key) ? QString::fromLatin1(kMask) : QString::fromUtf8(value);
        auto it = out.find(key);
        if (it == out.end())
            out.insert(key, shown);
        else
            *it += QStringLiteral(", ") + shown;
    }
    return out;
}

QString getTimeStr(const QDateTime& t) {
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1.%2.%3-%4:%5:%6:%7")
        .arg(d.year())
        .arg(twoDigits(d.month()), twoDigits(d.day()), twoDigits(h.hour()), twoDigits(h.minute()),
             twoDigits(h.second()))
        .arg(h.msec());
}

QString toJsonText(const QJsonValue& v) {
    QByteArray text;
    if (v.isObject())
        text = QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented);
    else if (v.isArray())
        text = QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented);
    else
        return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact))
            .mid(1)
            .chopped(1);
    // Qt indents by four blanks.
    QStringList lines = QString::fromUtf8(text).trimmed().split(u'\n');
    for (QString& line : lines) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line.at(blanks) == u' ')
            ++blanks;
        line.remove(0, blanks / 2);
    }
    return lines.join(u'\n');
}

QString map2Json(const QMap<QString, QString>& map) {
    if (map.isEmpty())
        return {};
    QString out = QStringLiteral("{\n");
    for (auto it = map.begin(); it != map.end(); ++it)
        out += it.key() + u':' + it.value() + u'\n';
    return out + u'}';
}

QString copyAllText(const NetOptions& exchange) {
    const ReqOptions& req = exchange.reqOptions;
    const QDateTime answered = exchange.resOptions ? exchange.resOptions->responseTime : req.requestTime;
    const qint64 duration = exchange.resOptions ? exchange.resOptions->duration : 0;
    const BodyView body = bodyView(req.data);
    QJsonObject params;
    const QMap<QString, QString> shown = shownParams(req);
    for (auto it = shown.begin(); it != shown.end(); ++it)
        params.insert(it.key(), it.value());

    QString out;
    out += QStringLiteral("url:") + shownUrl(req) + u'\n';
    out += QStringLiteral("method:") + req.method + u'\n';
    out += QStringLiteral("requestTime:") + getTimeStr(req.requestTime) + u'\n';
    out += QStringLiteral("responseTime:") + getTimeStr(answered) + u'\n';
    out += QStringLiteral("duration:%1ms\n").arg(duration);
    out += (body.kind == BodyView::Kind::Form ? QStringLiteral("formData:") : QStringLiteral("body:")) +
           body.text() + u'\n';
    out += QStringLiteral("params:") + toJsonText(params) + u'\n';
    out += QStringLiteral("header:") + map2Json(shownHeaders(req.headers));
    return out;
}

} // namespace kmt::httplog
