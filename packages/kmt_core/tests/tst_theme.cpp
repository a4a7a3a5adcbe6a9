// The theme as pages read it: the type scale, the colours, the sizes and the Material set-up.

#include "kmt_core/theme/app_colors.h"
#include "kmt_core/theme/app_theme.h"
#include "support/qml_harness.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

// The tests load a small QML text in a fresh harness and read its properties back by name, so they
// see the values after QML has resolved its bindings and converted the types, not just the C++
// constants.
class TestTheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "grey" column chooses the expected text colour: the secondary one for true, the primary
    // one for false. Size and weight do not decide it: titleSmall and bodySmall are both 12 pixels
    // and not bold, yet differ in colour.
    void typeScale_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("grey");
        QTest::newRow("display large") << "displayLarge" << 36 << true << false;
        QTest::newRow("display medium") << "displayMedium" << 32 << true << false;
        QTest::newRow("display small") << "displaySmall" << 26 << true << false;
        QTest::newRow("headline medium") << "headlineMedium" << 24 << true << false;
        QTest::newRow("headline small") << "headlineSmall" << 22 << false << false;
        QTest::newRow("title large") << "titleLarge" << 20 << false << false;
        QTest::newRow("title medium") << "titleMedium" << 14 << false << false;
        QTest::newRow("title small") << "titleSmall" << 12 << false << true;
        QTest::newRow("body large") << "bodyLarge" << 16 << false << false;
        QTest::newRow("body medium") << "bodyMedium" << 14 << false << true;
        QTest::newRow("body small") << "bodySmall" << 12 << false << false;
        QTest::newRow("label large") << "labelLarge" << 14 << false << false;
    }

    // Each style read from QML, and the same style shown by ThemeText without a colour of its own.
    void typeScale() {
        QFETCH(QString, style);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, grey);
        // Theme offers each style twice, as a font property with a small first letter and as an
        // enum value with a capital one, which QML demands of enum names. From "titleLarge" this
        // makes "TitleLarge".
        QString enumName = style;
        enumName[0] = enumName[0].toUpper();
        kmt::test::QmlHarness harness;
        // The call to arg() with two values fills both places at once: the row "titleLarge" reads
        // Theme.titleLarge into styleFont and sets textStyle to Theme.TitleLarge.
        QObject* text = harness.loadText(QStringLiteral(R"(
            import QtQuick
            import Kmt.Core
            ThemeText {
                property font styleFont: Theme.%1
                textStyle: Theme.%2
                text: "Hóa đơn"
            })")
                                             .arg(style, enumName)
                                             .toUtf8());
        // A text that failed to load gives null, and the test has to stop before it reads
        // properties from it.
        QVERIFY(text);
        const QFont styleFont = text->property("styleFont").value<QFont>();
        QCOMPARE(styleFont.pixelSize(), pixelSize);
        QCOMPARE(styleFont.bold(), bold);
        QCOMPARE(styleFont.family(), QStringLiteral("DejaVu Sans"));
        // This is the font the item really uses, reached through textStyle, where styleFont was
        // read straight from Theme. Both must match the row, or the property and the enum value
        // have drifted apart.
        const QFont shown = text->property("font").value<QFont>();
        QCOMPARE(shown.pixelSize(), pixelSize);
        QCOMPARE(shown.bold(), bold);
        // A QFont holds no colour, so the colour is checked on the item alone. rgba() compares
        // plain 8-bit channels, while QColor's own comparison also looks at the colour model and
        // finer channel values.
        QCOMPARE(text->property("color").value<QColor>().rgba(),
                 (grey ? kmt::AppColors::textSecondary() : kmt::AppColors::textPrimary()).rgba());
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // Each row sets one thing on the page, and the other columns hold what must survive from the
    // style. In "own size" the 18 replaces headlineMedium's 24, but its bold weight stays.
    void aPartSetByThePageKeepsTheRest_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<bool>("italic");
        QTest::newRow("bold title") << "TitleLarge"
                                    << "font.bold: true" << 20 << int(QFont::Bold) << false;
        // An expression is installed as a binding, where the row above assigns a plain literal.
        // Both ways of setting the part have to leave the size of 16 alone.
        QTest::newRow("bold bound") << "BodyLarge"
                                    << "font.bold: 1 + 1 === 2" << 16 << int(QFont::Bold) << false;
        QTest::newRow("own size") << "HeadlineMedium"
                                  << "font.pixelSize: 18" << 18 << int(QFont::Bold) << false;
        QTest::newRow("italic") << "BodyMedium"
                                << "font.italic: true" << 14 << int(QFont::Normal) << true;
        // This row replaces the whole font, so it has to copy the family and size from themeFont
        // itself; parts left out of Qt.font() would take defaults. Medium lies between normal and
        // bold, which font.bold cannot express.
        QTest::newRow("medium weight") << "TitleLarge"
                                       << "font: Qt.font({ family: themeFont.family, pixelSize: "
                                          "themeFont.pixelSize, weight: Font.Medium })"
                                       << 20 << int(QFont::Medium) << false;
    }

    // A page that sets one part of the font keeps the style's other parts: a bold title had
    // shown at the default 12 pixels in another family.
    void aPartSetByThePageKeepsTheRest() {
        QFETCH(QString, style);
        QFETCH(QString, part);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(bool, italic);
        kmt::test::QmlHarness harness;
        // The second place takes a whole line of QML, so a row can set a single part of the font
        // or all of it.
        QObject* text = harness.loadText(QStringLiteral(R"(
            import QtQuick
            import Kmt.Core
            ThemeText {
                textStyle: Theme.%1
                %2
                text: "Hóa đơn"
            })")
                                             .arg(style, part)
                                             .toUtf8());
        QVERIFY(text);
        const QFont shown = text->property("font").value<QFont>();
        QCOMPARE(shown.pixelSize(), pixelSize);
        // Compared as a number because bold() is false for both Normal and Medium, and could not
        // tell the "medium weight" row from a lost weight.
        QCOMPARE(int(shown.weight()), weight);
        QCOMPARE(shown.italic(), italic);
        QCOMPARE(shown.family(), QStringLiteral("DejaVu Sans"));
        // MixedCase draws the text as written, so setting a part must not bring capitals in.
        QCOMPARE(shown.capitalization(), QFont::MixedCase);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The expected colours are written out as numbers instead of being taken from kmt::AppColors,
    // so a changed palette value fails here. typeScale() and materialAndFont() compare with the
    // constants and would follow such a change.
    void colours() {
        kmt::test::QmlHarness harness;
        QObject* o = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            QtObject {
                property color primary: AppColors.primary
                property color light: AppColors.lightColor
                property color border: AppColors.borderLightPrimaryColor
                property color lightGrey: AppColors.lightGrey
                property color chip: AppColors.chipColorTheme
                property color prefixIcon: AppColors.prefixIconColor
                property color page: Theme.pageBackground
                property color titleBar: Theme.titleBarColor
                property color card: Theme.cardColor
                property color dialog: Theme.dialogColor
                property color button: Theme.buttonColor
                property int buttonRadius: Theme.buttonRadius
                property int iconSize: Theme.iconSize
                property color icon: Theme.iconColor
            })");
        QVERIFY(o);
        QCOMPARE(o->property("primary").value<QColor>(), QColor(0xFF0074BD));
        // The alpha matters here: 0x0A is 10 of 255 over the primary colour's 0074BD. A QColor
        // built from such a number ignores its alpha and becomes opaque, so the raw rgba() values
        // are compared.
        QCOMPARE(o->property("light").value<QColor>().rgba(), 0x0A0074BDu);
        QCOMPARE(o->property("border").value<QColor>().rgba(), 0x320074BDu);
        QCOMPARE(o->property("lightGrey").value<QColor>(), QColor(0xFFEEEEEE));
        QCOMPARE(o->property("chip").value<QColor>(), QColor(0xFFBBDEFB));
        QCOMPARE(o->property("prefixIcon").value<QColor>(), QColor(0xFF9E9E9E));
        QCOMPARE(o->property("page").value<QColor>(), QColor(0xFFF0EFF2));
        QCOMPARE(o->property("titleBar").value<QColor>(), QColor(0xFFF0EFF2));
        QCOMPARE(o->property("card").value<QColor>(), QColor(0xFFFAFAFA));
        QCOMPARE(o->property("dialog").value<QColor>(), QColor(Qt::white));
        QCOMPARE(o->property("button").value<QColor>(), QColor(0xFF25273F));
        QCOMPARE(o->property("buttonRadius").toInt(), 10);
        QCOMPARE(o->property("iconSize").toInt(), 20);
        QCOMPARE(o->property("icon").value<QColor>(), QColor(Qt::black));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // Font sizes keep their design size under the text scale factor (1 on a desktop).
    void sizes() {
        kmt::test::QmlHarness harness;
        QObject* o = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            QtObject {
                property real medium: AppDimens.fontMedium
                property real smallest: AppDimens.fontSmallest
                property real big: AppDimens.fontSize32
                property real div: GetSizeScreen.divSF(16)
                property real mul: GetSizeScreen.mulSF(16)
                property int padding: AppDimens.paddingTablet(true)
            })");
        QVERIFY(o);
        // QCOMPARE allows a tiny rounding difference between doubles, so a size that went through
        // the scale factor need not match to the last bit.
        QCOMPARE(o->property("medium").toDouble(), 16.0);
        QCOMPARE(o->property("smallest").toDouble(), 12.0);
        QCOMPARE(o->property("big").toDouble(), 32.0);
        // With a factor of 1, dividing and multiplying both leave 16 unchanged. A factor of 2
        // would turn them into 8 and 32.
        QCOMPARE(o->property("div").toDouble(), 16.0);
        QCOMPARE(o->property("mul").toDouble(), 16.0);
        QCOMPARE(o->property("padding").toInt(), 32);
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The controls take the theme: Material's light theme in its colours, the stand-in font with
    // the Vietnamese letters.
    void materialAndFont() {
        kmt::test::QmlHarness harness;
        // The Label sets no Material value of its own, so what it reads back is what a control
        // gets without any help from the page.
        QObject* o = harness.loadText(R"(
            import QtQuick
            import QtQuick.Controls
            import QtQuick.Controls.Material
            Label {
                property color primary: Material.primary
                property color accent: Material.accent
                property color pageColor: Material.background
                property bool light: Material.theme === Material.Light
                text: "Phở"
            })");
        // A failed load prints the problems the harness collected, which tell why the QML was
        // refused.
        QVERIFY2(o, qPrintable(harness.problems().join(u'\n')));
        QCOMPARE(o->property("primary").value<QColor>(), kmt::AppColors::primary());
        // Accent and primary are meant to be the same colour, so controls that draw with either
        // one match.
        QCOMPARE(o->property("accent").value<QColor>(), kmt::AppColors::primary());
        QCOMPARE(o->property("pageColor").value<QColor>(), kmt::AppTheme::pageBackground());
        QVERIFY(o->property("light").toBool());
        const QFont font = QGuiApplication::font();
        // QFontInfo tells which font was really found. QFont::family() would just repeat the
        // requested name, even when another font had taken its place.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans"));
        const QFontMetrics metrics(font);
        // The letters are whole code points, as inFontUcs4() expects. A missing one is reported in
        // hexadecimal, so U'ạ' shows as 1ea1.
        for (const char32_t letter : {U'ạ', U'ế', U'ở', U'ữ', U'Đ'})
            QVERIFY2(metrics.inFontUcs4(letter), qPrintable(QString::number(letter, 16)));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // A tab or a button given a theme font shows its text as written: the Material style would
    // write it in capitals, which are wider and cut "Nhóm sản phẩm" on a phone's tab bar.
    void tabsKeepTheirTextAsWritten() {
        // The three tabs share 390 pixels, roughly 130 each before padding. The font is checked
        // first for its capitalization and then by its effect, the room the laid-out text needs.
        kmt::test::QmlHarness harness;
        QObject* o = harness.loadText(R"(
            import QtQuick
            import QtQuick.Controls
            import Kmt.Core
            TabBar {
                width: 390
                TabButton { objectName: "first"; text: "Sản phẩm"; font: Theme.titleSmall }
                TabButton { objectName: "second"; text: "Nhóm sản phẩm"; font: Theme.titleSmall }
                TabButton { objectName: "third"; text: "Thông tin thẻ"; font: Theme.titleSmall }
            })");
        QVERIFY2(o, qPrintable(harness.problems().join(u'\n')));
        for (const char* name : {"first", "second", "third"}) {
            QQuickItem* tab = harness.find(QLatin1String(name));
            QVERIFY(tab);
            QCOMPARE(tab->property("font").value<QFont>().capitalization(), QFont::MixedCase);
            // The whole text fits the tab's share of a phone's width.
            auto* label = tab->property("contentItem").value<QQuickItem*>();
            QVERIFY(label);
            // The tabs may get their widths after loading, in a later layout pass. Waiting for a
            // width above 0 keeps the next check from comparing with a label not laid out yet.
            QTRY_VERIFY(label->width() > 0);
            // implicitWidth is the room the text asks for and width the room it got. The half
            // pixel absorbs rounding: 100.4 in 100 passes, 100.6 does not.
            QVERIFY2(label->implicitWidth() <= label->width() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 in %3")
                                    .arg(QLatin1String(name))
                                    .arg(label->implicitWidth())
                                    .arg(label->width())));
        }
        KMT_VERIFY_QML_CLEAN(harness);
    }
};

// Fonts and Quick items need a GUI application, which QTEST_MAIN sets up before the tests run; the
// guiless variant would not do here.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
