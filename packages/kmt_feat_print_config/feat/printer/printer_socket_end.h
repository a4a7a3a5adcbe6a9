#pragma once

#include <QtGlobal>

#include <optional>

namespace kmt::print::socket_end {

// The end of a network print is watched on a socket of our own: Qt reports a printer's reset and
// its orderly close both as "remote host closed", and a reset is how a printer says it dropped
// bytes it had not read. These few calls are the plain system socket calls, on a duplicate of the
// connection so that Qt's socket can be let go.

using Handle = qintptr;
inline constexpr Handle kInvalid = -1;

// A non-blocking duplicate of `descriptor`, or kInvalid.
Handle duplicate(qintptr descriptor);
void close(Handle handle);
// Sends the end of the job (FIN) after the bytes already written; the connection stays readable.
bool shutdownWrite(Handle handle);

enum class ReadResult { data, nothingYet, orderlyClose, failed };
// Reads and drops what the printer sent (status bytes), telling how the connection stands.
ReadResult readAndDrop(Handle handle);
// The job's bytes not yet acknowledged by the printer; none where the system cannot tell.
// `endSent`: the end of stream was sent (shutdownWrite), and is left out of the count.
std::optional<qint64> unacknowledged(Handle handle, bool endSent = true);

} // namespace kmt::print::socket_end
