// The tablet pages that stand alone (the others are panes of the main page or of the page that
// opens them) each lead back to the page they came from by their bar's arrow, the back key and
// Esc (e2e_back_steps.h). No key reached a page once, as the page stack had no focus.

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
};

KMT_E2E_MAIN(TestE2eTabletBack)
#include "tst_e2e_tablet_back.moc"
