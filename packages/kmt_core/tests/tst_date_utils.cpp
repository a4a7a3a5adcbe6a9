#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/local_time_zone.h"

#include "support/test_env.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

namespace du = kmt::date_utils;

class TestDateUtils : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void convertDateVN_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("expected");
        // Now is 15 January 2024, 09:00.
        QTest::newRow("today") << "2024-01-15"
                               << "home_today";
        QTest::newRow("tomorrow is less than a day ahead") << "2024-01-16"
                                                           << "home_today";
        QTest::newRow("the day after tomorrow") << "2024-01-17"
                                                << "17/01/2024";
        QTest::newRow("yesterday") << "2024-01-14"
                                   << "home_yesterday";
        QTest::newRow("two days ago") << "2024-01-13"
                                      << "2 notification_daysAgo";
        QTest::newRow("six days ago") << "2024-01-09"
                                      << "6 notification_daysAgo";
        QTest::newRow("seven days ago") << "2024-01-08"
                                        << "08/01/2024";
        QTest::newRow("across the year") << "2023-12-31"
                                         << "31/12/2023";
    }
    // No table is installed here, so the translated part shows its key.
    void convertDateVN() {
        QFETCH(QString, date);
        QFETCH(QString, expected);
        const kmt::ManualClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 0)));
        QCOMPARE(du::convertDateVN(date, clock), expected);
    }

    void convertDateVNJustAfterMidnight() {
        // At 00:30 yesterday is only a day and a half back: still "yesterday".
        const kmt::ManualClock clock(QDateTime(QDate(2024, 3, 1), QTime(0, 30)));
        QCOMPARE(du::convertDateVN(QStringLiteral("2024-02-29"), clock), QStringLiteral("home_yesterday"));
    }

    void patterns() {
        QCOMPARE(du::convertPatternDefaultToPattern1(QString()), QString());
        QCOMPARE(du::convertPatternDefaultToPattern1(QStringLiteral("2024-02-29")),
                 QStringLiteral("29/02/2024"));
        QCOMPARE(du::convertPattern1ToPatternDefault(QStringLiteral("29/02/2024")),
                 QStringLiteral("2024-02-29"));
        QCOMPARE(du::convertPatternDefaultToPatternOther(QStringLiteral("2024-01-05 08:07"),
                                                         QStringLiteral("yyyy-MM-dd HH:mm"),
                                                         QStringLiteral("HH:mm dd/MM")),
                 QStringLiteral("08:07 05/01"));
        const QDateTime t(QDate(2024, 1, 5), QTime(8, 7, 6));
        QCOMPARE(du::formatDateTimeToString(t), QStringLiteral("05/01/2024"));
        QCOMPARE(du::convertDateToStringDefault(t), QStringLiteral("2024-01-05"));
        QCOMPARE(du::convertDateToString(t, QStringLiteral("dd/MM/yyyy HH:mm")),
                 QStringLiteral("05/01/2024 08:07"));
        QCOMPARE(
            du::convertStringToDate(QStringLiteral("05/01/2024 08:07"), QStringLiteral("dd/MM/yyyy HH:mm")),
            QDateTime(QDate(2024, 1, 5), QTime(8, 7)));
    }

    // A text that is no date fails; it never turns into an empty date that a request would send.
    void notADateFails_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("hôm nay");
        QTest::newRow("no such day") << QStringLiteral("31/02/2024");
        QTest::newRow("server's pattern") << QStringLiteral("2024-02-29");
    }
    void notADateFails() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(du::DateFormatError, du::convertPattern1ToPatternDefault(text));
        QVERIFY_THROWS_EXCEPTION(du::DateFormatError,
                                 du::convertStringToDate(text, QString::fromLatin1(du::pattern1)));
    }

    void noDateGivesNone() {
        QCOMPARE(du::formatDateTimeToStringBE(QDateTime()), std::nullopt);
        QCOMPARE(du::convertDateTimeToStringBE(QDateTime()), std::nullopt);
        const QDateTime t(QDate(2024, 1, 5), QTime(8, 7, 6));
        QCOMPARE(du::formatDateTimeToStringBE(t),
                 std::optional<QString>(QStringLiteral("2024-01-05 08:07:06")));
        QCOMPARE(du::convertDateTimeToStringBE(t), std::optional<QString>(QStringLiteral("2024-01-05")));
        QCOMPARE(du::convertDateTimeToStringBE(t, QStringLiteral("HH:mm")),
                 std::optional<QString>(QStringLiteral("08:07")));
    }

    void changeDateString() {
        QCOMPARE(du::changeDateString(QStringLiteral("2024-01-05 08:07:06"), QStringLiteral("HH:mm")),
                 QStringLiteral("08:07"));
        QCOMPARE(du::changeDateString(QStringLiteral("2024-01-05")), QStringLiteral("05/01/2024"));
        QCOMPARE(du::changeDateString(QStringLiteral("2024-01-05T08:07:06")), QStringLiteral("05/01/2024"));
        QCOMPARE(du::changeDateString(QStringLiteral("không phải ngày")), QString());
    }

    // An unset zone is pinned to the system's own file, so local times keep their offsets; a zone
    // the user named stays.
    void pinsTheSystemZoneOnlyWhereUnset() {
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        const QByteArray saved = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("TZ", saved);
            else
                qunsetenv("TZ");
            tzset();
        });
        const auto offsets = [] {
            return QList<int>{QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(),
                              QDateTime(QDate(2024, 7, 15), QTime(12, 0)).offsetFromUtc()};
        };

        qunsetenv("TZ");
        tzset();
        const QList<int> systemOffsets = offsets();
        kmt::pinLocalTimeZone();
        if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
            QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        else
            QVERIFY(!qEnvironmentVariableIsSet("TZ"));
        QCOMPARE(offsets(), systemOffsets);

        qputenv("TZ", "Asia/Ho_Chi_Minh");
        tzset();
        kmt::pinLocalTimeZone();
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Ho_Chi_Minh"));
        QCOMPARE(offsets(), (QList<int>{7 * 3600, 7 * 3600}));
    }

    void hideCusWithCode() {
        QVERIFY(kmt::hide_item::hideCusWithCode(QStringLiteral("KH1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("kh1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("KH10")));
    }
};

QTEST_GUILESS_MAIN(TestDateUtils)
#include "tst_date_utils.moc"
