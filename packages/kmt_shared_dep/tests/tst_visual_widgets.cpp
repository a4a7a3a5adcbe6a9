// The drawn shared widgets: the QR code read back by a barcode reader, the network picture (a
// real HTTP server on loopback, a real file) clipped to its rounded corners, the card's border
// and shadow options, the VAT tag's border, the shimmer's rows, the quantity box's scale from the
// current company, the dropdown's menu over the chosen item and the action bar's sheet width.

#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/image/kmt_network_picture.h"
#include "kmt_shared_dep/widget_shared/image/kmt_qr_code.h"
#include "kmt_shared_dep/widget_shared/input/input_quantity.h"
#include "support/fake_server.h"
#include "support/qml_harness.h"

#include <QBuffer>
#include <QPainter>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <ZXing/ReadBarcode.h>

#include <memory>

namespace {

QByteArray pngOf(QColor colour, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The picture as the item paints it, on a transparent canvas of its size.
QImage painted(kmt::KMTNetworkPicture& picture) {
    QImage canvas(picture.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    picture.paint(&painter);
    return canvas;
}

} // namespace

class TestVisualWidgets : public QObject {
    Q_OBJECT

    std::unique_ptr<kmt::test::QmlHarness> harness;
    kmt::ManualClock clock;
    std::unique_ptr<kmt::TapGuard> guard;
    std::unique_ptr<kmt::AppConfig> config;

    QQuickItem* load(const QByteArray& qml, const QVariantMap& properties = {}) {
        return qobject_cast<QQuickItem*>(harness->loadText(qml, properties));
    }

private Q_SLOTS:
    void init() {
        harness = std::make_unique<kmt::test::QmlHarness>();
        guard = std::make_unique<kmt::TapGuard>(clock);
        config = std::make_unique<kmt::AppConfig>();
        harness->registry().put(guard.get());
        harness->registry().put(config.get());
        harness->window().resize(900, 700);
        harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness->window()));
        kmt::KMTNetworkPicture::clearCache();
    }
    void cleanup() {
        harness.reset();
        config.reset();
        guard.reset();
    }

    void qrCodeReadsBack_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("link") << "https://tallyra.vn/app";
        QTest::newRow("Vietnamese") << QString::fromUtf8("Tải ứng dụng Tallyra");
        QTest::newRow("long") << QString(600, u'x');
    }
    void qrCodeReadsBack() {
        QFETCH(QString, text);
        const QImage code = kmt::KMTQrCode::encode(text);
        QVERIFY(!code.isNull());
        QCOMPARE(code.width(), code.height());
        // Four pixels a module with a quiet zone of four modules, as a reader wants it.
        const int scale = 4;
        const int side = (code.width() + 8) * scale;
        QImage grey(side, side, QImage::Format_Grayscale8);
        grey.fill(255);
        for (int y = 0; y < code.height(); ++y)
            for (int x = 0; x < code.width(); ++x)
                if (code.pixelIndex(x, y) == 1)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            grey.setPixel((x + 4) * scale + dx, (y + 4) * scale + dy, qRgb(0, 0, 0));
        const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                    int(grey.bytesPerLine()));
        const ZXing::Result result = ZXing::ReadBarcode(view);
        QVERIFY(result.isValid());
        QCOMPARE(QString::fromStdString(result.text()), text);
    }

    void qrCodeWithoutText_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("beyond the largest code") << QString(8000, u'9') + QString(8000, u'x');
    }
    void qrCodeWithoutText() {
        QFETCH(QString, text);
        QVERIFY(kmt::KMTQrCode::encode(text).isNull());
        kmt::KMTQrCode item;
        item.setText(text);
        QCOMPARE(item.modules(), 0);
    }

    void shareReceived_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("share");
        QTest::newRow("half") << qint64(50) << qint64(100) << 0.5;
        QTest::newRow("all") << qint64(100) << qint64(100) << 1.0;
        QTest::newRow("nothing yet") << qint64(0) << qint64(100) << 0.0;
        QTest::newRow("no total") << qint64(50) << qint64(-1) << -1.0;
        QTest::newRow("zero total") << qint64(0) << qint64(0) << -1.0;
        QTest::newRow("past the total") << qint64(150) << qint64(100) << -1.0;
    }
    void shareReceived() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, share);
        QCOMPARE(kmt::KMTNetworkPicture::shareOf(received, total), share);
    }

    // Drawn to cover the box, the corners cut round.
    void networkPictureFromServer() {
        kmt::test::FakeServer server;
        server.on("GET", "/p/red.png", kmt::test::FakeReply::raw(200, pngOf(Qt::red, {80, 40}), "image/png"));
        server.on("GET", "/p/broken.png", kmt::test::FakeReply::raw(200, "not a picture", "image/png"));
        QQuickItem* root = load(R"(
            import QtQuick
            import Kmt.SharedDep
            KMTImageNetwork { width: 60; height: 60; radius: 16
                errorView: Component { Item { objectName: "pictureError" } } })",
                                {{"url", server.baseUrl() + QStringLiteral("/p/red.png")}});
        QVERIFY(root);
        auto* picture =
            qobject_cast<kmt::KMTNetworkPicture*>(harness->find(QStringLiteral("networkPicture")));
        QVERIFY(picture);
        QTRY_COMPARE(picture->status(), kmt::KMTNetworkPicture::Ready);
        QCOMPARE(picture->progress(), 1.0);
        QVERIFY(!root->property("failed").toBool());
        const QImage shown = painted(*picture);
        QCOMPARE(qAlpha(shown.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(shown.pixel(59, 59)), 0);
        QCOMPARE(QColor(shown.pixel(30, 30)), QColor(Qt::red));
        QCOMPARE(QColor(shown.pixel(30, 1)), QColor(Qt::red));

        root->setProperty("url", server.baseUrl() + QStringLiteral("/p/broken.png"));
        QTRY_COMPARE(picture->status(), kmt::KMTNetworkPicture::Error);
        QVERIFY(root->property("failed").toBool());
        QVERIFY(harness->find(QStringLiteral("pictureError")));
        root->setProperty("url", server.baseUrl() + QStringLiteral("/p/missing.png"));
        QTRY_VERIFY(root->property("failed").toBool());
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void networkPictureFromFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("blue.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(Qt::blue, {20, 20}));
        file.close();
        kmt::KMTNetworkPicture picture;
        picture.setSize({40, 40});
        picture.setRadius(0);
        picture.setSource(QUrl::fromLocalFile(path));
        QCOMPARE(picture.status(), kmt::KMTNetworkPicture::Ready);
        QCOMPARE(QColor(painted(picture).pixel(0, 0)), QColor(Qt::blue));
    }

    void cardOptions() {
        QQuickItem* root = load(R"(
            import QtQuick
            import Kmt.SharedDep
            Row {
                KMTCardBase { objectName: "shadowed"; width: 80; height: 40 }
                KMTCardBase { objectName: "flat"; width: 80; height: 40; getShadow: false }
            })");
        QVERIFY(root);
        auto shadows = [&](const char* card) {
            int n = 0;
            for (QQuickItem* child : harness->find(QString::fromLatin1(card))->childItems())
                n += child->objectName() == QLatin1String("cardShadow");
            return n;
        };
        QCOMPARE(shadows("shadowed"), 3);
        QCOMPARE(shadows("flat"), 0);
        QQuickItem* box = kmt::test::QmlHarness::findItem(harness->find(QStringLiteral("flat")), "cardBox");
        QCOMPARE(box->property("border").value<QObject*>()->property("color").value<QColor>(),
                 QColor(Qt::white));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void taxBorderAtHalfOpacity() {
        QQuickItem* tax = load(R"(
            import QtQuick
            import Kmt.SharedDep
            KMTTax { text: "10%" })");
        QVERIFY(tax);
        const QColor border = tax->property("border").value<QObject*>()->property("color").value<QColor>();
        QCOMPARE(border.alpha(), 128);
        QCOMPARE(border.rgb(), QColor(0x00, 0x74, 0xBD).rgb());
    }

    void shimmerRows() {
        QQuickItem* root = load(R"(
            import QtQuick
            import Kmt.SharedDep
            KMTShimmerLoading { width: 300; height: 600 })");
        QVERIFY(root);
        QList<QQuickItem*> rows;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (child->objectName() == QLatin1String("shimmerRow"))
                    rows.append(child);
                collect(child);
            }
        };
        collect(root);
        QCOMPARE(rows.size(), 5);
        const QList<QQuickItem*> parts = rows.first()->childItems();
        QCOMPARE(parts.first()->height(), 24.0);
        QCOMPARE(parts.first()->width(), 300.0 - 32);
        const QList<QQuickItem*> pair = parts.at(1)->childItems();
        QCOMPARE(pair.size(), 2);
        QCOMPARE(pair.at(0)->height(), 16.0);
        // Positioners lay out on the next polish.
        QTRY_COMPARE(pair.at(1)->x() - (pair.at(0)->x() + pair.at(0)->width()), 30.0);
        QTRY_COMPARE(rows.at(1)->y() - (rows.at(0)->y() + rows.at(0)->height()), 15.0);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void quantityScaleOfTheCompany() {
        QCOMPARE(kmt::InputQuantityQml::quantityScaleOf(nullptr), 6);
        kmt::AppInfor info(nullptr, nullptr);
        info.lastCompany.roundScaleQuantity = 2;
        QCOMPARE(kmt::InputQuantityQml::quantityScaleOf(&info), 2);
        info.lastCompany.roundScaleQuantity = std::nullopt;
        QCOMPARE(kmt::InputQuantityQml::quantityScaleOf(&info), 6);

        info.lastCompany.roundScaleQuantity = 3;
        harness->registry().put(&info);
        QQuickItem* box = load(R"(
            import QtQuick
            import Kmt.SharedDep
            KMTInputQuantity { controller: TextEditingController { text: "1" } })");
        QVERIFY(box);
        QCOMPARE(box->property("lastDecimal").toInt(), 3);
        QMetaObject::invokeMethod(box, "plus");
        QCOMPARE(box->property("controller").value<QObject*>()->property("text").toString(),
                 QStringLiteral("2"));
        harness.reset();
    }

    // The menu opens with the chosen row over the field.
    void dropdownMenuOverTheChoice() {
        QQuickItem* root = load(R"(
            import QtQuick
            import Kmt.SharedDep
            Item {
                DropdownButtonCustom { objectName: "dropdown"; x: 40; y: 300; width: 300; value: 3
                    items: [{ value: 0, text: "A" }, { value: 1, text: "B" }, { value: 2, text: "C" },
                            { value: 3, text: "D" }, { value: 4, text: "E" }] }
            })");
        QVERIFY(root);
        QQuickItem* field = harness->find(QStringLiteral("dropdown"));
        KMT_CLICK(*harness, QStringLiteral("dropdown"));
        KMT_WAIT_FOR_ITEM(*harness, "dropdownItem3");
        QQuickItem* chosen = harness->find(QStringLiteral("dropdownItem3"));
        QTRY_COMPARE(qRound(chosen->mapToScene(QPointF(0, chosen->height() / 2)).y()),
                     qRound(field->mapToScene(QPointF(0, field->height() / 2)).y()));
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    // On a desktop system the extra-actions sheet is at most a third of the window wide.
    void multiButtonSheetOnDesktop() {
        QQuickItem* bar = load(R"(
            import QtQuick
            import Kmt.SharedDep
            KMTMultiButton { width: 900; title: "label_confirm"; isShowMore: true; tablet: true; desktop: true
                moreItems: Component { KMTItemBottomSheet { objectName: "moreRow"; title: "label_menu" } } })");
        QVERIFY(bar);
        KMT_CLICK(*harness, QStringLiteral("multiMoreButton"));
        KMT_WAIT_FOR_ITEM(*harness, "moreRow");
        QQuickItem* box = harness->find(QStringLiteral("sheetBox"));
        QTRY_COMPARE(qRound(box->width()), 300);
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestVisualWidgets)
#include "tst_visual_widgets.moc"
