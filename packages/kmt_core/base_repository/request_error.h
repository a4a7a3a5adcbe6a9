#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace kmt {

// Ends a repository call that got no answer: no server envelope came back (transport failure,
// time-out, an error status without a failure envelope, a cancelled request, a reply above the
// size limit) or the answer could not be decoded. The code after the co_await does not run; the
// controller's runner catches it.
class RequestError : public std::exception {
public:
    enum class Kind {
        ConnectTimeout, // no connection within the connect time-out
        ReceiveTimeout, // the server went quiet for longer than the receive time-out
        HttpStatus,     // a reply with a status outside 200..299 and no failure envelope
        Connection,     // no reply at all: refused, unreachable, TLS rejected
        Cancelled,      // the owning controller closed
        Decode,         // a reply whose body is not the expected JSON
        TooLarge,       // a reply body above the size limit, aborted while it came
    };

    RequestError(Kind kind, QString detail, int httpStatus = 0, QByteArray body = {})
        : m_kind(kind), m_detail(std::move(detail)), m_httpStatus(httpStatus), m_body(std::move(body)),
          m_what(m_detail.toStdString()) {}

    // A write that failed before a byte of its body left the program (the connection refused, the
    // host not found, no connection within the connect time-out): the server cannot have it.
    static RequestError notSent(Kind kind, QString detail) {
        RequestError error(kind, std::move(detail));
        error.m_nothingSent = true;
        return error;
    }

    Kind kind() const { return m_kind; }
    bool isTimeout() const { return m_kind == Kind::ConnectTimeout || m_kind == Kind::ReceiveTimeout; }
    // Whether a write that ended this way may still have been taken by the server, so that it must
    // not be sent again before the server is asked: every end but a write that never left, a
    // closed controller's cancel and a refused login (the server took nothing then). A connection
    // closed once the body went out is a lost answer, whatever Qt names it.
    bool mayHaveBeenTaken() const {
        return !m_nothingSent && m_kind != Kind::Cancelled && m_httpStatus != 401;
    }
    // The write never left the program (see notSent).
    bool nothingSent() const { return m_nothingSent; }
    // The same end, of a write its controller keeps until the server is asked what it holds: its
    // answer was lost, the server may have it, and the user's next tap settles it.
    RequestError keptUnanswered() const {
        RequestError error(*this);
        error.m_keptUnanswered = true;
        return error;
    }
    bool isKeptUnanswered() const { return m_keptUnanswered; }
    // The reply's status, 0 when no reply came.
    int httpStatus() const { return m_httpStatus; }
    // The reply's body, empty when no reply came.
    const QByteArray& body() const { return m_body; }
    const QString& detail() const { return m_detail; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    QString m_detail;
    int m_httpStatus;
    QByteArray m_body;
    std::string m_what;
    bool m_nothingSent = false;
    bool m_keptUnanswered = false;
};

// The server answered with a failure envelope ("status" not true) where the caller needs its
// data: thrown by the envelopes' dataOrThrow(), shown by the controller's runner by the failure
// envelope's rules. `text` is the envelope's failure text (first message, else reason), possibly
// empty.
class ResponseRefused : public std::exception {
public:
    explicit ResponseRefused(QString text, QString reason = {}, QString code = {})
        : m_text(std::move(text)), m_reason(std::move(reason)), m_code(std::move(code)),
          m_what(m_text.toStdString()) {}
    const QString& text() const { return m_text; }
    // The envelope's "reason" alone, for the few places that show it in place of the messages.
    const QString& reason() const { return m_reason; }
    // The first message's "code", for the places that map the server's codes to texts of their own.
    const QString& code() const { return m_code; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_text;
    QString m_reason;
    QString m_code;
    std::string m_what;
};

} // namespace kmt
