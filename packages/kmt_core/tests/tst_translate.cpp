/*
 * Checks how a text key becomes the text shown: it is looked up, falls back to itself when
 * unknown, and then has each "@name" replaced by its parameter. A small translator held in memory
 * is installed once before the tests, and the lookups find their texts through the application, so
 * that step must come first. The lookup offered to QML is run in a plain script engine against the
 * same texts, to show that script values and their order arrive intact.
 */
#include "kmt_core/utils/translate.h"

#include "support/test_env.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// A table of a few texts, looked up the way an ID-based translation file is.
class TableTranslator : public QTranslator {
public:
    explicit TableTranslator(QHash<QString, QString> texts) : m_texts(std::move(texts)) {}
    // QTranslator calls itself empty while no file is loaded, and installTranslator() reports
    // failure for an empty one. The texts here are in memory, so this must answer false.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        // An ID-based lookup passes the id as the source text. For an unknown id value() gives a
        // null string, which Qt reads as "not found", and so qtTrId() returns the id.
        return m_texts.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> m_texts;
};

} // namespace

class TestTranslate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The application keeps a pointer, so the translator is a member and lives through all the
        // tests.
        QCoreApplication::installTranslator(&m_translator);
    }

    void knownKey() { QCOMPARE(kmt::tr(QStringLiteral("label_cancel")), QStringLiteral("Hủy")); }

    // qtTrId itself gives the id back when no translator knows it; the lookup relies on that.
    void missingKeyShowsTheKey() {
        QCOMPARE(qtTrId("no_such_key"), QStringLiteral("no_such_key"));
        QCOMPARE(kmt::tr(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
        // Text that is no key passes through unchanged, spaces and accents included.
        QCOMPARE(kmt::tr(QStringLiteral("Bán hàng")), QStringLiteral("Bán hàng"));
    }

    // This key is not in the table, so the plain fallback would show the key itself; an empty text
    // is expected instead.
    void emptyText() { QCOMPARE(kmt::tr(QStringLiteral("productDetail_textNull")), QString()); }

    void parameters_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<kmt::TrParams>("params");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << "bills_homeSyncWaring" << kmt::TrParams{{"number", "3"}}
                             << "Bạn có 3 đơn hàng chưa đồng bộ";
        QTest::newRow("all three") << "processing_cancelProcessing"
                                   << kmt::TrParams{{"amount", "2"}, {"user", "Lan"}, {"time", "10:30"}}
                                   << "Huỷ 2 bởi Lan lúc 10:30";
        QTest::newRow("missing parameters stay")
            << "processing_cancelProcessing" << kmt::TrParams{{"amount", "2"}} << "Huỷ 2 bởi @user lúc @time";
        QTest::newRow("no parameters")
            << "bills_homeSyncWaring" << kmt::TrParams{} << "Bạn có @number đơn hàng chưa đồng bộ";
        QTest::newRow("unused parameter") << "label_cancel" << kmt::TrParams{{"number", "3"}} << "Hủy";
        // The parameters' order decides: "@amount" goes first and eats the start of "@amountText".
        QTest::newRow("in the given order")
            << "test_prefix" << kmt::TrParams{{"amount", "1"}, {"amountText", "x"}} << "1 1Text";
        // "@amountText" becomes x first, leaving "@amount x", and then "@amount" becomes 1.
        QTest::newRow("longer name first")
            << "test_prefix" << kmt::TrParams{{"amountText", "x"}, {"amount", "1"}} << "1 x";
        // A parameter name counts only after an "@", so the "key" inside "no_such_key" stays.
        QTest::newRow("missing key keeps its text")
            << "no_such_key" << kmt::TrParams{{"key", "v"}} << "no_such_key";
    }
    void parameters() {
        QFETCH(QString, key);
        QFETCH(kmt::TrParams, params);
        QFETCH(QString, expected);
        QCOMPARE(kmt::tr(key, params), expected);
    }

    void qmlLookup() {
        QJSEngine engine;
        kmt::AppTranslationQml translate;
        engine.globalObject().setProperty(QStringLiteral("AppTranslation"), engine.newQObject(&translate));
        QCOMPARE(engine
                     .evaluate(QStringLiteral("AppTranslation.text('processing_cancelProcessing', "
                                              "{amount: 2, user: 'Lan', time: '10:30'})"))
                     .toString(),
                 QStringLiteral("Huỷ 2 bởi Lan lúc 10:30"));
        // The script object's properties must arrive in the order written. Sorted by name, amount
        // would go first and give "1 1Text". The number 1 is also turned into text on the way.
        QCOMPARE(
            engine
                .evaluate(QStringLiteral("AppTranslation.text('test_prefix', {amountText: 'x', amount: 1})"))
                .toString(),
            QStringLiteral("1 x"));
        // The parameters may be left out altogether when called from a script.
        QCOMPARE(engine.evaluate(QStringLiteral("AppTranslation.text('no_such_key')")).toString(),
                 QStringLiteral("no_such_key"));
    }

private:
    // In test_prefix one name is the beginning of the other, which the rows about parameter order
    // depend on.
    TableTranslator m_translator{{
        {QStringLiteral("label_cancel"), QStringLiteral("Hủy")},
        {QStringLiteral("bills_homeSyncWaring"), QStringLiteral("Bạn có @number đơn hàng chưa đồng bộ")},
        {QStringLiteral("processing_cancelProcessing"), QStringLiteral("Huỷ @amount bởi @user lúc @time")},
        {QStringLiteral("test_prefix"), QStringLiteral("@amount @amountText")},
    }};
};

QTEST_GUILESS_MAIN(TestTranslate)
#include "tst_translate.moc"
