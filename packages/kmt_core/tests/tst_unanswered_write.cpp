// A write whose answer was lost is kept by its controller, and the next tap first learns what the
// server holds: a record made is taken as saved and never sent twice, one not made is sent, one
// the server held before the send is never taken for the one sent, and a server that cannot be
// asked gets nothing.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_core/base_repository/base_repository.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/map_translator.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QTest>

using kmt::WriteFate;

namespace unanswered_write_test {

const QString foundText = QStringLiteral("Mặt hàng đã được lưu ở lần gửi trước");
const QString unknownText = QStringLiteral("Chưa rõ máy chủ đã lưu mặt hàng");
const QString savedText = QStringLiteral("Lưu mặt hàng thành công");
const QString answerLostText = QStringLiteral("Không nhận được phản hồi của máy chủ");
const QString connectText = QStringLiteral("Không thể kết nối tới máy chủ");

// An item as the form sends it and the server lists it.
struct ShopItem {
    qint64 id = 0;
    QString name;
    double price = 0;
};

// What the form kept of a create: the item, and the ids it knew before the send.
struct SentItem {
    ShopItem item;
    QSet<qint64> heldBefore;
};

// A shop's item list on the loopback server: it makes what is posted, lists by name, and can
// lose one answer after it acted or before.
struct ItemShop {
    enum class Lose { None, AfterMaking, BeforeMaking };
    QList<ShopItem> items;
    Lose nextCreate = Lose::None;
    kmt::test::FakeReply lookupReply; // the lookup's answer when its status is not 200
    bool lookupFails = false;
    // More items of that name than the lookup reads: the list says so by its count.
    bool tooManyToRead = false;

    void install(kmt::test::FakeServer& server) {
        server.on("POST", "/items", [this](const kmt::test::RecordedRequest& request) {
            const Lose lose = std::exchange(nextCreate, Lose::None);
            if (lose == Lose::BeforeMaking)
                return kmt::test::FakeReply::dropped();
            const QJsonObject body = request.jsonBody();
            ShopItem made{items.size() + 1, body.value("name").toString(), body.value("price").toDouble()};
            items.append(made);
            if (lose == Lose::AfterMaking)
                return kmt::test::FakeReply::dropped();
            return kmt::test::FakeReply::json(
                200, kmt::test::acceptedSaying(savedText, QJsonObject{{"id", made.id}}));
        });
        server.on("GET", "/items", [this](const kmt::test::RecordedRequest& request) {
            if (lookupFails)
                return lookupReply;
            QJsonArray rows;
            for (const ShopItem& item : items)
                if (item.name == request.query.queryItemValue("name"))
                    rows.append(QJsonObject{{"id", item.id}, {"name", item.name}, {"price", item.price}});
            return kmt::test::FakeReply::json(
                200, kmt::test::acceptedPage(rows, tooManyToRead ? rows.size() + 1 : -1));
        });
    }
};

class ItemForm : public kmt::BaseController {
public:
    using BaseController::BaseController;

    ShopItem item{0, QStringLiteral("Trà đào"), 32000};
    // The ids of the items of that name the form's list showed before the save.
    QSet<qint64> known;
    // Whether the items of that name are read from the server just before the send, instead.
    bool lookUpBeforeTheSend = false;
    int saved = 0;

    void save() { launchExclusive(QStringLiteral("save"), create(), kmt::Loading::Overlay); }
    bool isPending() const { return m_unanswered.isPending(key()); }

private:
    static QString key() { return QStringLiteral("create"); }

    kmt::Action<> create() {
        if (const std::optional<SentItem> kept = m_unanswered.pending(key())) {
            const WriteFate fate = co_await m_unanswered.settle(key(), findSent(*kept));
            if (fate == WriteFate::Taken) {
                showSnackBar(foundText, defaultSnackBarMs, true);
                ++saved;
                co_return;
            }
            if (fate == WriteFate::Unknown) {
                showSnackBar(unknownText, defaultSnackBarMs, false);
                co_return;
            }
        }
        kmt::RequestMap body;
        body.insert(QStringLiteral("name"), item.name);
        body.insert(QStringLiteral("price"), item.price);
        kmt::SendArgs args;
        args.jsonMap = body;
        SentItem sent{item, known};
        if (lookUpBeforeTheSend)
            sent.heldBefore = co_await kmt::heldBeforeSend(itemsNamed(item.name));
        const QJsonObject answer = co_await m_unanswered.send(
            key(), sent,
            m_repository.baseSendRequest(QStringLiteral("/items"), kmt::RequestMethod::POST, args));
        if (!answer.value("status").toBool()) {
            showSnackBar(QStringLiteral("refused"), defaultSnackBarMs, false);
            co_return;
        }
        showSnackBar(savedText, defaultSnackBarMs, true);
        ++saved;
    }

    // The items of `name`, all of them: more than the page read is FateNotLearnt.
    kmt::Action<QList<ShopItem>> itemsNamed(QString name) {
        kmt::RequestMap query;
        query.insert(QStringLiteral("name"), name);
        kmt::SendArgs args;
        args.jsonMap = query;
        const QJsonObject answer =
            co_await m_repository.baseSendRequest(QStringLiteral("/items"), kmt::RequestMethod::GET, args);
        if (!answer.value("status").toBool())
            throw kmt::ResponseRefused(answer.value("reason").toString());
        QList<ShopItem> rows;
        for (const QJsonValue& row : answer.value("data").toArray()) {
            const QJsonObject o = row.toObject();
            rows.append(
                ShopItem{o.value("id").toInteger(), o.value("name").toString(), o.value("price").toDouble()});
        }
        if (answer.value("count").toInteger() > rows.size())
            throw kmt::FateNotLearnt{};
        co_return rows;
    }

    kmt::Action<WriteFate> findSent(SentItem sent) {
        const QList<ShopItem> rows = co_await itemsNamed(sent.item.name);
        const std::optional<ShopItem> found =
            kmt::newRecordHolding(rows, sent.heldBefore, [&sent](const ShopItem& row) {
                return row.name == sent.item.name && kmt::sameAmount(row.price, sent.item.price);
            });
        co_return kmt::recordFate(found.has_value());
    }

    kmt::BaseRepository m_repository{baseRequest(), this};
    kmt::UnansweredWrites<SentItem> m_unanswered;
};

// A form that reads the items of its name just before its create, and a shop that already holds
// one item of that name the form never listed: only the lookup knows it.
struct LookingShop {
    kmt::test::AppFixture app;
    ItemShop shop;
    ItemForm form{&app.request};

    LookingShop() {
        shop.install(app.server);
        form.lookUpBeforeTheSend = true;
        form.setFeedback(&app.feedback);
        form.onInit();
        shop.items.append(ShopItem{1, form.item.name, form.item.price});
    }
};

class TestUnansweredWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void secondTapLearnsWhatTheServerHolds_data();
    void secondTapLearnsWhatTheServerHolds();
    void aServerThatCannotBeAskedGetsNothing();
    void anAnsweredWriteKeepsNothing();
    void aCreateWhoseHeldBeforeLookupFailsSendsNothing_data();
    void aCreateWhoseHeldBeforeLookupFailsSendsNothing();
    void aLookupPastItsLimitLetsTheCreateGoAndTakesNothing();
    void balanceFate_data();
    void balanceFate();
    void stateFate_data();
    void stateFate();
    void deleteFateAmong_data();
    void deleteFateAmong();
    void assignmentsFate_data();
    void assignmentsFate();
    void aTallyOfNoWantedRowCannotTell();
    void aSendThatCannotBeReadBackAsksFirst();
    void aRefusalNamesTheRecordAsHeld_data();
    void aRefusalNamesTheRecordAsHeld();
};

void TestUnansweredWrite::secondTapLearnsWhatTheServerHolds_data() {
    QTest::addColumn<ItemShop::Lose>("lose");
    QTest::addColumn<bool>("heldBefore");
    QTest::addColumn<int>("posts");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("said");
    QTest::newRow("made, answer lost") << ItemShop::Lose::AfterMaking << false << 1 << 1 << foundText;
    QTest::newRow("lost before it was made") << ItemShop::Lose::BeforeMaking << false << 2 << 1 << savedText;
    // The same item was on the server before the send: it is not the one sent.
    QTest::newRow("an item held before, lost before it was made")
        << ItemShop::Lose::BeforeMaking << true << 2 << 2 << savedText;
    QTest::newRow("an item held before, made, answer lost")
        << ItemShop::Lose::AfterMaking << true << 1 << 2 << foundText;
}

void TestUnansweredWrite::secondTapLearnsWhatTheServerHolds() {
    QFETCH(ItemShop::Lose, lose);
    QFETCH(bool, heldBefore);
    QFETCH(int, posts);
    QFETCH(int, items);
    QFETCH(QString, said);

    const kmt::test::MapTranslator texts(
        {{"label_writeAnswerLost", answerLostText}, {"error_errorConnectFailedStr", connectText}});
    kmt::test::AppFixture app;
    ItemShop shop;
    shop.install(app.server);
    ItemForm form(&app.request);
    form.setFeedback(&app.feedback);
    form.onInit();
    if (heldBefore) {
        shop.items.append(ShopItem{1, form.item.name, form.item.price});
        form.known = {1};
    }

    shop.nextCreate = lose;
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(form.saved, 0);
    QVERIFY(form.isPending());
    // Said as a lost answer: the item may be on the server, so it is not typed again elsewhere.
    QCOMPARE(app.feedback.callsOf(QStringLiteral("errorMessage")).size(), 1);
    QCOMPARE(app.feedback.callsOf(QStringLiteral("errorMessage")).first().text, answerLostText);
    app.feedback.clear();

    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), posts);
    QCOMPARE(app.server.requestsTo("GET", "/items").size(), 1);
    QCOMPARE(shop.items.size(), items);
    QCOMPARE(form.saved, 1);
    QVERIFY(!form.isPending());
    QCOMPARE(app.feedback.callsOf(QStringLiteral("snackBar")).size(), 1);
    QCOMPARE(app.feedback.callsOf(QStringLiteral("snackBar")).first().text, said);
    QCOMPARE(app.feedback.callsOf(QStringLiteral("snackBar")).first().isSuccess, std::optional<bool>(true));
}

void TestUnansweredWrite::aServerThatCannotBeAskedGetsNothing() {
    kmt::test::AppFixture app;
    ItemShop shop;
    shop.install(app.server);
    ItemForm form(&app.request);
    form.setFeedback(&app.feedback);
    form.onInit();

    shop.nextCreate = ItemShop::Lose::AfterMaking;
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);

    // The lookup has no answer, then a refusal: nothing is sent, the write stays kept.
    for (const kmt::test::FakeReply& reply :
         {kmt::test::FakeReply::raw(502, ""), kmt::test::FakeReply::json(200, kmt::test::refused("busy"))}) {
        shop.lookupFails = true;
        shop.lookupReply = reply;
        app.feedback.clear();
        form.save();
        QTRY_COMPARE(form.runningActions(), 0);
        QCOMPARE(app.server.requestsTo("POST", "/items").size(), 1);
        QVERIFY(form.isPending());
        QCOMPARE(app.feedback.calls().size(), 1);
        QCOMPARE(app.feedback.calls().first().text, unknownText);
        QCOMPARE(app.feedback.calls().first().isSuccess, std::optional<bool>(false));
    }

    // Once the server answers, the item it made is found.
    shop.lookupFails = false;
    app.feedback.clear();
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 1);
    QCOMPARE(shop.items.size(), 1);
    QCOMPARE(form.saved, 1);
    QVERIFY(!form.isPending());
    QCOMPARE(app.feedback.calls().first().text, foundText);
}

void TestUnansweredWrite::anAnsweredWriteKeepsNothing() {
    // A refusal is an answer: the server took nothing, and the next tap sends without asking.
    kmt::test::AppFixture app;
    app.server.on("POST", "/items", kmt::test::FakeReply::json(200, kmt::test::refused("Tên đã tồn tại")));
    ItemForm form(&app.request);
    form.setFeedback(&app.feedback);
    form.onInit();
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QVERIFY(!form.isPending());
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 2);
    QCOMPARE(app.server.requestsTo("GET", "/items").size(), 0);
}

void TestUnansweredWrite::aCreateWhoseHeldBeforeLookupFailsSendsNothing_data() {
    QTest::addColumn<kmt::test::FakeReply>("lookup");
    QTest::addColumn<QString>("shownAs");
    QTest::newRow("no answer") << kmt::test::FakeReply::dropped() << QStringLiteral("errorMessage");
    QTest::newRow("a gateway's page") << kmt::test::FakeReply::raw(502, "") << QStringLiteral("errorMessage");
    QTest::newRow("refused") << kmt::test::FakeReply::json(200, kmt::test::refused("busy"))
                             << QStringLiteral("snackBar");
}

void TestUnansweredWrite::aCreateWhoseHeldBeforeLookupFailsSendsNothing() {
    QFETCH(kmt::test::FakeReply, lookup);
    QFETCH(QString, shownAs);
    LookingShop fixture;
    auto& [app, shop, form] = fixture;

    // Sent without the lookup, a lost answer's check would take item 1 for the one sent.
    shop.lookupFails = true;
    shop.lookupReply = lookup;
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 0);
    QVERIFY(!form.isPending());
    QCOMPARE(form.saved, 0);
    QCOMPARE(app.feedback.calls().size(), 1);
    QCOMPARE(app.feedback.calls().first().kind, shownAs);

    // The next tap asks again, and its create's lost answer is settled against what it learnt:
    // item 1 is not the one sent, which was never made, so it is sent.
    shop.lookupFails = false;
    shop.nextCreate = ItemShop::Lose::BeforeMaking;
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 1);
    QVERIFY(form.isPending());
    app.feedback.clear();
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 2);
    QCOMPARE(shop.items.size(), 2);
    QCOMPARE(form.saved, 1);
    QCOMPARE(app.feedback.calls().first().text, savedText);
}

void TestUnansweredWrite::aLookupPastItsLimitLetsTheCreateGoAndTakesNothing() {
    // More items of that name than a lookup reads: the create is not held back, and after its
    // answer is lost the check cannot tell the one sent from those held before.
    LookingShop fixture;
    auto& [app, shop, form] = fixture;
    shop.tooManyToRead = true;

    shop.nextCreate = ItemShop::Lose::AfterMaking;
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 1);
    QVERIFY(form.isPending());
    app.feedback.clear();
    form.save();
    QTRY_COMPARE(form.runningActions(), 0);
    QCOMPARE(app.server.requestsTo("POST", "/items").size(), 1);
    QVERIFY(form.isPending());
    QCOMPARE(form.saved, 0);
    QCOMPARE(app.feedback.calls().first().text, unknownText);
}

void TestUnansweredWrite::balanceFate_data() {
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("now");
    QTest::addColumn<double>("change");
    QTest::addColumn<WriteFate>("fate");
    QTest::newRow("top-up credited") << 50000.0 << 150000.0 << 100000.0 << WriteFate::Taken;
    QTest::newRow("top-up not credited") << 50000.0 << 50000.0 << 100000.0 << WriteFate::NotTaken;
    QTest::newRow("points taken off") << 120.0 << 20.0 << -100.0 << WriteFate::Taken;
    QTest::newRow("moved by another sum") << 50000.0 << 70000.0 << 100000.0 << WriteFate::Unknown;
}

void TestUnansweredWrite::balanceFate() {
    QFETCH(double, before);
    QFETCH(double, now);
    QFETCH(double, change);
    QFETCH(WriteFate, fate);
    QCOMPARE(kmt::balanceFate(before, now, change), fate);
}

void TestUnansweredWrite::stateFate_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("now");
    QTest::addColumn<int>("sent");
    QTest::addColumn<WriteFate>("fate");
    QTest::newRow("holds the sent state") << 0 << 1 << 1 << WriteFate::Taken;
    QTest::newRow("still the old state") << 0 << 0 << 1 << WriteFate::NotTaken;
    QTest::newRow("a third state") << 0 << 2 << 1 << WriteFate::Unknown;
}

void TestUnansweredWrite::stateFate() {
    QFETCH(int, before);
    QFETCH(int, now);
    QFETCH(int, sent);
    QFETCH(WriteFate, fate);
    QCOMPARE(kmt::stateFate(before, now, sent), fate);
}

// A row whose id the server may leave out, as some lists send them.
struct LooseRow {
    std::optional<qint64> id;
};

void TestUnansweredWrite::deleteFateAmong_data() {
    QTest::addColumn<QList<qint64>>("held");
    QTest::addColumn<qint64>("deleted");
    QTest::addColumn<WriteFate>("fate");
    QTest::newRow("still held") << QList<qint64>{3, 7, 9} << qint64(7) << WriteFate::NotTaken;
    QTest::newRow("gone, others stay") << QList<qint64>{3, 9} << qint64(7) << WriteFate::Taken;
    QTest::newRow("nothing read back") << QList<qint64>{} << qint64(7) << WriteFate::Taken;
}

void TestUnansweredWrite::deleteFateAmong() {
    QFETCH(QList<qint64>, held);
    QFETCH(qint64, deleted);
    QFETCH(WriteFate, fate);
    QList<ShopItem> items;
    QList<LooseRow> loose{LooseRow{}};
    for (const qint64 id : held) {
        items.append(ShopItem{id, QString(), 0});
        loose.append(LooseRow{id});
    }
    QCOMPARE(kmt::deleteFateAmong(items, deleted), fate);
    // A row without an id is never the record deleted.
    QCOMPARE(kmt::deleteFateAmong(loose, deleted), fate);
}

using Ticks = QHash<qint64, bool>;

void TestUnansweredWrite::assignmentsFate_data() {
    QTest::addColumn<Ticks>("wanted");
    QTest::addColumn<Ticks>("firstPage");
    QTest::addColumn<Ticks>("secondPage");
    QTest::addColumn<WriteFate>("fate");
    const Ticks wanted{{1, true}, {2, false}, {3, true}};
    QTest::newRow("all as wanted, over two pages")
        << wanted << Ticks{{1, true}, {2, false}, {8, true}} << Ticks{{3, true}} << WriteFate::Taken;
    QTest::newRow("all as before") << wanted << Ticks{{1, false}, {2, true}} << Ticks{{3, false}}
                                   << WriteFate::NotTaken;
    QTest::newRow("some moved, some not (someone else changed them)")
        << wanted << Ticks{{1, true}, {2, true}} << Ticks{{3, true}} << WriteFate::Unknown;
    // Rows the write did not move are not counted, whatever they hold.
    QTest::newRow("only some found, as wanted")
        << wanted << Ticks{{8, false}, {1, true}} << Ticks{{9, true}} << WriteFate::Taken;
}

void TestUnansweredWrite::assignmentsFate() {
    QFETCH(Ticks, wanted);
    QFETCH(Ticks, firstPage);
    QFETCH(Ticks, secondPage);
    QFETCH(WriteFate, fate);
    const auto rowsOf = [](const Ticks& page) {
        QList<std::pair<qint64, bool>> rows;
        for (auto it = page.constBegin(); it != page.constEnd(); ++it)
            rows.append({it.key(), it.value()});
        return rows;
    };
    kmt::AssignmentsFate tally(wanted);
    for (const Ticks& page : {firstPage, secondPage})
        tally.count(
            rowsOf(page), [](const auto& row) { return row.first; },
            [](const auto& row) { return row.second; });
    QCOMPARE(tally.fate(), fate);
}

void TestUnansweredWrite::aTallyOfNoWantedRowCannotTell() {
    kmt::AssignmentsFate tally(Ticks{{1, true}});
    tally.count(
        QList<std::pair<qint64, bool>>{{5, true}, {6, false}}, [](const auto& row) { return row.first; },
        [](const auto& row) { return row.second; });
    QVERIFY_THROWS_EXCEPTION(kmt::FateNotLearnt, tally.fate());
}

void TestUnansweredWrite::aSendThatCannotBeReadBackAsksFirst() {
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController owner(nullptr);
    int sent = 0;
    kmt::confirmSendAgain(owner, &feedback, QStringLiteral("Gửi lại e-mail?"), QStringLiteral("label_send"),
                          [&sent] { ++sent; });
    QCOMPARE(sent, 0);
    QCOMPARE(feedback.callsOf(QStringLiteral("confirm")).size(), 1);
    feedback.callsOf(QStringLiteral("confirm")).first().action();
    QCOMPARE(sent, 1);

    // A page closed while the question was up sends nothing.
    feedback.clear();
    kmt::confirmSendAgain(owner, &feedback, QStringLiteral("Gửi lại e-mail?"), QStringLiteral("label_send"),
                          [&sent] { ++sent; });
    owner.onClose();
    feedback.callsOf(QStringLiteral("confirm")).first().action();
    QCOMPARE(sent, 1);
}

void TestUnansweredWrite::aRefusalNamesTheRecordAsHeld_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("names");
    QTest::newRow("in the message") << QStringLiteral("Số điện thoại đã tồn tại") << QString() << true;
    QTest::newRow("in the reason only") << QString() << QStringLiteral("Mã voucher ĐÃ TỒN TẠI") << true;
    QTest::newRow("another refusal") << QStringLiteral("Không tìm thấy khách hàng") << QString() << false;
}

void TestUnansweredWrite::aRefusalNamesTheRecordAsHeld() {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    QFETCH(bool, names);
    QCOMPARE(kmt::refusalNames(kmt::ResponseRefused(text, reason), QStringLiteral("đã tồn tại")), names);
}

} // namespace unanswered_write_test

QTEST_GUILESS_MAIN(unanswered_write_test::TestUnansweredWrite)
#include "tst_unanswered_write.moc"
