/*
 * Checks that the date presets, the range a list keeps and the period shared through the registry
 * agree on what a chosen range means. Tests that build a manager pin the day with a manual clock,
 * call init() to fill the preset lists, and then compare names and dd/MM/yyyy texts. Answers
 * travel as a variant map under the manager's result key into a list's range, or directly into the
 * shared filter. Ownership is the rule that ties these together: presets belong to the manager and
 * outlive any use of them, while picked models are freed by whoever took them.
 */
#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/date_filter/list_date_range.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"

#include "support/test_env.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using kmt::DateFilterManager;
using kmt::DateFilterModel;

namespace {

// "name: from - to" of each preset, to compare whole lists at once.
QStringList describe(const QList<DateFilterModel*>& models) {
    QStringList out;
    for (const DateFilterModel* m : models)
        out << m->name() + QStringLiteral(": ") + m->fromDate() + QStringLiteral(" - ") + m->toDate();
    return out;
}

// Matching on the name plus its colon keeps "Tháng 1" from finding "Tháng 12". The cut then skips
// the name, the colon and the space: "Quý 1" has five characters, so the text from index 7 is
// returned, "01/01/2024 - 31/03/2024".
QString range(const QList<DateFilterModel*>& models, const QString& name) {
    for (const QString& line : describe(models)) {
        if (line.startsWith(name + u':'))
            return line.mid(name.size() + 2);
    }
    // An unknown name gives an empty text, so a missing preset shows up as a failed comparison in
    // the calling test.
    return {};
}

} // namespace

class TestDateFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected names are Vietnamese, so the locale and the translations must be in place
    // before a test builds a manager. Qt Test runs this first and skips the test functions if it
    // fails.
    void initTestCase() {
        KMT_TEST_INIT();
        QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }

    // Each row fixes a day, names one preset and gives its range with both ends included. The rows
    // gather around the places where date arithmetic slips: week edges, month lengths, leap years
    // and year changes.
    void presets_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("expected");
        // These three days lie in one week that runs from Monday to Sunday, so the "Tuần này" rows
        // all expect 13/05 to 19/05. A week starting on Sunday would break the row for the 19th.
        const QDate monday(2024, 5, 13), sunday(2024, 5, 19), may15(2024, 5, 15);
        QTest::newRow("Monday: this week starts today") << monday << "Tuần này"
                                                        << "13/05/2024 - 19/05/2024";
        QTest::newRow("Sunday: this week ends today") << sunday << "Tuần này"
                                                      << "13/05/2024 - 19/05/2024";
        QTest::newRow("mid-week") << may15 << "Tuần này"
                                  << "13/05/2024 - 19/05/2024";
        QTest::newRow("today") << may15 << "Hôm nay"
                               << "15/05/2024 - 15/05/2024";
        QTest::newRow("this month") << may15 << "Tháng này"
                                    << "01/05/2024 - 31/05/2024";
        QTest::newRow("this year") << may15 << "Năm nay"
                                   << "01/01/2024 - 31/12/2024";
        QTest::newRow("February of a leap year") << may15 << "Tháng 2"
                                                 << "01/02/2024 - 29/02/2024";
        QTest::newRow("February of a common year") << QDate(2023, 5, 15) << "Tháng 2"
                                                   << "01/02/2023 - 28/02/2023";
        QTest::newRow("December") << may15 << "Tháng 12"
                                  << "01/12/2024 - 31/12/2024";
        QTest::newRow("first quarter") << may15 << "Quý 1"
                                       << "01/01/2024 - 31/03/2024";
        QTest::newRow("second quarter") << may15 << "Quý 2"
                                        << "01/04/2024 - 30/06/2024";
        QTest::newRow("third quarter") << may15 << "Quý 3"
                                       << "01/07/2024 - 30/09/2024";
        // A quarter is a whole calendar quarter of the current year, even when it lies entirely
        // ahead of today; it is not cut off at the current day.
        QTest::newRow("fourth quarter, not begun") << may15 << "Quý 4"
                                                   << "01/10/2024 - 31/12/2024";
        QTest::newRow("yesterday on 1 March") << QDate(2024, 3, 1) << "Hôm qua"
                                              << "29/02/2024 - 29/02/2024";
        QTest::newRow("yesterday on 1 March, common year") << QDate(2023, 3, 1) << "Hôm qua"
                                                           << "28/02/2023 - 28/02/2023";
        // The start is today minus 30 days and today is included, so the range spans 31 dates: 15
        // January back 15 days is 31 December, and 15 more is 16 December of the previous year.
        QTest::newRow("30 days on 15 January") << QDate(2024, 1, 15) << "30 ngày trước"
                                               << "16/12/2023 - 15/01/2024";
        QTest::newRow("7 days on 15 January") << QDate(2024, 1, 15) << "7 ngày trước"
                                              << "08/01/2024 - 15/01/2024";
        QTest::newRow("on 29 February: this month") << QDate(2024, 2, 29) << "Tháng này"
                                                    << "01/02/2024 - 29/02/2024";
        QTest::newRow("on 29 February: 7 days") << QDate(2024, 2, 29) << "7 ngày trước"
                                                << "22/02/2024 - 29/02/2024";
        // 29 February 2024 is a Thursday, so the week begins on Monday the 26th and runs over the
        // month's end to Sunday 3 March.
        QTest::newRow("on 29 February: this week") << QDate(2024, 2, 29) << "Tuần này"
                                                   << "26/02/2024 - 03/03/2024";
        QTest::newRow("on 29 February: yesterday") << QDate(2024, 2, 29) << "Hôm qua"
                                                   << "28/02/2024 - 28/02/2024";
    }
    // All four lists are searched as one, and range() stops at the first match, so a name used in
    // two lists would be checked only in the earlier one.
    void presets() {
        QFETCH(QDate, today);
        QFETCH(QString, preset);
        QFETCH(QString, expected);
        const kmt::ManualClock clock(QDateTime(today, QTime(10, 0)));
        DateFilterManager manager(clock, nullptr);
        manager.init();
        const auto all = manager.suggestTimeFilterModels() + manager.quarterTimeFilterModels() +
                         manager.monthTimeFilterModels() + manager.pastTimeFilterModels();
        QCOMPARE(range(all, preset), expected);
    }

    void listsInOrder() {
        const kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        DateFilterManager manager(clock, nullptr);
        // The three past presets exist as soon as the manager is constructed; the suggested ones
        // appear only after init().
        QCOMPARE(manager.pastTimeFilterModels().size(), 3);
        QVERIFY(manager.suggestTimeFilterModels().isEmpty());
        manager.init();
        QCOMPARE(describe(manager.pastTimeFilterModels()),
                 (QStringList{"Hôm qua: 14/05/2024 - 14/05/2024", "7 ngày trước: 08/05/2024 - 15/05/2024",
                              "30 ngày trước: 15/04/2024 - 15/05/2024"}));
        // The index constant must follow the order of the suggested list. If an entry is added
        // before "Tháng này", the constant has to move with it.
        QCOMPARE(manager.suggestTimeFilterModels().at(DateFilterManager::thisMonthIndex)->name(),
                 QStringLiteral("Tháng này"));
        QStringList names;
        for (const DateFilterModel* m : manager.suggestTimeFilterModels() + manager.quarterTimeFilterModels())
            names << m->name();
        QCOMPARE(names, (QStringList{"Hôm nay", "Tuần này", "Tháng này", "Năm nay", "Quý 1", "Quý 2", "Quý 3",
                                     "Quý 4"}));
        QCOMPARE(manager.monthTimeFilterModels().size(), 12);
        QCOMPARE(manager.monthTimeFilterModels().first()->name(), QStringLiteral("Tháng 1"));
        QCOMPARE(manager.monthTimeFilterModels().last()->name(), QStringLiteral("Tháng 12"));
        // A second init() must not append the presets again: the counts stay at 4 and 12.
        manager.init();
        QCOMPARE(manager.suggestTimeFilterModels().size(), 4);
        QCOMPARE(manager.monthTimeFilterModels().size(), 12);
    }

    // A list's range: this month until the sheet answers with a range, "Bỏ lọc" this month again,
    // a dismissed sheet nothing; without the presets this month comes from the clock.
    void aListsDateRange_data() {
        QTest::addColumn<bool>("presets");
        // The answer is a code word for the test body: empty means that nothing is applied,
        // "dismissed" applies an invalid variant, "reset" sends the reset text, and any other word
        // sends the first quarter preset.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("texts");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        const QDate may1(2024, 5, 1);
        const QDate may31(2024, 5, 31);
        // Before anything is chosen both texts are empty, which leaves only the separator, and the
        // label is the key passed in by the caller. The first and last day still give the current
        // month.
        QTest::newRow("at first") << true << "" << false << "thisMonthKey"
                                  << " - " << may1 << may31;
        QTest::newRow("dismissed") << true << "dismissed" << false << "thisMonthKey"
                                   << " - " << may1 << may31;
        QTest::newRow("a range") << true << "Quý 1" << true << "Quý 1"
                                 << "01/01/2024 - 31/03/2024" << QDate(2024, 1, 1) << QDate(2024, 3, 31);
        // A reset with presets selects the real "Tháng này" model, so the name and both texts are
        // filled, unlike the untouched state above, although the days are the same.
        QTest::newRow("reset") << true << "reset" << true << "Tháng này"
                               << "01/05/2024 - 31/05/2024" << may1 << may31;
        QTest::newRow("reset without the presets") << false << "reset" << true << "thisMonthKey"
                                                   << " - " << may1 << may31;
    }
    void aListsDateRange() {
        QFETCH(bool, presets);
        QFETCH(QString, answer);
        QFETCH(bool, changed);
        QFETCH(QString, label);
        QFETCH(QString, texts);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        DateFilterManager manager(clock, nullptr);
        manager.init();
        // With no manager the range has only the clock to work out the current month from, which
        // is what the last row exercises.
        kmt::ListDateRange range(presets ? &manager : nullptr, clock);
        const QString key = QLatin1String(DateFilterManager::resultKey);
        // A range first, so that "reset" has something to undo.
        if (answer == u"reset")
            QVERIFY(range.apply(
                QVariantMap{{key, QVariant::fromValue(manager.quarterTimeFilterModels().first())}}));
        if (!answer.isEmpty()) {
            QVariant result;
            if (answer == u"reset")
                result = QVariantMap{{key, QStringLiteral("reset")}};
            else if (answer != u"dismissed")
                result = QVariantMap{{key, QVariant::fromValue(manager.quarterTimeFilterModels().first())}};
            // The return value says whether the range changed, so a dismissed sheet must return
            // false and leave the earlier state alone.
            QCOMPARE(range.apply(result), changed);
        }
        QCOMPARE(range.label(QStringLiteral("thisMonthKey")), label);
        QCOMPARE(range.fromText() + QStringLiteral(" - ") + range.toText(), texts);
        QCOMPARE(range.firstDay(), first);
        QCOMPARE(range.lastDay(), last);
    }

    // The sheet's answers live only as long as the list that took them: each frees the one it
    // held before, and never a preset.
    void aTakenRangeIsFreedWhenReplaced() {
        const kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        DateFilterManager manager(clock, nullptr);
        manager.init();
        const QString key = QLatin1String(DateFilterManager::resultKey);
        // The map carries a bare pointer, so the variant itself frees nothing; the receiver
        // decides by ownership whether the model must be deleted.
        const auto answer = [&key](DateFilterModel* model) {
            return QVariantMap{{key, QVariant::fromValue(model)}};
        };
        DateFilterModel* quarter = manager.quarterTimeFilterModels().first();

        kmt::ListDateRange range(&manager, clock);
        // A QPointer turns null when its object is destroyed, which lets the test see the deletion
        // without touching freed memory. The model has no parent, so the list that takes it is its
        // only owner.
        QPointer<DateFilterModel> first =
            new DateFilterModel(QStringLiteral("a"), "01/04/2024", "02/04/2024");
        QVERIFY(range.apply(answer(first)));
        QPointer<DateFilterModel> second =
            new DateFilterModel(QStringLiteral("b"), "03/04/2024", "04/04/2024");
        QVERIFY(range.apply(answer(second)));
        // No event loop runs between the two calls, so the replaced model has to be gone by the
        // time apply() returns.
        QVERIFY(!first);
        QCOMPARE(range.fromText(), QStringLiteral("03/04/2024"));
        // Moving to a preset frees the hand-made model, and the reset that follows lets go of the
        // preset, which the manager must still hold.
        QVERIFY(range.apply(answer(quarter)));
        QVERIFY(!second);
        QVERIFY(range.apply(QVariantMap{{key, QStringLiteral("reset")}}));
        QVERIFY(manager.quarterTimeFilterModels().first() == quarter);

        kmt::SharedDateFilter shared(manager.defaultTimeFilterModel());
        // Here the picked model is a child of the shared filter, which marks it as the filter's to
        // free; the quarter preset has the manager as its parent.
        QPointer<DateFilterModel> picked =
            new DateFilterModel(QStringLiteral("c"), "05/04/2024", "06/04/2024", &shared);
        shared.setModel(picked);
        shared.setModel(quarter);
        // The check runs the event loop while it waits, so the shared filter may delete the
        // replaced model later instead of inside setModel().
        QTRY_VERIFY(!picked);
        shared.setModel(manager.defaultTimeFilterModel());
        QCoreApplication::processEvents();
        // Passing through the shared filter must not change the preset's parent, or the manager
        // would no longer be the one to delete it.
        QCOMPARE(quarter->parent(), &manager);
    }

    // The presets keep describing the day the program started.
    void todayIsTakenOnce() {
        kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(23, 59)));
        DateFilterManager manager(clock, nullptr);
        // Two minutes take the clock from 23:59 to 00:01 on 16 May, before init() runs. The
        // presets still show the 15th, so the day is read in the constructor and not when the
        // lists are filled.
        clock.advance(2 * 60 * 1000);
        manager.init();
        QCOMPARE(manager.suggestTimeFilterModels().first()->fromDate(), QStringLiteral("15/05/2024"));
        QCOMPARE(manager.defaultTimeFilterModel()->toDate(), QStringLiteral("15/05/2024"));
        QCOMPARE(manager.defaultTimeFilterModel()->name(), QStringLiteral("Hôm nay"));
    }

    void model() {
        // Without a name the display text is built from the two dates. A model lacking its start
        // date does not count as having data, even if the end is set.
        DateFilterModel unnamed(QString(), QStringLiteral("01/05/2024"), QStringLiteral("31/05/2024"));
        QCOMPARE(unnamed.displayName(), QStringLiteral("01/05/2024 - 31/05/2024"));
        QVERIFY(unnamed.hasData());
        QVERIFY(!DateFilterModel(QString(), QString(), QStringLiteral("31/05/2024")).hasData());

        DateFilterModel named(QStringLiteral("Tháng này"), unnamed.fromDate(), unnamed.toDate());
        QVERIFY(!named.equals(&unnamed)); // same dates, different names
        QVERIFY(!named.equals(nullptr));

        named.setIsSelected(true);
        // The clone has no other owner, so the test holds it in a unique_ptr. It takes over the
        // name and the dates but starts unselected, and since equality includes the selection, it
        // matches its source only once it is selected too.
        std::unique_ptr<DateFilterModel> copy(named.clone());
        QCOMPARE(copy->name(), named.name());
        QVERIFY(!copy->isSelected());
        QVERIFY(!named.equals(copy.get())); // a selected preset is not equal to its clone
        copy->setIsSelected(true);
        QVERIFY(named.equals(copy.get()));

        // The display name depends on the name, so one setName() must announce the change exactly
        // once, or bound views would keep showing the dates.
        QSignalSpy shown(&unnamed, &DateFilterModel::displayNameChanged);
        unnamed.setName(QStringLiteral("Tùy chọn"));
        QCOMPARE(shown.count(), 1);
        QCOMPARE(unnamed.displayName(), QStringLiteral("Tùy chọn"));
    }

    // Equality takes in the shown name, so only a model that already reads as a preset finds it:
    // a range picked by hand ("Tùy chọn") keeps its label even when its dates are a preset's.
    void pickMatchesEqualPresetsOnly() {
        const kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        DateFilterManager manager(clock, nullptr);
        manager.init();
        DateFilterModel custom(QStringLiteral("Tùy chọn"), QStringLiteral("01/05/2024"),
                               QStringLiteral("31/05/2024"));
        // When no preset is equal, the model returns itself, so the caller keeps its own object
        // and label.
        QCOMPARE(custom.pick(manager), &custom);
        QCOMPARE(custom.name(), QStringLiteral("Tùy chọn"));

        DateFilterModel month(QStringLiteral("Tháng 5"), QStringLiteral("01/05/2024"),
                              QStringLiteral("31/05/2024"));
        // The month list counts from zero, so index 4 is May. Name, dates and selection all agree
        // here, which makes the two equal.
        QVERIFY(month.equals(manager.monthTimeFilterModels().at(4)));
        // Even with an equal preset in the manager, the caller gets its own model back and not the
        // manager's pointer.
        QCOMPARE(manager.pickTimeFilterModel(&month), &month);
        QCOMPARE(month.name(), QStringLiteral("Tháng 5"));

        // A selected preset is found only by a model that is selected too.
        manager.monthTimeFilterModels().at(4)->setIsSelected(true);
        QVERIFY(!month.equals(manager.monthTimeFilterModels().at(4)));
        QCOMPARE(manager.pickTimeFilterModel(nullptr), nullptr);
    }

    // The registry is declared before the manager, which works with it again in
    // putDateFilterModel(), so it is destroyed after the manager.
    void sharedPeriodIsRegisteredOnce() {
        const kmt::ManualClock clock(QDateTime(QDate(2024, 5, 15), QTime(10, 0)));
        kmt::Registry registry;
        DateFilterManager manager(clock, &registry);
        manager.init();
        auto* shared = registry.find<kmt::SharedDateFilter>();
        QVERIFY(shared);
        QCOMPARE(shared->model(), manager.defaultTimeFilterModel());
        shared->setModel(manager.suggestTimeFilterModels().at(1));
        // Registering again must keep both the existing instance and the period already chosen:
        // "Tuần này" at index 1 stays, and is not put back to the default "Hôm nay".
        manager.putDateFilterModel();
        QCOMPARE(registry.find<kmt::SharedDateFilter>(), shared);
        QCOMPARE(shared->model()->name(), QStringLiteral("Tuần này"));
    }
};

QTEST_GUILESS_MAIN(TestDateFilter)
#include "tst_date_filter.moc"
