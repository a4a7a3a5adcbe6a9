#include "kmt_feat_product/platform/product_image_cache.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace kmt::product {

namespace {

QString defaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("product_image_cache"));
}

// The extension the server's file name carries, so the copy goes back under a picture's name.
QString suffixOf(const QUrl& url) {
    const QString suffix = QFileInfo(url.path()).suffix().toLower();
    static const QStringList known{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                   QStringLiteral("webp"), QStringLiteral("gif")};
    return known.contains(suffix) ? suffix : QStringLiteral("jpg");
}

} // namespace

ProductImageCache::ProductImageCache(QString folder, qint64 maxTotalBytes, QObject* parent)
    : QObject(parent), m_folder(folder.isEmpty() ? defaultFolder() : std::move(folder)),
      m_maxTotalBytes(maxTotalBytes) {}

QNetworkAccessManager* ProductImageCache::network() {
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

QString ProductImageCache::pathFor(const QUrl& url) const {
    const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(key) + u'.' + suffixOf(url));
}

QCoro::Task<std::optional<QString>> ProductImageCache::fileFor(QUrl url) {
    if (url.isEmpty() || !url.isValid())
        co_return std::nullopt;
    const QString path = pathFor(url);
    const bool kept = QFileInfo(path).isFile();
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        co_return std::nullopt;
    // The copy is checked against the server every time: another device may have replaced the
    // picture under the same address, and a save sends back whatever copy this device holds.
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QPointer<QNetworkReply> reply(network()->get(request));
    QNetworkReply* raw = reply.data();
    connect(raw, &QNetworkReply::downloadProgress, raw, [raw](qint64 received, qint64 total) {
        if (received > maxPictureBytes || total > maxPictureBytes)
            raw->abort();
    });
    co_await qCoro(raw).waitForFinished();
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No answer at all (no connection, time-out), or a server that failed to answer about the
    // picture: the copy is all there is, and it is used as it is.
    const bool unanswered = !status.isValid() || status.toInt() >= 500;
    if (unanswered)
        co_return kept ? keep(path) : std::nullopt;
    if (reply->error() != QNetworkReply::NoError) {
        // The server says the picture is gone (or too large to be one): the copy is no longer
        // the product's picture.
        QFile::remove(path);
        co_return std::nullopt;
    }
    const QByteArray bytes = reply->readAll();
    // An error page answered with 200 is not kept as the product's picture.
    if (bytes.isEmpty() || bytes.size() > maxPictureBytes || QImage::fromData(bytes).isNull()) {
        QFile::remove(path);
        co_return std::nullopt;
    }
    if (!QDir().mkpath(m_folder))
        co_return std::nullopt;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        co_return std::nullopt;
    trim(path);
    co_return path;
}

std::optional<QString> ProductImageCache::keep(const QString& path) {
    // Touched on use, so the bound drops the copies nobody opened for longest.
    QFile kept(path);
    if (kept.open(QIODevice::ReadWrite))
        kept.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return path;
}

void ProductImageCache::trim(const QString& keep) {
    QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();
    // Oldest first (QDir::Time is newest first; reversed).
    for (const QFileInfo& file : files) {
        if (total <= m_maxTotalBytes)
            break;
        if (file.absoluteFilePath() == QFileInfo(keep).absoluteFilePath())
            continue;
        if (QFile::remove(file.absoluteFilePath()))
            total -= file.size();
    }
}

} // namespace kmt::product

#include "moc_product_image_cache.cpp"
