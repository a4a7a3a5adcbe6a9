// User-visible Vietnamese texts live in the translation table (kmt_assets/translations): no C++,
// QML or JavaScript file of the packages writes one as a literal; code looks texts up by key
// (kmt::tr, qtTrId, qsTrId). The packages' tests are left out: they compare with the texts.

#include "support/source_scan.h"

#include <QTest>

#include <algorithm>

namespace {

using kmt::test::SourceKind;

// A letter that only Vietnamese text holds here: the vowels with their marks, "đ", and the marks
// themselves when a text is written decomposed.
bool isVietnameseLetter(QChar c) {
    static const QString letters = QStringLiteral("àáâãèéêìíòóôõùúýăđĩũơưÀÁÂÃÈÉÊÌÍÒÓÔÕÙÚÝĂĐĨŨƠƯ");
    const char16_t u = c.unicode();
    // The marks of decomposed text: grave, acute, circumflex, tilde, breve, hook, horn, dot below.
    static const QList<char16_t> marks = {0x0300, 0x0301, 0x0302, 0x0303, 0x0306, 0x0309, 0x031B, 0x0323};
    return letters.contains(c) || (u >= 0x1EA0 && u <= 0x1EF9) || marks.contains(u);
}

QStringList vietnameseTextsIn(const QString& source, SourceKind kind) {
    QStringList found;
    for (const kmt::test::SourceLiteral& literal : kmt::test::stringLiterals(source, kind))
        if (std::any_of(literal.text.cbegin(), literal.text.cend(), isVietnameseLetter))
            found.append(QStringLiteral("%1: \"%2\"").arg(literal.line).arg(literal.text));
    return found;
}

} // namespace

class TestTextLiterals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkerFindsVietnameseTexts_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("qml");
        QTest::addColumn<int>("found");
        QTest::newRow("C++ literal") << R"(return QStringLiteral("Thành công!");)" << false << 1;
        QTest::newRow("C++ continued")
            << "QStringLiteral(\"Tên này \"\n    \"chưa được dùng\")" << false << 2;
        QTest::newRow("one letter") << R"(suffix = QStringLiteral("Tỷ");)" << false << 1;
        QTest::newRow("d with stroke") << R"(x("đ"))" << false << 1;
        QTest::newRow("decomposed") << QStringLiteral("x(\"Ho\u0302m nay\")") << false << 1;
        QTest::newRow("QML text") << R"(text: "Không có kết quả tìm kiếm")" << true << 1;
        QTest::newRow("QML single quotes") << R"(hintText: 'Tìm kiếm nhân viên')" << true << 1;
        QTest::newRow("a key") << R"(text: qsTrId("staff_hintSearch"))" << true << 0;
        QTest::newRow("ASCII") << R"(QStringLiteral("Hotline: "))" << false << 0;
        QTest::newRow("currency sign") << R"(unit: " ₫")" << true << 0;
        QTest::newRow("a glyph") << R"({"CUSTOMER", "home_customer", "☺"})" << false << 0;
        QTest::newRow("line comment") << R"(x(); // shows "Thành công!")" << false << 0;
        QTest::newRow("block comment") << "/* \"Hôm nay\" */ x();" << false << 0;
        QTest::newRow("QML comment") << R"(x: 1 // "Hôm nay")" << true << 0;
    }
    void checkerFindsVietnameseTexts() {
        QFETCH(QString, source);
        QFETCH(bool, qml);
        QFETCH(int, found);
        QCOMPARE(vietnameseTextsIn(source, qml ? SourceKind::Qml : SourceKind::Cpp).size(), found);
    }

    void noVietnameseLiteralInThePackages() {
        QStringList problems;
        const QStringList files = kmt::test::packageSources(QStringLiteral(TALLYRA_SOURCE_DIR));
        for (const QString& path : files)
            for (const QString& at : vietnameseTextsIn(kmt::test::readSource(path), kmt::test::kindOf(path)))
                problems.append(path + u':' + at);
        QVERIFY(files.size() > 100);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestTextLiterals)
#include "tst_text_literals.moc"
