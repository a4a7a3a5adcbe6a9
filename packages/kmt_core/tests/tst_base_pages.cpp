// The base pages and the core's shared views, loaded the way the program loads them.

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/keyboard.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_core/utils/widgets/tap_counter.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"

#include <QCoroTimer>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A controller with just enough behaviour for the search page: it records what was searched and
// refreshes nothing. Tests read `searched` to learn how often a search ran and with which text.
class SearchController : public kmt::BaseSearchAppbarController {
public:
    using BaseSearchAppbarController::BaseSearchAppbarController;
    // One entry per search, in order, with repeats and empty texts kept, so a search too many
    // shows up as an extra entry.
    QStringList searched;

protected:
    // Reads the text when the search runs, not when a key was pressed; after typing "b" and "a"
    // with a pause, the entry is "ba". The `co_return` makes it a coroutine that ends without
    // waiting.
    kmt::Action<> functionSearch() override {
        searched.append(searchText());
        co_return;
    }
    kmt::Action<> onRefresh() override { co_return; }
};

// Shared by the search page tests, which set `controller` and switches such as `showAppBar` or
// `isOnline` as they load it. The 100 rows of 40 give 4000 of content, far beyond the 100 the
// to-top test scrolls to.
const QByteArray searchPage = R"(
import QtQuick
import QtQuick.Controls
import Kmt.Core

BaseSearchAppBarWidget {
    id: page
    property int added: 0
    actionButtonOnpress: function() { page.added++; }
    scrollTarget: list
    offlineBanner: Component { Rectangle { objectName: "banner"; height: 30; color: "red" } }
    floatingActionButton: Component { Button { objectName: "pageFab"; text: "FAB" } }

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        model: 100
        delegate: Text {
            required property int index
            height: 40
            text: index
        }
    }
}
)";

// Items of one page: the window holds the earlier tests' pages too, hidden.
QQuickItem* find(QQuickItem* page, const QString& name) {
    // Null when the page holds no such item. Tests rely on that to tell an item that was not
    // created from one that exists but is hidden.
    return kmt::test::QmlHarness::findItem(page, name);
}

} // namespace

// All tests share one harness and window. Each loads its own page, and `cleanup` hides it
// afterwards, so a test must look items up from its own page rather than from the window.
class TestBasePages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void searchPageFrame();
    void searchPageWithoutAppBarOrBanner();
    void shimmerWhileLoading();
    void toTopReplacesThePageButton();
    void typingSearchesAfterAPauseAndClearSearchesAgain();
    void aPageSearchingWhatItHoldsSearchesAtEveryKey();
    void overlayAndSuccessMark();
    void spinnerPage();
    void buttonFollowsTheBusyFlag();
    void backKeysAskTheTopPage_data();
    void backKeysAskTheTopPage();
    void theLastPageStays_data();
    void theLastPageStays();
    void aKeyPressedBeforeAPageOrSheetShowedClosesNothing_data();
    void aKeyPressedBeforeAPageOrSheetShowedClosesNothing();
    void clickCounterFiresOnTheSeventhTap();
    void listViewRows();

private:
    // Pages live as long as the harness, so their controllers must too.
    template <typename T>
    T& keep() {
        // The vector owns the object and the caller gets a plain reference. It stays valid when
        // the vector grows, because only the owning pointers move, not the controllers.
        auto* controller = new T;
        m_controllers.emplace_back(controller);
        return *controller;
    }
    // Loads QML text with the given initial properties and gives the page the focus. The result is
    // null if the load gave no object or its root is not a visual item.
    QQuickItem* load(const QByteArray& qml, const QVariantMap& properties);

    // Supplies the text the search field's placeholder is checked against. Declared before the
    // harness, it is built earlier and destroyed later.
    kmt::test::MapTranslator m_texts{{{"label_hintSearch", "Tìm kiếm"}}};
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    // Held as `QObject`, whose virtual destructor lets controllers of different types share one
    // list.
    std::vector<std::unique_ptr<QObject>> m_controllers;
    // The sheets' frame asks the program's tap guard to hold presses as it opens and closes.
    std::unique_ptr<kmt::TapGuard> m_tapGuard;
};

// The tap guard goes into the registry before any page is loaded, so a sheet can find it from the
// start. The registry is handed a bare pointer; `m_tapGuard` stays the owner.
void TestBasePages::initTestCase() {
    m_harness = std::make_unique<kmt::test::QmlHarness>();
    m_tapGuard = std::make_unique<kmt::TapGuard>(kmt::Clock::system());
    m_harness->registry().put(m_tapGuard.get());
    m_harness->window().show();
    // Simulated keys and clicks need a window that is really on screen, so no test starts before
    // it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
}

// The order matters: the harness goes first because its pages still refer to the controllers and
// the tap guard. Freeing those earlier would leave live bindings pointing at dead objects.
void TestBasePages::cleanupTestCase() {
    m_harness.reset();
    m_controllers.clear();
    m_tapGuard.reset();
}

// Qt Test runs this after each test function, and after each data row of one. The pages are
// hidden, not deleted, so the next page is the one that gets the clicks while older ones keep
// their controllers.
void TestBasePages::cleanup() {
    KMT_VERIFY_QML_CLEAN(*m_harness);
    for (QQuickItem* child : m_harness->window().contentItem()->childItems())
        child->setVisible(false);
}

QQuickItem* TestBasePages::load(const QByteArray& qml, const QVariantMap& properties) {
    auto* item = qobject_cast<QQuickItem*>(m_harness->loadText(qml, properties));
    // Key events go to the item with the active focus, so the new page takes it from whatever page
    // the previous test left behind.
    if (item)
        item->forceActiveFocus();
    return item;
}

// Checks the page with its default switches: header, empty search field without a clear button,
// banner, the page's own button, and no to-top button while the list is at its start.
void TestBasePages::searchPageFrame() {
    SearchController& controller = keep<SearchController>();
    // The pointer is wrapped as a plain `QObject*`; the QML engine checks its real type when it
    // assigns the property.
    QQuickItem* page = load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(page);
    QVERIFY(page->property("header").value<QQuickItem*>());
    QQuickItem* field = find(page, "searchField");
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Tìm kiếm"));
    QVERIFY(!find(page, "clearButton")->isVisible());
    QVERIFY(find(page, "banner"));
    QVERIFY(find(page, "pageFab"));
    QVERIFY(!find(page, "toTopButton")->isVisible());
    QCOMPARE(page->property("background").value<QQuickItem*>()->property("color").value<QColor>(),
             QColor("#F0EFF2"));
    // The click runs the page's `actionButtonOnpress`, which takes `added` from 0 to 1.
    KMT_CLICK(*m_harness, find(page, "addButton"));
    QCOMPARE(page->property("added").toInt(), 1);
}

void TestBasePages::searchPageWithoutAppBarOrBanner() {
    SearchController& controller = keep<SearchController>();
    QQuickItem* page = load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)},
                                         {"showAppBar", false},
                                         {"showOffline", false}});
    QVERIFY(page);
    QVERIFY(!page->property("header").value<QQuickItem*>());
    // Either outcome will do for the field: not created, or created and hidden. The banner below
    // is held to more and must not exist at all.
    QVERIFY(!find(page, "searchField") || !find(page, "searchField")->isVisible());
    QVERIFY(!find(page, "banner"));
    QVERIFY(find(page, "list")->isVisible());
    QVERIFY(find(page, "pageFab"));
}

void TestBasePages::shimmerWhileLoading() {
    SearchController& controller = keep<SearchController>();
    QQuickItem* page = load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(!find(page, "shimmerLoading")->isVisible());
    // The checks follow without waiting, so the loading flag has to reach the view's bindings
    // within the call itself.
    controller.showLoading();
    QVERIFY(find(page, "shimmerLoading")->isVisible());
    QVERIFY(!find(page, "list")->isVisible());
    controller.hideLoading();
    QVERIFY(find(page, "list")->isVisible());
}

// Tries both sides of the limit: at 99.9 the page keeps its own button, at 100 the to-top button
// takes over. Going back to the top restores the first state.
void TestBasePages::toTopReplacesThePageButton() {
    SearchController& controller = keep<SearchController>();
    QQuickItem* page = load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QQuickItem* list = find(page, "list");
    QQuickItem* fabSlot = find(page, "floatingActionButtonSlot");
    // Asks the slot afresh at each call, since its item goes away while the to-top button shows
    // and a new one may take its place. A pointer kept from before could be dangling.
    auto pageFab = [fabSlot] { return fabSlot->property("item").value<QQuickItem*>(); };
    list->setProperty("contentY", 99.9);
    QVERIFY(!controller.isShowToTop());
    QCOMPARE(pageFab()->objectName(), QStringLiteral("pageFab"));
    list->setProperty("contentY", 100);
    QVERIFY(controller.isShowToTop());
    QVERIFY(find(page, "toTopButton")->isVisible());
    QVERIFY(!pageFab());

    KMT_CLICK(*m_harness, find(page, "toTopButton"));
    // Compared with `originY` and not with 0, because a ListView's content need not start at 0.
    QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
    QVERIFY(!controller.isShowToTop());
    QVERIFY(!find(page, "toTopButton")->isVisible());
    QVERIFY(pageFab());
}

// Follows the list of searches through its states: empty right after the two keys, then one entry
// "ba" once the pause is over, then "ba" and "" after the clear button.
void TestBasePages::typingSearchesAfterAPauseAndClearSearchesAgain() {
    SearchController& controller = keep<SearchController>();
    QQuickItem* page = load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QQuickItem* field = find(page, "searchField");
    field->forceActiveFocus();
    QTest::keyClick(&m_harness->window(), Qt::Key_B);
    QTest::keyClick(&m_harness->window(), Qt::Key_A);
    // Checked straight after the second key: neither keystroke may have started a search of its
    // own.
    QVERIFY(controller.searched.isEmpty());
    QTRY_COMPARE(controller.searched, QStringList({"ba"}));
    QVERIFY(controller.isSearchText());
    QVERIFY(find(page, "clearButton")->isVisible());

    KMT_CLICK(*m_harness, find(page, "clearButton"));
    // No waiting here: clearing must search at once with the empty text, not after the typing
    // pause.
    QCOMPARE(controller.searched, QStringList({"ba", ""}));
    QVERIFY(!controller.isSearchText());
    QCOMPARE(field->property("text").toString(), QString());
}

// A page whose search does not go to the server (`isOnline` false) searches at every keystroke.
void TestBasePages::aPageSearchingWhatItHoldsSearchesAtEveryKey() {
    SearchController& controller = keep<SearchController>();
    QQuickItem* page =
        load(searchPage, {{"controller", QVariant::fromValue<QObject*>(&controller)}, {"isOnline", false}});
    QQuickItem* field = find(page, "searchField");
    field->forceActiveFocus();
    // Well inside the online wait of one second.
    QTest::keyClick(&m_harness->window(), Qt::Key_B);
    // The 300 ms limit is what gives the test its meaning. Under the default limit of several
    // seconds, a search delayed by the online wait would pass too.
    QTRY_COMPARE_WITH_TIMEOUT(controller.searched, QStringList({"b"}), 300);
    QTest::keyClick(&m_harness->window(), Qt::Key_A);
    QTRY_COMPARE_WITH_TIMEOUT(controller.searched, QStringList({"b", "ba"}), 300);
    // Longer than the one-second wait, so a delayed second search for the same text would have
    // appeared as a third entry by now.
    QTest::qWait(1200);
    QCOMPARE(controller.searched, QStringList({"b", "ba"}));
}

// The loading overlay and the success mark hang on separate flags: the mark is raised while the
// overlay is still up, and each is taken down by its own call.
void TestBasePages::overlayAndSuccessMark() {
    kmt::BaseController& controller = keep<kmt::BaseController>();
    QQuickItem* view = load(R"(
import QtQuick
import Kmt.Core
BuildLoadingOverlay {
    Rectangle { objectName: "content"; anchors.fill: parent }
}
)",
                            {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(view);
    QVERIFY(find(view, "content")->isVisible());
    QVERIFY(!find(view, "loadingOverlay")->isVisible());
    controller.showLoadingOverlay();
    QVERIFY(find(view, "loadingOverlay")->isVisible());
    // `alphaF()` returns a float in Qt 6, so the expected value is a float as well.
    QCOMPARE(find(view, "loadingOverlay")->property("color").value<QColor>().alphaF(), 0.54f);
    QVERIFY(!find(view, "successOverlay")->isVisible());
    controller.showIssueSuccess();
    QVERIFY(find(view, "successOverlay")->isVisible());
    // The mark scales with the view: one 400 wide would show a mark 80 wide.
    QCOMPARE(find(view, "successMark")->width(), view->width() / 5);
    controller.hideLoadingOverlay();
    controller.hideIssueSuccess();
    QVERIFY(!find(view, "loadingOverlay")->isVisible());
    QVERIFY(!find(view, "successOverlay")->isVisible());
}

// Here the content itself is hidden while the controller loads and the spinner is shown in its
// stead.
void TestBasePages::spinnerPage() {
    kmt::BaseController& controller = keep<kmt::BaseController>();
    QQuickItem* view = load(R"(
import QtQuick
import Kmt.Core
BaseShowLoading {
    Rectangle { objectName: "content"; anchors.fill: parent }
}
)",
                            {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(find(view, "content")->isVisible());
    QVERIFY(!find(view, "loadingSpinner")->isVisible());
    controller.showLoading();
    QVERIFY(!find(view, "content")->isVisible());
    QVERIFY(find(view, "loadingSpinner")->isVisible());
}

// A save button bound to the controller's busy flag: disabled while its action is in flight.
void TestBasePages::buttonFollowsTheBusyFlag() {
    kmt::BaseController& controller = keep<kmt::BaseController>();
    QQuickItem* view = load(R"(
import QtQuick
import QtQuick.Controls
import Kmt.Core
Item {
    required property BaseController controller
    Button { objectName: "save"; enabled: !parent.controller.busy.save }
}
)",
                            {{"controller", QVariant::fromValue<QObject*>(&controller)}});
    QVERIFY(find(view, "save")->isEnabled());
    QTimer gate;
    gate.setSingleShot(true);
    // The timer comes in as a parameter, which the coroutine keeps in its own frame. A captured
    // one would live in the lambda object, which may be gone when the coroutine resumes.
    auto wait = [](QTimer* timer) -> kmt::Action<> { co_await timer; };
    // Started before the launch on purpose: awaiting a timer that is not running finishes at once,
    // and the button would then not be seen disabled.
    gate.start(100);
    QVERIFY(controller.launchExclusive(QStringLiteral("save"), wait(&gate)));
    // The flag must be up as soon as the launch returns. About 100 ms later the timer fires, the
    // action ends and the button is enabled again.
    QVERIFY(!find(view, "save")->isEnabled());
    QTRY_VERIFY(find(view, "save")->isEnabled());
}

void TestBasePages::backKeysAskTheTopPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swiping");
    // Two pages are open when the key is pressed, so 1 means the top page left and 2 means it
    // stayed.
    QTest::addColumn<int>("depthAfter");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("keyboardPutAway");
    // The first pair spells out its type so that the braced list can be deduced; the second
    // converts to it. Six cases for each of two keys make twelve rows.
    for (const auto& [name, key] : {std::pair{"back key", int(Qt::Key_Back)}, {"Esc", int(Qt::Key_Escape)}}) {
        QTest::addRow("%s", name) << "Plain" << key << false << 1 << 0 << false;
        QTest::addRow("%s during a back swipe", name) << "Plain" << key << true << 2 << 0 << false;
        // The page's own step runs instead of a plain leave; the page stays for its answer.
        QTest::addRow("%s, a page that asks first", name) << "Asking" << key << false << 2 << 1 << false;
        // A page shown inside the top page, holding the focus, does not keep the key.
        QTest::addRow("%s, the focus in a page inside", name) << "Holder" << key << false << 1 << 0 << false;
        // Putting the keyboard away hands the focus up to the window's root: the key still
        // reaches the page, its question included.
        QTest::addRow("%s, the keyboard put away", name) << "Plain" << key << false << 1 << 0 << true;
        QTest::addRow("%s, the keyboard put away, a page that asks first", name)
            << "Asking" << key << false << 2 << 1 << true;
    }
}

// Opens `/second` over `/first`, presses the key and checks the depth, the route and the focus.
// The row chooses which QML file stands behind `/second`.
void TestBasePages::backKeysAskTheTopPage() {
    QFETCH(QString, page);
    QFETCH(int, key);
    QFETCH(bool, swiping);
    QFETCH(int, depthAfter);
    QFETCH(int, asked);
    QFETCH(bool, keyboardPutAway);
    QTemporaryDir dir;
    // True only if the whole text was written. The file closes as the lambda returns, so its
    // content is on disk before a page is loaded from it.
    const auto write = [&dir](const QString& name, const QByteArray& qml) {
        QFile file(dir.filePath(name + QStringLiteral(".qml")));
        return file.open(QIODevice::WriteOnly) && file.write(qml) == qml.size();
    };
    QVERIFY(write(QStringLiteral("Plain"), "import Kmt.Core\nBaseView { objectName: \"topPage\" }\n"));
    // Counts the question and returns true without leaving, so the test can see both that it was
    // asked and that the page stayed.
    QVERIFY(write(QStringLiteral("Asking"), R"(
import Kmt.Core
BaseView {
    id: root
    objectName: "topPage"
    property int asked: 0
    function requestBack(): bool {
        root.asked += 1;
        return true;
    }
}
)"));
    QVERIFY(write(QStringLiteral("Holder"), R"(
import QtQuick
import Kmt.Core
BaseView {
    id: root
    objectName: "topPage"
    BaseView {
        objectName: "innerPage"
        anchors.fill: parent
        controller: root.controller
    }
}
)"));
    // Declared before the navigator, which keeps its address, and so destroyed after it.
    kmt::Registry registry;
    kmt::Navigator navigator(&m_harness->engine(), &registry);
    navigator.addRoutes(
        {{"/first", QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")), {}, {}},
         {"/second", QUrl::fromLocalFile(dir.filePath(page + QStringLiteral(".qml"))), {}, {}}});
    auto* host = qobject_cast<QQuickItem*>(
        m_harness->load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
    QVERIFY(host);
    host->setSize(m_harness->window().size());
    navigator.attach(host);
    navigator.open("/first");
    navigator.open("/second");
    QCOMPARE(navigator.depth(), 2);
    QQuickItem* top = navigator.currentPage();
    QVERIFY(top);
    // Nothing is given the focus by hand: the page coming to the top takes it.
    if (QQuickItem* inner = find(top, "innerPage"))
        QTRY_VERIFY(inner->hasActiveFocus());
    else
        QTRY_VERIFY(top->hasActiveFocus());

    // The page is in sight: a key pressed while it slides in goes nowhere.
    QTRY_VERIFY(!host->property("busy").toBool());
    // Set by hand in place of a real swipe; while it is true, the key must leave the page where it
    // is.
    top->setProperty("backGestureActive", swiping);
    if (keyboardPutAway) {
        kmt::KeyBoard::hide();
        QCOMPARE(m_harness->window().activeFocusItem(), m_harness->window().contentItem());
    }
    QTest::keyClick(&m_harness->window(), Qt::Key(key));
    QTRY_COMPARE(navigator.depth(), depthAfter);
    // No late leave follows.
    QTest::qWait(50);
    QCOMPARE(navigator.depth(), depthAfter);
    QCOMPARE(navigator.currentRoute(), QString(depthAfter == 1 ? "/first" : "/second"));
    // `top` is read only if the page stayed, since a page that left may already be destroyed. In
    // the other case the uncovered page must have taken the focus back.
    if (depthAfter == 2)
        QCOMPARE(top->property("asked").toInt(), asked);
    else
        QTRY_VERIFY(navigator.currentPage()->hasActiveFocus());
}

void TestBasePages::theLastPageStays_data() {
    QTest::addColumn<int>("key"); // 0: the page's own arrow
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<QString>("routeAfter");
    // How often the callback given to `setLonePageBack` is expected to run.
    QTest::addColumn<int>("pressAgain");
    // Alone on the stack (the login page after a logout): the window never goes empty; the back
    // key takes the main page's step, Esc and the arrow none.
    QTest::newRow("back key, alone") << int(Qt::Key_Back) << false << "/second" << 1;
    QTest::newRow("Esc, alone") << int(Qt::Key_Escape) << false << "/second" << 0;
    QTest::newRow("arrow, alone") << 0 << false << "/second" << 0;
    // A page that took another's place (offNamed) gives it back.
    QTest::newRow("back key, in another's place") << int(Qt::Key_Back) << true << "/first" << 0;
    QTest::newRow("Esc, in another's place") << int(Qt::Key_Escape) << true << "/first" << 0;
}

// The stack holds one page before and after each row. What differs is whether the key brings back
// the replaced `/first`, calls the lone-page callback, or does nothing.
void TestBasePages::theLastPageStays() {
    QFETCH(int, key);
    QFETCH(bool, replacing);
    QFETCH(QString, routeAfter);
    QFETCH(int, pressAgain);
    kmt::Registry registry;
    kmt::Navigator navigator(&m_harness->engine(), &registry);
    const QUrl page(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml"));
    navigator.addRoutes({{"/first", page, {}, {}}, {"/second", page, {}, {}}});
    int pressed = 0;
    navigator.setLonePageBack([&pressed] { ++pressed; });
    auto* host = qobject_cast<QQuickItem*>(
        m_harness->load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
    QVERIFY(host);
    host->setSize(m_harness->window().size());
    navigator.attach(host);
    if (replacing) {
        navigator.open("/first");
        // Replaces `/first` instead of covering it, so the depth stays 1, yet going back still
        // leads to `/first`.
        navigator.offNamed("/second");
    } else {
        navigator.offAllNamed("/second");
    }
    QCOMPARE(navigator.depth(), 1);
    QQuickItem* lone = navigator.currentPage();
    QVERIFY(lone);
    QTRY_VERIFY(lone->hasActiveFocus());
    QTRY_VERIFY(!host->property("busy").toBool());

    // Key 0 stands for the arrow: the test calls the page's `requestBack` directly instead of
    // sending a key.
    if (key)
        QTest::keyClick(&m_harness->window(), Qt::Key(key));
    else
        QVERIFY(QMetaObject::invokeMethod(lone, "requestBack"));
    QTRY_COMPARE(navigator.currentRoute(), routeAfter);
    // Nothing late empties the window either.
    QTest::qWait(50);
    QCOMPARE(navigator.depth(), 1);
    QCOMPARE(navigator.currentRoute(), routeAfter);
    // The host must agree with the navigator about the page and the depth, or the window could
    // show something else than the current route.
    QTRY_COMPARE(host->property("currentItem").value<QQuickItem*>(), navigator.currentPage());
    QCOMPARE(host->property("depth").toInt(), 1);
    QCOMPARE(pressed, pressAgain);
    QTRY_VERIFY(navigator.currentPage()->hasActiveFocus());
}

void TestBasePages::aKeyPressedBeforeAPageOrSheetShowedClosesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("sheet");
    for (const auto& [name, key] : {std::pair{"back key", int(Qt::Key_Back)}, {"Esc", int(Qt::Key_Escape)}}) {
        QTest::addRow("%s, a page sliding in", name) << key << false;
        QTest::addRow("%s, a sheet coming up", name) << key << true;
    }
}

// A key pressed while a page slides in, or while a sheet comes up, was meant for what was there
// before (a key pressed while a save ran meets the print preview the save opens): it closes
// neither. Once in sight, the next key closes it as ever.
void TestBasePages::aKeyPressedBeforeAPageOrSheetShowedClosesNothing() {
    QFETCH(int, key);
    QFETCH(bool, sheet);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("WithSheet.qml")));
    const QByteArray qml = R"(
import QtQuick
import Kmt.Core
BaseView {
    objectName: "topPage"
    property alias sheet: sheet
    BottomSheetFrame {
        id: sheet
        title: "sheet"
    }
}
)";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(qml) == qml.size());
    // Closing flushes QFile's buffer; until then the engine could read an empty or partial file.
    file.close();
    kmt::Registry registry;
    kmt::Navigator navigator(&m_harness->engine(), &registry);
    navigator.addRoutes({{"/first", QUrl(QStringLiteral("qrc:/Kmt/Core/base_ui/BaseView.qml")), {}, {}},
                         {"/second", QUrl::fromLocalFile(file.fileName()), {}, {}}});
    auto* host = qobject_cast<QQuickItem*>(
        m_harness->load(QUrl(QStringLiteral("qrc:/Kmt/Core/ui/NavigatorHost.qml"))));
    QVERIFY(host);
    host->setSize(m_harness->window().size());
    navigator.attach(host);
    navigator.open("/first");
    // Lets the first page settle, so that a busy host further down can only mean the slide of
    // `/second`.
    QTRY_VERIFY(!host->property("busy").toBool());
    navigator.open("/second");
    QQuickItem* top = navigator.currentPage();
    QVERIFY(top);
    QObject* popup = nullptr;
    if (sheet) {
        // The slide is waited out first, so that the key meets a sheet still coming up and not a
        // moving page.
        QTRY_VERIFY(!host->property("busy").toBool());
        popup = top->property("sheet").value<QObject*>();
        QVERIFY(popup);
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        QVERIFY(popup->property("visible").toBool());
        // A popup is `visible` from the start of its enter transition but `opened` only at its
        // end. The key has to fall in between, or the row would prove nothing.
        QVERIFY(!popup->property("opened").toBool());
    } else {
        QVERIFY(host->property("busy").toBool());
    }

    QTest::keyClick(&m_harness->window(), Qt::Key(key));
    if (sheet)
        QTRY_VERIFY(popup->property("opened").toBool());
    else
        QTRY_VERIFY(!host->property("busy").toBool());
    // Leaves time for a close that was put off instead of dropped.
    QTest::qWait(100);
    QCOMPARE(navigator.depth(), 2);
    QCOMPARE(navigator.currentPage(), top);
    if (sheet)
        QVERIFY(popup->property("opened").toBool());

    // In sight now: the key closes it.
    QTest::keyClick(&m_harness->window(), Qt::Key(key));
    if (sheet) {
        QTRY_VERIFY(!popup->property("visible").toBool());
        // The sheet takes the key for itself: it closes and the page beneath stays.
        QCOMPARE(navigator.depth(), 2);
    } else {
        QTRY_COMPARE(navigator.depth(), 1);
    }
}

void TestBasePages::clickCounterFiresOnTheSeventhTap() {
    // The counter times its series on the program's clock, found in the engine's registry.
    kmt::ManualClock clock;
    kmt::ClockService clockService(&clock);
    // Registered under the `Clock` type, the one the lookup goes by, not under the type of the
    // object passed in.
    m_harness->registry().put<kmt::Clock>(&clockService);
    QQuickItem* view = load(R"(
import QtQuick
import Kmt.Core
ClickCounterWidget {
    property int fired: 0
    width: 200
    height: 100
    onCountReached: fired++
    Text { text: "Tallyra" }
}
)",
                            {});
    QVERIFY(view);
    auto* counter = view->findChild<kmt::TapCounter*>();
    QVERIFY(counter);
    QQuickItem* area = find(view, "clickCounterPlainArea");
    QVERIFY(!find(view, "clickCounterArea")->isVisible());
    // Six taps, each followed by 200 on the manual clock, put the seventh at 1200 after the first.
    // The spacing does not depend on how fast the machine runs.
    for (int i = 0; i < 6; ++i) {
        KMT_CLICK(*m_harness, area);
        clock.advance(200);
    }
    QCOMPARE(view->property("fired").toInt(), 0);
    KMT_CLICK(*m_harness, area);
    QCOMPARE(view->property("fired").toInt(), 1);
    // Firing starts the count over, so a further tap would be the first of a new series.
    QCOMPARE(counter->taps(), 0);
}

void TestBasePages::listViewRows() {
    QQuickItem* view = load(R"(
import QtQuick
import Kmt.Core
FluxaListView {
    width: 300
    height: 600
    itemCount: 3
    headerBuilder: Component { Text { height: 20; text: "head" } }
    itemBuilder: Component { Text { property int itemIndex: -1; height: 20; text: "item" + itemIndex } }
    dividerBuilder: Component { Text { property int itemIndex: -1; height: 20; text: "sep" + itemIndex } }
}
)",
                            {});
    QVERIFY(view);
    // One header, three items and the two dividers between them make six rows; none follows the
    // last item. At 20 each they take 120 of the 600 height, so the view has room for all of them.
    QTRY_COMPARE(view->property("count").toInt(), 6);
    QList<QQuickItem*> rows = view->property("contentItem").value<QQuickItem*>()->childItems();
    // The order of child items need not match their place on screen, so they are sorted from top
    // to bottom before the texts are compared.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QStringList texts;
    for (QQuickItem* row : rows)
        if (auto* item = row->property("item").value<QQuickItem*>())
            texts.append(item->property("text").toString());
    // The numbers show that the list fills in `itemIndex`, which would otherwise read -1. A
    // divider carries the index of the item above it.
    QCOMPARE(texts, QStringList({"head", "item0", "sep0", "item1", "sep1", "item2"}));
}

QTEST_MAIN(TestBasePages)
#include "tst_base_pages.moc"
