// The popups as the user meets them: drawn in an offscreen window, pressed with real clicks and keys.

#include "kmt_core/theme/get_size_screen.h"
#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/tap_guard.h"
#include "kmt_shared_dep/widget_shared/utils/show_popup.h"
#include "support/map_translator.h"
#include "support/qml_harness.h"

#include <QColor>
#include <QFont>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using Icon = kmt::ShowPopup::IconKind;

namespace {

// Used both as the translation of error_error401 and as a finished message, so the icon test can
// pass either form and expect the same result.
const QString text401 = QStringLiteral("Phiên đăng nhập đã hết hạn. Quý khách vui lòng đăng nhập lại");

// Feeds m_texts. Several tests repeat these texts as literals, so a change here has to be made
// there too.
QHash<QString, QString> popupTexts() {
    return {{"label_close", "Đóng"},
            {"label_cancel", "Hủy"},
            {"label_notification", "Thông báo"},
            {"error_error401", text401},
            {"error_errorConnectTimeOut", "Không có phản hồi từ hệ thống, Quý khách vui lòng thử lại sau"},
            {"error_errorConnectFailedStr",
             "Không thể kết nối tới máy chủ\nQuý khách vui lòng kiểm tra lại kết nối mạng"},
            {"connectInternet_messageUseNoInternet", "Bạn đang không kết nối đến hệ thống TALLYRA"},
            {"connectInternet_offlineContent",
             "Bạn vui lòng kết nối lại internet hoặc chuyển về sử dụng chế độ Offline."},
            {"connectInternet_offlineMode", "Chế độ offline"},
            {"connectInternet_modeNoInternetRecommend",
             "Chỉ sử dụng được tính năng tạo đơn và in đơn hàng ở chế độ này"},
            {"productDetail_backButton", "Quay lại"},
            {"home_createBill", "Tạo đơn hàng"}};
}

// A popup is not itself an item, so the search for a part starts at its contentItem.
QQuickItem* partOf(QObject* popup, const QString& name) {
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return kmt::test::QmlHarness::findItem(content, name);
}

// A part that isn't found gives a text such as "<missing dialogTitle>", so the failed comparison
// names it instead of the test crashing on a null item.
QString textOf(QObject* popup, const QString& name) {
    QQuickItem* item = partOf(popup, name);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
}

// Whether `item` is of the QML type `type` (or one built on it).
bool isA(const QObject* item, const char* type) {
    // The QML engine names types from files like KMTButtonBorder_QMLTYPE_12, with a number that
    // can change between runs. Only the part up to "_QML" is compared, and walking up the
    // superclasses also finds types built on the wanted one. A null item skips the loop and gives
    // false.
    const QByteArray prefix = QByteArray(type) + "_QML";
    for (const QMetaObject* meta = item ? item->metaObject() : nullptr; meta; meta = meta->superClass())
        if (QByteArray(meta->className()).startsWith(prefix))
            return true;
    return false;
}

} // namespace

// The tests share one harness, clock and tap guard, and each gets its own ShowPopup. Because the
// clock is shared and moves only when told to, time between two clicks in a test stands still
// unless the test advances it.
class TestShowPopup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init and cleanup around each test function, and around each data row where a
    // function has a _data twin.
    void init();
    void cleanup();

    void errorPopupShowsTheMessageWithClose();
    void secondErrorPopupIsDropped();
    void errorPopupStaysAwayFromAnOpenDialog();
    void backKeyLeavesErrorAndOfflineDialogsOpen();
    void backKeyClosesAConfirmationWithoutItsActions();
    void twoQuickTapsOnConfirmRunItOnce();
    void enterConfirms();
    void cancelRunsItsAction();
    void customDialogHoldsTheCallersContent();
    void dismissWithNothingOpen();
    void iconFollowsTheErrorKind_data();
    void iconFollowsTheErrorKind();
    void noInternetDialog_data();
    void noInternetDialog();
    void offlineModeDialog();
    void snackBar_data();
    void snackBar();
    void newSnackBarReplacesTheOld();
    void snackBarStaysAboveTheBottomBar_data();
    void snackBarStaysAboveTheBottomBar();

private:
    // Members are destroyed in reverse order, so the texts, declared first, outlive the harness
    // and the popups that show them.
    kmt::test::MapTranslator m_texts{popupTexts()};
    std::unique_ptr<kmt::test::QmlHarness> m_harness;
    std::unique_ptr<kmt::ManualClock> m_clock;
    std::unique_ptr<kmt::TapGuard> m_guard;
    // Declared last and so destroyed first: it was given pointers to the harness's engine and to
    // the guard, and the guard was built on the clock.
    std::unique_ptr<kmt::ShowPopup> m_popup;
};

// One harness for the run: the controls' style is chosen once per process.
void TestShowPopup::initTestCase() {
    m_harness = std::make_unique<kmt::test::QmlHarness>();
    // One guard for the run, as in the program: the dialogs' own buttons ask it too.
    m_clock = std::make_unique<kmt::ManualClock>();
    // The guard takes its time from the manual clock, which keeps tap timing independent of how
    // fast the tests run.
    m_guard = std::make_unique<kmt::TapGuard>(*m_clock);
    m_harness->registry().put(m_guard.get());
    m_harness->window().show();
    // A failure here makes Qt Test skip the test functions, which could not click in a window that
    // isn't exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&m_harness->window()));
}

void TestShowPopup::init() {
    // Past any tap window of the previous test.
    m_clock->advance(10000);
    // Engine and guard are the shared ones; attach then hands over the window's content item
    // before a test shows its first popup.
    m_popup = std::make_unique<kmt::ShowPopup>(&m_harness->engine(), m_guard.get());
    m_popup->attach(m_harness->window().contentItem());
}

void TestShowPopup::cleanup() {
    // The QML check comes first, while the popups of the test still exist. The ShowPopup is then
    // deleted, so the next test starts from an empty dialog list.
    KMT_VERIFY_QML_CLEAN(*m_harness);
    m_popup.reset();
}

void TestShowPopup::errorPopupShowsTheMessageWithClose() {
    m_popup->showErrorMessage(text401);
    QCOMPARE(m_popup->openDialogCount(), 1);
    QObject* dialog = m_popup->openDialogs().first();
    // A Qt Quick popup reports opened only after its enter transition has ended, so the tests wait
    // for it before they click or press keys.
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(textOf(dialog, "dialogMessage"), text401);
    // label holds the translation key, not "Đóng", whereas the message above is compared as
    // finished text.
    QCOMPARE(partOf(dialog, "closeButton")->property("label").toString(), QStringLiteral("label_close"));
    QCOMPARE(dialog->property("modal").toBool(), true);
    KMT_CLICK(*m_harness, partOf(dialog, "closeButton"));
    // There is no wait here: the dialog has to be off the list once the click is handled, whether
    // or not it is still fading out.
    QCOMPARE(m_popup->openDialogCount(), 0);
}

void TestShowPopup::secondErrorPopupIsDropped() {
    m_popup->showErrorMessage("first");
    m_popup->showErrorMessage("second");
    QCOMPARE(m_popup->openDialogCount(), 1);
    QCOMPARE(textOf(m_popup->openDialogs().first(), "dialogMessage"), QStringLiteral("first"));
    KMT_CLICK(*m_harness, partOf(m_popup->openDialogs().first(), "closeButton"));
    // The count is 0 and not 1, so "second" was dropped rather than queued to follow "first". The
    // third message then shows that closing the dialog lifts the block.
    QCOMPARE(m_popup->openDialogCount(), 0);
    m_popup->showErrorMessage("third");
    QCOMPARE(m_popup->openDialogCount(), 1);
    QCOMPARE(textOf(m_popup->openDialogs().first(), "dialogMessage"), QStringLiteral("third"));
}

void TestShowPopup::errorPopupStaysAwayFromAnOpenDialog() {
    m_popup->showDialogConfirm(
        "Xóa?", "label_delete", [] {}, {}, "label_cancel", "label_notification");
    // An error message gives way to the confirmation that is already open, so the count stays at
    // 1. The notification below stacks on top instead, which makes the count 2 and puts the newest
    // dialog last in openDialogs().
    m_popup->showErrorMessage("error");
    QCOMPARE(m_popup->openDialogCount(), 1);
    m_popup->showDialogNotification("notice", {}, true);
    QCOMPARE(m_popup->openDialogCount(), 2);
    QCOMPARE(textOf(m_popup->openDialogs().last(), "dialogMessage"), QStringLiteral("notice"));
}

void TestShowPopup::backKeyLeavesErrorAndOfflineDialogsOpen() {
    m_popup->showErrorMessage("error");
    QTRY_VERIFY(m_popup->openDialogs().first()->property("opened").toBool());
    QTest::keyClick(&m_harness->window(), Qt::Key_Escape);
    // Qt Quick popups can treat both Escape and Back as a request to close, so both are tried.
    QTest::keyClick(&m_harness->window(), Qt::Key_Back);
    // A tap beside the dialog does nothing either.
    QTest::mouseClick(&m_harness->window(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(m_popup->openDialogCount(), 1);
    QVERIFY(m_popup->openDialogs().first()->property("visible").toBool());
    // Closing from code still works on a dialog that ignores keys. It must also empty the list,
    // because first() below is expected to be the offline dialog.
    m_popup->dismissDialog();

    int ran = 0;
    m_popup->showDialogOfflineMode([&ran] { ++ran; });
    QTRY_VERIFY(m_popup->openDialogs().first()->property("opened").toBool());
    QTest::keyClick(&m_harness->window(), Qt::Key_Escape);
    QCOMPARE(m_popup->openDialogCount(), 1);
    QCOMPARE(ran, 0);
}

void TestShowPopup::backKeyClosesAConfirmationWithoutItsActions() {
    int confirmed = 0;
    int cancelled = 0;
    m_popup->showDialogConfirm(
        "Xóa?", "label_delete", [&] { ++confirmed; }, [&] { ++cancelled; }, "label_cancel",
        "label_notification");
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(textOf(dialog, "dialogTitle"), QStringLiteral("Thông báo"));
    // Here Escape does close the dialog, but it counts as no answer: neither the confirm nor the
    // cancel action may run.
    QTest::keyClick(&m_harness->window(), Qt::Key_Escape);
    QCOMPARE(m_popup->openDialogCount(), 0);
    QCOMPARE(confirmed, 0);
    QCOMPARE(cancelled, 0);
}

void TestShowPopup::twoQuickTapsOnConfirmRunItOnce() {
    int confirmed = 0;
    m_popup->showDialogConfirm(
        "Xóa?", "label_delete", [&] { ++confirmed; }, {}, "label_cancel", "label_notification");
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    QQuickItem* confirm = partOf(dialog, "confirmButton");
    // Both taps reach the button before the dialog is gone.
    QMetaObject::invokeMethod(confirm, "activated", Q_ARG(bool, false));
    // The signal is sent directly because the first call already takes the dialog off the list.
    // The second call still uses the button, so closing must not delete it on the spot. The manual
    // clock hasn't moved in between, which makes the two taps simultaneous for the guard.
    QMetaObject::invokeMethod(confirm, "activated", Q_ARG(bool, false));
    QCOMPARE(confirmed, 1);
    QCOMPARE(m_popup->openDialogCount(), 0);
}

void TestShowPopup::enterConfirms() {
    int confirmed = 0;
    m_popup->showDialogConfirm(
        "Xóa?", "label_delete", [&] { ++confirmed; }, {}, "label_cancel", "label_notification");
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    // The window passes Return to the item with active focus, so the key is sent only after the
    // dialog has given focus to its confirm button.
    QTRY_VERIFY(partOf(dialog, "confirmButton")->hasActiveFocus());
    QTest::keyClick(&m_harness->window(), Qt::Key_Return);
    QCOMPARE(confirmed, 1);
    QCOMPARE(m_popup->openDialogCount(), 0);
}

void TestShowPopup::cancelRunsItsAction() {
    int confirmed = 0;
    int cancelled = 0;
    m_popup->showDialogConfirm(
        "Xóa?", "label_delete", [&] { ++confirmed; }, [&] { ++cancelled; }, "label_cancel",
        "label_notification");
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    // Found by the name its QML file gives it.
    KMT_WAIT_FOR_ITEM(*m_harness, "confirmDialog");
    KMT_CLICK(*m_harness, partOf(dialog, "cancelButton"));
    // Unlike Escape, the cancel button runs the cancel action, and the dialog closes as well.
    QCOMPARE(cancelled, 1);
    QCOMPARE(confirmed, 0);
    QCOMPARE(m_popup->openDialogCount(), 0);
    // The list is already empty at this point, but the QML item may stay until its closing has
    // finished, so its disappearance is waited for.
    KMT_WAIT_FOR_ITEM_GONE(*m_harness, "confirmDialog");
}

void TestShowPopup::customDialogHoldsTheCallersContent() {
    QQmlComponent content(&m_harness->engine());
    content.setData("import QtQuick\nText { objectName: \"callerContent\"; text: \"Chọn bàn\" }", QUrl());
    // On a mistake in the QML text above, the test stops here and prints the engine's error.
    QVERIFY2(content.isReady(), qPrintable(content.errorString()));
    // Assigning an undeclared name in non-strict JavaScript creates a property on the global
    // object. The last check of this test reads it back from there to see that the callback ran.
    QJSValue confirmed = m_harness->engine().evaluate("(function() { confirmedFromJs = true; })");
    // The default QJSValue is undefined, so no function is given for cancelling. The colour at the
    // end is the one expected on the title.
    m_popup->showDialogCustom(&content, "label_accept", confirmed, QJSValue(), "label_cancel", "Chọn",
                              QColor("blue"));
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(textOf(dialog, "callerContent"), QStringLiteral("Chọn bàn"));
    QCOMPARE(textOf(dialog, "dialogTitle"), QStringLiteral("Chọn"));
    QCOMPARE(partOf(dialog, "dialogTitle")->property("color").value<QColor>(), QColor("blue"));
    // A plain confirmation focuses its confirm button, as enterConfirms relies on; with the
    // caller's own content inside, the button must not hold the focus.
    QVERIFY(!partOf(dialog, "confirmButton")->hasActiveFocus());
    KMT_CLICK(*m_harness, partOf(dialog, "confirmButton"));
    QCOMPARE(m_popup->openDialogCount(), 0);
    QVERIFY(m_harness->engine().globalObject().property("confirmedFromJs").toBool());
}

void TestShowPopup::dismissWithNothingOpen() {
    // A sibling item under the same parent the popups are attached to. Dismissing with no dialog
    // open must leave it where it is.
    QQuickItem page(m_harness->window().contentItem());
    m_popup->dismissDialog();
    QCOMPARE(m_popup->openDialogCount(), 0);
    QVERIFY(page.parentItem() == m_harness->window().contentItem());
}

void TestShowPopup::iconFollowsTheErrorKind_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<Icon>("icon");
    // The same error can come as a translation key or as the translated text, and both have to
    // give the same icon. A message that matches no known error, such as "Hết hàng", gets the
    // bell.
    QTest::newRow("401 key") << "error_error401" << Icon::Warning;
    QTest::newRow("401 text") << text401 << Icon::Warning;
    QTest::newRow("time-out key") << "error_errorConnectTimeOut" << Icon::Timeout;
    QTest::newRow("no connection text")
        << popupTexts().value("error_errorConnectFailedStr") << Icon::NoConnection;
    QTest::newRow("anything else") << "Hết hàng" << Icon::Bell;
}

void TestShowPopup::iconFollowsTheErrorKind() {
    QFETCH(QString, message);
    QFETCH(Icon, icon);
    // Checked in two steps, first the mapping alone and then the value that arrives at the icon in
    // the dialog, where the enumerator is read as its integer.
    QCOMPARE(kmt::ShowPopup::iconKindFor(message), icon);
    m_popup->showDialogNotification(message, {}, true);
    QCOMPARE(partOf(m_popup->openDialogs().first(), "dialogIcon")->property("kind").toInt(), int(icon));
}

void TestShowPopup::noInternetDialog_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(420, 860);
    QTest::newRow("tablet") << QSize(1280, 800);
}

// A white box two thirds of the window high; under the texts an outlined "Quay lại" and a filled
// "Tạo đơn hàng" in small type, side by side, equal, 40 high.
void TestShowPopup::noInternetDialog() {
    QFETCH(QSize, size);
    m_harness->window().resize(size);
    // Resizing takes effect later, so the test waits for the content item; otherwise the box below
    // could be measured against the previous row's window.
    QTRY_COMPARE(m_harness->window().contentItem()->size(), QSizeF(size));
    int orders = 0;
    m_popup->showDialogNoInternet([&] { ++orders; });
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(textOf(dialog, "noInternetTitle"),
             QStringLiteral("Bạn đang không kết nối đến hệ thống TALLYRA"));
    QCOMPARE(textOf(dialog, "noInternetRecommend"),
             QStringLiteral("Chỉ sử dụng được tính năng tạo đơn và in đơn hàng ở chế độ này"));
    QQuickItem* box = partOf(dialog, "noInternetBox");
    QVERIFY(box);
    // The factor 2.0 keeps this in floating point: a height of 860 gives 573.33, where integer
    // division would give 573. For doubles QCOMPARE tolerates tiny rounding differences.
    QCOMPARE(box->height(), size.height() * 2.0 / 3.0);
    QCOMPARE(box->property("radius").toReal(), 8.0);
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::white));
    QQuickItem* back = partOf(dialog, "backButton");
    QQuickItem* create = partOf(dialog, "createOrderButton");
    QVERIFY(back && create);
    // The type tells the outlined button from the filled one, which text and size alone would not
    // show.
    QVERIFY(isA(back, "KMTButtonBorder"));
    QVERIFY(isA(create, "KMTElevatedButton"));
    // Both buttons name their text "buttonTitle", so each search starts inside its own button
    // rather than at the dialog.
    QCOMPARE(kmt::test::QmlHarness::findItem(back, "buttonTitle")->property("text").toString(),
             QStringLiteral("Quay lại"));
    QQuickItem* createTitle = kmt::test::QmlHarness::findItem(create, "buttonTitle");
    QCOMPARE(createTitle->property("text").toString(), QStringLiteral("Tạo đơn hàng"));
    // A font's pixel size is an integer, so the size from the theme is rounded before the
    // comparison.
    QCOMPARE(createTitle->property("font").value<QFont>().pixelSize(),
             qRound(kmt::AppDimensQml::fontSmall()));
    QCOMPARE(back->height(), 40.0);
    QCOMPARE(create->height(), 40.0);
    QCOMPARE(back->width(), create->width());
    QCOMPARE(back->y(), create->y());
    // The order button leaves closing to its action.
    KMT_CLICK(*m_harness, partOf(dialog, "createOrderButton"));
    QCOMPARE(orders, 1);
    QCOMPARE(m_popup->openDialogCount(), 1);
    // The clock stood still since the click on the order button. Moving it on keeps the guard from
    // taking the next click as a repeat of that one.
    m_clock->advance(2001);
    KMT_CLICK(*m_harness, partOf(dialog, "backButton"));
    QCOMPARE(m_popup->openDialogCount(), 0);
    // Going back closes the dialog without running the order action again, so the count remains at
    // 1.
    QCOMPARE(orders, 1);
}

void TestShowPopup::offlineModeDialog() {
    int chosen = 0;
    m_popup->showDialogOfflineMode([&] { ++chosen; });
    QObject* dialog = m_popup->openDialogs().first();
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(textOf(dialog, "offlineMessage"), QStringLiteral("Bạn đang không kết nối đến hệ thống TALLYRA"));
    QCOMPARE(textOf(dialog, "offlineContent"),
             QStringLiteral("Bạn vui lòng kết nối lại internet hoặc chuyển về sử dụng chế độ Offline."));
    // Unlike the order button of the no-internet dialog, this button closes its dialog in addition
    // to running the action.
    KMT_CLICK(*m_harness, partOf(dialog, "offlineModeButton"));
    QCOMPARE(chosen, 1);
    QCOMPARE(m_popup->openDialogCount(), 0);
}

void TestShowPopup::snackBar_data() {
    // The optional gives three states: empty for a neutral bar, true for success and false for
    // failure.
    QTest::addColumn<std::optional<bool>>("isSuccess");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("neutral") << std::optional<bool>() << QColor("#F0EFF2") << QColor("black");
    QTest::newRow("success") << std::optional<bool>(true) << QColor("#09B409") << QColor("white");
    // In 8-bit channels this is red 239, green 68, blue 68 with alpha 204, so this background is
    // partly transparent.
    QTest::newRow("failure") << std::optional<bool>(false) << QColor::fromRgbF(0.937f, 0.267f, 0.267f, 0.8f)
                             << QColor("white");
}

void TestShowPopup::snackBar() {
    QFETCH(std::optional<bool>, isSuccess);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    m_popup->showSnackBar("Đã lưu", 3000, isSuccess);
    QObject* bar = m_popup->currentSnackBar();
    QVERIFY(bar);
    QCOMPARE(bar->property("text").toString(), QStringLiteral("Đã lưu"));
    QCOMPARE(bar->property("duration").toInt(), 3000);
    // Comparing rgba() values works on 8 bits per channel, so small differences from the
    // floating-point colour above don't matter.
    QCOMPARE(bar->property("barColor").value<QColor>().rgba(), background.rgba());
    QCOMPARE(bar->property("textColor").value<QColor>(), text);
    // Snack bars are no dialogs: the error popup still shows.
    QCOMPARE(m_popup->openDialogCount(), 0);
    QTRY_VERIFY(bar->property("opened").toBool());
    KMT_CLICK(*m_harness, partOf(bar, "snackBarClose"));
    // It slides out now.
    QVERIFY(!bar->property("opened").toBool());
}

void TestShowPopup::newSnackBarReplacesTheOld() {
    m_popup->showSnackBar("one", 2000, std::nullopt);
    // A QPointer turns null when its object is deleted, so the check below can tell whether the
    // old bar still exists.
    QPointer<QObject> first = m_popup->currentSnackBar();
    m_popup->showSnackBar("two", 2000, std::nullopt);
    QVERIFY(m_popup->currentSnackBar() != first);
    // The old bar is replaced as the current one straight away, yet still exists and is no longer
    // opened, which leaves it time to slide out.
    QVERIFY(first);
    QVERIFY(!first->property("opened").toBool());
    QCOMPARE(m_popup->currentSnackBar()->property("text").toString(), QStringLiteral("two"));
}

// A page as the screens build them: content, then a bottom bar of action buttons (or, with
// `tabs`, a page whose footer is the main page's tabs).
// A page with one kind of bottom bar: "buttons" (two buttons on a band), "tabs" (a footer),
// "continue" (a rounded bar drawn as a rectangle that takes taps through a mouse area, as the goods
// receipt's continue bar) or "tapBoxes" (boxes that take taps through a tap handler, as the
// kitchen's action boxes), over a list that fills the page.
const QByteArray bottomBarPage = R"(
    import QtQuick
    import QtQuick.Controls
    import QtQuick.Layouts
    Page {
        id: page
        property string kind: "buttons"
        footer: Rectangle { objectName: "tabsFooter"; visible: page.kind === "tabs"; height: visible ? 60 : 0; color: "white" }
        MouseArea {
            anchors.fill: parent
            ListView { anchors.fill: parent; model: 40; delegate: Text { text: "row " + index } }
        }
        Rectangle {
            objectName: "bottomBar"
            visible: page.kind === "buttons"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 72
            RowLayout {
                anchors.fill: parent
                anchors.margins: 12
                Button { objectName: "cancelButton"; text: "Hủy"; Layout.fillWidth: true }
                Button { objectName: "saveButton"; text: "Lưu"; Layout.fillWidth: true }
            }
        }
        Rectangle {
            objectName: "continue"
            visible: page.kind === "continue"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 40
            radius: 8
            color: "steelblue"
            MouseArea { anchors.fill: parent }
        }
        Row {
            objectName: "tapBoxes"
            visible: page.kind === "tapBoxes"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            spacing: 4
            Repeater {
                model: 2
                Rectangle { width: 50; height: 24; border.width: 1; TapHandler {} }
            }
        }
    })";

// Runs each kind of bottom bar at a phone and a tablet size. The kind picks which bar of
// bottomBarPage is visible, and the text decides how tall the snack bar grows.
void TestShowPopup::snackBarStaysAboveTheBottomBar_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    const QString shortText = QStringLiteral("Đã lưu");
    // The session-expired text and more: it wraps over several lines on a phone.
    const QString longText = text401 + QStringLiteral(". ") + text401 + QStringLiteral(". ") + text401;
    const QString buttons = QStringLiteral("buttons");
    const QString tabs = QStringLiteral("tabs");
    QTest::newRow("phone, action buttons") << QSize(390, 844) << buttons << shortText;
    QTest::newRow("phone, action buttons, long text") << QSize(390, 844) << buttons << longText;
    QTest::newRow("phone, tabs, long text") << QSize(390, 844) << tabs << longText;
    QTest::newRow("tablet, action buttons") << QSize(1280, 800) << buttons << longText;
    QTest::newRow("tablet, tabs") << QSize(1280, 800) << tabs << shortText;
    QTest::newRow("phone, continue bar") << QSize(390, 844) << QStringLiteral("continue") << shortText;
    QTest::newRow("tablet, continue bar") << QSize(1280, 800) << QStringLiteral("continue") << longText;
    QTest::newRow("phone, tap boxes") << QSize(390, 844) << QStringLiteral("tapBoxes") << shortText;
    QTest::newRow("tablet, tap boxes") << QSize(1280, 800) << QStringLiteral("tapBoxes") << shortText;
}

// Loads a page with one bottom bar, notes where that bar starts, then shows a snack bar and
// compares the two in window coordinates.
void TestShowPopup::snackBarStaysAboveTheBottomBar() {
    QFETCH(QSize, size);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    m_harness->window().resize(size);
    QTRY_COMPARE(m_harness->window().contentItem()->size(), QSizeF(size));
    // The page gets the window's size along with its kind, because its bars are anchored to its
    // bottom edge.
    auto* page = qobject_cast<QQuickItem*>(m_harness->loadText(
        bottomBarPage, {{"kind", kind}, {"width", size.width()}, {"height", size.height()}}));
    QVERIFY(page);
    QQuickItem* window = m_harness->window().contentItem();
    // For "buttons" the limit is the Save button itself, not the band around it. The kinds
    // "continue" and "tapBoxes" are also the object names of their bars, so they are looked up
    // unchanged.
    QQuickItem* bar = m_harness->find(kind == QLatin1String("tabs")      ? QStringLiteral("tabsFooter")
                                      : kind == QLatin1String("buttons") ? QStringLiteral("saveButton")
                                                                         : kind);
    QVERIFY(bar);
    // Layouts and positioners set their sizes after loading; the row of tap boxes, for one, gets
    // its height from the boxes its Repeater makes. Mapping earlier could give a wrong top edge.
    QTRY_VERIFY(bar->height() > 0);
    // On the 844 high phone page, for example, the continue bar starts at 844 - 12 - 40 = 792 and
    // the tap boxes at 844 - 8 - 24 = 812.
    const qreal barTop = bar->mapRectToItem(window, QRectF(0, 0, bar->width(), bar->height())).top();

    m_popup->showSnackBar(text, 2000, false);
    QObject* snack = m_popup->currentSnackBar();
    QVERIFY(snack);
    QTRY_VERIFY(snack->property("opened").toBool());
    auto* content = snack->property("contentItem").value<QQuickItem*>();
    // The parent of a popup's contentItem is the item that also spans padding and background, so
    // it gives the bar's full outline.
    QQuickItem* box = content->parentItem();
    // Once it has come to rest: inside the window, wholly above the bottom bar.
    QTRY_COMPARE(snack->property("slide").toReal(), 0.0);
    const QRectF placed = box->mapRectToItem(window, QRectF(0, 0, box->width(), box->height()));
    // A long text makes the bar grow, and staying above the bottom bar must not push it out over
    // the top of the window.
    QVERIFY2(placed.top() >= 0, qPrintable(QString::number(placed.top())));
    // Half a pixel is allowed for positions that don't fall on whole pixels.
    QVERIFY2(placed.bottom() <= barTop + 0.5,
             qPrintable(
                 QStringLiteral("bar ends at %1, bottom bar starts at %2").arg(placed.bottom()).arg(barTop)));
    // The whole text shows: the bar is as tall as its wrapped text.
    QQuickItem* message = partOf(snack, "snackBarText");
    // implicitHeight is what the text needs once wrapped at its width; a smaller height would mean
    // lines are cut off or spill out.
    QVERIFY(message->height() >= message->implicitHeight() - 0.5);
    QVERIFY(placed.height() >= message->height());
    // The row's tag is part of the name, so the rows don't share one picture name.
    KMT_SCREENSHOT(*m_harness, QStringLiteral("snack_bar_") + QString::fromLatin1(QTest::currentDataTag()));
    // The harness lives on for the next row, where find() must not come across the bar of this
    // page.
    m_harness->unloadAll();
}

QTEST_MAIN(TestShowPopup)
#include "tst_show_popup.moc"
