#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>

namespace kmt {

// Reads codes from camera pictures: one picture at a time on a worker thread; pictures offered
// while one is being read are dropped, so a slow read never piles up the camera's frames.
class BarcodeFrameReader : public QObject {
    Q_OBJECT
public:
    explicit BarcodeFrameReader(QObject* parent = nullptr);
    ~BarcodeFrameReader() override;

    // Starts reading `frame` unless a read is running. False when it was dropped.
    bool offer(const QImage& frame);
    bool isBusy() const { return m_busy; }

    // The code in `frame` (made grey first): the shop's 1-D codes (EAN-13, EAN-8, UPC-A, UPC-E,
    // Code 128, Code 39, Code 93, ITF, Codabar) and QR codes; empty when there is none.
    static QString readCode(const QImage& frame);

Q_SIGNALS:
    // A read found `code` (never empty).
    void codeRead(const QString& code);

private:
    QFutureWatcher<QString> m_watcher;
    bool m_busy = false;
};

} // namespace kmt
