#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace kmt::test {

// The server's answer envelopes, key for key as the sample server writes them (its own tests hold
// the two together). A test scripts a reply with these instead of spelling the keys, so every
// scripted answer has the shape the client meets in use.

// One entry of an envelope's "message" list: what the client may show the user.
inline QJsonObject message(const QString& code, const QString& text) {
    return {{"code", code}, {"message", text}};
}

// Accepted: "status" true and the answer's data (null when it carries none).
inline QJsonObject accepted(const QJsonValue& data = QJsonValue::Null, const QJsonArray& messages = {}) {
    return {{"status", true}, {"reason", QJsonValue::Null}, {"message", messages}, {"data", data}};
}

// Accepted with a text for the user, as a save or a delete answers.
inline QJsonObject acceptedSaying(const QString& text, const QJsonValue& data = QJsonValue::Null) {
    return accepted(data, {message(QString(), text)});
}

// Accepted with its text in "reason": the few saves whose success text the server sends there
// (a points change) and the client shows as it came.
inline QJsonObject acceptedWithReason(const QString& reason, const QJsonValue& data = QJsonValue::Null) {
    QJsonObject answer = accepted(data);
    answer.insert("reason", reason);
    return answer;
}

// An accepted page of a list: its rows and "count", the rows of the whole list (this page's own
// size unless given).
inline QJsonObject acceptedPage(const QJsonArray& rows, qint64 count = -1) {
    QJsonObject page = accepted(rows);
    page.insert("count", count < 0 ? rows.size() : count);
    return page;
}

// Refused: "status" false with the reason and the messages the user may be shown (no data).
inline QJsonObject refused(const QString& reason, const QJsonArray& messages = {}) {
    return {{"status", false},
            {"reason", reason.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(reason)},
            {"message", messages}};
}

// Refused with one message for the user and no reason.
inline QJsonObject refusedSaying(const QString& code, const QString& text) {
    return refused(QString(), {message(code, text)});
}

} // namespace kmt::test
