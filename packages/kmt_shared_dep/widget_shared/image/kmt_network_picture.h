#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

namespace kmt {

// A picture from an address (http, https, file or qrc), drawn to cover the item and clipped to
// its rounded corners. Network pictures go through the engine's network access with a time-out
// and a size limit, and are kept in a small memory cache by address. `progress` is the share
// received, or -1 while the total is unknown (or the count ran past it).
class KMTNetworkPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KMTNetworkPicture)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    // Larger pictures are refused: a product picture has no business being this big.
    static constexpr qint64 maxBytes = 10 * 1024 * 1024;
    static constexpr int timeoutMs = 30'000;

    explicit KMTNetworkPicture(QQuickItem* parent = nullptr);
    ~KMTNetworkPicture() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    double radius() const { return m_radius; }
    void setRadius(double radius);
    Status status() const { return m_status; }
    double progress() const { return m_progress; }

    void paint(QPainter* painter) override;

    // The share received for a count and a reported total: -1 when the total is unknown or the
    // count ran past it.
    static double shareOf(qint64 received, qint64 total);
    // Forgets every cached picture.
    static void clearCache();

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void statusChanged();
    void progressChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void abort();
    void finish(const QImage& image);
    void setStatus(Status status);
    void setProgress(double progress);

    QUrl m_source;
    double m_radius = 8;
    Status m_status = Null;
    double m_progress = -1;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};

} // namespace kmt
