#pragma once

#include <QObject>

namespace kmt {

// What a request waits for: its reply finished, or the request gave up on it (cancelled, timed
// out, too large) and stops waiting without aborting a reply Qt has started.
class ReplyWait : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void ended();
};

} // namespace kmt
