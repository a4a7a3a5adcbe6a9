// The tablet pages that stand alone (the others are panes of the main page or of the page that
// opens them) each lead back to the page they came from by their bar's arrow, the back key and
// Esc (e2e_back_steps.h). No key reached a page once, as the page stack had no focus.
// Then the keys where they must not lose anything: the login page alone on the stack once emptied
// the window; Esc on the order page dropped its cart without the question, emptied the window
// offline and, during a save, closed the page so that nothing printed; a sheet over a page closed
// with the page under it.

#include "e2e_back_steps.h"

#include "kmt_core/route/route_names.h"

class TestE2eTabletBack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageLeadsBack_data() { kmt::test::waysBack(); }

    // One run of the program, the routes opened one after the other from the main page.
    void everyPageLeadsBack() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::leaveEveryRoute(app, kmt::test::E2eLayout::Tablet, key,
                                   kmt::test::stockRoutes() + kmt::test::RouteList{
                                                                  {kmt::route_names::invoices, {}},
                                                                  {kmt::route_names::reportProfit, {}},
                                                                  {kmt::route_names::productManagement, {}},
                                                                  {kmt::route_names::reservation, {}},
                                                                  {kmt::route_names::processingAreaList, {}},
                                                                  {kmt::route_names::staff, {}},
                                                                  {kmt::route_names::tagSetting, {}},
                                                                  {kmt::route_names::listPrinter, {}},
                                                              });
    }

    void aLonePageStays_data() { kmt::test::lonePageKeys(); }

    // The login page alone on the stack stays in the window.
    void aLonePageStays() {
        QFETCH(int, key);
        QFETCH(bool, afterLogout);
        kmt::test::E2eApp app;
        kmt::test::keyOnTheLoneLogin(app, kmt::test::E2eLayout::Tablet, key, afterLogout);
    }

    void theOrderPageAsksBeforeItsCartGoes_data() { kmt::test::backKeys(); }
    void theOrderPageAsksBeforeItsCartGoes() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOnAnOrderWithACart(app, kmt::test::E2eLayout::Tablet, key);
    }

    void theOfflineOrderPageGivesTheMainPageBack_data() { kmt::test::backKeys(); }
    void theOfflineOrderPageGivesTheMainPageBack() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOnTheOfflineOrder(app, kmt::test::E2eLayout::Tablet, key);
    }

    void aSaveKeepsItsPageAndPrints_data() { kmt::test::backKeys(); }
    void aSaveKeepsItsPageAndPrints() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyDuringASave(app, kmt::test::E2eLayout::Tablet, key);
    }

    void aKeyJustAfterTheTapLeavesThePrintsUp_data() { kmt::test::keysJustAfterTheTap(); }
    void aKeyJustAfterTheTapLeavesThePrintsUp() {
        QFETCH(int, key);
        QFETCH(bool, offline);
        kmt::test::E2eApp app;
        kmt::test::keyJustAfterTheTap(app, kmt::test::E2eLayout::Tablet, key, offline);
    }

    void aKeyClosesOnlyWhatIsOverThePage_data() { kmt::test::overAPage(); }
    void aKeyClosesOnlyWhatIsOverThePage() {
        QFETCH(QString, over);
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::keyOverAPage(app, kmt::test::E2eLayout::Tablet, over, key);
    }
};

KMT_E2E_MAIN(TestE2eTabletBack)
#include "tst_e2e_tablet_back.moc"
