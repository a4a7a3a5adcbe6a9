/*
 * Checks the text validators and the blank-string helpers against tables of examples. Each _data
 * function lists texts with the expected verdict, and Qt Test runs its partner once per row to
 * compare that verdict with the validator's. Many rows sit right at a limit or just beyond it, so
 * they pin down the accepted ranges. Nothing here needs a window, so the program runs without a
 * GUI application.
 */
#include "kmt_shared_dep/utils/validate/validate.h"

#include "support/test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace validate = kmt::validate;

class TestValidate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void phone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ten digits") << "0912345678" << true;
        // The number is searched for inside the text, so letters around it do no harm. That is
        // also why twenty digits pass: a long enough run lies within them.
        QTest::newRow("digits inside letters") << "tel0912345678x" << true;
        QTest::newRow("twenty digits hold a run of fourteen") << "12345678901234567890" << true;
        // Ten digits in total, but the longest unbroken run is four, and digits are not added up
        // across blanks.
        QTest::newRow("split by blanks") << "091 234 5678" << false;
        QTest::newRow("nine digits") << "091234567" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("null") << QString() << false;
        // Ten Arabic-Indic digits: being a digit in Unicode is not enough for a phone number.
        QTest::newRow("other script digits") << QStringLiteral("٠١٢٣٤٥٦٧٨٩") << false;
    }
    void phone() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(validate::isPhoneValidate(text), valid);
    }

    void identityCard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Nine and thirteen digits are accepted and eight are refused, so nine is the lower limit.
        QTest::newRow("nine digits") << "123456789" << true;
        QTest::newRow("thirteen digits") << "1234567890123" << true;
        QTest::newRow("twelve digits") << "001099012345" << true;
        QTest::newRow("eight digits") << "12345678" << false;
        QTest::newRow("empty") << "" << false;
    }
    void identityCard() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(validate::isIdentityCard(text), valid);
    }

    void password_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("six") << "abcdef" << true;
        QTest::newRow("five") << "abcde" << false;
        // Blanks count towards the length, here 2 + 4 = 6, the minimum. A password of blanks alone
        // is refused even at that length.
        QTest::newRow("two blanks and four letters") << "  abcd" << true;
        QTest::newRow("six blanks") << "      " << false;
        // The upper limit of fifty is inclusive.
        QTest::newRow("fifty") << QString(50, u'x') << true;
        QTest::newRow("fifty-one") << QString(51, u'x') << false;
    }
    void password() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(validate::isPasswordValidate(text), valid);
    }

    void ipAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.1.2" << true;
        QTest::newRow("bounds") << "0.0.0.255" << true;
        // A number may have leading zeros as long as it keeps to three digits and at most 255, so
        // "010" passes and "1921" does not.
        QTest::newRow("leading zero") << "192.168.010.2" << true;
        QTest::newRow("256") << "192.168.1.256" << false;
        QTest::newRow("three numbers") << "192.168.1" << false;
        QTest::newRow("trailing blank") << "192.168.1.2 " << false;
        // In a regular expression a plain $ also matches before a final line break, so the end of
        // the text has to be matched strictly.
        QTest::newRow("trailing line break") << "192.168.1.2\n" << false;
        QTest::newRow("four digits") << "1921.168.1.2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void ipAddress() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(validate::isIpAddress(text), valid);
    }

    void email_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ordinary, capitals") << "Nguyen.Van.A@Tallyra.VN" << true;
        QTest::newRow("plus and subdomain") << "thu.ngan+ca2@mail.cua-hang.com.vn" << true;
        QTest::newRow("quoted local part") << "\"thu ngan\"@tallyra.vn" << true;
        QTest::newRow("wide characters") << QStringLiteral("hoà@cửahàng.việt") << true;
        // The domain needs at least one dot, so a bare host name fails; in the next row it is the
        // digit ending the last label that fails.
        QTest::newRow("single-label domain") << "admin@localhost" << false;
        QTest::newRow("last label ends with a digit") << "a@tallyra.vn1" << false;
        QTest::newRow("no at sign") << "tallyra.vn" << false;
        QTest::newRow("two dots in local part") << "a..b@tallyra.vn" << false;
        QTest::newRow("blank inside") << "a b@tallyra.vn" << false;
        QTest::newRow("trailing line break") << "a@tallyra.vn\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void email() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(validate::isEmail(text), valid);
    }

    void stringUtils() {
        QVERIFY(kmt::StringUtils::isNullOrEmpty(QString()));
        // Text made of blanks and tabs counts as empty, just like a null string.
        QVERIFY(kmt::StringUtils::isNullOrEmpty(QStringLiteral(" \t ")));
        QVERIFY(kmt::StringUtils::isStringNotEmpty(QStringLiteral(" a ")));
        QVERIFY(!kmt::StringUtils::isStringNotEmpty(QString()));
    }
};

QTEST_GUILESS_MAIN(TestValidate)
#include "tst_validate.moc"
