// Colours and font sizes come from the theme singletons (Theme, AppColors, AppDimens): no QML file
// of the program writes one as a literal.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// What counts as a literal: a colour written out, a colour made from numbers, or a font size
// given as a number.
const QList<QRegularExpression>& literalPatterns() {
    // The list is built once, at the first call, because compiling the expressions again for each
    // scanned line would be slow. The first one wants three to eight hex digits between the # and
    // the closing quote, so "#0074BD" and "#CCEF4444" both match.
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(R"re("#[0-9A-Fa-f]{3,8}")re")),
        QRegularExpression(QStringLiteral(R"re(\bQt\.(rgba|hsla|hsva|rgb)\s*\()re")),
        QRegularExpression(QStringLiteral(R"re(\bMaterial\.color\s*\()re")),
        QRegularExpression(QStringLiteral(
            R"re(\b(color|Color|palette\.\w+)\s*:\s*"(white|black|red|green|blue|grey|gray|yellow|orange)")re")),
        QRegularExpression(QStringLiteral(R"re(\b(pixelSize|pointSize|minimumPixelSize)\s*:\s*[0-9])re")),
    };
    return patterns;
}

// Returns one entry, "line number: text", for each pattern that matches a line, so a line with
// both a hex colour and a numeric font size is listed twice. Numbers start at 1.
QStringList literalsIn(const QString& text) {
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Only the part before the first // is tested: x: 1 // was color: "#0074BD" becomes x: 1
        // and passes. The entry still quotes the whole line.
        const QString line = lines.at(i).section(QStringLiteral("//"), 0, 0);
        for (const QRegularExpression& pattern : literalPatterns())
            if (pattern.match(line).hasMatch())
                found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines.at(i).trimmed()));
    }
    return found;
}

} // namespace

class TestQmlLiterals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsLiterals_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("literal");
        QTest::newRow("hex colour") << R"(color: "#0074BD")" << true;
        QTest::newRow("hex with alpha") << R"(color: "#CCEF4444")" << true;
        QTest::newRow("rgba") << R"(color: Qt.rgba(0, 0, 0, 0.54))" << true;
        QTest::newRow("material colour") << R"(color: Material.color(Material.Red))" << true;
        QTest::newRow("named colour") << R"(color: "white")" << true;
        QTest::newRow("palette colour") << R"(palette.button: "white")" << true;
        QTest::newRow("pixel size") << R"(font.pixelSize: 16)" << true;
        // The capital P keeps pixelSize from matching here, so the pattern needs minimumPixelSize
        // as an alternative of its own.
        QTest::newRow("minimum pixel size") << R"(minimumPixelSize: 12)" << true;
        QTest::newRow("theme colour") << R"(color: AppColors.primary)" << false;
        QTest::newRow("theme size") << R"(font.pixelSize: AppDimens.fontMedium)" << false;
        QTest::newRow("theme font") << R"(font: Theme.bodyMedium)" << false;
        QTest::newRow("in a comment") << R"(x: 1 // was color: "#0074BD")" << false;
        // A plain number is allowed where the property is not a font size.
        QTest::newRow("icon size") << R"(width: 40)" << false;
    }

    void checkerFindsLiterals() {
        QFETCH(QString, line);
        QFETCH(bool, literal);
        QCOMPARE(!literalsIn(line).isEmpty(), literal);
    }

    void noQmlFileWritesAColourOrAFontSize() {
        QStringList problems;
        int files = 0;
        for (const QString& folder : {QStringLiteral("packages"), QStringLiteral("tests/packages")}) {
            QDirIterator it(QStringLiteral(TALLYRA_SOURCE_DIR "/") + folder, {QStringLiteral("*.qml")},
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                // An unreadable file ends the test with its path instead of being skipped.
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
                ++files;
                for (const QString& found : literalsIn(QString::fromUtf8(file.readAll())))
                    problems.append(path + QStringLiteral(":") + found);
            }
        }
        // Without this a wrong source folder would find no files, hence no problems, and pass.
        QVERIFY(files > 0);
        // Checked after both folders are read, so one run lists each offending line as path:line:
        // text.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestQmlLiterals)
#include "tst_qml_literals.moc"
