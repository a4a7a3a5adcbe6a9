// The gallery of shared controls in both layouts: every control drawn without a QML warning, each
// sheet opened. With KMT_SCREENSHOT_DIR set, the window is written there as PNG files.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/base_ui/offline_banner_state.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_feat_gallery/controller/gallery_ctrl.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

class TestGalleryPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The screenshots show the texts the user reads.
    void initTestCase() { QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance())); }
    void everyControlInBothLayouts_data();
    void everyControlInBothLayouts();

private:
    void shoot(kmt::test::QmlHarness& harness, const QString& name);
};

void TestGalleryPage::shoot(kmt::test::QmlHarness& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

void TestGalleryPage::everyControlInBothLayouts_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QStringLiteral("GalleryPageM") << QSize(400, 860);
    QTest::newRow("tablet") << QStringLiteral("GalleryPageW") << QSize(1280, 860);
}

void TestGalleryPage::everyControlInBothLayouts() {
    QFETCH(QString, page);
    QFETCH(QSize, size);
    kmt::gallery::GalleryCtrl ctrl; // outlives the page
    kmt::test::QmlHarness harness;
    kmt::ManualClock clock;
    kmt::TapGuard guard(clock);
    kmt::ShowPopup popup(&harness.engine(), &guard);
    kmt::AppConfig config;
    harness.registry().put(&guard);
    harness.registry().put(&popup);
    harness.registry().put(&config);
    harness.window().resize(size);
    harness.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));

    ctrl.setVatRate(8);
    ctrl.setDropdownValue(1);
    QObject* root = harness.load(QUrl(QStringLiteral("qrc:/Kmt/Feat/Gallery/ui/%1.qml").arg(page)),
                                 {{"controller", QVariant::fromValue<QObject*>(&ctrl)}});
    QVERIFY(root);
    KMT_WAIT_FOR_ITEM(harness, page.left(1).toLower() + page.mid(1));

    for (const char* name :
         {"galleryAppBar", "galleryElevated", "galleryLoading", "galleryBorder", "galleryBackConfirm",
          "galleryFilterOn", "galleryFilterOff", "galleryMultiButton", "galleryProduct", "galleryNetwork",
          "galleryMoneyLine", "galleryTextLine", "gallerySearch", "galleryDropdown", "galleryChips",
          "galleryDate"}) {
        QQuickItem* item = harness.find(QLatin1String(name));
        QVERIFY2(item && item->isVisible() && item->width() > 0 && item->height() > 0, name);
    }
    // The offline banner of the page, red.
    auto* state = root->findChild<kmt::OfflineBannerState*>();
    QVERIFY(state);
    state->setIsOffline(true);
    QTRY_VERIFY(harness.find("offlineBannerLine") && harness.find("offlineBannerLine")->isVisible());
    KMT_CLICK(harness, "offlineBannerToggle");
    const QString layout = page.right(1);
    shoot(harness, QStringLiteral("gallery_%1").arg(layout));

    KMT_CLICK(harness, "galleryOpenVatButton");
    KMT_WAIT_FOR_ITEM(harness, "vatEntry8");
    shoot(harness, QStringLiteral("gallery_%1_vat").arg(layout));
    KMT_CLICK(harness, "vatEntry10");
    QTRY_COMPARE(ctrl.vatRate(), 10);
    KMT_WAIT_FOR_ITEM_GONE(harness, "vatEntry8");

    clock.advance(3000);
    KMT_CLICK(harness, "galleryOpenSheetButton");
    KMT_WAIT_FOR_ITEM(harness, "galleryMenuItem");
    shoot(harness, QStringLiteral("gallery_%1_sheet").arg(layout));
    KMT_CLICK(harness, "galleryMenuItem");
    QCOMPARE(ctrl.lastEvent(), QStringLiteral("menu"));
    KMT_WAIT_FOR_ITEM_GONE(harness, "galleryMenuItem");

    clock.advance(3000);
    KMT_CLICK(harness, "galleryOpenDateButton");
    KMT_WAIT_FOR_ITEM(harness, "datePickerGrid");
    shoot(harness, QStringLiteral("gallery_%1_date").arg(layout));
    KMT_VERIFY_QML_CLEAN(harness);
}

QTEST_MAIN(TestGalleryPage)
#include "tst_gallery_page.moc"
