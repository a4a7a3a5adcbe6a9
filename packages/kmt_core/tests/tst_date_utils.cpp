/*
 * Checks how date texts are converted between the server's and the screens' patterns, how local
 * times are read around a daylight-saving change, and how the program keeps to the system's time
 * zone while it runs. The plain conversions compare one call with one text, and what counts as
 * today comes from a fixed clock. The zone tests set TZ, call tzset() and then read a time, in
 * that order. TZ belongs to the whole process, so these tests put back the value they found, by
 * KeptZone or a scope guard. Where Qt's own reader understands a text, it serves as the measure.
 */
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
        // An unset variable and an empty one both read as an empty text, so whether it was set is
        // kept as well and an unset one is unset again.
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

    // Reads through the program's own parser and gives the offset in seconds. The -1 for an
    // unreadable text equals none of the offsets expected here, which are whole hours, so a failed
    // read fails the comparison.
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
        // Midnight of 16 January is 15 hours ahead of now, which makes no whole day, so it still
        // counts as today.
        QTest::newRow("tomorrow is less than a day ahead") << "2024-01-16"
                                                           << "home_today";
        // 39 hours ahead is more than a day, and for days to come there is no wording, so the date
        // itself is shown.
        QTest::newRow("the day after tomorrow") << "2024-01-17"
                                                << "17/01/2024";
        // Midnight of 14 January is 33 hours back, one whole day.
        QTest::newRow("yesterday") << "2024-01-14"
                                   << "home_yesterday";
        QTest::newRow("two days ago") << "2024-01-13"
                                      << "2 notification_daysAgo";
        QTest::newRow("six days ago") << "2024-01-09"
                                      << "6 notification_daysAgo";
        // Six days and 9 hours back is still told in days; from seven whole days on, the date is
        // shown.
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
        // From midnight of 29 February to 00:30 on 1 March is 24 hours and 30 minutes, one whole
        // day. The leap day has to be read as a real date for this to work.
        QCOMPARE(du::convertDateVN(QStringLiteral("2024-02-29"), clock), QStringLiteral("home_yesterday"));
    }

    void patterns() {
        // An empty text passes through this direction as empty. The other direction throws for it,
        // as notADateFails() checks.
        QCOMPARE(du::convertPatternDefaultToPattern1(QString()), QString());
        QCOMPARE(du::convertPatternDefaultToPattern1(QStringLiteral("2024-02-29")),
                 QStringLiteral("29/02/2024"));
        QCOMPARE(du::convertPattern1ToPatternDefault(QStringLiteral("29/02/2024")),
                 QStringLiteral("2024-02-29"));
        QCOMPARE(du::convertPatternDefaultToPatternOther(QStringLiteral("2024-01-05 08:07"),
                                                         QStringLiteral("yyyy-MM-dd HH:mm"),
                                                         QStringLiteral("HH:mm dd/MM")),
                 QStringLiteral("08:07 05/01"));
        // The fields differ and are all below ten, so a swapped field or a lost leading zero shows
        // in the texts.
        const QDateTime t(QDate(2024, 1, 5), QTime(8, 7, 6));
        QCOMPARE(du::formatDateTimeToString(t), QStringLiteral("05/01/2024"));
        QCOMPARE(du::convertDateToStringDefault(t), QStringLiteral("2024-01-05"));
        QCOMPARE(du::convertDateToString(t, QStringLiteral("dd/MM/yyyy HH:mm")),
                 QStringLiteral("05/01/2024 08:07"));
        // The pattern names no seconds, so they come out as zero.
        QCOMPARE(
            du::convertStringToDate(QStringLiteral("05/01/2024 08:07"), QStringLiteral("dd/MM/yyyy HH:mm")),
            QDateTime(QDate(2024, 1, 5), QTime(8, 7)));
    }

    // A text that is no date fails; it never turns into an empty date that a request would send.
    void notADateFails_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("hôm nay");
        // The form is right but February has no such day: it has to fail and not roll over into
        // March.
        QTest::newRow("no such day") << QStringLiteral("31/02/2024");
        // A real date, but in the other pattern: the caller has to name the right one, for it is
        // not guessed.
        QTest::newRow("server's pattern") << QStringLiteral("2024-02-29");
    }
    void notADateFails() {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(du::DateFormatError, du::convertPattern1ToPatternDefault(text));
        QVERIFY_THROWS_EXCEPTION(du::DateFormatError,
                                 du::convertStringToDate(text, QString::fromLatin1(du::pattern1)));
    }

    void noDateGivesNone() {
        // An invalid time gives no value at all, so it cannot be mistaken for an empty text.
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
        // Unlike the conversions that throw, this one answers an unreadable text with an empty
        // one. It takes a blank or a T before the time, or no time at all.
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
            // One day in winter and one in summer, so that a zone with daylight saving has to
            // match in both of its offsets.
            return QList<int>{QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc(),
                              QDateTime(QDate(2024, 7, 15), QTime(12, 0)).offsetFromUtc()};
        };

        qunsetenv("TZ");
        tzset();
        // Taken before the pinning, as the measure of what the system's zone gives by itself.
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
        // Vietnam has no daylight saving, so both days give 7 hours, 25200 seconds.
        QCOMPARE(offsets(), (QList<int>{7 * 3600, 7 * 3600}));
    }

    // Local times the server sends read in the pinned zone on both sides of a daylight-saving
    // change: the repeated hour and a bare date as Qt's own reader reads them, and a time in the
    // skipped hour as a moment too (Qt's reader finds none there), read with the offset before
    // the change, so it lands as far past the change as it names. A record keeping the text reads
    // and writes back the same.
    void readsLocalTimesAroundADaylightSavingChange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("written");
        // Berlin is one hour ahead of universal time in winter and two in summer. In 2024 it
        // changes at 01:00 universal time on 31 March and on 27 October.
        const auto utc = [](int month, int day, QTime time) {
            return QDateTime(QDate(2024, month, day), time, Qt::UTC);
        };
        QTest::newRow("before the clocks go forward")
            << "2024-03-31T01:59:59" << utc(3, 31, QTime(0, 59, 59)) << "2024-03-31T01:59:59.000";
        // Read with the winter offset, 02:30 is 01:30 universal time. By then summer time holds,
        // so the same moment is written as 03:30.
        QTest::newRow("in the skipped hour")
            << "2024-03-31T02:30:00" << utc(3, 31, QTime(1, 30)) << "2024-03-31T03:30:00.000";
        // The first moment of the skipped hour is the moment of the change itself, written as
        // 03:00.
        QTest::newRow("the skipped hour to the millisecond")
            << "2024-03-31T02:00:00.000" << utc(3, 31, QTime(1, 0)) << "2024-03-31T03:00:00.000";
        QTest::newRow("the skipped hour with a blank")
            << "2024-03-31 02:59:59.999" << utc(3, 31, QTime(1, 59, 59, 999)) << "2024-03-31T03:59:59.999";
        QTest::newRow("the skipped hour without seconds")
            << "2024-03-31T02:15" << utc(3, 31, QTime(1, 15)) << "2024-03-31T03:15:00.000";
        // The fraction is a part of a second and not a count of milliseconds: .5 is 500 of them.
        QTest::newRow("the skipped hour with a longer fraction")
            << "2024-03-31T02:30:00.5" << utc(3, 31, QTime(1, 30, 0, 500)) << "2024-03-31T03:30:00.500";
        QTest::newRow("after the clocks go forward")
            << "2024-03-31T03:00:00.250" << utc(3, 31, QTime(1, 0, 0, 250)) << "2024-03-31T03:00:00.250";
        // A bare date is local midnight, still in winter time, hence 23:00 universal time on the
        // day before.
        QTest::newRow("a bare date on the change")
            << "2024-03-31" << utc(3, 30, QTime(23, 0)) << "2024-03-31T00:00:00.000";
        // 02:30 comes twice on this day, at 00:30 and at 01:30 universal time. The later one is
        // expected, in winter time.
        QTest::newRow("the repeated hour")
            << "2024-10-27T02:30:00" << utc(10, 27, QTime(1, 30)) << "2024-10-27T02:30:00.000";
        QTest::newRow("after the clocks go back")
            << "2024-10-27 03:00:00" << utc(10, 27, QTime(2, 0)) << "2024-10-27T03:00:00.000";
        // A text marked Z stays in universal time and is written with its Z again, though the
        // local clock shows 02:30 at that moment.
        QTest::newRow("universal time in the repeated hour")
            << "2024-10-27T00:30:00Z" << utc(10, 27, QTime(0, 30)) << "2024-10-27T00:30:00.000Z";
    }

    void readsLocalTimesAroundADaylightSavingChange() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        QFETCH(QString, written);
        const KeptZone zone;
        const QString berlin = QLatin1String(zoneInfo) + QLatin1String("Europe/Berlin");
        // Missing zone data fails the test rather than skipping it, since every row depends on
        // Berlin's rules.
        QVERIFY2(QFileInfo::exists(berlin), "the zone data (tzdata) is missing");
        qputenv("TZ", kmt::pinnedZoneValue(berlin));
        tzset();

        const auto read = kmt::json::parseDateTime(text);
        QVERIFY2(read.has_value(), qPrintable(text));
        QVERIFY(read->isValid());
        QCOMPARE(read->toMSecsSinceEpoch(), moment.toMSecsSinceEpoch());
        QCOMPARE(kmt::json::dateTimeText(*read), written);
        // Where Qt's reader finds the time, both read it alike.
        const QDateTime qts = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (qts.isValid()) {
            // The kind of time has to match too: the same moment held as universal instead of
            // local time would be written differently.
            QCOMPARE(read->timeSpec(), qts.timeSpec());
            QCOMPARE(read->toMSecsSinceEpoch(), qts.toMSecsSinceEpoch());
            QCOMPARE(read->offsetFromUtc(), qts.offsetFromUtc());
        }
        QCOMPARE(kmt::json::requiredDateTime(text, u"createTime"), *read);
        const auto kept =
            kmt::json::DateTimeText::fromJsonValue(QJsonValue(text), QLatin1StringView("createdAt"));
        QCOMPARE(kept.value(), *read);
        // What is written comes from the moment and not from the text received: "2024-03-31T02:15"
        // goes back as "2024-03-31T03:15:00.000".
        QCOMPARE(kept.toJsonValue(), QJsonValue(written));
    }

    // The screens' conversions of a server text in the skipped hour: a date-time read with a
    // pattern is a time (no format error), and a server text gives its time of day.
    void convertsTimesOfTheSkippedHour_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with the server's pattern") << "2024-03-31 02:30:00"
                                                   << "yyyy-MM-dd HH:mm:ss"
                                                   << "03:30 31/03/2024";
        QTest::newRow("without seconds") << "31/03/2024 02:05"
                                         << "dd/MM/yyyy HH:mm"
                                         << "03:05 31/03/2024";
        // A row for comparison: 01:30 exists on that day, so it has to come out unchanged.
        QTest::newRow("outside the skipped hour") << "2024-03-31 01:30:00"
                                                  << "yyyy-MM-dd HH:mm:ss"
                                                  << "01:30 31/03/2024";
    }

    void convertsTimesOfTheSkippedHour() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        const KeptZone zone;
        const QString berlin = QLatin1String(zoneInfo) + QLatin1String("Europe/Berlin");
        QVERIFY2(QFileInfo::exists(berlin), "the zone data (tzdata) is missing");
        qputenv("TZ", kmt::pinnedZoneValue(berlin));
        tzset();

        const QDateTime read = du::convertStringToDate(text, pattern);
        QVERIFY(read.isValid());
        QCOMPARE(du::convertDateToString(read, QStringLiteral("HH:mm dd/MM/yyyy")), shown);
        QCOMPARE(du::convertPatternDefaultToPatternOther(text, pattern, QStringLiteral("HH:mm dd/MM/yyyy")),
                 shown);
        // changeDateString() is given no pattern for its input, so it is tried just on the rows in
        // the server's form, which begin with the year.
        if (pattern.startsWith(u'y'))
            QCOMPARE(du::changeDateString(text, QStringLiteral("HH:mm dd/MM/yyyy")), shown);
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
        // Declared first, so it is destroyed last: the follower and the folder are gone before TZ
        // is given back.
        const KeptZone kept;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("localtime"));
        // As the system does it: the new link or file made beside, then renamed over the old.
        const auto place = [&](const char* zone) {
            const QString source = QLatin1String(zoneInfo) + QLatin1String(zone);
            const QString next = dir.filePath(QStringLiteral("localtime.next"));
            const bool made = asLink ? QFile::link(source, next) : QFile::copy(source, next);
            // std::rename() replaces a file that is already there, which QFile::rename() refuses
            // to do. So the path leads to the old zone or the new one and is at no time missing.
            return made &&
                   std::rename(QFile::encodeName(next).constData(), QFile::encodeName(file).constData()) == 0;
        };
        QVERIFY2(place("Asia/Ho_Chi_Minh"), "the zone data (tzdata) is missing");
        qputenv("TZ", kmt::pinnedZoneValue(file));
        tzset();
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 7 * 3600);

        kmt::LocalZoneFollower follower(file);
        QSignalSpy changed(&follower, &kmt::LocalZoneFollower::zoneChanged);
        // Nothing has changed since the follower was made, so a refresh reports nothing and sends
        // no signal.
        QVERIFY(!follower.refresh());
        QVERIFY(place("Europe/Berlin"));
        // refresh() is not called here: the follower has to notice the change by itself while the
        // event loop runs, and to tell of it once.
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 3600);
        QCOMPARE(offsetOfLocalText(u"2024-07-15T12:00:00"), 2 * 3600);
        // The variable still names the same file. What changed is the zone behind it, which is why
        // the C library has to be made to read it again.
        QCOMPARE(qgetenv("TZ"), kmt::pinnedZoneValue(file));

        // A zone the user named in TZ stays, whatever the file says.
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        QVERIFY(place("Asia/Ho_Chi_Minh"));
        // The file did change, but TZ no longer points to it, so the follower leaves the zone
        // alone and Tokyo's 9 hours stay.
        QVERIFY(!follower.refresh());
        QCOMPARE(offsetOfLocalText(u"2024-01-15T12:00:00"), 9 * 3600);
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    }

    void hideCusWithCode() {
        // The whole code has to match, letter case included: neither "kh1" nor the longer "KH10"
        // is hidden.
        QVERIFY(kmt::hide_item::hideCusWithCode(QStringLiteral("KH1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("kh1")));
        QVERIFY(!kmt::hide_item::hideCusWithCode(QStringLiteral("KH10")));
    }
};

// No window is needed, so the application has no GUI. It still has the event loop that the zone
// follower's signal relies on.
QTEST_GUILESS_MAIN(TestDateUtils)
#include "tst_date_utils.moc"
