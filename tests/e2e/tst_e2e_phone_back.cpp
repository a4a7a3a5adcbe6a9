// No page of the phone layout is a dead end: each page opened through its route shows its bar
// with a back arrow in sight, and the arrow, the back key and Esc each lead back to the page it
// came from (e2e_back_steps.h). A bar that hid itself on tablets once took its phone height from
// an implicit height it did not have, and the stock pages stood without any way back; the card
// pages' arrows did nothing; no key reached a page, as the page stack had no focus; and the store
// settings were left behind their own question by the back key.
// Then the keys where they must not lose anything (e2e_back_steps.h): the login page alone on the
// stack once emptied the window; a sheet over a page closed with the page under it; the line
// editor took no key; a key during the order page's save closed the page under it, so nothing
// printed.

#include "e2e_back_steps.h"

#include "kmt_core/route/route_names.h"

class TestE2ePhoneBack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyPageLeadsBack_data() { kmt::test::waysBack(); }

    // One run of the program, the routes opened one after the other from the main page.
    void everyPageLeadsBack() {
        QFETCH(int, key);
        kmt::test::E2eApp app;
        kmt::test::leaveEveryRoute(app, kmt::test::E2eLayout::Phone, key,
                                   kmt::test::stockRoutes() + kmt::test::RouteList{
                                                                  {kmt::route_names::voucherManagement, {}},
                                                                  {kmt::route_names::promotionCreate, {}},
                                                                  {kmt::route_names::invoices, {}},
                                                                  {kmt::route_names::receiptPayment, {}},
                                                                  {kmt::route_names::report, {}},
                                                                  {kmt::route_names::reportProfit, {}},
                                                                  {kmt::route_names::productManagement, {}},
                                                                  {kmt::route_names::prodDetail, {}},
                                                                  {kmt::route_names::customer, {}},
                                                                  {kmt::route_names::table, {}},
                                                                  {kmt::route_names::reservation, {}},
                                                                  {kmt::route_names::kitchenProcessing, {}},
                                                                  {kmt::route_names::processingAreaList, {}},
                                                                  {kmt::route_names::staff, {}},
                                                                  {kmt::route_names::tagSetting, {}},
                                                                  {kmt::route_names::listPrinter, {}},
                                                                  {kmt::route_names::configAccount, {}},
                                                                  {kmt::route_names::storeConfig, {}},
                                                                  {kmt::route_names::displayConfig, {}},
                                                                  {kmt::route_names::historyVersion, {}},
                                                                  {kmt::route_names::companyManage, {}},
                                                              });
    }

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
