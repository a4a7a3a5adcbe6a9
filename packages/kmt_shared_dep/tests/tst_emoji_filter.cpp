/*
 * Checks emoji removal from both sides: the rows of removes pair a typed text with what must be
 * left of it, and the rows of keeps must come through unchanged. A wider pattern risks the second
 * table, a narrower one the first, so a change to the expression has to satisfy both.
 */
#include "kmt_shared_dep/widget_shared/util_widget/emoji_filter.h"

#include <QTest>

// Names and codes typed with emoji: every emoji sequence goes, every letter (with all its marks),
// digit and punctuation stays.
class TestEmojiFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Reports the pattern's own error text, which tells more than the failing rows a broken
    // expression would cause.
    void expressionCompiles() {
        QVERIFY2(kmt::EmojiFilter::emojiRegExp().isValid(),
                 qPrintable(kmt::EmojiFilter::emojiRegExp().errorString()));
    }

    void removes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("pictograph in the middle")
            << QString::fromUtf8("Cà 😀phê") << QString::fromUtf8("Cà phê");
        QTest::newRow("skin tone") << QString::fromUtf8("a👍🏽b") << QStringLiteral("ab");
        // The invisible joiners must go with the people; one left between x and y would fail the
        // comparison.
        QTest::newRow("zwj family") << QString::fromUtf8("x👨‍👩‍👧‍👦y")
                                    << QStringLiteral("xy");
        QTest::newRow("zwj with selector") << QString::fromUtf8("❤️‍🔥ok") << QStringLiteral("ok");
        // Only the flag goes. The blanks on both sides stay, hence two in a row.
        QTest::newRow("flag pair") << QString::fromUtf8("Việt 🇻🇳 Nam") << QString::fromUtf8("Việt  Nam");
        QTest::newRow("subdivision flag")
            << QString::fromUtf8("🏴󠁧󠁢󠁳󠁣󠁴󠁿Scot") << QStringLiteral("Scot");
        // The digit 1 is part of the keycap sequence and goes with it, while the plain 2 stays.
        QTest::newRow("keycap") << QString::fromUtf8("Bàn 1️⃣ số 2") << QString::fromUtf8("Bàn  số 2");
        QTest::newRow("bmp symbol with selector")
            << QString::fromUtf8("☕️Trà") << QString::fromUtf8("Trà");
        QTest::newRow("bmp symbol alone") << QString::fromUtf8("⭐Sao") << QString::fromUtf8("Sao");
        QTest::newRow("emoji 14") << QString::fromUtf8("🫠🪸🫶🏻") << QString();
        QTest::newRow("only emoji") << QString::fromUtf8("🍜🍺") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void removes() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(kmt::EmojiFilter::removeEmoji(typed), kept);
    }

    void keeps_data() {
        QTest::addColumn<QString>("text");
        // Precomposed and decomposed (base letter plus combining tone marks) Vietnamese.
        QTest::newRow("lower") << QString::fromUtf8(
            "àáảãạăằắẳẵặâầấẩẫậèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵđ");
        QTest::newRow("upper") << QString::fromUtf8(
            "ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬÈÉẺẼẸÊỀẾỂỄỆÌÍỈĨỊÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢÙÚỦŨỤƯỪỨỬỮỰỲÝỶỸỴĐ");
        // Combining marks are separate code points here and must not be taken for leftovers of an
        // emoji.
        QTest::newRow("decomposed") << QString::fromUtf8("Tra\u0300 su\u031B\u0303a Vie\u0302\u0323t");
        // Digits, # and * can begin a keycap sequence, so on their own they must not match.
        QTest::newRow("digits and signs") << QStringLiteral("SP-001 #12 *3 (50%) 1.000,5 a@b.vn");
        QTest::newRow("code") << QStringLiteral("BANH_MI_2024");
    }
    void keeps() {
        QFETCH(QString, text);
        QCOMPARE(kmt::EmojiFilter::removeEmoji(text), text);
        // Detection has to agree with removal: text that loses nothing must not be reported as
        // containing emoji.
        QVERIFY(!kmt::EmojiFilter::containsEmoji(text));
    }
};

QTEST_GUILESS_MAIN(TestEmojiFilter)
#include "tst_emoji_filter.moc"
