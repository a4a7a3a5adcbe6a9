#pragma once

#include <QString>

namespace kmt::url {

// A text as one path segment of a request: every character that could end or split the segment
// ("/", "?", "#", "%", blanks, ...) is percent-encoded, so a scanned or typed code never reaches
// another path or a query.
QString pathSegment(const QString& text);

} // namespace kmt::url
