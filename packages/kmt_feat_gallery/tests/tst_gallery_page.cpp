// The gallery of shared controls in both layouts: every control drawn without a QML warning, each
// sheet opened. With KMT_SCREENSHOT_DIR set, the window is written there as PNG files.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/base_ui/offline_banner_state.h"
#include "kmt_feat_gallery/controller/gallery_ctrl.h"
#include "support/page_fixture.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

class TestGalleryPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The screenshots show the texts the user reads.
    void initTestCase() { QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance())); }
    // Supplies one row per layout, so the test below runs twice, each time with a fresh fixture
    // and controller.
    void everyControlInBothLayouts_data();
    void everyControlInBothLayouts();

private:
    void shoot(kmt::test::WindowDriver& harness, const QString& name);
};

void TestGalleryPage::shoot(kmt::test::WindowDriver& harness, const QString& name) {
    KMT_SCREENSHOT(harness, name);
}

// Only the page column is added here; the size that the test fetches has to come from
// layoutColumns() and layoutRow(). The page name is both the QML file's base name and the source
// of the item and screenshot names.
void TestGalleryPage::everyControlInBothLayouts_data() {
    kmt::test::layoutColumns();
    QTest::addColumn<QString>("page");
    kmt::test::layoutRow(false) << QStringLiteral("GalleryPageM");
    kmt::test::layoutRow(true) << QStringLiteral("GalleryPageW");
}

void TestGalleryPage::everyControlInBothLayouts() {
    QFETCH(QString, page);
    QFETCH(QSize, size);
    kmt::test::PageFixture fixture;
    kmt::gallery::GalleryCtrl& ctrl = *fixture.adopt(new kmt::gallery::GalleryCtrl);
    kmt::ManualClock& clock = fixture.clock;
    // The controller is built directly, not through the route's factory, so the same starting
    // values are set by hand.
    ctrl.setVatRate(8);
    ctrl.setDropdownValue(1);
    QObject* root =
        fixture.show(QUrl(QStringLiteral("qrc:/Kmt/Feat/Gallery/ui/%1.qml").arg(page)), &ctrl, size);
    QVERIFY(root);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window()));
    // The root item is looked up by the file name with a lower-case first letter: GalleryPageM
    // becomes galleryPageM.
    KMT_WAIT_FOR_ITEM(fixture, page.left(1).toLower() + page.mid(1));

    for (const char* name :
         {"galleryAppBar", "galleryElevated", "galleryLoading", "galleryBorder", "galleryBackConfirm",
          "galleryFilterOn", "galleryFilterOff", "galleryMultiButton", "galleryProduct", "galleryNetwork",
          "galleryMoneyLine", "galleryTextLine", "gallerySearch", "galleryDropdown", "galleryChips",
          "galleryDate"}) {
        QQuickItem* item = fixture.find(QLatin1String(name));
        // The null test comes first, so a missing item fails the check instead of being
        // dereferenced; the name is the failure message that tells which control it was.
        QVERIFY2(item && item->isVisible() && item->width() > 0 && item->height() > 0, name);
    }
    // The offline banner of the page, red.
    auto* state = root->findChild<kmt::OfflineBannerState*>();
    QVERIFY(state);
    state->setIsOffline(true);
    QTRY_VERIFY(fixture.find("offlineBannerLine") && fixture.find("offlineBannerLine")->isVisible());
    KMT_CLICK(fixture, "offlineBannerToggle");
    // The last letter, M or W, keeps the two rows' screenshots apart, as in gallery_M_vat and
    // gallery_W_vat.
    const QString layout = page.right(1);
    shoot(fixture, QStringLiteral("gallery_%1").arg(layout));

    KMT_CLICK(fixture, "galleryOpenVatButton");
    KMT_WAIT_FOR_ITEM(fixture, "vatEntry8");
    shoot(fixture, QStringLiteral("gallery_%1_vat").arg(layout));
    KMT_CLICK(fixture, "vatEntry10");
    // The controller started at 8, so reading 10 proves that the click on the entry reached it.
    // The sheet must then be gone before the next button is clicked.
    QTRY_COMPARE(ctrl.vatRate(), 10);
    KMT_WAIT_FOR_ITEM_GONE(fixture, "vatEntry8");

    clock.advance(3000);
    KMT_CLICK(fixture, "galleryOpenSheetButton");
    KMT_WAIT_FOR_ITEM(fixture, "galleryMenuItem");
    shoot(fixture, QStringLiteral("gallery_%1_sheet").arg(layout));
    KMT_CLICK(fixture, "galleryMenuItem");
    // The menu item's click must have written its event by now: this compares once, without
    // retrying.
    QCOMPARE(ctrl.lastEvent(), QStringLiteral("menu"));
    KMT_WAIT_FOR_ITEM_GONE(fixture, "galleryMenuItem");

    clock.advance(3000);
    KMT_CLICK(fixture, "galleryOpenDateButton");
    KMT_WAIT_FOR_ITEM(fixture, "datePickerGrid");
    shoot(fixture, QStringLiteral("gallery_%1_date").arg(layout));
    // Checked last, after all three sheets have been opened in this layout.
    KMT_VERIFY_QML_CLEAN(fixture);
}

QTEST_MAIN(TestGalleryPage)
#include "tst_gallery_page.moc"
