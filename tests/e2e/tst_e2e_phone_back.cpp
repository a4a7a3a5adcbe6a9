// No page of the phone layout is a dead end: every route of the program's table, opened over the
// page it is opened from, leads back to that page by the back key, Esc and its own back or close
// control, writing nothing on the way (e2e_route_walk.h). A bar that hid itself on tablets once
// took its phone height from an implicit height it did not have, and the stock pages stood without
// any way back; the card pages' arrows did nothing; no key reached a page, as the page stack had
// no focus; and the store settings were left behind their own question by the back key. A page
// started alone (a package's stand-alone start) once emptied the window by its arrow or Esc.
// Then the keys where they must not lose anything (e2e_back_steps.h): the login page alone on the
// stack once emptied the window; a sheet over a page closed with the page under it; the line
// editor took no key; a key during the order page's save closed the page under it, so nothing
// printed.

#include "e2e_back_steps.h"
#include "e2e_route_walk.h"

#include "kmt_core/route/route_names.h"

#include <memory>

class TestE2ePhoneBack : public QObject {
    Q_OBJECT
private:
    // The program of aPageStartedAloneKeepsTheWindow, kept from row to row.
    std::unique_ptr<kmt::test::E2eApp> m_alone;

private Q_SLOTS:
    void everyPageLeadsBack_data() { kmt::test::waysBack(); }

    // One run of the program: every route of the table opened over its page in turn and left by
    // the row's way (e2e_route_walk.h).
    void everyPageLeadsBack() {
        QFETCH(int, way);
        kmt::test::E2eApp app;
        const auto layout = kmt::test::E2eLayout::Phone;
        kmt::test::walkEveryRoute(app, layout, kmt::test::WayBack(way), kmt::test::walkOpenings(layout),
                                  kmt::test::walkLeftOut(layout), kmt::test::walkWithoutOwnControl(layout),
                                  kmt::test::walkExpectedToFail(layout, kmt::test::WayBack(way)));
    }

    void aPageStartedAloneKeepsTheWindow_data() {
        kmt::test::pagesStartedAloneTable(kmt::test::E2eLayout::Phone);
    }

    // A page started alone, as a package's stand-alone start opens it: no way back empties the
    // window. One run of the program for the whole table.
    void aPageStartedAloneKeepsTheWindow() {
        QFETCH(QString, route);
        const auto layout = kmt::test::E2eLayout::Phone;
        kmt::test::startAloneAndTryToLeave(m_alone, layout, route, kmt::test::walkOpenings(layout));
    }

    void cleanupTestCase() { m_alone.reset(); }

    void aLonePageStays_data() { kmt::test::lonePageKeys(); }

    // The login page alone on the stack stays in the window.
    void aLonePageStays() {
        QFETCH(int, key);
        QFETCH(bool, afterLogout);
        kmt::test::E2eApp app;
        kmt::test::keyOnTheLoneLogin(app, kmt::test::E2eLayout::Phone, key, afterLogout);
    }

    void theOrderPageAsksBeforeItsCartGoes_data() { kmt::test::backKeys(); }
    void theOrderPageAsksBeforeItsCartGoes() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOnAnOrderWithACart(app, kmt::test::E2eLayout::Phone, key);
    }

    void theOfflineOrderPageGivesTheMainPageBack_data() { kmt::test::backKeys(); }
    void theOfflineOrderPageGivesTheMainPageBack() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOnTheOfflineOrder(app, kmt::test::E2eLayout::Phone, key);
    }

    void aSaveKeepsItsPageAndPrints_data() { kmt::test::backKeys(); }
    void aSaveKeepsItsPageAndPrints() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyDuringASave(app, kmt::test::E2eLayout::Phone, key);
    }

    void aKeyJustAfterTheTapLeavesThePrintsUp_data() { kmt::test::keysJustAfterTheTap(); }
    void aKeyJustAfterTheTapLeavesThePrintsUp() {
        QFETCH(int, key);
        QFETCH(bool, offline);
        kmt::test::E2eApp app;
        kmt::test::keyJustAfterTheTap(app, kmt::test::E2eLayout::Phone, key, offline);
    }

    void aKeyClosesOnlyWhatIsOverThePage_data() { kmt::test::overAPage(); }
    void aKeyClosesOnlyWhatIsOverThePage() {
        QFETCH(QString, over);
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOverAPage(app, kmt::test::E2eLayout::Phone, over, key);
    }
};

KMT_E2E_MAIN(TestE2ePhoneBack)
#include "tst_e2e_phone_back.moc"
