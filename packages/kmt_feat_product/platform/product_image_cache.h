#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace kmt::product {

// The product pictures downloaded for the editor, kept on disk by their address: an edit that
// leaves the picture alone sends this copy back, so the product keeps its picture whatever the
// server does with an update that names no file. Each look-up downloads the picture again and
// replaces the copy; the copy alone serves only while the server cannot be reached. The folder is
// bounded: past `maxTotalBytes` the copies used longest ago go first.
class ProductImageCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultMaxTotalBytes = 64 * 1024 * 1024;
    // A larger download is no product picture: it is dropped.
    static constexpr qint64 maxPictureBytes = 10 * 1024 * 1024;
    static constexpr int timeoutMs = 15'000;

    // `folder`: the program's cache folder's "product_image_cache" unless a test gives another.
    explicit ProductImageCache(QString folder = {}, qint64 maxTotalBytes = defaultMaxTotalBytes,
                               QObject* parent = nullptr);

    // The local file holding the picture at `url` as the server has it now; the copy kept before
    // when the server cannot be reached (no answer, or a server error). None for an empty address,
    // a picture the server no longer has, an answer that is no picture or too large, no copy
    // without an answer, or a folder that cannot be written.
    QCoro::Task<std::optional<QString>> fileFor(QUrl url);

    QString folder() const { return m_folder; }
    // The file `url` is kept in, whether or not it is there yet.
    QString pathFor(const QUrl& url) const;

private:
    // The kept copy at `path`, marked as used now.
    static std::optional<QString> keep(const QString& path);
    // Removes the copies used longest ago until the folder holds at most the bound; `keep` stays.
    void trim(const QString& keep);
    QNetworkAccessManager* network();

    QString m_folder;
    qint64 m_maxTotalBytes;
    QNetworkAccessManager* m_network = nullptr;
};

} // namespace kmt::product
