#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/date_time_text.h"
#include "kmt_core/utils/date_utils.h"
#include "kmt_core/utils/json.h"
#include "kmt_core/utils/local_time_zone.h"

#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <ctime>

namespace du = kmt::date_utils;

class TestDateUtils : public QObject {
    Q_OBJECT

    // TZ as the test found it, given back when the test ends.
    struct KeptZone {
        bool wasSet = qEnvironmentVariableIsSet("TZ");
        QByteArray saved = qgetenv("TZ");
        ~KeptZone() {
            if (wasSet)
                qputenv("TZ", saved);
            else
                qunsetenv("TZ");
            tzset();
        }
    };

    static constexpr const char* zoneInfo = "/usr/share/zoneinfo/";

    static int offsetOfLocalText(QStringView text) {
        const auto read = kmt::json::parseDateTime(text);
        return read ? read->offsetFromUtc() : -1;
    }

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

    // Local times the server sends read in the pinned zone as Qt's own reader reads them, on both
    // sides of a daylight-saving change: the skipped hour (refused, as Qt refuses it), the
    // repeated one, a bare date.
    void readsLocalTimesAroundADaylightSavingChange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::newRow("before the clocks go forward") << "2024-03-31T01:59:59" << true;
        QTest::newRow("in the skipped hour") << "2024-03-31T02:30:00" << false;
        QTest::newRow("the skipped hour to the millisecond") << "2024-03-31T02:00:00.000" << false;
        QTest::newRow("after the clocks go forward") << "2024-03-31T03:00:00.250" << true;
        QTest::newRow("a bare date on the change") << "2024-03-31" << true;
        QTest::newRow("the repeated hour") << "2024-10-27T02:30:00" << true;
        QTest::newRow("after the clocks go back") << "2024-10-27 03:00:00" << true;
        QTest::newRow("universal time in the repeated hour") << "2024-10-27T00:30:00Z" << true;
    }

    void readsLocalTimesAroundADaylightSavingChange() {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        const KeptZone zone;
        const QString berlin = QLatin1String(zoneInfo) + QLatin1String("Europe/Berlin");
        QVERIFY2(QFileInfo::exists(berlin), "the zone data (tzdata) is missing");
        qputenv("TZ", kmt::pinnedZoneValue(berlin));
        tzset();

        const auto read = kmt::json::parseDateTime(text);
        const QDateTime qts = QDateTime::fromString(text, Qt::ISODateWithMs);
        // A time the zone skips is no time at all to Qt; taken as one, it would be written back
        // as an empty text.
        QCOMPARE(qts.isValid(), reads);
        QCOMPARE(read.has_value(), reads);
        // A record that keeps the date as its text until shown writes it back as it came.
        const auto kept =
            kmt::json::DateTimeText::fromJsonValue(QJsonValue(text), QLatin1StringView("createdAt"));
        if (!reads) {
            QCOMPARE(kept.toJsonValue(), QJsonValue(text));
            return;
        }
        QCOMPARE(kept.value(), qts);
        QCOMPARE(read->timeSpec(), qts.timeSpec());
        QCOMPARE(read->toMSecsSinceEpoch(), qts.toMSecsSinceEpoch());
        QCOMPARE(read->offsetFromUtc(), qts.offsetFromUtc());
        QCOMPARE(kmt::json::dateTimeText(*read), qts.toString(Qt::ISODateWithMs));
    }

    // The zone changed while the program runs (the link re-pointed, as the system's settings do,
    // or the file replaced) is read again: local times take the new zone's offsets. Pinned, the C
    // library would never read the file again.
    void followsAZoneChangedWhileRunning_data() {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("the link re-pointed") << true;
        QTest::newRow("the file replaced") << false;
    }

    void followsAZoneChangedWhileRunning() {
        QFETCH(bool, asLink);
        const KeptZone kept;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("localtime"));
        // As the system does it: the new link or file made beside, then renamed over the old.
        const auto place = [&](const char* zone) {
            const QString source = QLatin1String(zoneInfo) + QLatin1String(zone);
            const QString next = dir.filePath(QStringLiteral("localtime.next"));
            const bool made = asLink ? QFile::link(source, next) : QFile::copy(source, next);
            return made &&
                   std::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) == 0;
        };
        QVERIFY2(place("Asia/Ho_Chi_Minh"), "the zone data (tzdata) is missing");
        qputenv("TZ", kmt::pinnedZoneValue(file));
        tzset();
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 7 * 3600);

        kmt::LocalZoneFollower follower(file);
        QSignalSpy changed(&follower, &kmt::LocalZoneFollower::zoneChanged);
        QVERIFY(!follower.refresh());
        QVERIFY(place("Europe/Berlin"));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 3600);
        QCOMPARE(offsetOfLocalText(u"2024-07-15T12:00:00"), 2 * 3600);
        QCOMPARE(qgetenv("TZ"), kmt::pinnedZoneValue(file));

        // A zone the user named in TZ stays, whatever the file says.
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        QVERIFY(place("Asia/Ho_Chi_Minh"));
        QVERIFY(!follower.refresh());
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 9 * 3600);
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    }

    void hideCusWithCode() {
        QVERIFY(kmt::hide_item::hideCusWithCode(QStringLiteral("KH1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("kh1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("KH10")));
    }
};

QTEST_GUILESS_MAIN(TestDateUtils)
#include "tst_date_utils.moc"
