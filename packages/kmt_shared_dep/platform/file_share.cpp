#include "kmt_shared_dep/platform/file_share.h"

#include <QDesktopServices>

namespace kmt {

QCoro::Task<ShareResult> FileShare::shareFiles(QStringList paths) {
    Q_UNUSED(paths)
    co_return ShareResult{};
}

bool UrlLauncher::canLaunch(const QUrl& url) const {
    // Local files and web pages have a handler on every desktop; anything else is not ours to open.
    return url.isValid() && (url.isLocalFile() || url.scheme() == u"http" || url.scheme() == u"https");
}

bool UrlLauncher::launch(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace kmt

#include "moc_file_share.cpp"
