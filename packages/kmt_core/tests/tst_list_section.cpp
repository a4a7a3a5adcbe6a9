// The list section in both of its places, a whole page inside the page frame and one pane of a
// tablet page, bound to a list-kit controller on the fake server: the empty text, the no-result
// text after a search, the next page at the end of the list, the add button, the offline rule
// of the search field, and each list's paging rule (a table of the program's paged lists): a list
// whose rows do not fill the view asks its next pages by itself and stops at the end.

#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/utils/debouncer.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"
#include "support/test_env.h"

#include <QColor>
#include <QJsonArray>
#include <QQuickItem>
#include <QTest>

namespace {

struct SectionRow {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    static SectionRow fromJson(const QJsonObject& o) { return {kmt::JsonReader(o).text(u"name")}; }
    QJsonObject toJson() const { return {{"name", name}}; }
};

class SectionRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    QCoro::Task<kmt::BaseResponseBoList<SectionRow>> list(QString keyword, int page) {
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"keyword", keyword}, {"page", page}};
        return sendListOnWorker<SectionRow>(QStringLiteral("/rows"), kmt::RequestMethod::GET,
                                            std::move(args));
    }
};

class SectionList : public kmt::BaseSearchAppbarController {
public:
    explicit SectionList(kmt::BaseRequest* request)
        : BaseSearchAppbarController(request), repository(request, this) {
        rows = makePagedList<SectionRow>([this](int page) { return repository.list(searchText(), page); });
    }
    SectionRepository repository;
    kmt::GadgetListModel<SectionRow>* rows = nullptr;
};

QStringList pagesAsked(const kmt::test::FakeServer& server) {
    QStringList pages;
    for (const kmt::test::RecordedRequest& r : server.requestsTo("GET", QStringLiteral("/rows")))
        pages.append(r.query.queryItemValue(QStringLiteral("page")));
    return pages;
}

QJsonObject pageOf(int from, int count) {
    QJsonArray data;
    for (int i = from; i < from + count; ++i)
        data.append(QJsonObject{{"name", QStringLiteral("Hàng %1").arg(i)}});
    return kmt::test::acceptedPage(data, 100);
}

// The section as a whole page, in the frame without its own app bar and banner.
const QByteArray wholePage = R"(
import QtQuick
import Kmt.Core

BaseSearchAppBarWidget {
    id: page
    property int added: 0
    property int rowHeight: 40
    showAppBar: false
    showOffline: false
    width: 400
    height: 640

    ListSection {
        anchors.fill: parent
        controller: page.searchController
        name: "rows"
        emptyText: "rows_empty"
        showAdd: true
        onAddClicked: page.added++
        delegate: Text {
            required property string name
            objectName: "row_" + name
            height: page.rowHeight
            text: name
        }
    }
}
)";

// The section in the right-hand pane of a tablet page, under the pane's title.
const QByteArray tabletPane = R"(
import QtQuick
import Kmt.Core

Item {
    id: page
    required property BaseSearchAppbarController controller
    property int added: 0
    property int rowHeight: 40
    width: 1000
    height: 640

    Rectangle {
        width: parent.width / 3
        height: parent.height
        color: AppColors.white
    }
    ListSection {
        x: parent.width / 3
        width: parent.width * 2 / 3
        height: parent.height
        controller: page.controller
        name: "rows"
        emptyText: "rows_empty"
        showAdd: true
        onAddClicked: page.added++
        header: ThemeText {
            objectName: "paneTitle"
            width: parent.width
            height: 48
            text: "Hàng"
        }
        delegate: Text {
            required property string name
            objectName: "row_" + name
            height: page.rowHeight
            text: name
        }
    }
}
)";

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

} // namespace

class TestListSection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }
    void init();
    void cleanup();

    void emptyText_data() { layouts(); }
    void emptyText();
    void noResultTextAfterASearch_data() { layouts(); }
    void noResultTextAfterASearch();
    void aSearchEmptiedByTheControllerShows_data();
    void aSearchEmptiedByTheControllerShows();
    void loadMoreAtTheEnd_data() { layouts(); }
    void loadMoreAtTheEnd();
    void theEndLeavesRoomForTheArrow_data() { layouts(); }
    void theEndLeavesRoomForTheArrow();
    void offlineSearchesAtOnce_data() { layouts(); }
    void offlineSearchesAtOnce();
    void eachListPagesByItsRule_data();
    void eachListPagesByItsRule();

private:
    void layouts();
    QQuickItem* show(SectionList& list, int rowHeight = 40);
    // A user's pull at the end of the list: dragged past its end by more than the pull distance.
    void pullUp();
    // The page is gone before its controller: made here, deleted in cleanup() after the page.
    SectionList& makeList();

    std::unique_ptr<kmt::test::AppFixture> m_app;
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    std::unique_ptr<SectionList> m_list;
    kmt::test::MapTranslator m_texts{{{"rows_empty", "Chưa có hàng nào"},
                                      {"list_noSearchResult", "Không có kết quả tìm kiếm"},
                                      {"label_hintSearch", "Tìm kiếm"}}};
};

void TestListSection::layouts() {
    QTest::addColumn<bool>("tablet");
    QTest::newRow("page") << false;
    QTest::newRow("tablet pane") << true;
}

void TestListSection::init() {
    m_app = std::make_unique<kmt::test::AppFixture>();
    m_harness = std::make_unique<kmt::test::QmlHarness>();
}

void TestListSection::cleanup() {
    m_harness.reset();
    m_list.reset();
    m_app.reset();
}

SectionList& TestListSection::makeList() {
    m_list = std::make_unique<SectionList>(&m_app->request);
    m_list->setFeedback(&m_app->feedback);
    return *m_list;
}

QQuickItem* TestListSection::show(SectionList& list, int rowHeight) {
    QFETCH(bool, tablet);
    m_harness->window().resize(tablet ? 1000 : 400, 640);
    auto* page = qobject_cast<QQuickItem*>(m_harness->loadText(
        tablet ? tabletPane : wholePage,
        {{"controller", QVariant::fromValue<QObject*>(&list)}, {"rowHeight", rowHeight}}));
    if (!page)
        return nullptr;
    m_harness->window().show();
    if (!QTest::qWaitForWindowExposed(&m_harness->window()))
        return nullptr;
    if (tablet && !m_harness->find(QStringLiteral("paneTitle")))
        return nullptr;
    return page;
}

void TestListSection::emptyText() {
    m_app->server.on("GET", "/rows?page=0", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    SectionList& list = makeList();
    QQuickItem* page = show(list);
    QVERIFY(page);
    list.refresh();
    QTRY_VERIFY(!list.isRefreshing());
    QTRY_VERIFY(m_harness->find(QStringLiteral("rowsEmpty"))->isVisible());
    QCOMPARE(textOf(m_harness->find(QStringLiteral("rowsEmpty"))), QStringLiteral("Chưa có hàng nào"));
    QVERIFY(m_harness->find(QStringLiteral("rowsSearch"))->isVisible());
    QVERIFY(!m_harness->find(QStringLiteral("rowsToTop"))->isVisible());

    KMT_CLICK(*m_harness, "rowsAdd");
    QCOMPARE(page->property("added").toInt(), 1);
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

// The controller empties its search (a row tapped, a save, the field hidden): the field shows it
// at once, both after the text was searched and while it still waited for the pause, where the
// field kept the old word and the next key searched the old word and the new letter.
void TestListSection::aSearchEmptiedByTheControllerShows_data() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<bool>("searched");
    for (const bool tablet : {false, true})
        for (const bool searched : {true, false})
            QTest::addRow("%s, %s", tablet ? "tablet pane" : "page",
                          searched ? "searched" : "not searched yet")
                << tablet << searched;
}

void TestListSection::aSearchEmptiedByTheControllerShows() {
    QFETCH(bool, searched);
    m_app->server.on("GET", "/rows?keyword=&page=0", kmt::test::FakeReply::json(200, pageOf(0, 3)));
    m_app->server.on("GET", "/rows?keyword=zz&page=0", kmt::test::FakeReply::json(200, pageOf(0, 1)));
    m_app->server.on("GET", "/rows?keyword=zzb&page=0", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    m_app->server.on("GET", "/rows?keyword=b&page=0", kmt::test::FakeReply::json(200, pageOf(0, 2)));
    m_app->server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    SectionList& list = makeList();
    QVERIFY(show(list));
    list.refresh();
    KMT_WAIT_FOR_ITEM(*m_harness, QStringLiteral("row_Hàng 2"));
    KMT_TYPE_TEXT(*m_harness, "rowsSearch", "zz");
    if (searched)
        QTRY_COMPARE(list.searchText(), QStringLiteral("zz"));
    else
        QCOMPARE(list.searchText(), QString());

    list.clearSearch();
    KMT_SHOWS_HELD(*m_harness, "rowsSearch", list.searchText());
    QVERIFY(!m_harness->find(QStringLiteral("rowsSearchClear"))->isVisible());
    // The next key searches that key alone.
    QTRY_VERIFY(!kmt::Debouncer::shared().isPending());
    KMT_TYPE_TEXT(*m_harness, "rowsSearch", "b");
    QTRY_COMPARE(list.searchText(), QStringLiteral("b"));
    KMT_SHOWS_HELD(*m_harness, "rowsSearch", list.searchText());
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

void TestListSection::noResultTextAfterASearch() {
    m_app->server.on("GET", "/rows?keyword=&page=0", kmt::test::FakeReply::json(200, pageOf(0, 3)));
    m_app->server.on("GET", "/rows?keyword=zz&page=0", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    // Three rows leave the view short: the list asks page 1, which ends it.
    m_app->server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    const auto firstPagesAsked = [this] { return pagesAsked(m_app->server).count(QStringLiteral("0")); };
    SectionList& list = makeList();
    QVERIFY(show(list));
    list.refresh();
    KMT_WAIT_FOR_ITEM(*m_harness, QStringLiteral("row_Hàng 2"));
    QVERIFY(!m_harness->find(QStringLiteral("rowsEmpty"))->isVisible());

    // The shared search field: white, fully rounded, its blue magnifier in front.
    QQuickItem* field = m_harness->find(QStringLiteral("rowsSearch"));
    QCOMPARE(field->property("borderRadius").toReal(), 25.0);
    QCOMPARE(field->property("borderColor").value<QColor>(), QColor(Qt::white));
    QCOMPARE(field->property("leftPadding").toReal(), 36.0);
    KMT_TYPE_TEXT(*m_harness, "rowsSearch", "zz");
    // One search, after the pause in typing, which the program's one debouncer holds.
    QVERIFY(kmt::Debouncer::shared().isPending());
    QCOMPARE(list.searchText(), QString());
    QTRY_COMPARE(firstPagesAsked(), 2);
    QTRY_COMPARE(list.rows->count(), 0);
    QTRY_VERIFY(m_harness->find(QStringLiteral("rowsEmpty"))->isVisible());
    QCOMPARE(textOf(m_harness->find(QStringLiteral("rowsEmpty"))),
             QStringLiteral("Không có kết quả tìm kiếm"));
    QVERIFY(list.isSearchText());

    // The clear button searches again at once, with no text.
    KMT_CLICK(*m_harness, "rowsSearchClear");
    QTRY_COMPARE(list.rows->count(), 3);
    QVERIFY(!list.isSearchText());
    QCOMPARE(firstPagesAsked(), 3);
    QVERIFY(!m_harness->find(QStringLiteral("rowsEmpty"))->isVisible());
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

void TestListSection::loadMoreAtTheEnd() {
    m_app->server.on("GET", "/rows?page=0", kmt::test::FakeReply::json(200, pageOf(0, 30)));
    m_app->server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(30, 5)));
    SectionList& list = makeList();
    QVERIFY(show(list));
    list.refresh();
    QTRY_COMPARE(list.rows->count(), 30);

    auto* view = qobject_cast<QQuickItem*>(m_harness->find(QStringLiteral("rowsList")));
    QVERIFY(view);
    QTRY_VERIFY(view->property("contentHeight").toReal() > view->height());
    QMetaObject::invokeMethod(view, "positionViewAtEnd");
    QTRY_COMPARE(list.rows->count(), 35);
    QCOMPARE(list.pageIndex(), 1);
    // Scrolled down: the to-top button shows and takes the list back up.
    QTRY_VERIFY(m_harness->find(QStringLiteral("rowsToTop"))->isVisible());
    KMT_CLICK(*m_harness, "rowsToTop");
    QTRY_VERIFY(!list.isShowToTop());
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

// Scrolled to its end, the list shows its last row whole above the to-top arrow that floats
// over its lower right corner: the bill list's and the cash book's amounts and row buttons stand
// at the rows' right end.
void TestListSection::theEndLeavesRoomForTheArrow() {
    m_app->server.on("GET", "/rows?page=0", kmt::test::FakeReply::json(200, pageOf(0, 30)));
    m_app->server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    SectionList& list = makeList();
    QVERIFY(show(list));
    list.refresh();
    QTRY_COMPARE(list.rows->count(), 30);
    auto* view = qobject_cast<QQuickItem*>(m_harness->find(QStringLiteral("rowsList")));
    QVERIFY(view);
    QTRY_VERIFY(view->property("contentHeight").toReal() > view->height());
    // To the very end, as a flick or "Xem thêm" takes it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            view->setProperty("contentY", view->property("originY").toReal() +
                                              view->property("contentHeight").toReal() +
                                              view->property("bottomMargin").toReal() - view->height());
            return view->property("atYEnd").toBool() && !list.isLoadingMore() && !list.isRefreshing();
        }(),
        10000);
    QQuickItem* arrow = m_harness->find(QStringLiteral("rowsToTop"));
    QTRY_VERIFY(arrow->isVisible());
    QQuickItem* last = nullptr;
    QTRY_VERIFY((last = m_harness->find(QStringLiteral("row_Hàng 29"))) != nullptr);
    QQuickItem* window = m_harness->window().contentItem();
    const QRectF row = last->mapRectToItem(window, QRectF(0, 0, last->width(), last->height()));
    const QRectF over = arrow->mapRectToItem(window, QRectF(0, 0, arrow->width(), arrow->height()));
    QVERIFY2(row.bottom() <= over.top() + 0.5,
             qPrintable(QStringLiteral("the last row ends at %1, the arrow starts at %2")
                            .arg(row.bottom())
                            .arg(over.top())));
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

void TestListSection::offlineSearchesAtOnce() {
    m_app->server.on("GET", "/rows?page=0", kmt::test::FakeReply::json(200, pageOf(0, 2)));
    m_app->server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    SectionList& list = makeList();
    QVERIFY(show(list));
    // The section: the search field's ancestor that holds the search's outline.
    QQuickItem* section = m_harness->find(QStringLiteral("rowsSearch"));
    while (section && !section->property("searchRadius").isValid())
        section = section->parentItem();
    QVERIFY(section);
    QObject* banner = section->findChild<QObject*>(QStringLiteral("offlineBannerState"));
    QVERIFY(banner);
    QQuickItem* bannerItem = kmt::test::QmlHarness::findItem(section, QStringLiteral("offlineBanner"));
    QVERIFY(bannerItem && !bannerItem->isVisible());
    banner->setProperty("isOffline", true);
    QTRY_VERIFY(bannerItem->isVisible());

    // Online the search would wait for the pause; offline it runs with the keystroke.
    KMT_TYPE_TEXT(*m_harness, "rowsSearch", "a");
    QCOMPARE(list.searchText(), QStringLiteral("a"));
    QVERIFY(!kmt::Debouncer::shared().isPending());
    QTRY_COMPARE(pagesAsked(m_app->server).count(QStringLiteral("0")), 1);
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

void TestListSection::pullUp() {
    auto* view = qobject_cast<QQuickItem*>(m_harness->find(QStringLiteral("rowsList")));
    QVERIFY(view);
    const qreal end = view->property("originY").toReal() +
                      std::max<qreal>(0, view->property("contentHeight").toReal() - view->height());
    view->setProperty("contentY", end + kmt::BaseRefreshController::pullToRefreshDistance + 10);
    QMetaObject::invokeMethod(view, "dragEnded");
}

// The paged lists of the program and their rule for an empty next page: most ask the page after
// it at every pull (the page index moves on), the cash book ends its list there. Filling the view
// stops at an empty page in both. The nine lists of customers, tables, invoices and stock keep the
// every-pull rule too; tst_list_rules drives them through their own controllers.
void TestListSection::eachListPagesByItsRule_data() {
    QTest::addColumn<bool>("tablet");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<bool>("eachPull");
    QTest::addColumn<QString>("scenario");
    struct List {
        const char* name;
        int phoneSize;
        int tabletSize;
        bool eachPull;
    };
    const List lists[] = {
        {"staff", 10, 10, true},
        {"promotions", 20, 20, true},
        {"promotion product picker", 20, 20, true},
        {"discount codes", 20, 20, true},
        {"cash book", 40, 40, false},
        {"stock documents", 10, 10, true},
        {"inventory report", 10, 20, true},
    };
    const char* scenarios[] = {"short first page", "empty next page then a pull", "refused page",
                               "empty first page"};
    for (const List& list : lists)
        for (const char* scenario : scenarios)
            for (bool tablet : {false, true})
                QTest::addRow("%s, %s, %s", list.name, scenario, tablet ? "tablet" : "phone")
                    << tablet << (tablet ? list.tabletSize : list.phoneSize) << list.eachPull
                    << QString::fromLatin1(scenario);
}

void TestListSection::eachListPagesByItsRule() {
    QFETCH(int, pageSize);
    QFETCH(bool, eachPull);
    QFETCH(QString, scenario);
    kmt::test::FakeServer& server = m_app->server;
    const bool emptyFirst = scenario == QLatin1String("empty first page");
    server.on("GET", "/rows?page=0", kmt::test::FakeReply::json(200, pageOf(0, emptyFirst ? 0 : pageSize)));
    if (scenario == QLatin1String("refused page"))
        server.on("GET", "/rows?page=1",
                  kmt::test::FakeReply::json(200, kmt::test::refusedSaying(QString(), "Hết phiên")));
    else
        server.on("GET", "/rows?page=1", kmt::test::FakeReply::json(200, pageOf(pageSize, pageSize)));
    server.on("GET", "/rows?page=2", kmt::test::FakeReply::json(200, pageOf(0, 0)));
    server.on("GET", "/rows?page=3", kmt::test::FakeReply::json(200, pageOf(0, 0)));

    SectionList& list = makeList();
    list.setEachPullAsksNextPage(eachPull);
    // Two pages of rows this high leave the view unfilled in both places.
    QVERIFY(show(list, 200 / pageSize));
    list.refresh();

    if (emptyFirst) {
        QTRY_VERIFY(m_harness->find(QStringLiteral("rowsEmpty"))->isVisible());
        QTest::qWait(100);
        QCOMPARE(pagesAsked(server), QStringList{"0"});
        QVERIFY(list.isEndOfList());
        KMT_VERIFY_QML_CLEAN(*m_harness);
        return;
    }
    if (scenario == QLatin1String("refused page")) {
        QTRY_COMPARE(m_app->feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
        QCOMPARE(m_app->feedback.callsOf(QStringLiteral("snackBar")).at(0).text, QStringLiteral("Hết phiên"));
        QTRY_VERIFY(!list.isLoadingMore());
        // The view asks a refused page once, never in a loop; the user's pull asks it again.
        QTest::qWait(150);
        QCOMPARE(pagesAsked(server), (QStringList{"0", "1"}));
        QCOMPARE(list.rows->count(), pageSize);
        QCOMPARE(list.pageIndex(), 0);
        QVERIFY(!list.isEndOfList());
        pullUp();
        QTRY_COMPARE(pagesAsked(server), (QStringList{"0", "1", "1"}));
        KMT_VERIFY_QML_CLEAN(*m_harness);
        return;
    }

    // Without a gesture: page 1 fills on, the empty page 2 ends the filling.
    QTRY_COMPARE(pagesAsked(server), (QStringList{"0", "1", "2"}));
    QTRY_VERIFY(list.isEndOfList());
    QTRY_VERIFY(!list.isLoadingMore());
    QTest::qWait(150);
    QCOMPARE(pagesAsked(server).size(), 3);
    QCOMPARE(list.rows->count(), 2 * pageSize);
    QCOMPARE(list.pageIndex(), eachPull ? 2 : 1);
    if (scenario == QLatin1String("empty next page then a pull")) {
        pullUp();
        if (eachPull) {
            QTRY_COMPARE(pagesAsked(server), (QStringList{"0", "1", "2", "3"}));
            QTRY_COMPARE(list.pageIndex(), 3);
        } else {
            QTest::qWait(150);
            QCOMPARE(pagesAsked(server).size(), 3);
            QCOMPARE(list.pageIndex(), 1);
        }
        QCOMPARE(list.rows->count(), 2 * pageSize);
    }
    KMT_VERIFY_QML_CLEAN(*m_harness);
}

QTEST_MAIN(TestListSection)
#include "tst_list_section.moc"
