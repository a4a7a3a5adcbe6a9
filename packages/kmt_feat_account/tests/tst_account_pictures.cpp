// The account pages' pictures: the sizes of LoginDimens, the logo, the desktop and tablet frame's
// decorations, the login page's QR code of the app's download link, and every picture of the
// asset package loading. With KMT_SCREENSHOT_DIR set, the login page is written there in both
// layouts.

#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_feat_account/controller/login_ctrl.h"
#include "kmt_feat_account/values/login_dimens.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/image/kmt_qr_code.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cmath>
#include <memory>

using namespace kmt;
using namespace kmt::account;

namespace {

// A decoration is drawn at the size it fills, not larger: the picture it holds (its implicit
// size) is no wider and no higher than the item, once it has loaded. A cropped picture covers its
// item and overhangs it by its drawing's own proportions, a pixel or two.
void verifyDrawnAtItsSize(QQuickItem* picture) {
    QVERIFY(picture);
    QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
    QVERIFY2(picture->width() > 0 && picture->height() > 0, qPrintable(picture->objectName()));
    const qreal ratio = picture->window() ? picture->window()->effectiveDevicePixelRatio() : 1.0;
    const auto fits = [ratio](qreal held, qreal shown) {
        return held * ratio <= std::ceil(shown * ratio) * 1.01 + 1;
    };
    QVERIFY2(fits(picture->implicitWidth(), picture->width()) &&
                 fits(picture->implicitHeight(), picture->height()),
             qPrintable(QStringLiteral("%1 holds %2 x %3 for %4 x %5")
                            .arg(picture->objectName())
                            .arg(picture->implicitWidth())
                            .arg(picture->implicitHeight())
                            .arg(picture->width())
                            .arg(picture->height())));
}

} // namespace

class TestAccountPictures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::QmlHarness> harness;
    kmt::ManualClock clock;
    std::unique_ptr<kmt::ClockService> clockService;
    std::unique_ptr<kmt::AppConfig> config;
    std::unique_ptr<LoginCtrl> loginCtrl;
    std::unique_ptr<kmt::EnvSwitcher> env;
    std::unique_ptr<kmt::TapGuard> tapGuard;

private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void init() {
        harness = std::make_unique<test::QmlHarness>();
        clockService = std::make_unique<kmt::ClockService>(&clock);
        config = std::make_unique<kmt::AppConfig>();
        harness->registry().put<kmt::Clock>(clockService.get());
        harness->registry().put(config.get());
        env = std::make_unique<kmt::EnvSwitcher>(kmt::ServerAddresses{
            "https://api.example", "https://dev.example:8084", "https://dev.example:8080"});
        tapGuard = std::make_unique<kmt::TapGuard>(clock);
        harness->registry().put(env.get());
        harness->registry().put(tapGuard.get());
    }
    void cleanup() {
        harness.reset();
        tapGuard.reset();
        env.reset();
        loginCtrl.reset();
        config.reset();
        clockService.reset();
    }

    void sizesByDevice_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QSizeF>("logo");
        QTest::addColumn<QSizeF>("card");
        QTest::newRow("desktop device") << true << true << QSizeF(680, 200) << QSizeF(1360, 1720);
        QTest::newRow("tablet") << true << false << QSizeF(460, 140) << QSizeF(1300, 1350);
        QTest::newRow("phone") << false << false << QSizeF(380, 120) << QSizeF(1300, 1350);
        // A phone-sized window on a desktop system is laid out as a phone.
        QTest::newRow("small desktop window") << false << true << QSizeF(380, 120) << QSizeF(1300, 1350);
    }
    void sizesByDevice() {
        QFETCH(bool, tablet);
        QFETCH(bool, desktop);
        QFETCH(QSizeF, logo);
        QFETCH(QSizeF, card);
        QCOMPARE(LoginDimens::logo(tablet, desktop), logo);
        QCOMPARE(LoginDimens::card(tablet, desktop), card);
        QCOMPARE(LoginDimens::qrCode(), 134.0);
    }

    // On a desktop device the frame shows the side picture and the credits, not the bottom
    // picture; on a handheld tablet the opposite.
    void framePictures_data() {
        QTest::addColumn<bool>("desktop");
        QTest::newRow("desktop device") << true;
        QTest::newRow("tablet") << false;
    }
    void framePictures() {
        QFETCH(bool, desktop);
        harness->window().resize(1280, 800);
        auto* frame = qobject_cast<QQuickItem*>(harness->loadText(R"(
            import QtQuick
            import Kmt.Feat.Account
            BackgroundImageBingW { width: 1280; height: 800 })",
                                                                  {{"desktop", desktop}}));
        QVERIFY(frame);
        harness->window().show();
        for (const char* name : {"loginSidePicture", "loginCredits"}) {
            QQuickItem* picture = harness->find(QString::fromLatin1(name));
            QCOMPARE(picture->isVisible(), desktop);
            if (desktop)
                verifyDrawnAtItsSize(picture);
        }
        QQuickItem* bottom = harness->find(QStringLiteral("loginBottomPicture"));
        QCOMPARE(bottom->isVisible(), !desktop);
        if (!desktop)
            verifyDrawnAtItsSize(bottom);
        QVERIFY(harness->find(QStringLiteral("loginDots"))->isVisible());
        verifyDrawnAtItsSize(harness->find(QStringLiteral("loginDots")));
        // The card keeps clear of the blue band on a desktop device.
        QQuickItem* card = harness->find(QStringLiteral("accountCard"));
        if (desktop)
            QVERIFY(card->x() + card->width() <= 1280 * 0.65 + 0.5);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    // Every picture the pages draw is in the resources and reads as a picture.
    void picturesLoad_data() {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"icons/logo_tallyra.svg", "icon_figma/customer_done.svg", "images/background/bg_dot.svg",
              "images/background/bg_win.svg", "images/background/bg_credits.svg",
              "images/background/login_bottom.svg", "images/background/tallyra1.svg"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void picturesLoad() {
        QFETCH(QString, path);
        auto* image = qobject_cast<QQuickItem*>(
            harness->loadText(R"(
            import QtQuick
            Image { width: 100; height: 100; fillMode: Image.PreserveAspectFit })",
                              {{"source", QUrl(QStringLiteral("qrc:/Kmt/Assets/resources/") + path)}}));
        QVERIFY(image);
        QTRY_COMPARE(image->property("status").toInt(), 1);
        QVERIFY(image->property("sourceSize").toSize().width() > 0);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    // A page is built before it has its size (the login form's logo is as wide as the form): the
    // logo waits for a size of its own rather than being drawn at the drawing's size first.
    void logoWaitsForItsSize() {
        auto* root = qobject_cast<QQuickItem*>(harness->loadText(R"(
            import QtQuick
            import Kmt.SharedDep
            Item {
                KMTLogo { objectName: "fixtureLogo"; logoHeight: 0 }
            })"));
        QVERIFY(root);
        QQuickItem* logo = harness->find(QStringLiteral("fixtureLogo"));
        QVERIFY(logo);
        QQuickItem* picture = harness->findItem(logo, QStringLiteral("kmtLogoPicture"));
        QVERIFY(picture);
        QCOMPARE(logo->width(), 0.0);
        QCOMPARE(picture->property("status").toInt(), 0); // Image.Null: nothing drawn
        QCOMPARE(picture->implicitWidth(), 0.0);
        logo->setProperty("logoHeight", 50);
        QCOMPARE(logo->width(), 170.0);
        verifyDrawnAtItsSize(picture);
        KMT_VERIFY_QML_CLEAN(*harness);
    }

    void loginPages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << "LoginPageM.qml" << QSize(400, 820);
        QTest::newRow("tablet") << "LoginPageW.qml" << QSize(1280, 800);
    }
    void loginPages() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        loginCtrl = std::make_unique<LoginCtrl>();
        harness->window().resize(size);
        config->setWindow(&harness->window());
        config->initDesignApp();
        auto* view = qobject_cast<QQuickItem*>(
            harness->load(QUrl(QStringLiteral("qrc:/Kmt/Feat/Account/ui/") + file),
                          {{"controller", QVariant::fromValue<QObject*>(loginCtrl.get())}}));
        QVERIFY(view);
        view->setSize(size);
        harness->window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness->window()));
        QQuickItem* logo = harness->find(QStringLiteral("loginLogoImage"));
        QTRY_COMPARE(logo->property("status").toInt(), 1);
        QVERIFY(logo->width() > 0 && logo->width() <= view->width());
        const bool wide = file.endsWith(QLatin1String("W.qml"));
        QQuickItem* qr = harness->find(QStringLiteral("loginQrCode"));
        QCOMPARE(qr != nullptr, wide);
        if (wide) {
            QCOMPARE(qr->property("text").toString(), QStringLiteral(TALLYRA_APP_DOWNLOAD_URL));
            QVERIFY(qr->property("modules").toInt() >= 21);
            QCOMPARE(qr->width(), 134 * config->ratioWidth());
            QVERIFY(qr->isVisible());
        } else {
            verifyDrawnAtItsSize(harness->find(QStringLiteral("loginBottomPicture")));
        }
        KMT_SCREENSHOT(*harness, QStringLiteral("login_") + QTest::currentDataTag());
        KMT_VERIFY_QML_CLEAN(*harness);
    }
};

QTEST_MAIN(TestAccountPictures)
#include "tst_account_pictures.moc"
