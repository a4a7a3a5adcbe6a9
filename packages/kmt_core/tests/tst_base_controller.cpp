// The base controller: which text a failed request shows, through whom, and the snack bar.

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/base_search_appbar_controller.h"
#include "kmt_core/base_repository/base_repository.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/box_store_controller/box_record.h"
#include "support/app_fixture.h"
#include "support/envelopes.h"
#include "support/fake_server.h"
#include "support/map_translator.h"
#include "support/recording_feedback.h"
#include "support/test_env.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using kmt::RequestError;
using Kind = kmt::RequestError::Kind;

namespace {

// These constants serve both as translations in errorTexts() and as expected results, so a wording
// changed here changes on both sides.
const QString textTimeout = QStringLiteral("Không có phản hồi từ hệ thống, Quý khách vui lòng thử lại sau");
const QString text302 = QStringLiteral("Mã số thuế không chính xác. Quý khách vui lòng kiểm tra lại");
const QString text400 = QStringLiteral("Dữ liệu gửi đi không hợp lệ!");
const QString text401 = QStringLiteral("Phiên đăng nhập đã hết hạn. Quý khách vui lòng đăng nhập lại");
const QString text404 = QStringLiteral("Không tìm thấy đường dẫn này, xin vui lòng liên hệ Admin");
const QString text502 = QStringLiteral("Server đang bảo trì. Quý khách vui lòng quay lại sau.");
const QString text503 = QStringLiteral("Server đang bảo trì. Quý khách vui lòng quay lại sau một vài phút.");
const QString textSystem = QStringLiteral("Lỗi xử lý hệ thống\nQuý khách vui lòng thử lại sau!!!");
const QString textConnect =
    QStringLiteral("Không thể kết nối tới máy chủ\nQuý khách vui lòng kiểm tra lại kết nối mạng");
const QString text177 = QStringLiteral(
    "Tài khoản không hợp lệ. Quý khách vui lòng ĐĂNG NHẬP lại hoặc liên hệ với bộ phận hỗ trợ!");
const QString textBadCredentials =
    QStringLiteral("Tài khoản hoặc mật khẩu không đúng. Bạn vui lòng kiểm tra lại!");
const QString textUserNotFound = QStringLiteral("Tài khoản không tồn tại, xin vui lòng thử lại");
const QString textUnexpected = QStringLiteral("Đã có lỗi xảy ra, Quý khách vui lòng thử lại sau");
const QString textAnswerLost =
    QStringLiteral("Không nhận được phản hồi của máy chủ: thao tác có thể đã được thực hiện");

// The last two entries repeat the wording of textBadCredentials and textUserNotFound as literals,
// so a change to either constant has to be made here too.
QHash<QString, QString> errorTexts() {
    return {{"error_errorConnectTimeOut", textTimeout},
            {"error_error302", text302},
            {"error_error400", text400},
            {"error_error401", text401},
            {"error_error404", text404},
            {"error_error502", text502},
            {"error_error503", text503},
            {"error_errorInternalServer", textSystem},
            {"error_errorConnectFailedStr", textConnect},
            {"error_error177", text177},
            {"error_unexpected", textUnexpected},
            {"label_writeAnswerLost", textAnswerLost},
            {"label_close", "Đóng"},
            {"error_badCredentials", "Tài khoản hoặc mật khẩu không đúng. Bạn vui lòng kiểm tra lại!"},
            {"error_userNotFound", "Tài khoản không tồn tại, xin vui lòng thử lại"}};
}

QByteArray jsonBody(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A repository with one call, and a controller that runs it with its loading flag up.
struct Item {
    qint64 id = 0;
    static Item fromJson(const QJsonObject& o) { return {kmt::JsonReader(o).int64(u"id")}; }
};

class ItemRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    // Not a coroutine itself: it hands on the task made by sendPos(), and the caller awaits that.
    QCoro::Task<kmt::BaseResponsePos<Item>> getItem() {
        return sendPos<Item>("/item", kmt::RequestMethod::GET);
    }
};

class ItemController : public kmt::BaseController {
public:
    using BaseController::BaseController;
    // The base class is constructed before the members, so baseRequest() can be used here. Passing
    // `this` ties the requests to this controller, whose cancelTokens() and feedback the tests
    // then look at.
    ItemRepository repository{baseRequest(), this};
    // Rises only when the request returned normally; after a throw it keeps its value, which is
    // how tests see that the action stopped at the await.
    int finished = 0;
    std::optional<kmt::BaseResponsePos<Item>> answer;

    void load() { launch(loadTask()); }
    // The hide calls are reached on success only. When getItem() throws they are skipped, and the
    // tests expect the flags to come down all the same.
    kmt::Action<> loadTask() {
        showLoading();
        showLoadingOverlay();
        answer = co_await repository.getItem();
        hideLoading();
        hideLoadingOverlay();
        ++finished;
    }
};

// Takes the item's data with dataOrThrow(): a refusal ends the action there.
class TakingController : public kmt::BaseController {
public:
    using BaseController::BaseController;
    ItemRepository repository{baseRequest(), this};
    std::optional<qint64> taken;

    // A refusal leaves `taken` empty and skips hideLoading(), so a test can tell how far the
    // action got and who lowered the flag.
    kmt::Action<> take() {
        showLoading();
        const Item item = (co_await repository.getItem()).dataOrThrow();
        taken = item.id;
        hideLoading();
    }
};

// A row of a paged list, and a list controller written with the list kit.
struct ListedItem {
    // Makes the id readable through Qt's meta-object system; the generated code comes in with the
    // .moc include at the end.
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
public:
    qint64 id = 0;
    static ListedItem fromJson(const QJsonObject& o) { return {kmt::JsonReader(o).int64(u"id")}; }
    QJsonObject toJson() const { return {{"id", id}}; }
};

class ListedItemRepository : public kmt::BaseRepository {
public:
    using BaseRepository::BaseRepository;
    // The page number travels as the `page` field of the request. The arguments are moved into
    // sendList() and are not used afterwards.
    QCoro::Task<kmt::BaseResponseBoList<ListedItem>> list(int page) {
        kmt::SendArgs args;
        args.jsonMap = kmt::RequestMap{{"page", page}};
        return sendList<ListedItem>(QStringLiteral("/item"), kmt::RequestMethod::GET, std::move(args));
    }
};

class ListedItems : public kmt::BaseSearchAppbarController {
public:
    explicit ListedItems(kmt::BaseRequest* request)
        : BaseSearchAppbarController(request), repository(request, this) {
        // The loader captures `this` and reaches the repository through it, so it must not be
        // called once this controller is gone.
        rows = makePagedList<ListedItem>([this](int page) { return repository.list(page); });
    }
    ListedItemRepository repository;
    // A borrowed pointer to what makePagedList() returned; this class does not delete it.
    kmt::GadgetListModel<ListedItem>* rows = nullptr;
};

// An action that fails with whatever the test throws, after a real suspension.
template <typename Error>
kmt::Action<> failWith(kmt::BaseController* controller, int* after) {
    // The parameters are pointers, so the controller and the counter must outlive the action. The
    // overlay goes up before the first suspension and is never lowered here.
    controller->showLoadingOverlay();
    // Without this wait the exception would be thrown while launch() is still on the stack, and
    // the failure after a resumption would go untested.
    co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    // std::runtime_error cannot be built from a QString, so the message is passed in whichever
    // form the error type accepts.
    if constexpr (std::is_constructible_v<Error, QString>)
        throw Error(QStringLiteral("disk I/O error in table boxes"));
    else
        throw Error("disk I/O error in table boxes");
    // Both branches above throw, so the counter must still be 0 at the end of the test.
    ++*after;
}

// A save that waits for the server; only one may run at a time.
class SavingController : public kmt::BaseController {
public:
    using BaseController::BaseController;
    kmt::BaseRepository repository{baseRequest(), this};
    int saved = 0;

    // saveTask() is called before launchExclusive() can refuse the key, so a refused action has to
    // be dropped without having sent anything. The test holds this by counting the server's
    // requests.
    bool save() { return launchExclusive(QStringLiteral("save"), saveTask()); }
    kmt::Action<> saveTask() {
        // Throws when the request fails, so `saved` counts only the saves that the server answered
        // with success.
        const QJsonObject answer = co_await repository.baseSendRequest("/save", kmt::RequestMethod::POST);
        Q_UNUSED(answer);
        ++saved;
    }
};

} // namespace

class TestBaseController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KMT_TEST_INIT(); }

    void errorText_data();
    void errorText();
    void aKeptWriteSaysItMayHaveBeenDone_data();
    void aKeptWriteSaysItMayHaveBeenDone();
    void failedCallShowsTextThroughItsOwnController_data();
    void failedCallShowsTextThroughItsOwnController();
    void transportFailureGoesToTheControllerThatAsked();
    void cancelledOnCloseShowsNothing();
    void closingCancelsOnlyOpenRequests();
    void snackBarDuration_data();
    void snackBarDuration();
    void snackBarLooksUpItsText();
    void envelopeFailureText_data();
    void envelopeFailureText();
    void refusalTakenWithDataOrThrowIsShown_data();
    void refusalTakenWithDataOrThrowIsShown();
    void anExpiredLoginSaysSo_data();
    void anExpiredLoginSaysSo();
    void otherExceptionsShowTheGenericText_data();
    void otherExceptionsShowTheGenericText();
    void launchExclusiveRunsOneAtATime_data();
    void launchExclusiveRunsOneAtATime();
    void launchExclusiveKeysAreIndependent();
    void launchRaisesTheLoadingItAsksFor_data();
    void launchRaisesTheLoadingItAsksFor();
    void loadingStaysUpWhileAnotherActionHoldsIt();
    void adoptedPaneLivesWithItsHost();
    void paneAdoptedLateStartsAtOnce();

private:
    // A member of the test object, so the texts are in place throughout all its test functions.
    kmt::test::MapTranslator m_texts{errorTexts()};
};

void TestBaseController::errorText_data() {
    // The kind goes through the table as an int and is cast back in errorText(), so the enum needs
    // no registration with Qt's type system.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");

    const auto html = QByteArray("<html><body>Not Found</body></html>");
    // Both time-outs share one text. Status 0 stands in the rows where no HTTP answer arrived.
    QTest::newRow("connect time-out") << int(Kind::ConnectTimeout) << 0 << QByteArray() << textTimeout;
    QTest::newRow("receive time-out") << int(Kind::ReceiveTimeout) << 0 << QByteArray() << textTimeout;
    QTest::newRow("302") << int(Kind::HttpStatus) << 302 << QByteArray() << text302;
    // An object without a "Message" key leaves the choice to the status, here 400.
    QTest::newRow("400") << int(Kind::HttpStatus) << 400 << QByteArray("{}") << text400;
    QTest::newRow("401") << int(Kind::HttpStatus) << 401 << QByteArray() << text401;
    QTest::newRow("404 html") << int(Kind::HttpStatus) << 404 << html << text404;
    // The key's case matters: lower-case "message" carries a code that selects a text, while
    // "Message" further down carries a text shown as it is.
    QTest::newRow("500 BAD_CREDENTIALS")
        << int(Kind::HttpStatus) << 500 << jsonBody({{"message", "BAD_CREDENTIALS"}}) << textBadCredentials;
    QTest::newRow("500 USER_NOT_FOUND")
        << int(Kind::HttpStatus) << 500 << jsonBody({{"message", "USER_NOT_FOUND"}}) << textUserNotFound;
    // A code without a text of its own falls back to the text for status 500.
    QTest::newRow("500 other code") << int(Kind::HttpStatus) << 500 << jsonBody({{"message", "SOMETHING"}})
                                    << textSystem;
    QTest::newRow("500 html") << int(Kind::HttpStatus) << 500 << html << textSystem;
    QTest::newRow("502") << int(Kind::HttpStatus) << 502 << QByteArray() << text502;
    QTest::newRow("503") << int(Kind::HttpStatus) << 503 << QByteArray() << text503;
    // A status that has no text of its own gets the general system text.
    QTest::newRow("418") << int(Kind::HttpStatus) << 418 << QByteArray() << textSystem;
    QTest::newRow("no connection") << int(Kind::Connection) << 0 << QByteArray() << textConnect;
    // The kind decides before the status: an answer with 200 that could not be decoded shows the
    // connection text.
    QTest::newRow("undecodable answer") << int(Kind::Decode) << 200 << QByteArray("[]") << textConnect;
    // An empty text means that nothing is to be shown.
    QTest::newRow("cancelled") << int(Kind::Cancelled) << 0 << QByteArray() << QString();
    // The code "177" wins over both the status, which alone would give text404, and the Message
    // sent with it.
    QTest::newRow("Message 177, any status")
        << int(Kind::HttpStatus) << 404 << jsonBody({{"Message", "whatever"}, {"ErrorCode", "177"}})
        << text177;
    // The code is matched as a string, so the number 177 does not count and the Message is shown
    // instead.
    QTest::newRow("Message 177 as a number is another code")
        << int(Kind::HttpStatus) << 400 << jsonBody({{"Message", "Sai mã"}, {"ErrorCode", 177}})
        << QStringLiteral("Sai mã");
    QTest::newRow("Message shown as sent")
        << int(Kind::HttpStatus) << 500 << jsonBody({{"Message", "Hết hạn dùng thử"}, {"ErrorCode", "12"}})
        << QStringLiteral("Hết hạn dùng thử");
    // The server's own text stands, also when it chose an empty one: no popup then.
    QTest::newRow("empty Message shows nothing")
        << int(Kind::HttpStatus) << 401 << jsonBody({{"Message", ""}}) << QString();
    // The presence of the key is what counts. A null Message gives an empty text and does not fall
    // back to the text for status 500.
    QTest::newRow("null Message shows nothing")
        << int(Kind::HttpStatus) << 500 << jsonBody({{"Message", QJsonValue::Null}, {"ErrorCode", "12"}})
        << QString();
}

void TestBaseController::errorText() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // The word "detail" is in none of the expected texts, so the error's internal wording would
    // show up as a mismatch.
    const RequestError error(static_cast<Kind>(kind), QStringLiteral("detail"), status, body);
    QCOMPARE(kmt::BaseController::errorMessageFor(error), expected);
}

// A write its controller keeps after a lost answer says the server may have it, not that it could
// not connect; a status the server gave keeps its own text, and an end that is not kept the usual.
void TestBaseController::aKeptWriteSaysItMayHaveBeenDone_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("expected");
    QTest::newRow("connection closed, kept") << int(Kind::Connection) << 0 << true << textAnswerLost;
    // The same time-out without the mark gives textTimeout in the table above; being kept is what
    // changes the text.
    QTest::newRow("receive time-out, kept") << int(Kind::ReceiveTimeout) << 0 << true << textAnswerLost;
    QTest::newRow("unreadable answer, kept") << int(Kind::Decode) << 200 << true << textAnswerLost;
    QTest::newRow("gateway page, kept") << int(Kind::HttpStatus) << 502 << true << text502;
    // The one unmarked row: the same failure as in the first row, but with the ordinary connection
    // text.
    QTest::newRow("connection closed, not kept") << int(Kind::Connection) << 0 << false << textConnect;
    // A cancellation stays silent even when the write is kept.
    QTest::newRow("cancelled, kept") << int(Kind::Cancelled) << 0 << true << QString();
}

void TestBaseController::aKeptWriteSaysItMayHaveBeenDone() {
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(bool, kept);
    QFETCH(QString, expected);
    const RequestError error(static_cast<Kind>(kind), QStringLiteral("detail"), status);
    // keptUnanswered() yields the marked error that is passed on; the other branch passes the
    // error as it was built.
    QCOMPARE(kmt::BaseController::errorMessageFor(kept ? error.keptUnanswered() : error), expected);
}

// End to end: a real request against a loopback server, the failure reaching the feedback of the
// controller that sent it, the loading flags down.
void TestBaseController::failedCallShowsTextThroughItsOwnController_data() {
    QTest::addColumn<kmt::test::FakeReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::newRow("404 html") << kmt::test::FakeReply::raw(404, "<html>nope</html>") << text404;
    QTest::newRow("500 USER_NOT_FOUND")
        << kmt::test::FakeReply::json(500, {{"message", "USER_NOT_FOUND"}}) << textUserNotFound;
    QTest::newRow("502") << kmt::test::FakeReply::raw(502, "") << text502;
    // The answer is held back for 1500 ms, longer than the limit of 200 set in the test, so the
    // request gives up before it comes.
    QTest::newRow("receive time-out") << kmt::test::FakeReply{200, "{}", 1500} << textTimeout;
}

void TestBaseController::failedCallShowsTextThroughItsOwnController() {
    QFETCH(kmt::test::FakeReply, reply);
    QFETCH(QString, expected);

    kmt::test::AppFixture app;
    app.server.on("GET", "/item", reply);
    // The short limit of 200 keeps the time-out row quick; the other replies have no delay and
    // arrive within it.
    app.request.setDefaultOptions({2000, 200});
    kmt::test::RecordingFeedback& feedback = app.feedback;
    ItemController controller(&app.request);
    controller.setFeedback(&feedback);
    controller.onInit();

    controller.load();
    // Checked without waiting, so launch() has to run the action up to its first suspension before
    // it returns.
    QVERIFY(controller.isLoading());
    QTRY_COMPARE(feedback.calls().size(), 1);
    QCOMPARE(feedback.calls().first().kind, QStringLiteral("errorMessage"));
    QCOMPARE(feedback.calls().first().text, expected);
    QCOMPARE(controller.message(), expected);
    // Not waited for: once the error has been shown, the flags must already be down.
    // ItemController's own hide calls did not run, as `finished` staying 0 shows.
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.isLoadingOverlay());
    QCOMPARE(controller.finished, 0);
}

void TestBaseController::transportFailureGoesToTheControllerThatAsked() {
    // Nothing listens on this port: the connection is refused.
    QTcpServer closed;
    // Listening without a port lets the system choose a free one. The number has to be read before
    // close(), because a closed server reports port 0.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    // Locals are destroyed in reverse order, so the controllers go first, then the request, then
    // the log and the environment it points to.
    kmt::EnvSwitcher env;
    env.setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
    kmt::httplog::LogPoolManager log;
    kmt::BaseRequest request(&env, &log);
    kmt::test::RecordingFeedback askerFeedback;
    kmt::test::RecordingFeedback laterFeedback;
    ItemController asker(&request);
    asker.setFeedback(&askerFeedback);
    asker.onInit();
    // Started after the asker: it would own the process-wide listener.
    ItemController later(&request);
    later.setFeedback(&laterFeedback);
    later.onInit();

    asker.load();
    QTRY_COMPARE(askerFeedback.calls().size(), 1);
    QCOMPARE(askerFeedback.calls().first().text, textConnect);
    QVERIFY(!asker.isLoading());
    // Both controllers share one request object, so a failure sent to the wrong one would appear
    // here.
    QVERIFY(laterFeedback.calls().isEmpty());
    QVERIFY(later.message().isEmpty());
}

void TestBaseController::cancelledOnCloseShowsNothing() {
    kmt::test::AppFixture app;
    // The delay of 2000 ms keeps the request open while the controller is closed and deleted.
    app.server.on("GET", "/item",
                  kmt::test::FakeReply::json(200, kmt::test::accepted(QJsonObject{{"id", 1}}), 2000));
    kmt::test::RecordingFeedback& feedback = app.feedback;
    // Held by pointer so that the test can delete the controller while the feedback, which belongs
    // to the fixture, lives on to record anything late.
    auto controller = std::make_unique<ItemController>(&app.request);
    controller->setFeedback(&feedback);
    controller->onInit();
    controller->load();
    // Makes sure the request has reached the server, so that onClose() meets one that is truly in
    // flight.
    QVERIFY(app.server.waitForRequests(1));

    controller->onClose();
    // The cancelled token stays in the list, so its state and reason can still be read after
    // closing.
    QCOMPARE(controller->cancelTokens().size(), 1);
    QVERIFY(controller->cancelTokens().first()->isCancelled());
    QCOMPARE(controller->cancelTokens().first()->reason(), QStringLiteral("Cancel when close controller!!!"));
    QCOMPARE(controller->finished, 0);
    controller.reset();
    // Gives leftover events a chance to run after the deletion; a late message would be recorded
    // in this time.
    QTest::qWait(50);
    QVERIFY(feedback.calls().isEmpty());
}

void TestBaseController::closingCancelsOnlyOpenRequests() {
    kmt::test::AppFixture app;
    kmt::test::FakeServer& server = app.server;
    server.on("GET", "/item", kmt::test::FakeReply::json(200, kmt::test::accepted(QJsonObject{{"id", 1}})));
    server.on("GET", "/slow", kmt::test::FakeReply::json(200, kmt::test::accepted(), 3000));
    ItemController controller(&app.request);
    controller.onInit();

    controller.load();
    QTRY_COMPARE(controller.finished, 1);
    QCOMPARE(controller.answer->data->id, 1);
    // The second load starts only after the first has finished, so there are two finished tokens
    // ahead of the slow one.
    controller.load();
    QTRY_COMPARE(controller.finished, 2);
    // The controller is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures stay in the closure and would be lost if that went first.
    auto slow = [](kmt::BaseController* c) -> kmt::Action<> {
        co_await c->baseRequest()->sendRequest("/slow", kmt::RequestMethod::GET, c);
    };
    controller.launch(slow(&controller));
    // The server counts all requests: the two finished loads and the slow one make 3.
    QVERIFY(server.waitForRequests(3));

    // Every request's token stays, in sending order, after its request has finished.
    const auto tokens = controller.cancelTokens();
    QCOMPARE(tokens.size(), 3);
    QVERIFY(tokens.at(0)->isFinished());
    QVERIFY(tokens.at(1)->isFinished());
    QVERIFY(!tokens.at(2)->isFinished());
    controller.onClose();
    int cancelled = 0;
    // Exactly one cancellation is expected. The two finished tokens must not be marked by closing,
    // or code that asks them later would take a completed request for a cancelled one.
    for (const auto& t : tokens)
        cancelled += t->isCancelled() ? 1 : 0;
    QCOMPARE(cancelled, 1);
    QVERIFY(tokens.last()->isCancelled());
}

void TestBaseController::snackBarDuration_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expected");
    QTest::newRow("short, default") << 10 << 2000 << 2000;
    // 100 is the last length that keeps the duration asked for; from 101 on the bar stays 5000 ms.
    QTest::newRow("100 characters keep the duration") << 100 << 3000 << 3000;
    QTest::newRow("101 characters stay 5 s") << 101 << 3000 << 5000;
    // The long text sets 5000 ms whatever was asked, even a much shorter 500.
    QTest::newRow("101 characters, short duration") << 101 << 500 << 5000;
}

void TestBaseController::snackBarDuration() {
    QFETCH(int, length);
    QFETCH(int, asked);
    QFETCH(int, expected);
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    // Vietnamese letters count as one character each.
    const QString text(length, QChar(u'ệ'));
    controller.showSnackBar(text, asked, false);
    QCOMPARE(feedback.calls().size(), 1);
    QCOMPARE(feedback.calls().first().text, text);
    QCOMPARE(feedback.calls().first().durationMs, expected);
    // The `false` passed to showSnackBar() has to arrive as a set value, distinct from the unset
    // one checked in snackBarLooksUpItsText().
    QCOMPARE(feedback.calls().first().isSuccess, std::optional<bool>(false));
}

void TestBaseController::snackBarLooksUpItsText() {
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    // The argument is a key of the table, so its translation "Đóng" is shown. No duration or
    // outcome is given, which yields 2000 ms and an unset isSuccess.
    controller.showSnackBar(QStringLiteral("label_close"));
    // This text is no key of the table, so it is shown unchanged.
    controller.showSnackBar(QStringLiteral("Đã lưu"), 1000, true);
    QCOMPARE(feedback.calls().size(), 2);
    QCOMPARE(feedback.calls()[0].text, QStringLiteral("Đóng"));
    QCOMPARE(feedback.calls()[0].durationMs, 2000);
    QCOMPARE(feedback.calls()[0].isSuccess, std::nullopt);
    QCOMPARE(feedback.calls()[1].text, QStringLiteral("Đã lưu"));
    QCOMPARE(feedback.calls()[1].isSuccess, std::optional<bool>(true));
}

void TestBaseController::envelopeFailureText_data() {
    QTest::addColumn<QByteArray>("envelope");
    QTest::addColumn<QString>("expected");
    // The first message has an empty text and is passed over; the second one's text wins over the
    // reason "r".
    QTest::newRow("first message") << jsonBody(kmt::test::refused(
                                          "r", {kmt::test::message("a", QString()),
                                                kmt::test::message("b", QStringLiteral("Hết hàng"))}))
                                   << QStringLiteral("Hết hàng");
    // Without messages the reason is used, and when that is empty too, the system text in the next
    // row.
    QTest::newRow("reason") << jsonBody(kmt::test::refused(QStringLiteral("Sai mật khẩu")))
                            << QStringLiteral("Sai mật khẩu");
    QTest::newRow("nothing") << jsonBody(kmt::test::refused(QString())) << textSystem;
}

void TestBaseController::envelopeFailureText() {
    QFETCH(QByteArray, envelope);
    QFETCH(QString, expected);
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    // The envelope is parsed and handed over directly, with no request involved. QJsonValue serves
    // as the data type because the data plays no part here.
    controller.showFailure(
        kmt::BaseResponsePos<QJsonValue>::fromJson(QJsonDocument::fromJson(envelope).object()));
    QCOMPARE(feedback.calls().size(), 1);
    QCOMPARE(feedback.calls().first().text, expected);
    QCOMPARE(feedback.calls().first().isSuccess, std::optional<bool>(false));
}

void TestBaseController::refusalTakenWithDataOrThrowIsShown_data() {
    QTest::addColumn<kmt::test::FakeReply>("reply");
    QTest::addColumn<QString>("expected");
    QTest::newRow("status false, message")
        << kmt::test::FakeReply::json(
               200, kmt::test::refused("r", {kmt::test::message("OUT", QStringLiteral("Hết hàng"))}))
        << QStringLiteral("Hết hàng");
    // A 400 that carries a failure envelope counts as a refusal with the envelope's reason;
    // text400 is not shown.
    QTest::newRow("400 failure envelope, reason")
        << kmt::test::FakeReply::json(400, kmt::test::refused(QStringLiteral("Sai mật khẩu")))
        << QStringLiteral("Sai mật khẩu");
    QTest::newRow("status false, nothing said")
        << kmt::test::FakeReply::json(200, kmt::test::refused(QString())) << textSystem;
    // The server accepted the request but sent no data, so dataOrThrow() ends the action with the
    // system text.
    QTest::newRow("success without data")
        << kmt::test::FakeReply::json(200, kmt::test::accepted()) << textSystem;
}

void TestBaseController::refusalTakenWithDataOrThrowIsShown() {
    QFETCH(kmt::test::FakeReply, reply);
    QFETCH(QString, expected);
    kmt::test::FakeServer server;
    server.on("GET", "/item", reply);
    kmt::EnvSwitcher env;
    env.setBaseUrl(server.baseUrl());
    kmt::httplog::LogPoolManager log;
    kmt::BaseRequest request(&env, &log);
    kmt::test::RecordingFeedback feedback;
    TakingController controller(&request);
    controller.setFeedback(&feedback);
    controller.onInit();

    controller.launch(controller.take());
    QVERIFY(controller.isLoading());
    QTRY_COMPARE(feedback.calls().size(), 1);
    // A refusal goes to the snack bar, while a failed request goes to errorMessage, as in
    // failedCallShowsTextThroughItsOwnController().
    QCOMPARE(feedback.calls().first().kind, QStringLiteral("snackBar"));
    QCOMPARE(feedback.calls().first().text, expected);
    QCOMPARE(feedback.calls().first().isSuccess, std::optional<bool>(false));
    // take() left through the exception before its hideLoading(), so the flag has been lowered
    // outside the action's own code.
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.taken);

    // The same call with data goes on past dataOrThrow().
    server.on("GET", "/item", kmt::test::FakeReply::json(200, kmt::test::accepted(QJsonObject{{"id", 7}})));
    controller.launch(controller.take());
    QTRY_VERIFY(controller.taken);
    QCOMPARE(*controller.taken, 7);
    // Still the one call from the refusal: the successful run adds no message.
    QCOMPARE(feedback.calls().size(), 1);
}

// A login the server no longer accepts answers 401 to every request, whatever its body: an
// action taking its data and a list page loaded with the list kit both say the login has expired
// (the server's own "Message" stands, as for any failed request), never the server's refusal of
// the one request, and the list keeps its rows.
void TestBaseController::anExpiredLoginSaysSo_data() {
    QTest::addColumn<QString>("reader");
    QTest::addColumn<kmt::test::FakeReply>("reply");
    QTest::addColumn<QString>("expected");
    // Each tuple holds the row's name, the reply and the expected text. Five of the six expect
    // text401; only a "Message" from the server replaces it.
    const QList<std::tuple<const char*, kmt::test::FakeReply, QString>> replies{
        {"failure envelope with a reason",
         kmt::test::FakeReply::json(401, kmt::test::refused(QStringLiteral("Phiên đăng nhập đã hết hạn"))),
         text401},
        {"failure envelope with a message",
         kmt::test::FakeReply::json(
             401,
             kmt::test::refused("r", {kmt::test::message("UNAUTHORIZED", QStringLiteral("Không có quyền"))})),
         text401},
        {"failure envelope saying nothing", kmt::test::FakeReply::json(401, kmt::test::refused(QString())),
         text401},
        {"no body", kmt::test::FakeReply::raw(401, ""), text401},
        {"html page", kmt::test::FakeReply::raw(401, "<html>401</html>"), text401},
        {"the server's Message",
         kmt::test::FakeReply::json(401, {{"Message", QStringLiteral("Tài khoản đã bị khoá")}}),
         QStringLiteral("Tài khoản đã bị khoá")},
    };
    // Pairs both readers with all six replies, giving 12 rows. The expected text does not depend
    // on the reader.
    for (const char* reader : {"action", "list"})
        for (const auto& [name, reply, expected] : replies)
            QTest::addRow("%s, %s", reader, name) << QString::fromLatin1(reader) << reply << expected;
}

void TestBaseController::anExpiredLoginSaysSo() {
    QFETCH(QString, reader);
    QFETCH(kmt::test::FakeReply, reply);
    QFETCH(QString, expected);
    kmt::test::AppFixture app;
    kmt::test::RecordingFeedback& feedback = app.feedback;
    // The first answer is a success in the shape the reader parses: a page with one row for the
    // list, a single object for the action.
    app.server.on("GET", "/item",
                  kmt::test::FakeReply::json(
                      200, reader == u"list" ? kmt::test::acceptedPage(QJsonArray{QJsonObject{{"id", 3}}}, 1)
                                             : kmt::test::accepted(QJsonObject{{"id", 7}})));
    TakingController action(&app.request);
    ListedItems list(&app.request);
    // The cast gives both branches the type BaseController&, so the shared steps below work on
    // either. The controller not chosen is built but never started.
    kmt::BaseController& shown = reader == u"list" ? static_cast<kmt::BaseController&>(list) : action;
    shown.setFeedback(&feedback);
    shown.onInit();
    // Signed in: the list has its page.
    if (reader == u"list") {
        list.refresh();
        QTRY_COMPARE(list.rows->rows().size(), 1);
    }

    // Set on the same route, so the rejected login follows an accepted one and the list already
    // has rows to lose.
    app.server.on("GET", "/item", reply);
    if (reader == u"list")
        list.refresh();
    else
        action.launch(action.take());
    // Waits for the action to end and not for the first message, so that a second message shown by
    // the same failure would be counted below.
    QTRY_COMPARE(shown.runningActions(), 0);
    QCOMPARE(feedback.calls().size(), 1);
    // A 401 takes the errorMessage way even when its body is a failure envelope, unlike the 400 in
    // refusalTakenWithDataOrThrowIsShown().
    QCOMPARE(feedback.calls().first().kind, QStringLiteral("errorMessage"));
    QCOMPARE(feedback.calls().first().text, expected);
    QVERIFY(!shown.isLoading());
    if (reader == u"list") {
        QVERIFY(!list.isRefreshing());
        // The failed refresh must not clear the model: the row with id 3 from the first page is
        // still there.
        QCOMPARE(list.rows->rows().size(), 1);
        QCOMPARE(list.rows->rows().first().id, 3);
    } else {
        QVERIFY(!action.taken);
    }
}

void TestBaseController::otherExceptionsShowTheGenericText_data() {
    // The number selects the exception type in the test body, because a template argument cannot
    // come from a data table.
    QTest::addColumn<int>("which");
    QTest::newRow("BoxError") << 0;
    QTest::newRow("JsonError") << 1;
    QTest::newRow("runtime_error") << 2;
}

void TestBaseController::otherExceptionsShowTheGenericText() {
    QFETCH(int, which);
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    int after = 0;
    if (which == 0)
        controller.launch(failWith<kmt::BoxError>(&controller, &after));
    else if (which == 1)
        controller.launch(failWith<kmt::JsonError>(&controller, &after));
    else
        controller.launch(failWith<std::runtime_error>(&controller, &after));
    // failWith() raises the overlay before it sleeps, so the overlay is up as soon as launch()
    // returns.
    QVERIFY(controller.isLoadingOverlay());
    QTRY_COMPARE(feedback.calls().size(), 1);
    QCOMPARE(feedback.calls().first().kind, QStringLiteral("errorMessage"));
    // The generic text, never the exception's own words.
    QCOMPARE(feedback.calls().first().text, textUnexpected);
    QCOMPARE(controller.message(), textUnexpected);
    QVERIFY(!controller.isLoadingOverlay());
    // Shows that the action really ended at the throw and did not go on afterwards.
    QCOMPARE(after, 0);
    QCOMPARE(controller.runningActions(), 0);
}

void TestBaseController::launchExclusiveRunsOneAtATime_data() {
    QTest::addColumn<kmt::test::FakeReply>("reply");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("errors");
    // The delay of 800 ms leaves time for the second save() while the first is still waiting.
    QTest::newRow("succeeds") << kmt::test::FakeReply::json(200, kmt::test::accepted(), 800) << 1 << 0;
    QTest::newRow("fails") << kmt::test::FakeReply{502, "", 800, "text/html"} << 0 << 1;
}

void TestBaseController::launchExclusiveRunsOneAtATime() {
    QFETCH(kmt::test::FakeReply, reply);
    QFETCH(int, saved);
    QFETCH(int, errors);
    kmt::test::FakeServer server;
    server.on("POST", "/save", reply);
    kmt::EnvSwitcher env;
    env.setBaseUrl(server.baseUrl());
    kmt::httplog::LogPoolManager log;
    kmt::BaseRequest request(&env, &log);
    kmt::test::RecordingFeedback feedback;
    SavingController controller(&request);
    controller.setFeedback(&feedback);
    // Attached before the first save, so it counts both changes of a run: one when the key becomes
    // busy and one when it is free.
    QSignalSpy busyChanged(&controller, &kmt::BaseController::busyChanged);

    QVERIFY(controller.save());
    QVERIFY(controller.isBusy(QStringLiteral("save")));
    // The map holds the key with `true` while the action runs; at the end the key is removed and
    // not set to false.
    QCOMPARE(controller.busy().value(QStringLiteral("save")), QVariant(true));
    QCOMPARE(busyChanged.size(), 1);
    // A second tap while the first is in flight does nothing.
    QVERIFY(server.waitForRequests(1));
    // The refused call must leave everything as it was: one action running, no further signal and
    // no second request, all checked here and below.
    QVERIFY(!controller.save());
    QCOMPARE(controller.runningActions(), 1);

    QTRY_VERIFY(!controller.isBusy(QStringLiteral("save")));
    QVERIFY(controller.busy().isEmpty());
    QCOMPARE(busyChanged.size(), 2);
    QCOMPARE(controller.saved, saved);
    QCOMPARE(feedback.callsOf("errorMessage").size(), errors);
    QCOMPARE(server.requests().size(), 1);

    // Free again: the next tap saves.
    server.on("POST", "/save", kmt::test::FakeReply::json(200, kmt::test::accepted()));
    QVERIFY(controller.save());
    // Counts on from the first run: 1 becomes 2 in the row that succeeds, 0 becomes 1 in the row
    // that fails.
    QTRY_COMPARE(controller.saved, saved + 1);
    QVERIFY(!controller.isBusy(QStringLiteral("save")));
}

void TestBaseController::launchExclusiveKeysAreIndependent() {
    kmt::test::FakeServer server;
    server.on("POST", "/save", kmt::test::FakeReply::json(200, kmt::test::accepted(), 300));
    kmt::EnvSwitcher env;
    env.setBaseUrl(server.baseUrl());
    kmt::httplog::LogPoolManager log;
    kmt::BaseRequest request(&env, &log);
    SavingController controller(&request);
    QVERIFY(controller.save());
    // The same work under another key is accepted while "save" is busy, because exclusion goes by
    // key and not by action.
    QVERIFY(controller.launchExclusive(QStringLiteral("pay"), controller.saveTask()));
    QCOMPARE(controller.busy().size(), 2);
    // Closing the page cancels both: the flags fall with them.
    controller.onClose();
    QTRY_VERIFY(controller.busy().isEmpty());
    QCOMPARE(controller.runningActions(), 0);
    // Longer than the server's delay of 300 ms, so an answer that still got through would have
    // raised `saved` by now.
    QTest::qWait(400);
    QCOMPARE(controller.saved, 0);
}

// Waits `ms`, then fails as the test asks (a request error, a refusal, or nothing).
kmt::Action<> waitThen(int ms, int failure) {
    // The failure comes after a suspension, so the caller can look at the loading flags before the
    // action ends.
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    if (failure == 1)
        throw RequestError(Kind::Connection, QStringLiteral("refused"));
    if (failure == 2)
        throw kmt::ResponseRefused(QStringLiteral("Không được phép"));
}

void TestBaseController::launchRaisesTheLoadingItAsksFor_data() {
    QTest::addColumn<int>("loadingValue");
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("close");
    const std::pair<const char*, kmt::Loading> kinds[] = {{"flag", kmt::Loading::Flag},
                                                          {"overlay", kmt::Loading::Overlay}};
    // Four rows for each indicator, covering success, a lost connection, a refusal and a closed
    // page. With the "none" row that makes 9.
    for (const auto& [name, loading] : kinds) {
        QTest::addRow("%s, success", name) << int(loading) << 0 << false;
        QTest::addRow("%s, no answer", name) << int(loading) << 1 << false;
        QTest::addRow("%s, refused", name) << int(loading) << 2 << false;
        QTest::addRow("%s, page closed", name) << int(loading) << 0 << true;
    }
    // No indicator is asked for, so both flags are expected to stay down from the start.
    QTest::newRow("none") << int(kmt::Loading::None) << 0 << false;
}

// The indicator asked for is up from the start of the action to its end, whatever the end; the
// other stays down.
void TestBaseController::launchRaisesTheLoadingItAsksFor() {
    QFETCH(int, loadingValue);
    const auto loading = kmt::Loading(loadingValue);
    QFETCH(int, failure);
    QFETCH(bool, close);
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    // waitThen() touches no flag itself, so whatever goes up or down is the work of launch() and
    // its second argument.
    controller.launch(waitThen(50, failure), loading);
    QCOMPARE(controller.isLoading(), loading == kmt::Loading::Flag);
    QCOMPARE(controller.isLoadingOverlay(), loading == kmt::Loading::Overlay);
    // Comes right after the launch, well inside the 50 ms wait, so closing has to end an action
    // that is still asleep.
    if (close)
        controller.onClose();
    QTRY_COMPARE(controller.runningActions(), 0);
    QVERIFY(!controller.isLoading());
    QVERIFY(!controller.isLoadingOverlay());
    // Success and closing show nothing; a lost connection and a refusal show one message each.
    QCOMPARE(feedback.calls().size(), failure == 0 ? 0 : 1);
}

void TestBaseController::loadingStaysUpWhileAnotherActionHoldsIt() {
    kmt::test::RecordingFeedback feedback;
    kmt::BaseController controller;
    controller.setFeedback(&feedback);
    // Ends refused after 20 ms while the next one runs for 200 ms, so there is a stretch in which
    // only the second still needs the overlay.
    controller.launch(waitThen(20, 2), kmt::Loading::Overlay);
    controller.launch(waitThen(200, 0), kmt::Loading::Overlay);
    // The first ends refused: its snack bar shows, the overlay stays for the second.
    QTRY_COMPARE(feedback.calls().size(), 1);
    // The end of the first action may give up only its own hold. Simply clearing a shared flag
    // there would fail this check.
    QVERIFY(controller.isLoadingOverlay());
    QTRY_COMPARE(controller.runningActions(), 0);
    QVERIFY(!controller.isLoadingOverlay());
}

namespace {

// A pane that counts its starts and keeps an action waiting.
class PaneController : public kmt::BaseController {
public:
    int started = 0;
    void onInit() override {
        ++started;
        // 5000 ms is far longer than the test runs, so the action is still waiting when the host
        // is closed and deleted.
        launch(waitThen(5000, 0));
        BaseController::onInit();
    }
};

class HostController : public kmt::BaseController {
public:
    PaneController* pane = nullptr;
    // Adopted while the host is being constructed, hence before its onInit(): the pane is made and
    // registered but not yet started.
    explicit HostController(kmt::Registry* registry) { pane = adoptPane(new PaneController, registry); }
};

} // namespace

// Made, registered, started and closed with its host, deleted with it.
void TestBaseController::adoptedPaneLivesWithItsHost() {
    // Declared before the host is made, so it is still there when closing takes the pane out of
    // it.
    kmt::Registry registry;
    kmt::test::RecordingFeedback feedback;
    // Allocated with new and never deleted by hand: deleteWhenIdle() at the end disposes of it.
    // The QPointer below turns null when the pane is destroyed.
    auto* host = new HostController(&registry);
    QPointer<PaneController> pane = host->pane;
    QCOMPARE(pane->parent(), host);
    QCOMPARE(registry.find<PaneController>(), pane.data());
    QCOMPARE(pane->started, 0);
    host->setFeedback(&feedback);
    host->onInit();
    QCOMPARE(pane->started, 1);
    // The feedback was set on the host after the adoption, and the pane still has to end up with
    // the same one.
    QCOMPARE(pane->feedback(), &feedback);
    QCOMPARE(host->panes(), (QList<kmt::BaseController*>{pane.data()}));
    host->onClose();
    QVERIFY(pane->isClosed());
    // Closing takes the pane out of the registry before it is deleted, so a lookup cannot return a
    // closed pane.
    QVERIFY(!registry.isRegistered<PaneController>());
    // The pane's waiting action ends quietly; the host goes at once, the pane with it.
    host->deleteWhenIdle();
    // Checked without waiting: the pane's 5000 ms action must no longer delay the deletion once
    // the host is closed.
    QVERIFY(pane.isNull());
}

void TestBaseController::paneAdoptedLateStartsAtOnce() {
    kmt::Registry registry;
    kmt::BaseController host;
    host.onInit();
    // The template argument sets the type the pane is registered under, so it is found as
    // BaseController. The returned pointer has that type too and needs the cast below.
    auto* pane = host.adoptPane<kmt::BaseController>(new PaneController, &registry);
    // The host was already started, so adoption itself calls the pane's onInit(), and no later
    // start follows.
    QCOMPARE(static_cast<PaneController*>(pane)->started, 1);
    QCOMPARE(registry.find<kmt::BaseController>(), pane);
    host.onClose();
    QVERIFY(pane->isClosed());
    // A closed host starts no pane.
    auto* late = host.adoptPane(new PaneController);
    // The host has been closed by now, so adoption returns the pane but leaves it unstarted.
    QCOMPARE(late->started, 0);
}

// Runs the tests with a QCoreApplication, which is enough for timers and sockets. The .moc include
// after it brings in the generated code for the Q_OBJECT and Q_GADGET classes defined in this
// source file.
QTEST_GUILESS_MAIN(TestBaseController)
#include "tst_base_controller.moc"
