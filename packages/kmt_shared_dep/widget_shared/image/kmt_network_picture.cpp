/*
 * Loads the picture for the current source and paints it over the item. setSource and
 * componentComplete lead to load, which drops the previous request, then tries the shared cache, a
 * local read or the network. These paths end in finish, which stores the image and reports
 * progress and status; an empty source just sets Null. m_reply names the one live request, and its
 * handlers ignore any other reply.
 */
#include "kmt_shared_dep/widget_shared/image/kmt_network_picture.h"

#include <QCache>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>

namespace kmt {

namespace {

Q_LOGGING_CATEGORY(lcPicture, "kmt.picture")

// Decoded pictures by address, weighed in kilobytes: about 48 MB in all.
QCache<QUrl, QImage>& cache() {
    static QCache<QUrl, QImage> pictures(48 * 1024);
    return pictures;
}

// At least 1, so that even a tiny picture has a weight. A 1000 x 1000 picture at 4 bytes a pixel
// costs 3906 of the 49152 units, so about twelve fit.
int costOf(const QImage& image) {
    return int(qMax<qint64>(1, image.sizeInBytes() / 1024));
}

} // namespace

KMTNetworkPicture::KMTNetworkPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

// The engine's network manager can outlive the item, so an unfinished transfer is stopped here
// instead of running on for nobody.
KMTNetworkPicture::~KMTNetworkPicture() {
    abort();
}

double KMTNetworkPicture::shareOf(qint64 received, qint64 total) {
    if (total <= 0 || received < 0 || received > total)
        return -1;
    return double(received) / double(total);
}

void KMTNetworkPicture::clearCache() {
    cache().clear();
}

// Before the component is complete the address is only stored, and componentComplete starts the
// first load. Setting the same address again does not retry a failed picture.
void KMTNetworkPicture::setSource(const QUrl& source) {
    if (m_source == source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    if (isComponentComplete())
        load();
}

void KMTNetworkPicture::setRadius(double radius) {
    if (qFuzzyCompare(m_radius, radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void KMTNetworkPicture::componentComplete() {
    QQuickPaintedItem::componentComplete();
    load();
}

void KMTNetworkPicture::setStatus(Status status) {
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void KMTNetworkPicture::setProgress(double progress) {
    // qFuzzyCompare is relative and of little use near 0. Adding 2 moves the range -1 to 1 up to 1
    // to 3.
    if (qFuzzyCompare(m_progress + 2, progress + 2))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

// The member is cleared and the signals are cut first, because QNetworkReply::abort emits finished
// and would otherwise report an error for a request that was dropped. deleteLater is needed since
// this can run inside the reply's own downloadProgress signal.
void KMTNetworkPicture::abort() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

// A null image means failure: progress -1 and Error. The image is stored before the signals go
// out, and progress changes before status.
void KMTNetworkPicture::finish(const QImage& image) {
    m_image = image;
    setProgress(image.isNull() ? -1 : 1);
    setStatus(image.isNull() ? Error : Ready);
    update();
}

// The old picture is dropped at once, so the item is blank while a new one loads. Going from one
// cached picture to another leaves the status at Ready without a statusChanged.
void KMTNetworkPicture::load() {
    abort();
    m_image = QImage();
    setProgress(-1);
    update();
    if (m_source.isEmpty()) {
        setStatus(Null);
        return;
    }
    if (const QImage* cached = cache().object(m_source)) {
        finish(*cached);
        return;
    }
    const QString scheme = m_source.scheme();
    // Local files are read in place, so they never pass through Loading. "qrc:/a.png" opens as
    // ":/a.png"; a missing or oversized file leaves the image null and ends in Error.
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc")) {
        const QString path =
            scheme == QLatin1String("qrc") ? QLatin1Char(':') + m_source.path() : m_source.toLocalFile();
        QImage image;
        QFile file(path);
        if (file.size() <= maxBytes && file.open(QIODevice::ReadOnly))
            image = QImage::fromData(file.readAll());
        if (!image.isNull())
            cache().insert(m_source, new QImage(image), costOf(image));
        finish(image);
        return;
    }
    // An item created outside a QML engine has no network manager, so it ends in Error just like
    // an unsupported scheme.
    QQmlEngine* engine = qmlEngine(this);
    QNetworkAccessManager* network = engine ? engine->networkAccessManager() : nullptr;
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !network) {
        qCWarning(lcPicture) << "no way to load a picture from" << m_source.scheme();
        finish(QImage());
        return;
    }
    setStatus(Loading);
    QNetworkRequest request(m_source);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        if (reply != m_reply)
            return;
        // The announced total refuses a large picture early; the received count covers replies
        // whose total is unknown.
        if (received > maxBytes || total > maxBytes) {
            qCWarning(lcPicture) << "picture larger than" << maxBytes << "bytes refused:" << m_source.host();
            abort();
            finish(QImage());
            return;
        }
        setProgress(shareOf(received, total));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply != m_reply)
            return;
        // Cleared before finish, because a handler of its signals may set a new source and start
        // another request, which clearing afterwards would lose.
        m_reply = nullptr;
        reply->deleteLater();
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image = QImage::fromData(reply->readAll());
        // Only decoded pictures are cached, so a failed address is tried again on its next load.
        // The cache gets its own QImage, as it may evict the entry at any insert.
        if (!image.isNull())
            cache().insert(m_source, new QImage(image), costOf(image));
        finish(image);
    });
}

void KMTNetworkPicture::paint(QPainter* painter) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF area(0, 0, width(), height());
    QPainterPath rounded;
    rounded.addRoundedRect(area, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipPath(rounded);
    // Cover: the picture fills the item, its overflow cut evenly on both sides.
    const QSizeF picture = m_image.size();
    // The larger ratio wins. A 100 x 50 picture in a 50 x 50 item has ratios 0.5 and 1, so it is
    // drawn 100 wide from x = -25 and loses 25 on each side.
    const double scale = qMax(area.width() / picture.width(), area.height() / picture.height());
    const QSizeF drawn = picture * scale;
    const QRectF target((area.width() - drawn.width()) / 2, (area.height() - drawn.height()) / 2,
                        drawn.width(), drawn.height());
    painter->drawImage(target, m_image);
}

} // namespace kmt

#include "moc_kmt_network_picture.cpp"
