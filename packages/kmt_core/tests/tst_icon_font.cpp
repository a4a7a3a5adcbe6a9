// The bundled icon font: its code-point table, the font itself drawn from the resources, the QML
// icon control, and every icon name the program's QML asks for.

#include "kmt_core/theme/icon_font.h"
#include "support/qml_harness.h"

#include <QDirIterator>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

namespace {

// The icon names a QML text asks KMTIcon and KMTIconBeforeText for: the quoted words of the
// `name:` lines inside a KMTIcon block and of the `icon:` lines inside a KMTIconBeforeText block.
QStringList iconNamesIn(const QString& text) {
    static const QRegularExpression opening(QStringLiteral(R"(\b(KMTIcon|KMTIconBeforeText)\s*\{)"));
    static const QRegularExpression word(QStringLiteral(R"re("([a-z0-9_]+)")re"));
    QStringList names;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch open = opening.match(lines.at(i));
        if (!open.hasMatch())
            continue;
        const QString key =
            open.captured(1) == QLatin1String("KMTIcon") ? QStringLiteral("name:") : QStringLiteral("icon:");
        int depth = 0;
        for (qsizetype j = i; j < lines.size(); ++j) {
            const QString line = lines.at(j);
            if (depth == 1 && line.trimmed().startsWith(key)) {
                auto it = word.globalMatch(line);
                while (it.hasNext())
                    names.append(it.next().captured(1));
            }
            depth += int(line.count(u'{')) - int(line.count(u'}'));
            if (depth <= 0)
                break;
        }
    }
    return names;
}

} // namespace

class TestIconFont : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codepointTable_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("code");
        QTest::newRow("one pair") << QByteArray("search e8b6\n") << "search" << 0xe8b6u;
        QTest::newRow("blanks around") << QByteArray("  close   e5cd  \n") << "close" << 0xe5cdu;
        QTest::newRow("last line without end") << QByteArray("a e000\nhome e88a") << "home" << 0xe88au;
        QTest::newRow("no code") << QByteArray("home\n") << "home" << 0u;
        QTest::newRow("not hexadecimal") << QByteArray("home zz\n") << "home" << 0u;
        QTest::newRow("zero") << QByteArray("home 0\n") << "home" << 0u;
        QTest::newRow("beyond Unicode") << QByteArray("home 110000\n") << "home" << 0u;
        QTest::newRow("three words") << QByteArray("home e88a extra\n") << "home" << 0u;
    }

    // A line of another shape is skipped, not guessed at.
    void codepointTable() {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(uint, code);
        const auto table = kmt::IconFont::parseCodepoints(text);
        QCOMPARE(uint(table.value(name, 0)), code);
    }

    // The font and its table come from the program's resources, not from the system.
    void bundledFontDrawsTheIcons() {
        QVERIFY2(kmt::IconFont::count() > 2000, qPrintable(QString::number(kmt::IconFont::count())));
        QCOMPARE(kmt::IconFont::glyph(QStringLiteral("search")), QString(QChar(0xe8b6)));
        QCOMPARE(kmt::IconFont::glyph(QStringLiteral("arrow_back")), QString(QChar(0xe5c4)));
        QVERIFY(kmt::IconFont::glyph(QStringLiteral("no_such_icon")).isEmpty());
        QVERIFY(kmt::IconFont::glyph(QString()).isEmpty());
        QVERIFY(!kmt::IconFont::family().isEmpty());
        QFont font(kmt::IconFont::family());
        QCOMPARE(QFontInfo(font).family(), kmt::IconFont::family());
        QVERIFY(QFontMetrics(font).inFontUcs4(0xe8b6));
    }

    void iconControl() {
        kmt::test::QmlHarness harness;
        QObject* icon = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            KMTIcon { name: "search"; size: 32 })");
        QVERIFY(icon);
        QCOMPARE(icon->property("text").toString(), QString(QChar(0xe8b6)));
        QCOMPARE(icon->property("font").value<QFont>().family(), kmt::IconFont::family());
        QCOMPARE(icon->property("font").value<QFont>().pixelSize(), 32);
        QCOMPARE(icon->property("width").toReal(), 32.0);
        icon->setProperty("name", QStringLiteral("close"));
        QCOMPARE(icon->property("text").toString(), QString(QChar(0xe5cd)));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // A misspelt name draws nothing and is reported, so a page test that loads it fails.
    void unknownNameIsReported() {
        kmt::test::QmlHarness harness;
        QObject* icon = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            KMTIcon { name: "serch" })");
        QVERIFY(icon);
        QVERIFY(icon->property("text").toString().isEmpty());
        QVERIFY(harness.problems().join(u'\n').contains(QLatin1String("serch")));
    }

    void namesInQmlAreFound() {
        const QString qml = QStringLiteral(R"(
            KMTIcon {
                name: open ? "expand_less" : "expand_more"
                Item { name: "inner" }
            }
            Item { name: "not_an_icon" }
            KMTIconBeforeText {
                icon: "phone"
                text: "0912"
            })");
        QCOMPARE(iconNamesIn(qml), (QStringList{"expand_less", "expand_more", "phone"}));
    }

    // Every icon the program's pages ask for by a written name is in the font.
    void everyIconNameInTheProgramExists() {
        QStringList unknown;
        int names = 0;
        QDirIterator it(QStringLiteral(TALLYRA_SOURCE_DIR "/packages"), {QStringLiteral("*.qml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            for (const QString& name : iconNamesIn(QString::fromUtf8(file.readAll()))) {
                ++names;
                if (!kmt::IconFont::has(name))
                    unknown.append(name + QStringLiteral(" in ") + path);
            }
        }
        QVERIFY2(names > 30, qPrintable(QString::number(names)));
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u'\n')));
    }
};

QTEST_MAIN(TestIconFont)
#include "tst_icon_font.moc"
