#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// A QR code of a text, drawn square in the item's shorter side with a quiet zone of one module
// on each side. The code is made once per text (zxing-cpp, error correction level M) and scaled
// without smoothing, so every module stays sharp.
class KMTQrCode : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KMTQrCode)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY backgroundChanged)
    // Modules on a side, quiet zone excluded; 0 when there is no code (empty or too long a text).
    Q_PROPERTY(int modules READ modules NOTIFY textChanged)

public:
    explicit KMTQrCode(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor background() const { return m_background; }
    void setBackground(const QColor& color);
    int modules() const { return m_modules; }

    void paint(QPainter* painter) override;

    // The code as a one-bit image, one pixel a module, with no quiet zone; null for an empty text
    // or one the code cannot hold.
    static QImage encode(const QString& text);

Q_SIGNALS:
    void textChanged();
    void colorChanged();
    void backgroundChanged();

private:
    QString m_text;
    QColor m_color = Qt::black;
    QColor m_background = Qt::white;
    QImage m_code;
    int m_modules = 0;
};

} // namespace kmt
