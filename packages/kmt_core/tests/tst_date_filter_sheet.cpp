// The date-filter sheet: what each choice returns to the caller, and the sheet itself opened
// through DateFilterManager::pickTime in both layouts.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/date_filter/date_filter_controller.h"
#include "kmt_core/date_filter/date_filter_manager.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/theme/app_colors.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"

#include "support/map_translator.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <ctime>
#include <memory>

using kmt::DateFilterController;
using kmt::DateFilterManager;
using kmt::DateFilterModel;

namespace {

// The same key serves in both directions: an answer's map carries its model or "reset" under it,
// and pickTime takes the caller's present filter under it.
const QString kResultKey = QLatin1String(DateFilterManager::resultKey);

// 15 May 2024, a Wednesday.
QDateTime may15() {
    // A fixed moment that the expected dates below follow from: yesterday is 14 May, the week from
    // Monday to Sunday is 13 to 19 May, and the second quarter ends on 30 June.
    return QDateTime(QDate(2024, 5, 15), QTime(10, 0));
}

// Finds a chip's model by its exact shown name, or null when the list has none of that name. What
// comes back is the manager's own model and not a copy, so a test that plays a caller with its own
// filter clones it.
DateFilterModel* preset(const QList<DateFilterModel*>& list, const QString& name) {
    for (DateFilterModel* m : list) {
        if (m->name() == name)
            return m;
    }
    return nullptr;
}

// Collects the names over all four chip lists, since a chip left selected in one list while
// another is chosen would show in no single list. An empty result means that no chip is selected.
QStringList selected(const DateFilterManager& manager) {
    QStringList names;
    for (const auto& list : {manager.pastTimeFilterModels(), manager.suggestTimeFilterModels(),
                             manager.quarterTimeFilterModels(), manager.monthTimeFilterModels()}) {
        for (const DateFilterModel* m : list) {
            if (m->isSelected())
                names << m->name();
        }
    }
    return names;
}

// The model a close carried, or null when it carried none.
DateFilterModel* returnedModel(const QSignalSpy& spy) {
    // Needs at least one close in the spy, as last() has nothing to give on an empty one. A null
    // argument turns into an empty map and then into a null pointer, so a close without a result
    // needs no case of its own.
    return spy.last().at(0).toMap().value(kResultKey).value<DateFilterModel*>();
}

// The sheet's route over a plain page, as in the program (a lone page is never taken off), in a
// shown window of the layout's size.
struct SheetOverAPage {
    // Builds the whole stage in order: the objects are registered and the routes and layout set
    // before the host is loaded, and the host is attached before a page is opened. The clock is
    // the test's own, so it has to outlive the stage.
    SheetOverAPage(const kmt::Clock& clock, bool tablet, QSize size)
        : manager(clock, &harness.registry()), navigator(&harness.engine(), &harness.registry()),
          guard(clock) {
        manager.init();
        harness.registry().put(&manager);
        harness.registry().put(&navigator);
        harness.registry().put(&guard);
        navigator.addRoutes({kmt::dateFilterRoute(),
                             {"/under", QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")), {}, {}}});
        navigator.setTabletLayout(tablet);
        harness.window().resize(size);
        harness.window().show();
        host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        // The host stays null when the QML fails to load or its root is no item. The tests check
        // it themselves, because a failed check in here would end this constructor but not the
        // test.
        if (host) {
            host->setSize(size);
            navigator.attach(host);
            navigator.open(QStringLiteral("/under"));
        }
    }
    // Without a host the stage is never at rest, so a test that waits on this fails by running out
    // of time instead of reading through a null pointer.
    bool atRest() const { return host && !host->property("busy").toBool(); }

    // Declared first because the members below take its registry and engine: it is built before
    // them and destroyed after them.
    kmt::test::QmlHarness harness;
    DateFilterManager manager;
    kmt::Navigator navigator;
    kmt::TapGuard guard;
    QQuickItem* host = nullptr;
};

} // namespace

// The first tests drive a DateFilterController directly and read its answer from closeRequested;
// the later ones open the real sheet in a window and tap it. An answer has one of three forms:
// null for no change or a dismissal, a map with a model, or a map with the text "reset". Which
// chip is selected is kept in the manager's models, so init() gives every test and data row a new
// manager.
class TestDateFilterSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        KMT_TEST_INIT();
        // The tests look chips up by their Vietnamese names, so the locale and the translation are
        // in place before the first manager is made.
        QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
        QVERIFY(kmt::AppTranslation::install(*QCoreApplication::instance()));
    }
    void init() {
        m_clock = std::make_unique<kmt::ManualClock>(may15());
        // The manager refers to the clock, so the clock is made first. These controller tests need
        // no QML, hence no registry.
        m_manager = std::make_unique<DateFilterManager>(*m_clock, nullptr);
        m_manager->init();
    }
    // The manager goes before init() replaces the clock that it refers to.
    void cleanup() { m_manager.reset(); }

    void oneDateKeepsTheSheetOpen() {
        DateFilterController sheet(*m_manager, nullptr);
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.pickFromDate(QDate(2024, 5, 1));
        // hasDate() wants both ends of the range, while hasAnyDate() is content with one.
        QVERIFY(!sheet.hasDate());
        QVERIFY(sheet.hasAnyDate());
        sheet.apply();
        // Half a range gives no answer at all, which is not the same as a close with a null
        // answer: the sheet stays open for the other day.
        QCOMPARE(closed.count(), 0);
    }

    void unchangedRangeGivesNoResult() {
        // The caller holds a clone the sheet returned earlier.
        std::unique_ptr<DateFilterModel> callers(
            preset(m_manager->suggestTimeFilterModels(), QStringLiteral("Tháng này"))->clone());
        // Given the caller's model, the sheet starts with that range filled in, here the whole of
        // May.
        DateFilterController sheet(*m_manager, callers.get());
        QCOMPARE(sheet.fromDate(), QStringLiteral("01/05/2024"));
        QCOMPARE(sheet.toDate(), QStringLiteral("31/05/2024"));
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        QCOMPARE(closed.count(), 1);
        // Null tells the caller that there is nothing to do, so an unchanged filter causes no new
        // work.
        QVERIFY(closed.last().at(0).isNull());

        // Choosing the same preset's chip again changes nothing either.
        DateFilterController again(*m_manager, callers.get());
        QSignalSpy closedAgain(&again, &DateFilterController::closeRequested);
        // The chip's model belongs to the manager and the caller holds a clone, so these are two
        // objects with the same range. The null answer below shows that the sheet does not go by
        // the address of the model.
        again.pickTimeFilterModel(preset(m_manager->suggestTimeFilterModels(), QStringLiteral("Tháng này")));
        again.apply();
        QCOMPARE(closedAgain.count(), 1);
        QVERIFY(closedAgain.last().at(0).isNull());
        // The caller's own model is never touched.
        QCOMPARE(callers->name(), QStringLiteral("Tháng này"));
    }

    void handPickedRangeIsCustom() {
        DateFilterController sheet(*m_manager, nullptr);
        // A preset is chosen first so that the days picked after it have something to override.
        sheet.pickTimeFilterModel(preset(m_manager->pastTimeFilterModels(), QStringLiteral("Hôm qua")));
        sheet.pickFromDate(QDate(2024, 4, 2));
        sheet.pickToDate(QDate(2024, 4, 20));
        // Picking days by hand lets go of the preset; otherwise the answer could carry the name
        // "Hôm qua" with dates from April.
        QVERIFY(!sheet.timeFilterModel());
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        QCOMPARE(closed.count(), 1);
        DateFilterModel* result = returnedModel(closed);
        QVERIFY(result);
        QCOMPARE(result->name(), QStringLiteral("Tùy chọn"));
        QCOMPARE(result->fromDate(), QStringLiteral("02/04/2024"));
        QCOMPARE(result->toDate(), QStringLiteral("20/04/2024"));
        // No chip of it exists, and none is left selected for the next opening.
        QCOMPARE(selected(*m_manager), QStringList());
        // The result outlives the sheet and is the caller's to own.
        const std::unique_ptr<DateFilterModel> taken(result);
        // A parent would delete the model as well, so having none is what lets the unique_ptr
        // above be its one owner.
        QVERIFY(!result->parent());
    }

    // Days picked by hand stay "Tùy chọn", even when they are a preset's.
    void handPickedRangeStaysCustom() {
        DateFilterController sheet(*m_manager, nullptr);
        // From 15 May to 15 May is exactly the range of today's chip, "Hôm nay", so a name worked
        // out from the dates would come out wrong here.
        sheet.pickFromDate(QDate(2024, 5, 15));
        sheet.pickToDate(QDate(2024, 5, 15));
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        QCOMPARE(returnedModel(closed)->name(), QStringLiteral("Tùy chọn"));
        QCOMPARE(returnedModel(closed)->fromDate(), QStringLiteral("15/05/2024"));
    }

    void removeFilterGivesReset() {
        DateFilterController sheet(*m_manager, nullptr);
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.removeFilter();
        QCOMPARE(closed.count(), 1);
        // The text sits under the key where a model would otherwise be, so a caller has to tell
        // the two apart by type. It differs from null, which leaves the caller's filter as it was.
        QCOMPARE(closed.last().at(0).toMap().value(kResultKey).toString(), QStringLiteral("reset"));
    }

    // Each answer takes the page on top back: a second one, from a tap before the sheet has gone,
    // would take the page under it too.
    void theSheetAnswersOnce() {
        DateFilterController sheet(*m_manager, nullptr);
        sheet.pickTimeFilterModel(preset(m_manager->pastTimeFilterModels(), QStringLiteral("Hôm qua")));
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        sheet.apply();
        // Removing the filter is tried as well, since it answers by another method: without a
        // shared stop the count would be 3, two models and a "reset".
        sheet.removeFilter();
        QCOMPARE(closed.count(), 1);
        const std::unique_ptr<DateFilterModel> taken(returnedModel(closed));
        QCOMPARE(taken->name(), QStringLiteral("Hôm qua"));
    }

    void chipFromTheCustomiseSheet() {
        DateFilterController sheet(*m_manager, nullptr);
        // The pointer is kept because the same chip is chosen again further down, in a second
        // sheet over the same manager.
        DateFilterModel* march = preset(m_manager->monthTimeFilterModels(), QStringLiteral("Tháng 3"));
        // The two choices come from different lists, so the second one has to clear a selection
        // outside its own list.
        sheet.pickTimeFilterModel(preset(m_manager->suggestTimeFilterModels(), QStringLiteral("Hôm nay")));
        sheet.pickTimeFilterModel(march);
        // A month chip means that month of the clock's year, so March runs from 1 to 31 March
        // 2024.
        QCOMPARE(sheet.fromDate(), QStringLiteral("01/03/2024"));
        QCOMPARE(sheet.toDate(), QStringLiteral("31/03/2024"));
        QVERIFY(sheet.hasAnyDate());
        // Only the month chip shows selected.
        QCOMPARE(selected(*m_manager), QStringList{QStringLiteral("Tháng 3")});
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        QCOMPARE(returnedModel(closed)->name(), QStringLiteral("Tháng 3"));

        // A customise sheet closed without a choice clears the chips and keeps the dates.
        DateFilterController next(*m_manager, nullptr);
        next.pickTimeFilterModel(march);
        // The selection belongs to the manager's models and the dates to the controller, which is
        // why null can clear the one and leave the other.
        next.pickTimeFilterModel(nullptr);
        QCOMPARE(selected(*m_manager), QStringList());
        QCOMPARE(next.fromDate(), QStringLiteral("01/03/2024"));
    }

    void clearEmptiesBothDates() {
        DateFilterController sheet(*m_manager, nullptr);
        sheet.pickTimeFilterModel(preset(m_manager->suggestTimeFilterModels(), QStringLiteral("Tuần này")));
        sheet.clearDate();
        QVERIFY(!sheet.hasAnyDate());
        QCOMPARE(selected(*m_manager), QStringList());
        QSignalSpy closed(&sheet, &DateFilterController::closeRequested);
        sheet.apply();
        // Emptying the dates is not an answer: apply() stays silent as it does with half a range,
        // and removeFilter() is the way to tell the caller to drop its filter.
        QCOMPARE(closed.count(), 0);
    }

    void pickerBounds() {
        DateFilterController sheet(*m_manager, nullptr);
        // With nothing picked, the start picker opens on the clock's today and ends there, and the
        // end picker reaches back to 1 January 2014.
        QCOMPARE(sheet.fromPickerInitial(), QDate(2024, 5, 15));
        QCOMPARE(sheet.fromPickerLatest(), QDate(2024, 5, 15));
        QCOMPARE(sheet.toPickerEarliest(), QDate(2014, 1, 1));
        sheet.pickFromDate(QDate(2024, 5, 3));
        // Each picked day bounds the other picker: the start of 3 May becomes the earliest end,
        // and the end of 10 May becomes the latest start. So the pickers cannot offer a range that
        // runs backwards.
        QCOMPARE(sheet.toPickerEarliest(), QDate(2024, 5, 3));
        sheet.pickToDate(QDate(2024, 5, 10));
        QCOMPARE(sheet.fromPickerLatest(), QDate(2024, 5, 10));
        QCOMPARE(sheet.toPickerInitial(), QDate(2024, 5, 10));
    }

    // The sheet as the user meets it: opened by pickTime, a chip tapped, "Áp dụng" pressed.
    void sheetThroughPickTime_data() { bothLayouts(); }
    void sheetThroughPickTime() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        // These texts let the button titles be compared in words. The translator is declared
        // before the stage, so it is there when the sheet is made and goes after it.
        const kmt::test::MapTranslator texts({{"filterInvoice_filterInvoice", "Bộ lọc"},
                                              {"filterInvoice_timeText", "Thời gian"},
                                              {"filterInvoice_delete", "Xóa"},
                                              {"filterInvoice_fromDateText", "Từ ngày"},
                                              {"filterInvoice_toDateText", "Đến ngày"},
                                              {"filterInvoice_optional", "Tùy chọn"},
                                              {"home_past", "Trong quá khứ"},
                                              {"filterInvoice_suggestion", "Gợi ý"},
                                              {"filterInvoice_month", "Tháng"},
                                              {"filterInvoice_quarter", "Quý"},
                                              {"filterInvoice_choiceTime", "Chọn khoảng thời gian"},
                                              {"filterInvoice_removeFilterText", "Bỏ lọc"},
                                              {"filterInvoice_applyText", "Áp dụng"}});
        // The stage has a manager of its own, registered with its QML engine. From the fixture it
        // takes just the clock, so its presets have the same dates as those of the tests above.
        SheetOverAPage stage(*m_clock, tablet, size);
        kmt::test::QmlHarness& harness = stage.harness;
        DateFilterManager& manager = stage.manager;
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(stage.host);
        QTRY_VERIFY(stage.atRest());

        QVariant result;
        bool done = false;
        // The callback writes to locals of this test, so the test has to wait for the answer
        // before it returns. A separate flag tells that the answer came, because an answer may
        // itself be null.
        manager.pickTime({}).then([&](const QVariant& r) {
            result = r;
            done = true;
        });
        KMT_WAIT_FOR_ITEM(harness, "dateFilterSheet");
        // The sheet's item exists before the page has settled, so positions are measured and taps
        // are made after this wait.
        QTRY_VERIFY(stage.atRest());
        // The shared sheet frame: a centred box at most half the window wide on tablets, the
        // full width at the bottom on phones.
        verifySheetPlacement(harness, QStringLiteral("dateFilterSheetBox"), tablet, size);
        QQuickItem* apply = harness.find(QStringLiteral("dateFilterApply"));
        QVERIFY(!apply->property("ready").toBool());
        // The title is searched for inside its button, because more than one button has a child
        // called "buttonTitle".
        QCOMPARE(kmt::test::WindowDriver::findIn(apply, QStringLiteral("buttonTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Áp dụng"));
        QCOMPARE(kmt::test::WindowDriver::findIn(harness.find(QStringLiteral("dateFilterRemove")),
                                                 QStringLiteral("buttonTitle"))
                     ->property("text")
                     .toString(),
                 QStringLiteral("Bỏ lọc"));
        // There is no date yet, so there is nothing to clear. Once the week is chosen below, the
        // button shows.
        QVERIFY(!harness.find(QStringLiteral("dateFilterClear"))->isVisible());
        // Two chips a row on phones, three on tablets.
        QCOMPARE(harness.find(QStringLiteral("dateFilterSuggest"))->property("tablet").toBool(), tablet);

        // A day picked by hand; the picker offers no day after today.
        KMT_CLICK(harness, QStringLiteral("dateFilterFromDate"));
        KMT_WAIT_FOR_ITEM(harness, "datePickerDay_10");
        KMT_CLICK(harness, QStringLiteral("datePickerDay_10"));
        QTRY_COMPARE(harness.find(QStringLiteral("dateFilterFromDate"))->property("date").toString(),
                     QStringLiteral("10/05/2024"));
        // One day is half a range, so the button stays as it was, in line with hasDate() in the
        // controller.
        QVERIFY(!apply->property("ready").toBool());
        // The chip tapped next belongs to the sheet, so the picker has to be gone before the tap.
        KMT_WAIT_FOR_ITEM_GONE(harness, "datePickerDay_10");

        // The chip replaces the day picked by hand: the start moves from 10 to 13 May and the end
        // is filled in. A preset may run past today, as this week does up to 19 May, though the
        // start picker offers no such day.
        KMT_CLICK(harness, QStringLiteral("dateChip_Tuần này"));
        QVERIFY(apply->property("ready").toBool());
        QVERIFY(harness.find(QStringLiteral("dateFilterClear"))->isVisible());
        screenshot(harness, QStringLiteral("date_filter_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(harness, QStringLiteral("dateFilterApply"));
        QTRY_VERIFY(done);
        auto* model = result.toMap().value(kResultKey).value<DateFilterModel*>();
        QVERIFY(model);
        QCOMPARE(model->name(), QStringLiteral("Tuần này"));
        QCOMPARE(model->fromDate(), QStringLiteral("13/05/2024"));
        QCOMPARE(model->toDate(), QStringLiteral("19/05/2024"));

        // "Bỏ lọc" on a fresh sheet gives "reset"; the customise sheet opens over it.
        done = false;
        // The model from the first answer goes back in as the caller's present filter, so the
        // sheet should open on its start, 13 May. The flag was cleared before this, or the wait
        // for the second answer would end at once.
        manager.pickTime({{kResultKey, QVariant::fromValue(model)}}).then([&](const QVariant& r) {
            result = r;
            done = true;
        });
        KMT_WAIT_FOR_ITEM(harness, "dateFilterSheet");
        QTRY_VERIFY(stage.atRest());
        QTRY_COMPARE(harness.find(QStringLiteral("dateFilterFromDate"))->property("date").toString(),
                     QStringLiteral("13/05/2024"));
        KMT_CLICK(harness, QStringLiteral("dateFilterCustomize"));
        KMT_WAIT_FOR_ITEM(harness, "dateChip_Quý 2");
        verifySheetPlacement(harness, QStringLiteral("dateFilterCustomizeBox"), tablet, size);
        screenshot(harness, QStringLiteral("date_filter_customize_%1").arg(QTest::currentDataTag()));
        KMT_CLICK(harness, QStringLiteral("dateChip_Quý 2"));
        // The second quarter ends on 30 June. Seeing that date in the first sheet proves that the
        // customise sheet's choice was passed back to it.
        QTRY_COMPARE(harness.find(QStringLiteral("dateFilterToDate"))->property("date").toString(),
                     QStringLiteral("30/06/2024"));
        KMT_CLICK(harness, QStringLiteral("dateFilterRemove"));
        QTRY_VERIFY(done);
        // The range just chosen is not sent along: removing the filter answers "reset" whatever
        // dates the sheet holds.
        QCOMPARE(result.toMap().value(kResultKey).toString(), QStringLiteral("reset"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The sheet's calendar reads the controller's days as the days they name, east and west of
    // Greenwich alike: today is marked and may be "Từ ngày", a day after it may not, a day tapped
    // is the day set, and "Đến ngày" starts at today and offers nothing before the from date.
    void handPickedDaysAreTheDaysTapped_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        // In May the first zone is 7 hours ahead of universal time and the second 7 hours behind.
        // Midnight of 15 May in Ho Chi Minh City is 17:00 on 14 May in universal time, and
        // midnight of 15 May in universal time is 17:00 on 14 May in Los Angeles. A day that went
        // through universal time on its way would thus slip by one in one of the zones.
        for (const char* zone : {"Asia/Ho_Chi_Minh", "America/Los_Angeles"}) {
            QTest::addRow("%s, phone", zone) << QByteArray(zone) << false << QSize(375, 812);
            QTest::addRow("%s, tablet", zone) << QByteArray(zone) << true << QSize(1024, 768);
        }
    }
    void handPickedDaysAreTheDaysTapped() {
        QFETCH(QByteArray, zone);
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        // The zone is the process's before the QML engine starts, and given back after the test.
        struct KeptZone {
            // Kept apart from the value, because qgetenv() gives an empty text both for a variable
            // that is unset and for one that is set to nothing.
            bool wasSet = qEnvironmentVariableIsSet("TZ");
            QByteArray saved = qgetenv("TZ");
            ~KeptZone() {
                if (wasSet)
                    qputenv("TZ", saved);
                else
                    qunsetenv("TZ");
                // Changing the variable is not enough: tzset() makes the C library take the zone
                // from it again.
                tzset();
            }
        } kept;
        qputenv("TZ", zone);
        tzset();
        // Declared after the kept zone, so the stage and its QML engine are gone before the zone
        // is given back.
        SheetOverAPage stage(*m_clock, tablet, size);
        kmt::test::QmlHarness& harness = stage.harness;
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(stage.host);
        QTRY_VERIFY(stage.atRest());
        stage.manager.pickTime({});
        KMT_WAIT_FOR_ITEM(harness, "dateFilterSheet");
        QTRY_VERIFY(stage.atRest());
        // The days are looked up afresh on each call, since the picker goes away and is opened
        // again during the test. A day that may be chosen has full opacity, and the marked day has
        // the primary colour.
        const auto day = [&](const char* name) { return harness.find(QLatin1String(name)); };
        const auto offered = [&](const char* name) { return day(name)->opacity() == 1.0; };
        const auto marked = [&](const char* name) {
            return day(name)->property("color").value<QColor>() == kmt::AppColors::primary();
        };

        KMT_CLICK(harness, QStringLiteral("dateFilterFromDate"));
        KMT_WAIT_FOR_ITEM(harness, "datePickerDay_15");
        QTRY_VERIFY(day("datePickerDay_15")->isVisible());
        QVERIFY(marked("datePickerDay_15"));
        QVERIFY(!marked("datePickerDay_14"));
        QVERIFY(offered("datePickerDay_15"));
        // 16 May is tomorrow by the clock, past the latest start.
        QVERIFY(!offered("datePickerDay_16"));
        KMT_CLICK(harness, QStringLiteral("datePickerDay_15"));
        QTRY_COMPARE(harness.find(QStringLiteral("dateFilterFromDate"))->property("date").toString(),
                     QStringLiteral("15/05/2024"));
        KMT_WAIT_FOR_ITEM_GONE(harness, "datePickerDay_15");

        // The stage's tap guard is built on this clock, so the test moves it on by hand between
        // the opening of the two pickers.
        m_clock->advance(3000);
        KMT_CLICK(harness, QStringLiteral("dateFilterToDate"));
        KMT_WAIT_FOR_ITEM(harness, "datePickerDay_15");
        QTRY_VERIFY(day("datePickerDay_15")->isVisible());
        QVERIFY(marked("datePickerDay_15"));
        QVERIFY(offered("datePickerDay_15"));
        // The start is now 15 May, so the day before it is closed to the end date. The same day
        // stays open, which allows a range of one day.
        QVERIFY(!offered("datePickerDay_14"));
        KMT_CLICK(harness, QStringLiteral("datePickerDay_15"));
        QTRY_COMPARE(harness.find(QStringLiteral("dateFilterToDate"))->property("date").toString(),
                     QStringLiteral("15/05/2024"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // QML callers get the result through their callback.
    void pickTimeFromQml() {
        kmt::test::QmlHarness harness;
        // Declared after the harness, whose registry it takes, and before the navigator and the
        // guard. The set-up is written out here because this test puts no page under the sheet.
        DateFilterManager manager(*m_clock, &harness.registry());
        manager.init();
        kmt::Navigator navigator(&harness.engine(), &harness.registry());
        kmt::TapGuard guard(*m_clock);
        harness.registry().put(&manager);
        harness.registry().put(&navigator);
        harness.registry().put(&guard);
        // The sheet is the lone page in this test, so what is checked is the answer given to the
        // callback and not the page going away.
        navigator.addRoutes({kmt::dateFilterRoute()});
        harness.window().resize(375, 812);
        harness.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        auto* host = qobject_cast<QQuickItem*>(
            harness.load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
        QVERIFY(host);
        host->setSize(QSizeF(375, 812));
        navigator.attach(host);
        // The property starts as "none yet" and a null answer becomes "nothing", so a callback
        // that never ran, an empty answer and a real one can be told apart. The key is written out
        // as text and has to match the one the manager answers with.
        QObject* caller = harness.loadText(R"(
            import QtQuick
            import Kmt.Core
            Item {
                property string result: "none yet"
                function pick() {
                    DateFilterManager.pickTime({}, r => result = r ? r["date_filter_model"] : "nothing");
                }
            })");
        QVERIFY(caller);
        QMetaObject::invokeMethod(caller, "pick");
        KMT_WAIT_FOR_ITEM(harness, "dateFilterSheet");
        QTRY_VERIFY(!host->property("busy").toBool());
        KMT_CLICK(harness, QStringLiteral("dateFilterRemove"));
        QTRY_COMPARE(caller->property("result").toString(), QStringLiteral("reset"));
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // The sheet frame's title bar follows a drag down: let go past its distance the sheet closes
    // as by a tap beside it (the filter dismissed, no result); let go short of it the sheet slides
    // back into its place and stays open.
    void aDragDownOnTheTitleBar_data() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("far");
        QTest::newRow("phone, far") << false << QSize(375, 812) << true;
        QTest::newRow("phone, short") << false << QSize(375, 812) << false;
        QTest::newRow("tablet, far") << true << QSize(1024, 768) << true;
        QTest::newRow("tablet, short") << true << QSize(1024, 768) << false;
    }
    void aDragDownOnTheTitleBar() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        QFETCH(bool, far);
        SheetOverAPage stage(*m_clock, tablet, size);
        kmt::test::QmlHarness& harness = stage.harness;
        kmt::Navigator& navigator = stage.navigator;
        DateFilterManager& manager = stage.manager;
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window()));
        QVERIFY(stage.host);
        QTRY_VERIFY(stage.atRest());

        // Starts as a text so that the null checked further down can only have come from the
        // answer.
        QVariant result = QStringLiteral("no answer yet");
        bool done = false;
        manager.pickTime({}).then([&](const QVariant& r) {
            result = r;
            done = true;
        });
        KMT_WAIT_FOR_ITEM(harness, "dateFilterSheet");
        QTRY_VERIFY(stage.atRest());
        QQuickItem* box = harness.find(QStringLiteral("dateFilterSheetBox"));
        QVERIFY(box);
        KMT_TRY_AT_REST(box);
        // The resting place of the box, measured once its movement has ended. The short drag has
        // to bring the box back to this height.
        const qreal top = box->mapToScene(QPointF(0, 0)).y();
        const QPointer<QObject> sheet = box->parent();
        QVERIFY(sheet && sheet->property("opened").toBool());
        // Read from the sheet itself, so the test follows a change of the distance. At 100, say,
        // the far drag would be 140 and the short one 50.
        const qreal distance = sheet->property("dragCloseDistance").toReal();
        // Above 20, the short drag of half the distance is still more than 10 pixels, a real
        // movement and not a mere press.
        QVERIFY(distance > 20);

        QQuickItem* bar = kmt::test::WindowDriver::findIn(box->parentItem(), QStringLiteral("sheetTitleBar"));
        QVERIFY(bar);
        QVERIFY2(harness.drag(bar, QPointF(0, far ? distance + 40 : distance / 2)),
                 qPrintable(harness.failure()));
        if (far) {
            QTRY_VERIFY(done);
            QVERIFY(result.isNull());
            QTRY_COMPARE(navigator.currentRoute(), QStringLiteral("/under"));
            // One page is left: the drag took off the sheet and not the page under it.
            QCOMPARE(navigator.depth(), 1);
        } else {
            QTRY_COMPARE(box->mapToScene(QPointF(0, 0)).y(), top);
            QVERIFY(sheet->property("opened").toBool());
            // Gives a late close time to arrive; without the wait, the flag could be read before a
            // wrong answer had come.
            QTest::qWait(200);
            QVERIFY(!done);
            QCOMPARE(navigator.currentRoute(), QString(DateFilterManager::routeName));
            // The sheet answers before the test ends: its answer refers to this test's locals.
            QTest::keyClick(&harness.window(), Qt::Key_Escape);
            QTRY_VERIFY(done);
        }
        KMT_VERIFY_QML_CLEAN(harness);
    }

    // A page that only carries a sheet leaves the page below it in sight (dimmed by the sheet),
    // however the page stack's own push ends; once the sheet page goes, the page below is simply
    // the page on top again.
    void thePageBelowStaysInSight_data() { bothLayouts(); }
    void thePageBelowStaysInSight() {
        QFETCH(bool, tablet);
        QFETCH(QSize, size);
        SheetOverAPage stage(*m_clock, tablet, size);
        QVERIFY(QTest::qWaitForWindowExposed(&stage.harness.window()));
        QVERIFY(stage.host);
        QTRY_VERIFY(stage.atRest());
        // Held by a guarded pointer, which turns null should the page be destroyed while the sheet
        // is over it.
        const QPointer<QQuickItem> under = stage.navigator.currentPage();
        QVERIFY(under);

        bool done = false;
        stage.manager.pickTime({}).then([&](const QVariant&) { done = true; });
        KMT_WAIT_FOR_ITEM(stage.harness, "dateFilterSheet");
        QTRY_VERIFY(stage.atRest());
        // The host is already at rest here. The extra wait is for anything that would hide the
        // page below just after the push has ended.
        QTest::qWait(100);
        QVERIFY(under->isVisible());
        QCOMPARE(under->opacity(), 1.0);
        // The page must not have been moved aside either, as a page transition could leave it.
        QCOMPARE(under->mapToScene(QPointF(0, 0)), QPointF(0, 0));

        // A tap beside the sheet still closes it: the page in sight below takes no tap. The tap is
        // one of its own, past a double click's reach of the opening.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        // This corner lies outside the box in both layouts: the phone's sheet stands at the
        // bottom, and the tablet's is centred and half as wide as the window.
        QTest::mouseClick(&stage.harness.window(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(done);
        // The pointers are compared, so it has to be the very page from before and not a new one
        // of the same route.
        QTRY_COMPARE(stage.navigator.currentPage(), under.data());
        QTRY_VERIFY(stage.atRest());
        QVERIFY(under->isVisible());
        QCOMPARE(under->opacity(), 1.0);
        KMT_VERIFY_QML_CLEAN(stage.harness);
    }

private:
    // Fills the data table for two tests. The columns have to match what those tests fetch by name
    // and type.
    static void bothLayouts() {
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << false << QSize(375, 812);
        QTest::newRow("tablet") << true << QSize(1024, 768);
    }
    // A failed check in here returns from this helper alone; the test that called it runs on,
    // already marked as failed.
    static void verifySheetPlacement(kmt::test::QmlHarness& harness, const QString& boxName, bool tablet,
                                     QSize window) {
        QQuickItem* box = harness.find(boxName);
        QVERIFY2(box && box->isVisible(), qPrintable(boxName));
        // Where the box is once the sheet's opening animation (a slight zoom) has ended.
        const auto shown = [box] { return box->mapRectToScene(QRectF(0, 0, box->width(), box->height())); };
        if (tablet) {
            // In a window 1024 wide the box is 512 wide with its centre at 512. Rounding absorbs
            // fractions of a pixel, and measuring anew on each try lets the check wait for the
            // animation.
            QTRY_COMPARE(qRound(shown().width()), window.width() / 2);
            QCOMPARE(qRound(shown().center().x()), window.width() / 2);
            QVERIFY(shown().top() > 0 && shown().bottom() < window.height());
        } else {
            // On a phone the box spans all 375 pixels and ends at 812, the lower edge of the
            // window.
            QTRY_COMPARE(qRound(shown().width()), window.width());
            QTRY_COMPARE(qRound(shown().bottom()), window.height());
            QCOMPARE(qRound(shown().left()), 0);
        }
    }

    void screenshot(kmt::test::QmlHarness& harness, const QString& name) { KMT_SCREENSHOT(harness, name); }

    // Declared before the manager, so that it is destroyed after it: the manager holds a reference
    // to the clock.
    std::unique_ptr<kmt::ManualClock> m_clock;
    std::unique_ptr<DateFilterManager> m_manager;
};

// The sheet needs a window, so this main makes an application with a GUI. The include after it
// brings in the meta-object code of a class declared in a source file.
QTEST_MAIN(TestDateFilterSheet)
#include "tst_date_filter_sheet.moc"
