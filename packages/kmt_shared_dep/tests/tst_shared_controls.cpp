// The shared controls as a page meets them: drawn in an offscreen window in both layouts, pressed
// with real clicks.

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_shared_dep/config/app_config.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <ctime>

namespace {

// Texts for keys the controls look up in these tests. The currency text begins with its own space,
// so that an amount and its unit join as "1,500.5 ₫".
QHash<QString, QString> texts() {
    return {{"bills_vnd", QString::fromUtf8(" ₫")},
            {"productDetail_vat", QString::fromUtf8("Thuế suất")},
            {"productDetail_noApplyTaxDetail", QString::fromUtf8("Không chịu thuế")},
            {"productDetail_noCalcTaxDetail", QString::fromUtf8("Không tính thuế")},
            {"customerDetail_selectTypeCustomer", QString::fromUtf8("Chọn loại khách hàng")},
            {"label_selectVAT", QString::fromUtf8("Chọn giá trị thuế")}};
}

// C++ cannot reach a QML id, so the root hands the sheet out as a property. results is assigned a
// new array for each pick: pushing into the old one would not signal a change of the var property.
const QByteArray vatSheetQml = R"(
    import QtQuick
    import Kmt.SharedDep
    Item {
        id: root
        property int vatRate
        property bool tablet
        property var results: []
        readonly property KMTBottomSheetVAT sheet: vatSheet
        KMTBottomSheetVAT {
            id: vatSheet
            objectName: "vatSheet"
            vatRate: root.vatRate
            tablet: root.tablet
            onSelected: rate => root.results = root.results.concat([rate])
        }
    })";

// Popups are shown in an overlay item that Qt Quick Controls puts under the window's content item.
// Its class is not public, so it is known by its class name. A popup that is still closing counts
// as shown as long as its item is visible; with no overlay yet the answer is false.
bool anyPopupShown(QQuickWindow& window) {
    for (QQuickItem* child : window.contentItem()->childItems())
        if (QByteArray(child->metaObject()->className()) == "QQuickOverlay")
            for (QQuickItem* popup : child->childItems())
                if (popup->isVisible())
                    return true;
    return false;
}

} // namespace

// The tests share one window, one engine and one tap guard, run in the order declared here, and
// must each leave the window free of popups for the next. Two kinds of time are at work: the guard
// runs on m_clock, which stands still until a test advances it, while animations and the
// double-click interval run in real time and have to be waited for. A test that must get past both
// does both.
class TestSharedControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void vatSheet_data();
    void vatSheet();
    void vatSheetEntryReturnsItsRate();
    void sheetPlacementFollowsTheLayout_data();
    void sheetPlacementFollowsTheLayout();
    void emptyImageShowsTheErrorView_data();
    void emptyImageShowsTheErrorView();
    void productWithoutPicture();
    void informationLine_data();
    void informationLine();
    void lineColourIsTakenOnceWhenBuilt();
    void narrowLineKeepsTitleAndValueApart_data();
    void narrowLineKeepsTitleAndValueApart();
    void dropdownShowsTheHintForAnUnknownValue();
    void dropdownUnderline();
    void dropdownMenuStaysClearOfTheEdges_data();
    void dropdownMenuStaysClearOfTheEdges();
    void dropdownLongMenuOpensWithTheChoiceOverTheField_data();
    void dropdownLongMenuOpensWithTheChoiceOverTheField();
    void dropdownRowsFadeInOneAfterAnother_data();
    void dropdownRowsFadeInOneAfterAnother();
    void dropdownMenuOpensAndClosesOverThreeTenths();
    void dropdownMenuCastsItsShadowBelowIt();
    void elevatedButtonGlyphTakesTheIconColour();
    void outlinedButtonTitleInANarrowBox_data();
    void outlinedButtonTitleInANarrowBox();
    void elevatedButtonGuardsItsTaps();
    void elevatedButtonRoundsByItsBorderRadius_data();
    void elevatedButtonRoundsByItsBorderRadius();
    void elevatedButtonLoadingRing();
    void filterButtonWidthFollowsItsTitle();
    void itemLineTitleShrinksBeforeItsEllipsis();
    void switchAndRadioTextsShrinkBeforeTheirEllipsis_data();
    void switchAndRadioTextsShrinkBeforeTheirEllipsis();
    void itemLineLeadingMark_data();
    void itemLineLeadingMark();
    void emptyTextsInTheBodyColour_data();
    void emptyTextsInTheBodyColour();
    void guardedRowsRunOnceSquareButtonTwice_data();
    void guardedRowsRunOnceSquareButtonTwice();
    void aDoubleClickActsOnce_data();
    void aDoubleClickActsOnce();
    void aDoubleClickOnARowsRemoveRemovesOneRow_data();
    void aDoubleClickOnARowsRemoveRemovesOneRow();
    void aDoubleClickThatOpensASheetLeavesItOpen_data();
    void aDoubleClickThatOpensASheetLeavesItOpen();
    void aDoubleClicksSecondClickLandsOnNothingNew_data();
    void aDoubleClicksSecondClickLandsOnNothingNew();
    void aDoubleClickThatTakesAnOpenSheetAwayLandsOnNothing_data();
    void aDoubleClickThatTakesAnOpenSheetAwayLandsOnNothing();
    void heldPressesLeaveTheKeysAlone();
    void aDoubleClickOnSeeMoreLandsOnNoRow();
    void aDoubleClickOnADropdownOpensItsMenuAndPicksNothing();
    void aDoubleClickThatOpensTheDatePickerPicksNoDay();
    void buttonWithIconBorder_data();
    void buttonWithIconBorder();
    void buttonWithIconSpansTheWindow();
    void buttonWithIconOptions_data();
    void buttonWithIconOptions();
    void menuRowAlwaysShowsAnIcon_data();
    void menuRowAlwaysShowsAnIcon();
    void backButton();
    void appBarArrowTakesItsPageBack_data();
    void appBarArrowTakesItsPageBack();
    void appBarTitleKeepsClearOfTheActions_data();
    void appBarTitleKeepsClearOfTheActions();
    void searchWaitsForAPauseAndClearsAtOnce();
    void datePickerStartsTenYearsBack_data();
    void datePickerStartsTenYearsBack();
    void chipWidthFollowsTheLayout_data();
    void chipWidthFollowsTheLayout();

private:
    QQuickItem* load(const QByteArray& qml, const QVariantMap& properties = {});
    // A drop-down of the two choices 1 "A" and 2 "B", 300 down the window, showing `value`; its
    // picks are kept in `picks`.
    QQuickItem* loadTwoChoiceDropdown(const QByteArray& name, int value);

    kmt::test::MapTranslator m_texts{texts()};
    // Members are destroyed in reverse order, so the popup service goes before the guard and the
    // engine it was given, and the guard before the clock it reads.
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    std::unique_ptr<kmt::ManualClock> m_clock;
    std::unique_ptr<kmt::TapGuard> m_guard;
    std::unique_ptr<kmt::ShowPopup> m_popup;
    std::unique_ptr<kmt::AppConfig> m_config;
    // Items loaded by the running test, for cleanup to hide. The pointers clear themselves when an
    // item is deleted in the meantime; this list does not own the items.
    QList<QPointer<QQuickItem>> m_loaded;
};

// One harness for the run: the controls' style is chosen once per process.
void TestSharedControls::initTestCase() {
    m_harness = std::make_unique<kmt::test::QmlHarness>();
    m_clock = std::make_unique<kmt::ManualClock>();
    m_guard = std::make_unique<kmt::TapGuard>(*m_clock);
    // ShowPopup gets the very guard that is registered for QML below, so dialogs and controls work
    // on one state.
    m_popup = std::make_unique<kmt::ShowPopup>(&m_harness->engine(), m_guard.get());
    m_config = std::make_unique<kmt::AppConfig>();
    m_harness->registry().put(m_guard.get());
    m_harness->registry().put(m_popup.get());
    m_harness->registry().put(m_config.get());
    // Many expected numbers rest on this size: the sheet's width of 200 on a tablet, the menus
    // that must end by 752, the spot at 675 that has to fall in a sheet at the bottom.
    m_harness->window().resize(400, 800);
    m_harness->window().show();
    // A window that is not exposed draws no frames, and the tests that grab a picture or wait for
    // a layout depend on frames.
    QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
    m_popup->attach(m_harness->window().contentItem());
}

// QtTest calls this before each test and before each data row. The clock keeps growing through the
// run, and ten seconds is well over the two for which the guard holds back a repeated tap.
void TestSharedControls::init() {
    // Past any tap window of the previous test.
    m_clock->advance(10000);
}

void TestSharedControls::cleanup() {
    // QtTest runs cleanup after a failed test too. The check stands first, so what it finds
    // belongs to the test and not to the hiding and closing below.
    KMT_VERIFY_QML_CLEAN(*m_harness);
    m_popup->dismissDialog();
    // Hidden, not deleted: the window is shared, and an item left visible would take clicks meant
    // for the next test. An entry is null when a load failed or the item has gone since.
    for (QQuickItem* item : std::as_const(m_loaded))
        if (item)
            item->setVisible(false);
    m_loaded.clear();
    // A closing popup still takes the next press: wait until every one has gone.
    QTRY_VERIFY(!anyPopupShown(m_harness->window()));
}

// The cast gives null when the text did not load or its root is not an item; a QVERIFY on the
// result tells that from a later failure. Objects loaded straight from the harness do not enter
// m_loaded, so cleanup leaves them as they are.
QQuickItem* TestSharedControls::load(const QByteArray& qml, const QVariantMap& properties) {
    auto* item = qobject_cast<QQuickItem*>(m_harness->loadText(qml, properties));
    m_loaded.append(item);
    return item;
}

// name becomes the objectName that the click macros look for. The drop-down does not change its
// own value on a pick; it reports the pick, and this page does nothing but record it, so value
// stays as given.
QQuickItem* TestSharedControls::loadTwoChoiceDropdown(const QByteArray& name, int value) {
    return load(
        R"(
        import QtQuick
        import Kmt.SharedDep
        DropdownButtonCustom {
            y: 300
            width: 300
            items: [{ value: 1, text: "A" }, { value: 2, text: "B" }]
            property var picks: []
            onPicked: value => picks = picks.concat([value])
        })",
        {{QStringLiteral("objectName"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
}

// Five rates in each of two layouts. A listed rate is highlighted and needs no confirming; one
// that is not listed, 7 or -3, highlights nothing and is handed back by the confirm button; -4
// stands for no rate yet and gets neither.
void TestSharedControls::vatSheet_data() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<int>("vatRate");
    QTest::addColumn<int>("highlighted"); // the rate drawn as chosen; 99 for none
    QTest::addColumn<bool>("confirmShown");
    QTest::addColumn<int>("confirmed");
    for (bool tablet : {false, true}) {
        const char* layout = tablet ? "tablet" : "phone";
        QTest::addRow("%s: listed 8", layout) << tablet << 8 << 8 << false << 0;
        QTest::addRow("%s: listed KTT", layout) << tablet << -2 << -2 << false << 0;
        QTest::addRow("%s: other rate 7", layout) << tablet << 7 << 99 << true << 7;
        QTest::addRow("%s: typed by hand -3", layout) << tablet << -3 << 99 << true << -3;
        QTest::addRow("%s: not set -4", layout) << tablet << -4 << 99 << false << 0;
    }
}

void TestSharedControls::vatSheet() {
    QFETCH(bool, tablet);
    QFETCH(int, vatRate);
    QFETCH(int, highlighted);
    QFETCH(bool, confirmShown);
    QFETCH(int, confirmed);
    QQuickItem* root = load(vatSheetQml, {{"vatRate", vatRate}, {"tablet", tablet}});
    QVERIFY(root);
    QObject* sheet = root->property("sheet").value<QObject*>();
    // The sheet is a QML type without a C++ class to call, so it is driven by method name and read
    // by property name. opened turns true once the opening animation has ended; from then on its
    // entries stand still for the clicks.
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    QCOMPARE(m_harness->find("sheetTitle")->property("text").toString(),
             QString::fromUtf8("Chọn giá trị thuế"));

    const QColor orange(0xFF, 0x57, 0x22);
    for (int rate : {0, 5, 8, 10, -1, -2}) {
        QQuickItem* entry = m_harness->find(QStringLiteral("vatEntry%1").arg(rate));
        QVERIFY2(entry, qPrintable(QString::number(rate)));
        QQuickItem* text = kmt::test::QmlHarness::findItem(entry, "vatEntryText");
        // Both sides are compared as yes or no, so the one chosen entry must be orange and the
        // others must not. The 99 of the table equals no rate, which asks for no orange entry at
        // all.
        QCOMPARE(text->property("color").value<QColor>() == orange, rate == highlighted);
    }
    QCOMPARE(
        m_harness->find("vatEntry8")->findChild<QQuickItem*>("vatEntryText")->property("text").toString(),
        QString::fromUtf8("Thuế suất 8%"));
    QCOMPARE(
        m_harness->find("vatEntry-1")->findChild<QQuickItem*>("vatEntryText")->property("text").toString(),
        QString::fromUtf8("Không chịu thuế"));

    QQuickItem* confirm = m_harness->find("vatConfirmButton");
    // A button that was not created and one that is hidden count the same.
    QCOMPARE(confirm && confirm->isVisible(), confirmShown);
    if (confirmShown) {
        // The control is named vatConfirmButton; the part inside that takes the press has its name
        // with Button added, as in saveActionButton and cButton further down.
        KMT_CLICK(*m_harness, "vatConfirmButtonButton");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QCOMPARE(root->property("results").toList(), QVariantList{confirmed});
    } else {
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QVERIFY(root->property("results").toList().isEmpty());
    }
}

void TestSharedControls::vatSheetEntryReturnsItsRate() {
    QQuickItem* root = load(vatSheetQml, {{"vatRate", 8}, {"tablet", false}});
    QObject* sheet = root->property("sheet").value<QObject*>();
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    // The string form of the signal is used because it belongs to a QML type without a C++ class
    // to name. The spy has to exist before the click, or it would not see the signal.
    QSignalSpy finished(sheet, SIGNAL(finished(QVariant)));
    KMT_CLICK(*m_harness, "vatEntry-1");
    QTRY_VERIFY(!sheet->property("visible").toBool());
    // The choice is reported in two ways, by selected, which fills results, and by finished; both
    // carry -1, and each comes once.
    QCOMPARE(root->property("results").toList(), QVariantList{-1});
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), -1);
}

void TestSharedControls::sheetPlacementFollowsTheLayout_data() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

// Phones: across the bottom. Tablets and desktops: a centred box at most half the screen wide.
void TestSharedControls::sheetPlacementFollowsTheLayout() {
    QFETCH(bool, tablet);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        Item {
            id: holder
            property bool tablet
            readonly property KMTBottomSheet sheet: sheet
            KMTBottomSheet { id: sheet; objectName: "plainSheet"; title: "label_menu"; tablet: holder.tablet
                isMiniSize: true; miniSizeHeight: 200
                Rectangle { objectName: "sheetContent"; width: parent.width; height: 100 } }
        })",
                            {{"tablet", tablet}});
    QVERIFY(root);
    QObject* sheet = root->property("sheet").value<QObject*>();
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    // In the 400 wide window a tablet sheet is 200 wide and starts at 100; a phone's is 400 wide
    // and starts at 0. The height is left to the sheet, so the vertical checks use its real h.
    const double areaW = m_harness->window().width();
    const double areaH = m_harness->window().height();
    const double x = sheet->property("x").toDouble();
    const double y = sheet->property("y").toDouble();
    const double w = sheet->property("width").toDouble();
    const double h = sheet->property("height").toDouble();
    QVERIFY(m_harness->find("sheetContent")->isVisible());
    if (tablet) {
        QCOMPARE(w, areaW / 2);
        QCOMPARE(x, (areaW - w) / 2);
        QCOMPARE(y, (areaH - h) / 2);
    } else {
        QCOMPARE(w, areaW);
        QCOMPARE(x, 0.0);
        QCOMPARE(y + h, areaH);
    }
    KMT_CLICK(*m_harness, "sheetCloseButton");
    QTRY_VERIFY(!sheet->property("visible").toBool());
}

void TestSharedControls::emptyImageShowsTheErrorView_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("   ");
}

void TestSharedControls::emptyImageShowsTheErrorView() {
    QFETCH(QString, url);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.Core
        import Kmt.SharedDep
        KMTImageNetwork { width: 50; height: 50
            errorView: Component { Rectangle { objectName: "imageError"; color: AppColors.lightGrey } } })",
                            {{"url", url}});
    QVERIFY(root);
    // Read without waiting: with no url there is nothing to load, so the failure has to be known
    // as soon as the item is built. The picture item still exists but must be hidden, or it could
    // lie over the error view.
    QVERIFY(root->property("failed").toBool());
    QQuickItem* error = kmt::test::QmlHarness::findItem(root, "imageError");
    QVERIFY(error && error->isVisible());
    QVERIFY(!kmt::test::QmlHarness::findItem(root, "networkPicture")->isVisible());
}

void TestSharedControls::productWithoutPicture() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTImageProduct { width: 70; height: 70; isShowBorder: true })");
    QVERIFY(root);
    // The placeholder is waited for, as it need not be there in the same moment as the item.
    QTRY_VERIFY(kmt::test::QmlHarness::findItem(root, "productPlaceholder"));
    // border is a grouped property, which C++ reads as an object with properties of its own.
    QCOMPARE(root->property("border").value<QObject*>()->property("width").toInt(), 1);
    QCOMPARE(root->property("border").value<QObject*>()->property("color").value<QColor>(),
             QColor(0, 116, 189, 50));
}

void TestSharedControls::informationLine_data() {
    QTest::addColumn<QVariantMap>("properties");
    QTest::addColumn<QString>("shown");
    // 125000 gets separators, the sign in front and the unit behind. A fraction is kept, hiding
    // the unit takes its space away with it, and a value that is not money ignores isMinus.
    QTest::newRow("money minus") << QVariantMap{{"value", 125000}, {"isMoney", true}, {"isMinus", true}}
                                 << QString::fromUtf8("- 125,000 ₫");
    QTest::newRow("money") << QVariantMap{{"value", 1500.5}, {"isMoney", true}}
                           << QString::fromUtf8("1,500.5 ₫");
    QTest::newRow("money without unit")
        << QVariantMap{{"value", 2000}, {"isMoney", true}, {"isMinus", true}, {"isHideUnit", true}}
        << QStringLiteral("- 2,000");
    QTest::newRow("plain text stays")
        << QVariantMap{{"value", "10%"}, {"isMinus", true}} << QStringLiteral("10%");
}

void TestSharedControls::informationLine() {
    QFETCH(QVariantMap, properties);
    QFETCH(QString, shown);
    properties.insert("title", "label_menu");
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTMultiInforLine { width: 300 })",
                            properties);
    QVERIFY(root);
    QCOMPARE(kmt::test::QmlHarness::findItem(root, "lineValue")->property("text").toString(), shown);
}

// A card in a narrow grid cell must still show its label and its value, neither over the other.
void TestSharedControls::narrowLineKeepsTitleAndValueApart_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wraps");
    // The title is about 80 wide, the value about 135.
    QTest::newRow("room for both: one line") << 400 << false;
    // 80 + 135 is 215: it fits in 400 and not in 200.
    QTest::newRow("too narrow for both: the value goes under") << 200 << true;
}

void TestSharedControls::narrowLineKeepsTitleAndValueApart() {
    QFETCH(int, width);
    QFETCH(bool, wraps);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTMultiInforLine { title: "label_menu"; value: "19:30 - 16/12/2026" })",
                            {{"width", width}});
    QVERIFY(root);
    QCOMPARE(root->property("wraps").toBool(), wraps);
    QQuickItem* title = kmt::test::QmlHarness::findItem(root, "lineTitle");
    QQuickItem* value = kmt::test::QmlHarness::findItem(root, "lineValue");
    // Maps an item's own rectangle into the line's coordinates, because title and value may have
    // different parents and their positions could then not be compared directly.
    const auto box = [root](QQuickItem* item) {
        return item->mapRectToItem(root, QRectF(0, 0, item->width(), item->height()));
    };
    // Rows place their children when the scene is polished: the check waits for a frame.
    const auto laidOut = [&] {
        const QRectF t = box(title);
        const QRectF v = box(value);
        // Apart, both inside the line (which grows to hold the value's own row), the value under the
        // title exactly when the line wraps.
        return !t.intersects(v) && t.right() <= root->width() + 0.5 && v.bottom() <= root->height() + 0.5 &&
               (v.top() >= t.bottom() - 0.5) == wraps;
    };
    const auto text = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    // The boxes are measured anew at each try, and the message gives them if the wait runs out.
    // The half pixel allowed above takes up rounding.
    QTRY_VERIFY2(laidOut(), qPrintable(QStringLiteral("title %1, value %2, line %3x%4")
                                           .arg(text(box(title)), text(box(value)))
                                           .arg(root->width())
                                           .arg(root->height())));
}

// The colour is chosen from the flags once, when the line is built. Changing isPrimary and
// isSuccess afterwards leaves it at the blue it began with, so a page that wants another colour
// has to build the line with the right flags.
void TestSharedControls::lineColourIsTakenOnceWhenBuilt() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTMultiInforLine { width: 300; title: "label_menu"; subTitle: "label_menu"; value: "x"; isPrimary: true })");
    QVERIFY(root);
    QQuickItem* value = kmt::test::QmlHarness::findItem(root, "lineValue");
    QCOMPARE(value->property("color").value<QColor>(), QColor(0, 116, 189));
    root->setProperty("isPrimary", false);
    root->setProperty("isSuccess", true);
    QCOMPARE(value->property("color").value<QColor>(), QColor(0, 116, 189));

    QQuickItem* plain = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTMultiInforLine { width: 300; title: "label_menu"; subTitle: "label_menu"; value: "x" })");
    // Black at 54 percent: 0.54 x 255 is 137.7, rounded to an alpha of 138.
    QCOMPARE(kmt::test::QmlHarness::findItem(plain, "lineSubTitle")->property("color").value<QColor>(),
             QColor(0, 0, 0, qRound(0.54 * 255)));
}

void TestSharedControls::dropdownShowsTheHintForAnUnknownValue() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTDropdown {
            objectName: "typeDropdown"
            width: 300
            hint: "customerDetail_selectTypeCustomer"
            items: [{ value: 1, text: "Khách lẻ" }, { value: 2, text: "Khách sỉ" }, { value: 2, text: "Trùng" }]
            property var picks: []
            onPicked: value => picks = picks.concat([value])
        })",
                            {{"value", 7}});
    QVERIFY(root);
    QQuickItem* text = kmt::test::QmlHarness::findItem(root, "dropdownText");
    // 7 matches no item, so the hint stands in the field. For 2, which two items carry, the first
    // one's text is shown. An undefined value is treated as an unknown one.
    QCOMPARE(text->property("text").toString(), QString::fromUtf8("Chọn loại khách hàng"));
    root->setProperty("value", 2);
    QCOMPARE(text->property("text").toString(), QString::fromUtf8("Khách sỉ"));
    root->setProperty("value", QVariant());
    QCOMPARE(text->property("text").toString(), QString::fromUtf8("Chọn loại khách hàng"));

    KMT_CLICK(*m_harness, "typeDropdownField");
    // The rows come with the menu, so the first has to be waited for before it can be clicked.
    KMT_WAIT_FOR_ITEM(*m_harness, "dropdownItem0");
    KMT_CLICK(*m_harness, "dropdownItem0");
    QCOMPARE(root->property("picks").toList(), QVariantList{1});
    // The pick goes to the caller; the field follows the caller's value only.
    QCOMPARE(text->property("text").toString(), QString::fromUtf8("Chọn loại khách hàng"));
}

// A field with its underline shown draws it in light grey, 8 above its bottom edge.
void TestSharedControls::dropdownUnderline() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        DropdownButtonCustom { width: 300; showUnderline: true; items: [{ value: 1, text: "A" }] })");
    QVERIFY(root);
    QQuickItem* line = kmt::test::QmlHarness::findItem(root, "dropdownUnderline");
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->property("color").value<QColor>(), QColor(0xBD, 0xBD, 0xBD));
    QCOMPARE(line->height(), 1.0);
    // The line's bottom is measured in the field's coordinates, so the 8 holds wherever the line
    // is parented.
    QCOMPARE(root->height() - line->mapRectToItem(root, QRectF(0, 0, line->width(), line->height())).bottom(),
             8.0);
}

void TestSharedControls::dropdownMenuStaysClearOfTheEdges_data() {
    // The window is 800 high; the field 48 high; five items of 48 make a menu 16 + 240 high.
    QTest::addColumn<qreal>("fieldY");
    QTest::addColumn<int>("value");
    QTest::addColumn<qreal>("menuTop");
    QTest::addColumn<qreal>("menuBottom");
    // The chosen row over the field: 300 - 8 - 2 * 48.
    QTest::addRow("middle: chosen row over the field") << 300.0 << 3 << 196.0 << 452.0;
    // Raised to the field's top when that is above 48.
    QTest::addRow("near the top: not above the field") << 10.0 << 4 << 10.0 << 266.0;
    // Raised to 48 when the field is lower.
    QTest::addRow("top: at least 48 down") << 60.0 << 5 << 48.0 << 304.0;
    // The field's bottom (780) is below 800 - 48: the menu ends at the field's bottom.
    QTest::addRow("bottom: ends at the field's bottom") << 732.0 << 1 << 524.0 << 780.0;
    // A field higher up: the menu ends 48 above the window's edge.
    QTest::addRow("low: ends 48 above the edge") << 600.0 << 1 << 496.0 << 752.0;
}

void TestSharedControls::dropdownMenuStaysClearOfTheEdges() {
    QFETCH(qreal, fieldY);
    QFETCH(int, value);
    QFETCH(qreal, menuTop);
    QFETCH(qreal, menuBottom);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        DropdownButtonCustom {
            objectName: "edgeDropdown"
            x: 50
            width: 300
            height: 48
            items: [{ value: 1, text: "A" }, { value: 2, text: "B" }, { value: 3, text: "C" },
                    { value: 4, text: "D" }, { value: 5, text: "E" }]
        })",
                            {{"y", fieldY}, {"value", value}});
    QVERIFY(root);
    KMT_CLICK(*m_harness, "edgeDropdown");
    KMT_WAIT_FOR_ITEM(*m_harness, "dropdownMenuBox");
    QQuickItem* box = m_harness->find("dropdownMenuBox");
    // The box grows and moves while the menu opens, so both its height and its top are waited for.
    // menuTop and menuBottom are 256 apart in each row of the table, which is the height checked
    // here.
    QTRY_COMPARE(box->height(), menuBottom - menuTop);
    QTRY_COMPARE(box->mapToScene(QPointF(0, 0)).y(), menuTop);
    // 16 wider before the field and 24 after it.
    QCOMPARE(box->mapToScene(QPointF(0, 0)).x(), 34.0);
    QCOMPARE(box->width(), 340.0);
}

void TestSharedControls::dropdownLongMenuOpensWithTheChoiceOverTheField_data() {
    // The window is 800 high: twenty rows (16 + 960) do not fit, the menu is 800 - 96 = 704 high,
    // from 48 to 752, and its list 688.
    QTest::addColumn<qreal>("fieldY");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qreal>("scroll");
    // Row 9 starts at 8 + 432 in the menu; the field is 300 - 48 below the menu's top.
    QTest::addRow("middle row over the field") << 300.0 << QVariant(10) << 188.0;
    QTest::addRow("first row: not scrolled") << 300.0 << QVariant(1) << 0.0;
    QTest::addRow("no choice: as the first row") << 300.0 << QVariant(99) << 0.0;
    // 8 + 912 - 252 is past the list's end (960 - 688): scrolled to its end.
    QTest::addRow("last row: to the end") << 300.0 << QVariant(20) << 272.0;
    // Row 4 starts at 8 + 192 in the menu and the field is 100 - 48 below its top: 200 - 52 is
    // 148.
    QTest::addRow("field near the top") << 100.0 << QVariant(5) << 148.0;
}

// A menu longer than the window opens scrolled by the chosen row's offset less the distance from
// the menu's top to the field's, so that the chosen row lies over the field.
void TestSharedControls::dropdownLongMenuOpensWithTheChoiceOverTheField() {
    QFETCH(qreal, fieldY);
    QFETCH(QVariant, value);
    QFETCH(qreal, scroll);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        DropdownButtonCustom {
            objectName: "longDropdown"
            x: 50
            width: 300
            height: 48
            items: Array.from({ length: 20 }, (_, i) => ({ value: i + 1, text: "Row " + (i + 1) }))
        })",
                            {{"y", fieldY}, {"value", value}});
    QVERIFY(root);
    KMT_CLICK(*m_harness, "longDropdown");
    KMT_WAIT_FOR_ITEM(*m_harness, "dropdownMenuList");
    QQuickItem* list = m_harness->find("dropdownMenuList");
    QQuickItem* box = m_harness->find("dropdownMenuBox");
    QTRY_COMPARE(box->height(), 704.0);
    QTRY_COMPARE(box->mapToScene(QPointF(0, 0)).y(), 48.0);
    // A ListView may move its origin while it works out the size of rows it has not made yet, so
    // the scrolled distance is contentY less originY.
    QCOMPARE(list->property("contentY").toReal() - list->property("originY").toReal(), scroll);
    // Rows are counted from 0, so value 10 is row 9; a value outside 1 to 20 stands for no choice
    // and is treated as row 0.
    const int chosen = value.toInt() >= 1 && value.toInt() <= 20 ? value.toInt() - 1 : 0;
    // At either end of the list the scroll is cut short and the row cannot reach the field.
    // Between the ends it can: with 188, row 9 lies at 48 + 8 + 432 - 188 = 300, the field's own
    // y.
    if (scroll > 0 && scroll < 272) {
        QQuickItem* row = m_harness->find("dropdownItem" + QString::number(chosen));
        QVERIFY(row);
        QCOMPARE(row->mapToScene(QPointF(0, 0)).y(), fieldY);
    }
}

void TestSharedControls::dropdownRowsFadeInOneAfterAnother_data() {
    // Three rows, the second chosen: u = 0.5 / 4.5 = 1/9. Row 0 fades in from 0.5 + 1/9 to
    // 0.5 + 2.5/9, row 2 from 0.5 + 3/9 to 1.
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("menu");
    QTest::addColumn<qreal>("row0");
    QTest::addColumn<qreal>("row1");
    QTest::addColumn<qreal>("row2");
    QTest::addColumn<qreal>("background");
    QTest::addRow("start") << 0.0 << 0.0 << 0.0 << 1.0 << 0.0 << 48.0;
    QTest::addRow("menu half faded in") << 0.125 << 0.5 << 0.0 << 1.0 << 0.0 << 48.0;
    // 0.375 is halfway through the second quarter, so the background is halfway between one row,
    // 48, and the whole menu, 16 + 3 x 48 = 160: 104.
    QTest::addRow("background half grown") << 0.375 << 1.0 << 0.0 << 1.0 << 0.0 << 48.0 + (160 - 48) / 2.0;
    // 1.75 is the middle of 1 and 2.5, and the 3.75 below is the middle of 3 and 4.5, the end of
    // the run being 0.5 + 4.5 / 9 = 1.
    QTest::addRow("first row half in") << 0.5 + 1.75 / 9 << 1.0 << 0.5 << 1.0 << 0.0 << 160.0;
    QTest::addRow("last row half in") << 0.5 + 3.75 / 9 << 1.0 << 1.0 << 1.0 << 0.5 << 160.0;
    QTest::addRow("open") << 1.0 << 1.0 << 1.0 << 1.0 << 1.0 << 160.0;
}

// As the menu opens it fades in over the first quarter, its background grows from the chosen row
// to the whole menu over the second, and the other rows fade in one after another in the second
// half; the chosen row shows at once.
void TestSharedControls::dropdownRowsFadeInOneAfterAnother() {
    QFETCH(qreal, progress);
    QFETCH(qreal, menu);
    QFETCH(qreal, row0);
    QFETCH(qreal, row1);
    QFETCH(qreal, row2);
    QFETCH(qreal, background);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        DropdownButtonCustom {
            objectName: "fadeDropdown"
            y: 300
            width: 300
            value: 2
            items: [{ value: 1, text: "A" }, { value: 2, text: "B" }, { value: 3, text: "C" }]
        })");
    QVERIFY(root);
    KMT_CLICK(*m_harness, "fadeDropdown");
    KMT_WAIT_FOR_ITEM(*m_harness, "dropdownItem2");
    auto* popup = root->property("popup").value<QObject*>();
    QVERIFY(popup);
    // The opening animation must be over before menuProgress is set by hand, or it would go on
    // writing its own values over the one under test.
    QTRY_VERIFY(popup->property("opened").toBool());
    root->setProperty("menuProgress", progress);
    QCOMPARE(popup->property("opacity").toReal(), menu);
    QCOMPARE(m_harness->find("dropdownItem0")->opacity(), row0);
    QCOMPARE(m_harness->find("dropdownItem1")->opacity(), row1);
    QCOMPARE(m_harness->find("dropdownItem2")->opacity(), row2);
    QQuickItem* box = m_harness->find("dropdownMenuBox");
    // At 48 high the box starts 56 down, at 104 it starts 28 down and at 160 it starts at 0, so it
    // spreads from the chosen row to both ends of the menu.
    QCOMPARE(box->height(), background);
    // The background grows from the chosen row's place: 8 + 48 down in the menu.
    QCOMPARE(box->y(), 56.0 * (160 - background) / (160 - 48));
}

// The menu takes 300 ms to open, and as long to close after a pick: whole until the last quarter
// of the closing, when it fades out.
void TestSharedControls::dropdownMenuOpensAndClosesOverThreeTenths() {
    QQuickItem* root = loadTwoChoiceDropdown("timedDropdown", 1);
    QVERIFY(root);
    auto* popup = root->property("popup").value<QObject*>();
    QVERIFY(popup);
    // Started before the click, so that the whole opening falls within the measured time. The
    // bounds, 280 and 250 for 300 ms, leave room for coarse timers and for what has already run
    // when the timer is restarted after the second click.
    QElapsedTimer timer;
    timer.start();
    KMT_CLICK(*m_harness, "timedDropdown");
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY2(timer.elapsed() >= 280, QByteArray::number(timer.elapsed()));
    QCOMPARE(popup->property("opacity").toReal(), 1.0);

    KMT_CLICK(*m_harness, "dropdownItem1");
    timer.restart();
    // The pick is reported at the click, not when the menu has closed.
    QCOMPARE(root->property("picks").toList(), QVariantList{2});
    // Halfway through the closing the menu is still whole.
    root->setProperty("menuProgress", 0.5);
    // Closing does not mirror the opening: at 0.5 the opening menu still has rows to fade in,
    // while the closing one shows them all at full height. The values are read straight after they
    // are set, before the event loop can take another animation step.
    QCOMPARE(popup->property("opacity").toReal(), 1.0);
    QCOMPARE(m_harness->find("dropdownMenuBox")->height(), 16.0 + 2 * 48);
    QCOMPARE(m_harness->find("dropdownItem0")->opacity(), 1.0);
    root->setProperty("menuProgress", 0.125);
    // The fade covers the last quarter, from 0.25 to 0, so 0.125 is half of it.
    QCOMPARE(popup->property("opacity").toReal(), 0.5);
    QTRY_VERIFY(!popup->property("visible").toBool());
    QVERIFY2(timer.elapsed() >= 250, QByteArray::number(timer.elapsed()));
}

// The open menu stands raised over the page: a soft shadow all around its box, deeper below it
// than above, that follows the box while it grows from the chosen row.
void TestSharedControls::dropdownMenuCastsItsShadowBelowIt() {
    QQuickItem* root = loadTwoChoiceDropdown("shadowDropdown", 2);
    QVERIFY(root);
    auto* popup = root->property("popup").value<QObject*>();
    QVERIFY(popup);
    KMT_CLICK(*m_harness, "shadowDropdown");
    QTRY_VERIFY(popup->property("opened").toBool());
    QQuickItem* box = m_harness->find("dropdownMenuBox");
    QVERIFY(box);
    // The shadow is made of several children with the same name, so they are collected by walking
    // the box's children; a lookup by name would give one of them.
    QList<QQuickItem*> shadows;
    for (QQuickItem* child : box->childItems()) {
        if (child->objectName() == QLatin1String("dropdownMenuShadow"))
            shadows.append(child);
    }
    QVERIFY(shadows.size() >= 3);
    // Run twice, on the open menu and on one half grown, as the shadow has to follow the box. The
    // menu's rectangle is in the coordinates of the box's parent, so each ring is mapped there
    // too. A negative z puts a child behind its parent's own drawing.
    auto check = [&] {
        for (QQuickItem* shadow : shadows) {
            QVERIFY(shadow->isVisible());
            QVERIFY(shadow->opacity() > 0.0 && shadow->opacity() < 0.2);
            const QRectF ring = shadow->mapRectToItem(box->parentItem(), QRectF(QPointF(), shadow->size()));
            QVERIFY(shadow->z() < 0);
            const QRectF menu(box->position(), box->size());
            QVERIFY(ring.left() < menu.left() && ring.right() > menu.right());
            // How far a ring stands out below the menu must exceed how far it stands out above, so
            // a shadow that is merely centred on the box does not pass.
            QVERIFY2(
                ring.bottom() - menu.bottom() > menu.top() - ring.top(),
                qPrintable(
                    QStringLiteral("%1 %2").arg(ring.bottom() - menu.bottom()).arg(menu.top() - ring.top())));
        }
    };
    check();
    // Halfway through its growth the box is shorter, and its shadow with it.
    root->setProperty("menuProgress", 0.375);
    // Two rows: the open box is 16 + 96 = 112 high, and at 0.375 it is between that and a single
    // row.
    QVERIFY(box->height() < 16.0 + 2 * 48);
    check();
}

void TestSharedControls::outlinedButtonTitleInANarrowBox_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("shrinks");
    // Too long for one line of either button at 14, which is what makes one wrap and the other
    // shrink.
    const QByteArray title = "Một nhãn rất dài cho một nút hẹp";
    QTest::newRow("outlined button: stays 14 and wraps")
        << QByteArray("KMTButtonBorder { objectName: \"narrow\"; width: 90; height: 40; title: \"" + title +
                      "\" }")
        << false;
    QTest::newRow("action bar's outlined button: auto-sized")
        << QByteArray(
               "KMTMultiButton { width: 200; isShowSecond: true; secondName: \"narrow\"; title: \"A\"; "
               "secondTitle: \"" +
               title + "\" }")
        << true;
}

// The outlined button's title is 14 whatever the box; the action bar's outlined button is the
// shared builder's, whose text is auto-sized to one line.
void TestSharedControls::outlinedButtonTitleInANarrowBox() {
    QFETCH(QByteArray, control);
    QFETCH(bool, shrinks);
    QQuickItem* root =
        load("import QtQuick\nimport Kmt.SharedDep\nItem { width: 300; height: 80\n" + control + " }");
    QVERIFY(root);
    QQuickItem* button = kmt::test::QmlHarness::findItem(root, QStringLiteral("narrow"));
    QVERIFY(button);
    QQuickItem* label = kmt::test::QmlHarness::findItem(button, QStringLiteral("buttonTitle"));
    QVERIFY(label);
    // The label gets its width when the button is laid out; until then neither its size nor its
    // line count means anything.
    QTRY_VERIFY(label->width() > 0);
    // font.pixelSize keeps the size asked for even when the text is fitted to its box; fontInfo
    // tells the size drawn. It reaches C++ as a script value, hence the QJSValue.
    const int shownSize = label->property("fontInfo").value<QJSValue>().property("pixelSize").toInt();
    const int lines = label->property("lineCount").toInt();
    if (shrinks) {
        QVERIFY2(shownSize < 14, QByteArray::number(shownSize));
        QCOMPARE(lines, 1);
    } else {
        QCOMPARE(label->property("font").value<QFont>().pixelSize(), 14);
        QCOMPARE(label->property("font").value<QFont>().weight(), QFont::DemiBold);
        QVERIFY2(lines >= 2, QByteArray::number(lines));
        // Wrapped lines may be taller than the 40 high button; clipping keeps them from being
        // drawn over what is next to it.
        QVERIFY(label->clip());
    }
}

// A glyph before the title takes `iconColor`, whatever colour the title has.
void TestSharedControls::elevatedButtonGlyphTakesTheIconColour() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTElevatedButton { width: 200; title: "label_confirm"; glyph: "sync"; textColor: "#123456"; iconColor: "#ff0000" })");
    QVERIFY(root);
    QQuickItem* glyph = kmt::test::QmlHarness::findItem(root, "buttonGlyph");
    QVERIFY(glyph);
    // The title's colour is set too, so a glyph that followed it would show #123456 and not red.
    QCOMPARE(glyph->property("color").value<QColor>(), QColor(0xFF, 0, 0));
    QCOMPARE(kmt::test::QmlHarness::findItem(root, "buttonTitle")->property("color").value<QColor>(),
             QColor(0x12, 0x34, 0x56));
}

// A press while loading is dropped and does not start the guard's time, or the next click, made at
// the same moment of the manual clock, would be held back as a repeat. Of the two clicks after
// loading ends one runs; after 2100 ms, past the guard's two seconds, the next runs again.
void TestSharedControls::elevatedButtonGuardsItsTaps() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTElevatedButton { objectName: "saveAction"; width: 200; title: "label_confirm"
            property int runs: 0
            onPressed: runs++ })");
    QVERIFY(root);
    root->setProperty("isLoading", true);
    KMT_CLICK(*m_harness, "saveActionButton");
    QCOMPARE(root->property("runs").toInt(), 0);
    root->setProperty("isLoading", false);
    KMT_CLICK(*m_harness, "saveActionButton");
    KMT_CLICK(*m_harness, "saveActionButton");
    QCOMPARE(root->property("runs").toInt(), 1);
    m_clock->advance(2100);
    KMT_CLICK(*m_harness, "saveActionButton");
    QCOMPARE(root->property("runs").toInt(), 2);
}

// The rounding is the button's `borderRadius`, 8 unless given.
void TestSharedControls::elevatedButtonRoundsByItsBorderRadius_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<double>("expected");
    // An empty text adds nothing to the QML below, so the button keeps its default.
    QTest::newRow("default") << QString() << 8.0;
    QTest::newRow("given") << QStringLiteral("borderRadius: 4") << 4.0;
}
void TestSharedControls::elevatedButtonRoundsByItsBorderRadius() {
    QFETCH(QString, given);
    QFETCH(double, expected);
    QQuickItem* root = load(QStringLiteral(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTElevatedButton { objectName: "rounded"; width: 200; title: "label_confirm"; %1 })")
                                .arg(given)
                                .toUtf8());
    QVERIFY(root);
    auto* button = kmt::test::QmlHarness::findItem(root, "roundedButton");
    QVERIFY(button);
    // The rounding is drawn by the inner button's background, so it is read there and not from the
    // borderRadius that was passed in.
    auto* background = button->property("background").value<QQuickItem*>();
    QVERIFY(background);
    QCOMPARE(background->property("radius").toReal(), expected);
}

// While loading, a small ring turns at the button's right end: red on a white track.
void TestSharedControls::elevatedButtonLoadingRing() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTElevatedButton { width: 200; title: "label_confirm"; isLoading: true })");
    QVERIFY(root);
    QQuickItem* ring = kmt::test::QmlHarness::findItem(root, "buttonLoading");
    QVERIFY(ring);
    QVERIFY(ring->isVisible());
    QCOMPARE(ring->size(), QSizeF(20, 20));
    const QRectF box = ring->mapRectToItem(root, QRectF(0, 0, ring->width(), ring->height()));
    // The ring must end within 8.5 of the right edge, a margin of 8 and half a pixel for rounding,
    // and lie wholly in the right half.
    QVERIFY2(box.right() >= root->width() - 8.5 && box.left() > root->width() / 2,
             qPrintable(QStringLiteral("ring at %1..%2").arg(box.left()).arg(box.right())));
    // Counts the pixels of the window picture that lie in the ring's square and are clearly red or
    // clearly white; blended edge pixels fall in neither group. Item coordinates are used as pixel
    // positions, which holds where the picture has one pixel for each unit.
    const auto counts = [&] {
        const QImage shot = m_harness->window().grabWindow();
        const QRect area = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())).toAlignedRect();
        int red = 0;
        int white = 0;
        // QRect's bottom and right are the last row and column inside it, so the loops include
        // them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                    ++red;
                else if (c.red() > 235 && c.green() > 235 && c.blue() > 235)
                    ++white;
            }
        return std::pair(red, white);
    };
    // The ring turns and may not have been drawn yet, so new pictures are taken until both colours
    // are there; asking for more than 8 pixels of each rules out a few stray ones.
    QTRY_VERIFY2(counts().first > 8 && counts().second > 8,
                 qPrintable(QStringLiteral("red %1, white %2").arg(counts().first).arg(counts().second)));
    root->setProperty("isLoading", false);
    QVERIFY(!ring->isVisible());
}

void TestSharedControls::filterButtonWidthFollowsItsTitle() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        Row {
            KMTFilterButton { objectName: "auto"; title: "label_menu" }
            KMTFilterButton { objectName: "given"; title: "label_menu"; preferredWidth: 90 }
        })");
    QVERIFY(root);
    // Both buttons have the same short title: without a preferredWidth the width is 150, with one
    // it is the given 90.
    QCOMPARE(kmt::test::QmlHarness::findItem(root, "auto")->width(), 150.0);
    QCOMPARE(kmt::test::QmlHarness::findItem(root, "given")->width(), 90.0);
}

// A title too long for its row first shrinks, down to the smallest size, and only then ends
// with an ellipsis.
void TestSharedControls::itemLineTitleShrinksBeforeItsEllipsis() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTItemLine { width: 300; title: "A" })");
    QVERIFY(root);
    QQuickItem* title = kmt::test::QmlHarness::findItem(root, "itemLineTitle");
    QVERIFY(title);
    // The title takes the room the row leaves it even for a single letter, so its width now is the
    // limit for the longer texts below.
    const qreal room = title->width();
    QVERIFY(room > 100);
    QFont font = title->property("font").value<QFont>();
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(title->property("color").value<QColor>(), QColor(Qt::black));
    // Enough letters to pass the room at 14 and to fit it at 12.
    QString text;
    // Letters are added at 13 until they pass the room, so the text is at most one letter too long
    // there. At 14 it does not fit; at 12 it is about 12/13 as wide and does, as long as one
    // letter is no wider than a twelfth of the room.
    font.setPixelSize(13);
    while (QFontMetricsF(font).horizontalAdvance(text) < room)
        text += u'm';
    root->setProperty("title", text);
    QVERIFY(title->property("contentWidth").toReal() <= room);
    QVERIFY(!title->property("truncated").toBool());
    // Twice as long is about twice the room, more than shrinking to the smallest size can make up
    // for.
    root->setProperty("title", text.repeated(2));
    QVERIFY(title->property("truncated").toBool());
}

void TestSharedControls::switchAndRadioTextsShrinkBeforeTheirEllipsis_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("textName");
    // The two controls name their text differently, label and title, so the property to set is
    // part of the row.
    QTest::addColumn<QByteArray>("textProperty");
    QTest::newRow("switch") << QByteArray("KMTItemSwitch { width: 300; label: \"A\" }")
                            << QStringLiteral("itemSwitchLabel") << QByteArray("label");
    QTest::newRow("radio") << QByteArray("KMTRadioButton { width: 300; title: \"A\" }")
                           << QStringLiteral("radioText") << QByteArray("title");
}

// The label of a switch row and the text of a radio row are the shared label: left-aligned, a
// text too long for the row first shrinks, down to the smallest size, then ends with an ellipsis.
void TestSharedControls::switchAndRadioTextsShrinkBeforeTheirEllipsis() {
    QFETCH(QByteArray, control);
    QFETCH(QString, textName);
    QFETCH(QByteArray, textProperty);
    QQuickItem* root = load("import QtQuick\nimport Kmt.SharedDep\n" + control);
    QVERIFY(root);
    QQuickItem* label = kmt::test::QmlHarness::findItem(root, textName);
    QVERIFY(label);
    QCOMPARE(label->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    // The label's room: beside the switch, or what the radio row leaves after its mark.
    const qreal room =
        textName == u"radioText" ? root->property("availableWidth").toReal() - 24 - 8 : label->width();
    // For the radio the room is worked out from the row, less 24 for the mark and 8 for the gap.
    // The check guards the measuring loop below: in a room near zero a text of a letter or two
    // would prove nothing.
    QVERIFY(room > 100);
    QFont font = label->property("font").value<QFont>();
    font.setPixelSize(13);
    QString text;
    while (QFontMetricsF(font).horizontalAdvance(text) < room)
        text += u'm';
    root->setProperty(textProperty, text);
    // A long text must take exactly the room that was worked out; the width follows on the next
    // layout, so it is waited for.
    QTRY_COMPARE(label->width(), room);
    QVERIFY(label->property("contentWidth").toReal() <= room);
    QVERIFY(!label->property("truncated").toBool());
    root->setProperty(textProperty, text.repeated(2));
    QVERIFY(label->property("truncated").toBool());
}

void TestSharedControls::itemLineLeadingMark_data() {
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("icon");
    // With no options the row shows the logo; an icon takes its place, and isShowLeading false
    // takes away both.
    QTest::newRow("no icon: the logo") << QByteArray() << true << false;
    QTest::newRow("an icon") << QByteArray("leading: \"search\"") << false << true;
    QTest::newRow("hidden") << QByteArray("isShowLeading: false") << false << false;
}

// The mark before the title: a given icon in black, else the logo in a white circle with a thin
// grey border; nothing, and no room kept, when the row shows none.
void TestSharedControls::itemLineLeadingMark() {
    QFETCH(QByteArray, options);
    QFETCH(bool, logo);
    QFETCH(bool, icon);
    QQuickItem* root = load("import QtQuick\nimport Kmt.SharedDep\nKMTItemLine { width: 300; title: \"A\"; " +
                            options + " }");
    QVERIFY(root);
    QQuickItem* circle = kmt::test::QmlHarness::findItem(root, "itemLineLogo");
    QQuickItem* glyph = kmt::test::QmlHarness::findItem(root, "itemLineLeading");
    QQuickItem* title = kmt::test::QmlHarness::findItem(root, "itemLineTitle");
    QVERIFY(circle && glyph && title);
    QCOMPARE(circle->isVisible(), logo);
    QCOMPARE(glyph->isVisible(), icon);
    if (logo) {
        QCOMPARE(circle->size(), QSizeF(24, 24));
        QCOMPARE(circle->property("radius").toReal(), 12.0);
        QCOMPARE(circle->property("color").value<QColor>(), QColor(Qt::white));
        QObject* border = circle->property("border").value<QObject*>();
        QVERIFY(border);
        QCOMPARE(border->property("width").toReal(), 1.0);
        QCOMPARE(border->property("color").value<QColor>(), QColor(0x9E, 0x9E, 0x9E));
        QQuickItem* picture = kmt::test::QmlHarness::findItem(root, "itemLineLogoPicture");
        QVERIFY(picture);
        QCOMPARE(picture->property("source").toUrl(),
                 QUrl("qrc:/Kmt/Assets/resources/icons/logo_tallyra.svg"));
        // Waits until the picture has loaded, which shows that the file is in the resources and
        // can be read.
        QTRY_COMPARE(picture->property("status").toInt(), 1); // Image.Ready
    }
    if (icon) {
        QCOMPARE(glyph->property("color").value<QColor>(), QColor(Qt::black));
        QCOMPARE(glyph->property("name").toString(), QStringLiteral("search"));
        QCOMPARE(glyph->width(), 24.0);
    }
    // The title starts after the mark and its gap, or right inside the row's margin without one:
    // the row's own padding is none.
    const qreal start = title->mapToItem(root, QPointF(0, 0)).x();
    // 44 with a mark, 8 for the margin, 24 for the mark and 12 for the gap; 8 without one, so a
    // hidden mark leaves no hole.
    QCOMPARE(start, logo || icon ? 8.0 + 24 + 12 : 8.0);
}

void TestSharedControls::emptyTextsInTheBodyColour_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty list") << QByteArray("KMTListEmpty { objectName: \"empty\"; key: \"label_menu\" }")
                                << QStringLiteral("empty");
    QTest::newRow("search found nothing")
        << QByteArray("KMTSearchEmpty { text: \"x\" }") << QStringLiteral("searchEmptyText");
}

// The texts of an empty list and of a search that found nothing are in the medium body style's
// grey, as any text without a colour of its own.
void TestSharedControls::emptyTextsInTheBodyColour() {
    QFETCH(QByteArray, control);
    QFETCH(QString, text);
    QQuickItem* root =
        load("import QtQuick\nimport Kmt.SharedDep\nItem { width: 300; height: 100\n" + control + " }");
    QVERIFY(root);
    QQuickItem* label = kmt::test::QmlHarness::findItem(root, text);
    QVERIFY(label);
    QCOMPARE(label->property("color").value<QColor>(), QColor(0, 0, 0, qRound(0.54 * 255)));
}

void TestSharedControls::guardedRowsRunOnceSquareButtonTwice_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("runs");
    QTest::newRow("item line") << QByteArray(
                                      "KMTItemLine { objectName: \"row\"; title: \"A\"; onTapped: runs++ }")
                               << QStringLiteral("row") << 1;
    // isDelay false takes the row out of the guard, so both taps count.
    QTest::newRow("item line without delay")
        << QByteArray("KMTItemLine { objectName: \"row\"; title: \"A\"; isDelay: false; onTapped: runs++ }")
        << QStringLiteral("row") << 2;
    QTest::newRow("radio") << QByteArray(
                                  "KMTRadioButton { objectName: \"row\"; title: \"A\"; onTapped: runs++ }")
                           << QStringLiteral("row") << 1;
    QTest::newRow("border button") << QByteArray("KMTButtonBorder { objectName: \"row\"; width: 100; height: "
                                                 "40; title: \"A\"; onPressed: runs++ }")
                                   << QStringLiteral("row") << 1;
    // This button takes its press in an inner area named after it with Tap added, so that is what
    // the test presses.
    QTest::newRow("button with icon")
        << QByteArray(
               "KMTButtonWithIcon { objectName: \"row\"; width: 200; title: \"A\"; onPressed: runs++ }")
        << QStringLiteral("rowTap") << 1;
    QTest::newRow("icon button") << QByteArray("KMTIconButton { objectName: \"row\"; onActivated: runs++ }")
                                 << QStringLiteral("row") << 1;
    QTest::newRow("square") << QByteArray("KMTSquareIconButton { objectName: \"row\"; onClicked: runs++ }")
                            << QStringLiteral("row") << 2;
}

// Two quick taps: a guarded control runs once, the square button twice.
void TestSharedControls::guardedRowsRunOnceSquareButtonTwice() {
    QFETCH(QByteArray, control);
    QFETCH(QString, press);
    QFETCH(int, runs);
    // The snippets count with runs++; that is written out as holder.runs++, the counter on the
    // wrapping item that the test reads.
    QQuickItem* root =
        load("import QtQuick\nimport Kmt.SharedDep\nItem { id: holder; width: 300; height: 60; "
             "property int runs: 0\n" +
             control.replace("runs++", "holder.runs++") + " }");
    QVERIFY(root);
    // The manual clock does not move between the clicks, so for the guard they fall in the same
    // moment.
    KMT_CLICK(*m_harness, press);
    KMT_CLICK(*m_harness, press);
    QCOMPARE(root->property("runs").toInt(), runs);
}

// Every shared control that acts, double-clicked as a finger does (two clicks 150 ms apart on one
// spot): the action runs once; the square button, which the guard leaves out, twice.
void TestSharedControls::aDoubleClickActsOnce_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("runs");
    // Turns the plain texts of a case into the column types, to keep each case short. press names
    // the part that takes the click, which for several controls is an inner one with a name of its
    // own.
    const auto row = [](const char* name, const char* control, const char* press, int runs) {
        QTest::newRow(name) << QByteArray(control) << QString::fromLatin1(press) << runs;
    };
    row("elevated button",
        "KMTElevatedButton { objectName: \"c\"; width: 100; title: \"A\"; onPressed: runs++ }", "cButton", 1);
    row("filter button", "KMTFilterButton { objectName: \"c\"; title: \"A\"; onPressed: runs++ }", "cButton",
        1);
    row("border button",
        "KMTButtonBorder { objectName: \"c\"; width: 100; height: 40; title: \"A\"; onPressed: runs++ }", "c",
        1);
    row("item line", "KMTItemLine { objectName: \"c\"; title: \"A\"; onTapped: runs++ }", "c", 1);
    row("radio", "KMTRadioButton { objectName: \"c\"; title: \"A\"; onTapped: runs++ }", "c", 1);
    row("button with icon",
        "KMTButtonWithIcon { objectName: \"c\"; width: 200; title: \"A\"; onPressed: runs++ }", "cTap", 1);
    row("icon button", "KMTIconButton { objectName: \"c\"; onActivated: runs++ }", "c", 1);
    row("button icon", "KMTButtonIcon { objectName: \"c\"; icon: \"add\"; onTapped: runs++ }", "c", 1);
    row("app bar icon button", "KMTAppBarIconButton { objectName: \"c\"; icon: \"add\"; onTapped: runs++ }",
        "cCircle", 1);
    row("guarded tap area",
        "GuardedTapArea { objectName: \"c\"; width: 40; height: 40; tapId: \"c\"; "
        "onTapped: runs++ }",
        "c", 1);
    row("multi button, main", "KMTMultiButton { width: 300; title: \"A\"; onPressed: runs++ }",
        "multiMainButtonButton", 1);
    // The main and the second action sit in one control, so each has its own row with just its own
    // handler counted.
    row("multi button, second",
        "KMTMultiButton { width: 300; title: \"A\"; secondTitle: \"B\"; isShowSecond: true; "
        "onSecondPressed: runs++ }",
        "multiSecondButton", 1);
    row("apply of skip and apply", "KMTBackConfirmButton { width: 300; onApplied: runs++ }",
        "applyButtonButton", 1);
    row("skip of skip and apply", "KMTBackConfirmButton { width: 300; onSkipped: runs++ }", "skipButton", 1);
    row("date option", "KMTButtonDateOption { objectName: \"c\"; width: 150; onPressedDate: runs++ }", "c",
        1);
    row("square button", "KMTSquareIconButton { objectName: \"c\"; onClicked: runs++ }", "c", 2);
}

void TestSharedControls::aDoubleClickActsOnce() {
    QFETCH(QByteArray, control);
    QFETCH(QString, press);
    QFETCH(int, runs);
    QQuickItem* root =
        load("import QtQuick\nimport Kmt.Core\nimport Kmt.SharedDep\nItem { id: holder; width: "
             "300; height: 60; property int runs: 0\n" +
             control.replace("runs++", "holder.runs++") + " }");
    QVERIFY(root);
    // Unlike two KMT_CLICKs, whose stamps lie a double-click interval apart, this sends both
    // clicks within the interval, so the control sees a double click.
    KMT_DOUBLE_CLICK(*m_harness, press);
    // Gives a late second run the time to show up before the count is read.
    QTest::qWait(50);
    QCOMPARE(root->property("runs").toInt(), runs);
}

// A list whose rows each carry a remove icon keyed by the list's action: a double click on the
// first row's icon removes that row alone, though the second click lands on the row that moved
// up under the pointer. After the guard's two seconds the next tap removes again.
void TestSharedControls::aDoubleClickOnARowsRemoveRemovesOneRow_data() {
    // The tapId is put into the QML as an expression, so a constant key has to bring its own
    // quotes.
    QTest::addColumn<QString>("tapId");
    QTest::addColumn<int>("left");
    QTest::newRow("keyed by the list") << QStringLiteral("\"rowRemove\"") << 2;
    // The fault the list's key mends: each row its own action (named by its record; a key by its
    // index would pass, the moved row taking the removed row's index).
    QTest::newRow("keyed by the row") << QStringLiteral("\"rowRemove_\" + row.name") << 1;
}

void TestSharedControls::aDoubleClickOnARowsRemoveRemovesOneRow() {
    QFETCH(QString, tapId);
    QFETCH(int, left);
    QQuickItem* root = load(QStringLiteral(R"(
        import QtQuick
        import Kmt.Core
        ListView {
            id: list
            width: 300; height: 200
            model: ListModel { ListElement { name: "a" } ListElement { name: "b" } ListElement { name: "c" } }
            delegate: Item {
                id: row
                required property int index
                required property string name
                width: 300; height: 40
                GuardedTapArea {
                    objectName: "rowRemove" + row.index
                    width: 40; height: 40
                    tapId: %1
                    onTapped: list.model.remove(row.index)
                }
            }
        })")
                                .arg(tapId)
                                .toUtf8());
    QVERIFY(root);
    // The list may make its rows only when it is laid out; the third is waited for, so that the
    // list is complete before the first row goes.
    QTRY_VERIFY(m_harness->find("rowRemove2"));
    // The first click removes a; b moves up, becomes row 0 and gets the second click. With the
    // list's key that tap repeats a held action and 2 rows stay. With a key from the name it is a
    // new action, rowRemove_b, and 1 stays.
    KMT_DOUBLE_CLICK(*m_harness, "rowRemove0");
    QTest::qWait(50);
    QCOMPARE(root->property("count").toInt(), left);
    if (left == 2) {
        // Checks that the guard holds the key for a time and not for good: 2100 ms later the same
        // spot removes b.
        m_clock->advance(2100);
        KMT_CLICK(*m_harness, "rowRemove0");
        QCOMPARE(root->property("count").toInt(), 1);
    }
}

// A sheet opened by a double click's first click stays open under its second, which lands beside
// the sheet where the opener is; once a double click's reach has passed, a tap beside it closes it.
void TestSharedControls::aDoubleClickThatOpensASheetLeavesItOpen_data() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

void TestSharedControls::aDoubleClickThatOpensASheetLeavesItOpen() {
    QFETCH(bool, tablet);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.Core
        import Kmt.SharedDep
        Item {
            id: holder
            property bool tablet
            readonly property KMTBottomSheet sheet: sheet
            GuardedTapArea { objectName: "opener"; y: 10; width: 120; height: 40; tapId: "opener"
                onTapped: sheet.open() }
            KMTBottomSheet { id: sheet; title: "label_menu"; tablet: holder.tablet
                isMiniSize: true; miniSizeHeight: 120 }
        })",
                            {{"tablet", tablet}});
    QVERIFY(root);
    QObject* sheet = root->property("sheet").value<QObject*>();
    KMT_DOUBLE_CLICK(*m_harness, "opener");
    QTRY_VERIFY(sheet->property("opened").toBool());
    // In real time, as the double-click interval is Qt's and not the guard's. After it the sheet
    // must still be open, and the next press begins a click of its own.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QVERIFY(sheet->property("visible").toBool());
    // The same spot again, now a tap of its own.
    QTest::mouseClick(&m_harness->window(), Qt::LeftButton, {}, QPoint(60, 30));
    // (60, 30) is the centre of the opener, 120 wide and 40 high from y 10. It is pressed on the
    // window because the sheet's overlay, not the opener, has to receive it.
    QTRY_VERIFY(!sheet->property("visible").toBool());
}

void TestSharedControls::aDoubleClicksSecondClickLandsOnNothingNew_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("tablet");
    // Four cases in two layouts; the kind is read both by the test and by the QML handlers, so the
    // two must use the same words.
    for (const char* kind : {"sheet closes", "sheet opens", "dialog opens", "dialog closes"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 phone").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 tablet").arg(QLatin1String(kind))))
            << QString::fromLatin1(kind) << true;
    }
}

// A double click whose first click opens or closes a sheet or a dialog: the second lands on
// nothing, whatever lies under the finger by then (the list beneath, the new sheet's or dialog's
// own button); a tap after the double-click interval acts at once, and nothing is left pressed.
void TestSharedControls::aDoubleClicksSecondClickLandsOnNothingNew() {
    QFETCH(QString, kind);
    QFETCH(bool, tablet);
    // The page's one button fills the window and stands for whatever lies beneath. spot is a 2 x 2
    // item that marks where to click; at (200, 675) it is inside the sheet in both layouts, as the
    // sheet is held at the bottom and given a height of 300. The handlers open or close something
    // only for their own kind, so a case moves just what it is about.
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        import Kmt.SharedDep
        Item {
            id: holder
            width: 400; height: 800
            property bool tablet
            property string kind
            property int beneath: 0
            property int inSheet: 0
            property int confirmed: 0
            property int cancelled: 0
            property point spot: Qt.point(200, 675)
            readonly property KMTBottomSheet sheet: sheet
            function ask() {
                ShowPopup.confirm("label_menu", "label_confirm", () => holder.confirmed++, () => holder.cancelled++);
            }
            // The list beneath: every press that reaches it counts.
            Button { id: beneath; objectName: "beneath"; anchors.fill: parent
                onClicked: {
                    holder.beneath++;
                    if (holder.kind === "sheet opens")
                        sheet.open();
                    else if (holder.kind === "dialog opens")
                        holder.ask();
                } }
            Item { objectName: "spot"; x: holder.spot.x - 1; y: holder.spot.y - 1; width: 2; height: 2 }
            KMTBottomSheet { id: sheet; title: "label_menu"; tablet: holder.tablet; alignment: Qt.AlignBottom
                isMiniSize: true; miniSizeHeight: 300
                Button { id: inSheet; objectName: "inSheet"; anchors.fill: parent
                    onClicked: {
                        holder.inSheet++;
                        if (holder.kind === "sheet closes")
                            sheet.done(null);
                    } } }
        })",
                            {{"tablet", tablet}, {"kind", kind}});
    QVERIFY(root);
    QObject* sheet = root->property("sheet").value<QObject*>();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // Where the dialog puts its cancel button is not known beforehand, so the dialog is opened
    // once to measure it, and spot is moved to the button's centre. For the closing case the
    // dialog then stays open as the start of the test.
    if (kind.startsWith(u"dialog")) {
        // The dialog's cancel button lies where the double click goes.
        QMetaObject::invokeMethod(root, "ask");
        KMT_WAIT_FOR_ITEM(*m_harness, "cancelButton");
        // The place is read after the opening movement, or spot could end up beside the button.
        KMT_TRY_AT_REST(m_harness->find("cancelButton"));
        QQuickItem* cancel = m_harness->find("cancelButton");
        root->setProperty("spot", cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2)));
        if (kind == u"dialog opens") {
            // Taking the dialog away this way must not run the cancel callback: cancelled is still
            // expected to be 0 after the double click.
            m_popup->dismissDialog();
            QTRY_VERIFY(!anyPopupShown(m_harness->window()));
        }
    } else if (kind == u"sheet closes") {
        QMetaObject::invokeMethod(sheet, "open");
        QTRY_VERIFY(sheet->property("opened").toBool());
    }
    // Both times are moved on, the real one past the double-click interval and the guard's past
    // its two seconds, so that nothing done to prepare the case holds back the first click.
    QTest::qWait(interval + 100);
    m_clock->advance(10000);

    KMT_DOUBLE_CLICK(*m_harness, "spot");
    QTest::qWait(interval + 100);
    QQuickItem* beneath = m_harness->find("beneath");
    // Looked up through the sheet's own content item, so it is found whether the sheet is open or
    // closed.
    QQuickItem* inSheet =
        kmt::test::QmlHarness::findItem(sheet->property("contentItem").value<QQuickItem*>(), "inSheet");
    QVERIFY(inSheet);
    // In each branch the first click's action has counted once, and the counter of whatever came
    // to lie under the spot is still 0. In "dialog opens", cancelled would be 1 and the dialog
    // gone if the second click had reached the new button.
    if (kind == u"sheet closes") {
        QCOMPARE(root->property("inSheet").toInt(), 1);
        QVERIFY(!sheet->property("visible").toBool());
        QCOMPARE(root->property("beneath").toInt(), 0);
    } else if (kind == u"sheet opens") {
        QCOMPARE(root->property("beneath").toInt(), 1);
        QVERIFY(sheet->property("opened").toBool());
        QCOMPARE(root->property("inSheet").toInt(), 0);
    } else if (kind == u"dialog opens") {
        QCOMPARE(root->property("beneath").toInt(), 1);
        QCOMPARE(m_popup->openDialogCount(), 1);
        QCOMPARE(root->property("cancelled").toInt(), 0);
    } else {
        QCOMPARE(root->property("cancelled").toInt(), 1);
        QCOMPARE(m_popup->openDialogCount(), 0);
        QCOMPARE(root->property("beneath").toInt(), 0);
    }
    // A button that got the press of the second click but not its release would stay pressed.
    QVERIFY(!beneath->property("pressed").toBool());
    QVERIFY(!inSheet->property("pressed").toBool());

    // Past the interval one tap acts at once on what is there now.
    m_clock->advance(10000);
    const int beneathBefore = root->property("beneath").toInt();
    KMT_CLICK(*m_harness, "spot");
    if (kind == u"sheet closes" || kind == u"dialog closes")
        QTRY_COMPARE(root->property("beneath").toInt(), beneathBefore + 1);
    else if (kind == u"sheet opens")
        QTRY_COMPARE(root->property("inSheet").toInt(), 1);
    else
        QTRY_COMPARE(root->property("cancelled").toInt(), 1);
    // In "sheet opens" the sheet is still open here, as its button closes it in one kind alone;
    // cleanup waits until no popup is shown, so it is closed now.
    if (sheet->property("visible").toBool())
        QMetaObject::invokeMethod(sheet, "close");
}

void TestSharedControls::aDoubleClickThatTakesAnOpenSheetAwayLandsOnNothing_data() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("phone") << false;
    QTest::newRow("tablet") << true;
}

// A page that builds a sheet through a Loader takes it away open, without closing it (the
// invoice's e-mail sheet once its mail is sent): the second click of a double click lands on
// nothing beneath.
void TestSharedControls::aDoubleClickThatTakesAnOpenSheetAwayLandsOnNothing() {
    QFETCH(bool, tablet);
    // The button in the sheet sets active to false, which makes the Loader take the sheet away
    // while it is still fully open; there is no closing phase in which it could catch the second
    // click. sheetShown tests for the null item that a Loader has when it is not active.
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        import Kmt.SharedDep
        Item {
            id: holder
            width: 400; height: 800
            property bool tablet
            property int beneath: 0
            property int inSheet: 0
            readonly property bool sheetShown: loader.item !== null && loader.item.sheet.opened
            function show() {
                loader.item.sheet.open();
            }
            Button { objectName: "beneath"; anchors.fill: parent; onClicked: holder.beneath++ }
            Item { objectName: "spot"; x: 199; y: 674; width: 2; height: 2 }
            Loader {
                id: loader
                sourceComponent: Item {
                    readonly property KMTBottomSheet sheet: sheet
                    KMTBottomSheet { id: sheet; title: "label_menu"; tablet: holder.tablet; alignment: Qt.AlignBottom
                        isMiniSize: true; miniSizeHeight: 300
                        Button { objectName: "inSheet"; anchors.fill: parent
                            onClicked: {
                                holder.inSheet++;
                                loader.active = false;
                            } } }
                }
            }
        })",
                            {{"tablet", tablet}});
    QVERIFY(root);
    QVERIFY(QMetaObject::invokeMethod(root, "show"));
    QTRY_VERIFY(root->property("sheetShown").toBool());
    // Gets past the opening itself, in real time and on the guard's clock, before the double click
    // under test.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    m_clock->advance(10000);

    KMT_DOUBLE_CLICK(*m_harness, "spot");
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    // One run in the sheet and none beneath: the second click came when the sheet was gone and the
    // page's button lay bare under the spot.
    QCOMPARE(root->property("inSheet").toInt(), 1);
    QCOMPARE(root->property("beneath").toInt(), 0);
    QVERIFY(!m_harness->find("beneath")->property("pressed").toBool());

    // Past the interval one tap acts at once on what is there now.
    m_clock->advance(10000);
    // The hold has to end by itself although the sheet was never closed.
    KMT_CLICK(*m_harness, "spot");
    QTRY_COMPARE(root->property("beneath").toInt(), 1);
}

// Keys go on while presses are held back: a field typed into at once after a sheet closed.
void TestSharedControls::heldPressesLeaveTheKeysAlone() {
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            width: 400; height: 800
            property int pressed: 0
            TextField { objectName: "field"; y: 10; width: 200 }
            Button { objectName: "other"; y: 100; width: 200; height: 50; onPressed: parent.pressed++ }
        })");
    QVERIFY(root);
    KMT_CLICK(*m_harness, "field");
    QTRY_VERIFY(m_harness->find("field")->hasActiveFocus());
    m_guard->holdPresses();
    // Makes sure that presses are in fact held while the keys are typed; without it the test would
    // pass with nothing held.
    QVERIFY(m_guard->pressHold().holding());
    QTest::keyClick(&m_harness->window(), Qt::Key_1);
    QTest::keyClick(&m_harness->window(), Qt::Key_2);
    QCOMPARE(m_harness->find("field")->property("text").toString(), QStringLiteral("12"));
    // QTest's clicks are stamped a double-click interval apart: two taps, each its own.
    KMT_CLICK(*m_harness, "other");
    QTRY_COMPARE(root->property("pressed").toInt(), 1);
}

// "Xem thêm" slides the rows under the finger and gives way to the list's to-top button: a double
// click's second click lands on no row's button.
void TestSharedControls::aDoubleClickOnSeeMoreLandsOnNoRow() {
    // Sixty rows of 40 make 2400 in an 800 high list, so the first click has 1600 to scroll, and
    // from 100 on isShow turns false and the button gives way. Rows are as wide as the page, so
    // one of them is then under the finger.
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        import Kmt.SharedDep
        Item {
            id: holder
            width: 400; height: 800
            property int rowTaps: 0
            readonly property ListView list: list
            ListView {
                id: list
                anchors.fill: parent
                model: 60
                delegate: Button { required property int index; width: 400; height: 40; text: "row " + index
                    onClicked: holder.rowTaps++ }
            }
            KMTViewMorePage { anchors.right: parent.right; anchors.bottom: parent.bottom
                anchors.margins: 12; desktop: true; scrollTarget: list; isShow: list.contentY < 100 }
        })");
    QVERIFY(root);
    auto* list = root->property("list").value<QQuickItem*>();
    KMT_DOUBLE_CLICK(*m_harness, "viewMoreButton");
    // The scroll has to reach the end, which shows that the first click did act.
    QTRY_VERIFY(list->property("atYEnd").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QCOMPARE(root->property("rowTaps").toInt(), 0);
}

// The first click opens the menu with its chosen row over the field: the second click lands on
// nothing, where it picked that row and closed the menu.
void TestSharedControls::aDoubleClickOnADropdownOpensItsMenuAndPicksNothing() {
    QQuickItem* root = loadTwoChoiceDropdown("doubleClickedDropdown", 1);
    QVERIFY(root);
    QObject* menu = root->property("popup").value<QObject*>();
    // Row A is the chosen one, so the opening menu puts it where the field was clicked: without
    // the hold the second click would pick 1.
    KMT_DOUBLE_CLICK(*m_harness, "doubleClickedDropdown");
    QTRY_VERIFY(menu->property("opened").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QVERIFY(menu->property("visible").toBool());
    QCOMPARE(root->property("picks").toList().size(), 0);
    // Closed by hand, because cleanup waits until no popup is shown.
    QMetaObject::invokeMethod(menu, "close");
}

// The date picker opened by a double click's first click lies under its second, a day under the
// finger: no day is picked.
void TestSharedControls::aDoubleClickThatOpensTheDatePickerPicksNoDay() {
    // The opener fills the window and the picker is centred in the overlay, so the centre of the
    // window, where the double click goes, lies inside the picker once it opens.
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        import Kmt.SharedDep
        Item {
            width: 400; height: 800
            property int picks: 0
            readonly property KMTDatePicker picker: picker
            Button { objectName: "datePickerOpener"; anchors.fill: parent; onClicked: picker.open() }
            KMTDatePicker { id: picker; parent: Overlay.overlay; anchors.centerIn: parent
                onPicked: parent.picks++ }
        })");
    QVERIFY(root);
    QObject* picker = root->property("picker").value<QObject*>();
    KMT_DOUBLE_CLICK(*m_harness, "datePickerOpener");
    QTRY_VERIFY(picker->property("opened").toBool());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QVERIFY(picker->property("visible").toBool());
    QCOMPARE(root->property("picks").toInt(), 0);
    QMetaObject::invokeMethod(picker, "close");
}

void TestSharedControls::buttonWithIconBorder_data() {
    QTest::addColumn<bool>("visibilityBorder");
    QTest::addColumn<int>("borderWidth");
    // Setting visibilityBorder takes the border away; left false, the box has a border of 1.
    QTest::newRow("default: bordered") << false << 1;
    QTest::newRow("flag set: no border") << true << 0;
}

void TestSharedControls::buttonWithIconBorder() {
    QFETCH(bool, visibilityBorder);
    QFETCH(int, borderWidth);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTButtonWithIcon { width: 200; title: "label_menu" })",
                            {{"visibilityBorder", visibilityBorder}});
    QVERIFY(root);
    QQuickItem* box = kmt::test::QmlHarness::findItem(root, "buttonWithIconBox");
    QCOMPARE(box->property("border").value<QObject*>()->property("width").toInt(), borderWidth);
}

// Without a width of its own the button is as wide as the window.
void TestSharedControls::buttonWithIconSpansTheWindow() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTButtonWithIcon { title: "label_menu" })");
    QVERIFY(root);
    // The window is 400 wide, and the box inside is 16 narrower than the button: 384.
    QCOMPARE(root->width(), qreal(m_harness->window().width()));
    QQuickItem* box = kmt::test::QmlHarness::findItem(root, "buttonWithIconBox");
    QCOMPARE(box->width(), root->width() - 16);
}

// The options: the height, where the icon and title stand in the row, the glyph's colour and
// size with the space around it, the title's size and weight.
void TestSharedControls::buttonWithIconOptions_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("contentX");
    // contentX is a mark and not a position: 0 stands for the start, -1 for the middle and -2 for
    // the end. The real place depends on how wide the row turns out and is worked out in the test.
    QTest::newRow("start") << int(Qt::AlignLeft) << 0.0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << -1.0;
    QTest::newRow("end") << int(Qt::AlignRight) << -2.0;
}
void TestSharedControls::buttonWithIconOptions() {
    QFETCH(int, alignment);
    QFETCH(qreal, contentX);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTButtonWithIcon {
            objectName: "b"; width: 300; title: "label_menu"; iconName: "more_horiz"
            buttonHeight: 40; iconColor: "#ff0000"; iconSize: 24; paddingIcon: 4
            fontSize: 18; fontWeight: Font.Bold
        })",
                            {{"mainAxisAlignment", alignment}});
    QVERIFY(root);
    // The button is 16 higher than the buttonHeight it is given, so 40 makes 56.
    QCOMPARE(root->implicitHeight(), 40.0 + 16);
    QQuickItem* glyph = kmt::test::QmlHarness::findItem(root, "bGlyph");
    QVERIFY(glyph && glyph->isVisible());
    QCOMPARE(glyph->property("color").value<QColor>(), QColor(Qt::red));
    QCOMPARE(glyph->property("size").toReal(), 24.0);
    // The glyph sits in a cell of its own with paddingIcon on either side: 24 + 2 x 4 = 32.
    QCOMPARE(glyph->parentItem()->width(), 24.0 + 2 * 4);
    QQuickItem* title = kmt::test::QmlHarness::findItem(root, "bTitle");
    QCOMPARE(title->property("font").value<QFont>().pixelSize(), 18);
    QCOMPARE(title->property("font").value<QFont>().weight(), QFont::Bold);
    // Two steps up from the glyph: its cell, then the row that is aligned. What is left of the
    // width beside the row is room; at the start x is 0, at the end it is room and in the middle
    // half of it.
    QQuickItem* row = glyph->parentItem()->parentItem();
    const qreal room = row->parentItem()->width() - row->width();
    QCOMPARE(row->x(), contentX == 0.0 ? 0.0 : contentX < -1.5 ? room : room / 2);
}

// A menu row never shows an empty badge: the icon given, else the action's own, else a generic one.
void TestSharedControls::menuRowAlwaysShowsAnIcon_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("shown");
    QTest::newRow("cancel an order") << "order_cancelOrder"
                                     << ""
                                     << "cancel";
    QTest::newRow("reprint a bill") << "bills_rePrint"
                                    << ""
                                    << "print";
    QTest::newRow("share a ticket") << "configPrint_shareBill"
                                    << ""
                                    << "share";
    // An icon that is given wins over the one the title key stands for, and a key with no icon of
    // its own gets more_horiz.
    QTest::newRow("an icon given") << "order_cancelOrder"
                                   << "delete"
                                   << "delete";
    QTest::newRow("an action of its own") << "label_menu"
                                          << ""
                                          << "more_horiz";
}

void TestSharedControls::menuRowAlwaysShowsAnIcon() {
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QString, shown);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTItemBottomSheet { width: 300 })",
                            {{"title", title}, {"iconName", icon}});
    QVERIFY(root);
    QQuickItem* badge = kmt::test::QmlHarness::findItem(root, "itemBottomSheetIcon");
    QVERIFY(badge);
    QVERIFY(badge->isVisible());
    QCOMPARE(badge->property("name").toString(), shown);
    // The font has the glyph: the badge is not empty.
    QVERIFY(!badge->property("text").toString().isEmpty());
}

void TestSharedControls::backButton() {
    QObject* guard = m_harness->loadText(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTBackButton { content: "Bỏ thay đổi?"; property int left: 0; onLeave: left++ })");
    QVERIFY(guard);
    // The brackets make the engine return the arrow function itself, which is then handed over as
    // a property value. checkBack giving true means that the page may be left: left is raised at
    // once and no dialog comes up.
    guard->setProperty("checkBack", QVariant::fromValue(m_harness->engine().evaluate("(() => true)")));
    QMetaObject::invokeMethod(guard, "requestBack");
    QCOMPARE(guard->property("left").toInt(), 1);
    QCOMPARE(m_popup->openDialogCount(), 0);

    guard->setProperty("checkBack", QVariant::fromValue(m_harness->engine().evaluate("(() => false)")));
    // checkBack now gives false, so a dialog asks first and left stays at 1. Dismissing the dialog
    // is not a yes: the next step still counts on from 1.
    QMetaObject::invokeMethod(guard, "requestBack");
    QCOMPARE(guard->property("left").toInt(), 1);
    QCOMPARE(m_popup->openDialogCount(), 1);
    m_popup->dismissDialog();

    guard->setProperty("isCustomBack", true);
    // With isCustomBack the page is left at once although checkBack still gives false.
    QMetaObject::invokeMethod(guard, "requestBack");
    QCOMPARE(guard->property("left").toInt(), 2);
    QCOMPARE(m_popup->openDialogCount(), 0);
}

// The arrow takes the page that holds the bar back once, through the page's own request (so a
// page that asks first still asks); an action given to the bar runs in its place.
void TestSharedControls::appBarArrowTakesItsPageBack_data() {
    QTest::addColumn<QByteArray>("bar");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("actions");
    QTest::newRow("the page's header")
        << QByteArray("header: KMTBackgroundAppBar { objectName: \"bar\" }") << 1 << 0;
    // Here the bar is not the page's header but lies inside a Column in its body, so the arrow has
    // to find the page from there.
    QTest::newRow("deep in the page's body")
        << QByteArray("Column { width: parent.width; Item { width: 1; height: 8 } "
                      "KMTBackgroundAppBar { objectName: \"bar\"; width: parent.width } }")
        << 1 << 0;
    QTest::newRow("its own action")
        << QByteArray(
               "header: KMTBackgroundAppBar { objectName: \"bar\"; pressedAction: () => root.actions++ }")
        << 0 << 1;
}

void TestSharedControls::appBarArrowTakesItsPageBack() {
    QFETCH(QByteArray, bar);
    QFETCH(int, requests);
    QFETCH(int, actions);
    // The page counts its own requestBack and the bar's action apart, so a row shows both that the
    // right one ran and that the other did not. The snippet is pasted into the page, which is how
    // its pressedAction can reach root.
    QQuickItem* root = load(R"(
        import QtQuick
        import QtQuick.Controls
        import Kmt.SharedDep
        Page {
            id: root
            width: 400
            height: 300
            property int requests: 0
            property int actions: 0
            function requestBack(): bool { root.requests++; return true; }
            )" + bar + "\n}");
    QVERIFY(root);
    QQuickItem* arrow = kmt::test::QmlHarness::findItem(root, "appBarBack");
    QVERIFY(arrow);
    QVERIFY(m_harness->click(arrow));
    QCOMPARE(root->property("requests").toInt(), requests);
    QCOMPARE(root->property("actions").toInt(), actions);

    // Without the arrow nothing is there to tap, also on a page that could go back.
    kmt::test::QmlHarness::findItem(root, "bar")->setProperty("backButton", false);
    QVERIFY(!arrow->isVisible());
}

void TestSharedControls::appBarTitleKeepsClearOfTheActions_data() {
    QTest::addColumn<QByteArray>("qml");
    QTest::newRow("actions component") << QByteArray(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTBackgroundAppBar {
            width: 360
            title: "A title long enough to reach the buttons at the end of the bar"
            actions: Component { Row { objectName: "barActions"; Rectangle { width: 96; height: 40 } } }
        })");
    // Several pages put their buttons straight into the bar, anchored at its end.
    QTest::newRow("child anchored at the end") << QByteArray(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTBackgroundAppBar {
            width: 360
            title: "A title long enough to reach the buttons at the end of the bar"
            Row {
                objectName: "barActions"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Rectangle { width: 96; height: 40 }
            }
        })");
}

void TestSharedControls::appBarTitleKeepsClearOfTheActions() {
    QFETCH(QByteArray, qml);
    QQuickItem* bar = load(qml);
    QVERIFY(bar);
    QQuickItem* title = kmt::test::QmlHarness::findItem(bar, "appBarTitle");
    QQuickItem* actions = kmt::test::QmlHarness::findItem(bar, "barActions");
    QVERIFY(title && actions);
    const auto box = [bar](QQuickItem* item) {
        return item->mapRectToItem(bar, QRectF(0, 0, item->width(), item->height()));
    };
    // Waits first for the actions to have a width, because a Row has none before it is laid out
    // and the comparison would then say nothing. With 96 for the buttons the title has to end by
    // 264 of the 360.
    QTRY_VERIFY2(box(actions).width() > 0 && box(title).right() <= box(actions).left() + 0.5,
                 qPrintable(QStringLiteral("title ends at %1, actions start at %2")
                                .arg(box(title).right())
                                .arg(box(actions).left())));
    // A title squeezed to nothing would also keep clear, so it must keep more than 100.
    QVERIFY(box(title).width() > 100);
}

// The field waits for a pause in typing whatever the connection; the clear button searches at once.
void TestSharedControls::searchWaitsForAPauseAndClearsAtOnce() {
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTBuildSearch { width: 300; property int runs: 0; onSearch: runs++ })");
    QVERIFY(root);
    QVERIFY(!m_harness->find("searchClear")->isVisible());
    // Right after typing no search has run and hasText is still false; it turns true along with
    // the search and not with the first key.
    KMT_TYPE_TEXT(*m_harness, "searchInput", "abc");
    QCOMPARE(root->property("runs").toInt(), 0);
    QVERIFY(!root->property("hasText").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(root->property("runs").toInt(), 1, 3000);
    QVERIFY(root->property("hasText").toBool());
    // A further wait shows that the three letters led to one search and not to one each.
    QTest::qWait(1200);
    QCOMPARE(root->property("runs").toInt(), 1);
    QVERIFY(m_harness->find("searchClear")->isVisible());
    KMT_CLICK(*m_harness, "searchClear");
    // Read straight after the click without a wait, so the clearing search cannot have gone
    // through the pause.
    QCOMPARE(root->property("runs").toInt(), 2);
    QCOMPARE(root->property("text").toString(), QString());
    QVERIFY(!root->property("hasText").toBool());
}

void TestSharedControls::datePickerStartsTenYearsBack_data() {
    QTest::addColumn<QByteArray>("zone");
    // One zone at UTC and one on each side, as local midnight falls before UTC midnight in the
    // east and after it in the west, and a mistake may show on one side only.
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("east of Greenwich") << QByteArray("Asia/Ho_Chi_Minh");
    QTest::newRow("west of Greenwich") << QByteArray("America/New_York");
}

// Without a first date the calendar starts at 1 January ten years back, taken in UTC, and offers
// that day first in whatever zone the program runs.
void TestSharedControls::datePickerStartsTenYearsBack() {
    QFETCH(QByteArray, zone);
    // qgetenv gives an empty array both for a variable that is not set and for one set to nothing,
    // so whether it was set is kept apart.
    const bool wasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray saved = qgetenv("TZ");
    // The zone belongs to the whole process. The guard puts it back also when a failed check
    // returns early, so the tests that follow run in the zone they began with.
    auto restore = qScopeGuard([&] {
        if (wasSet)
            qputenv("TZ", saved);
        else
            qunsetenv("TZ");
        tzset();
        m_harness->engine().evaluate(QStringLiteral("Date.timeZoneUpdated()"));
    });
    qputenv("TZ", zone);
    // Both have to be told: tzset makes the C library read TZ again, and Date.timeZoneUpdated
    // makes the script engine drop the offset it has cached.
    tzset();
    m_harness->engine().evaluate(QStringLiteral("Date.timeZoneUpdated()"));

    QObject* picker = m_harness->loadText(R"(
        import QtQuick
        import Kmt.SharedDep
        Item {
            readonly property date first: picker.minDate
            property bool firstDay: picker.inRange(new Date(new Date().getFullYear() - 10, 0, 1))
            property bool before: picker.inRange(new Date(new Date().getFullYear() - 11, 11, 31))
            property bool today: picker.inRange(new Date())
            KMTDatePicker { id: picker }
        })");
    QVERIFY(picker);
    // Taken after the zone is set, as the script's getFullYear is, so both name the same year
    // around New Year.
    const int year = QDate::currentDate().year() - 10;
    QCOMPARE(picker->property("first").toDateTime(), QDateTime(QDate(year, 1, 1), QTime(0, 0), Qt::UTC));
    // firstDay asks about local midnight of 1 January. In Ho Chi Minh City that is 17:00 UTC on 31
    // December, before first, and still has to be in range; in New York first is 19:00 on 31
    // December, and that day still has to be out. So days must be compared, not moments.
    QVERIFY(picker->property("firstDay").toBool());
    QVERIFY(!picker->property("before").toBool());
    QVERIFY(picker->property("today").toBool());
}

void TestSharedControls::chipWidthFollowsTheLayout_data() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<double>("share");
    // share is what the screen's width is divided by: 1000 / 5 = 200 on a phone, 1000 / 10 = 100
    // on a tablet.
    QTest::newRow("phone") << false << 5.0;
    QTest::newRow("tablet") << true << 10.0;
}

// The caption box is a share of the screen's width, whatever the caption's length.
void TestSharedControls::chipWidthFollowsTheLayout() {
    QFETCH(bool, tablet);
    QFETCH(double, share);
    QQuickItem* root = load(R"(
        import QtQuick
        import Kmt.SharedDep
        KMTChipGroup { width: 400; screenWidth: 1000; caption: "label_menu"
            chips: [{ label: "A" }, { label: "Một nhãn rất dài cho một con chip lọc" }]
            property var picked: []
            onChosen: chip => picked = picked.concat([chip.label]) })",
                            {{"tablet", tablet}});
    QVERIFY(root);
    for (const char* name : {"chip0", "chip1"}) {
        QQuickItem* chip = kmt::test::QmlHarness::findItem(root, QLatin1String(name));
        // Both chips are measured, one with a single letter and one with a long caption; the width
        // is that of the content inside the chip.
        QCOMPARE(chip->property("contentItem").value<QQuickItem*>()->width(), 1000 / share);
    }
    // Two taps at the same moment of the manual clock are both passed on, so chips are not held
    // back by the guard.
    KMT_CLICK(*m_harness, "chip0");
    KMT_CLICK(*m_harness, "chip0");
    QCOMPARE(root->property("picked").toStringList(), QStringList({"A", "A"}));
}

// The test shows a window and grabs pictures of it, so it needs the GUI application that
// QTEST_MAIN sets up.
QTEST_MAIN(TestSharedControls)
#include "tst_shared_controls.moc"
