/*
 * Percent-encodes the UTF-8 bytes of a text; the result is plain ASCII, so Latin-1 holds it
 * exactly.
 */
#include "kmt_shared_dep/utils/url/path_segment.h"

#include <QUrl>

namespace kmt::url {

QString pathSegment(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace kmt::url
