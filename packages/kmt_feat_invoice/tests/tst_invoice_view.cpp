// The invoice PDF view's sharing: the file it takes, the phone's share sheet and its answers, and
// the desktop's saved picture, replaced by the next share and opened through a local-file address.

#include "kmt_assets/translations/app_translation.h"
#include "kmt_core/utils/translate.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_invoice/invoice/view_pdf/invoice_view_controller.h"
#include "support/app_fixture.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kmt;
using namespace kmt::invoice;

namespace {

// Records every address instead of opening it.
class ViewRecordingLauncher : public UrlLauncher {
public:
    // Both conditions must hold, so the switch can only take an address away: one that the real
    // launcher rejects stays rejected even with `openable` true.
    bool canLaunch(const QUrl& url) const override { return openable && UrlLauncher::canLaunch(url); }
    bool launch(const QUrl& url) override {
        launched.append(url);
        return true;
    }

    bool openable = true;
    QList<QUrl> launched;
};

// Answers the share sheet as scripted.
class ViewScriptedShare : public FileShare {
public:
    // The answer is read when the call runs, so a test sets `answer` before it calls
    // shareInvoice().
    QCoro::Task<ShareResult> shareFiles(QStringList paths) override {
        shared.append(paths);
        co_return answer;
    }

    ShareResult answer;
    QList<QStringList> shared;
};

// Ending the painter finishes the document, so the file is complete on disk by the time the
// function returns.
void writeViewPdf(const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawRect(QRect(100, 100, 2000, 1000));
    painter.end();
}

QImage viewPicture(Qt::GlobalColor colour) {
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestInvoiceView : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AppFixture> app;
    std::unique_ptr<QTemporaryDir> folder;
    // The views keep bare pointers to these two, which works because the test object outlives
    // every view. They also live on from one test to the next, hence the resets in init().
    ViewRecordingLauncher launcher;
    ViewScriptedShare share;
    QString pdfPath;

    // The feedback is set before onInit(), so anything reported while opening is recorded as well.
    // The returned view points into `app`; each test holds it in a local, which is destroyed
    // before cleanup() frees the fixture.
    std::unique_ptr<InvoiceViewControllerImp> openView(bool phone, const QString& file,
                                                       const QString& id = "42") {
        InvoicePdfArgs args;
        args.filePath = file;
        args.idInvoice = id;
        InvoiceSharing sharing;
        sharing.share = &share;
        sharing.launcher = &launcher;
        sharing.phone = phone;
        auto view = std::make_unique<InvoiceViewControllerImp>(&app->request, args, sharing);
        view->setFeedback(&app->feedback);
        view->onInit();
        return view;
    }

private Q_SLOTS:
    // The phone share rows compare translated texts, so the translation has to be installed before
    // any of them runs.
    void initTestCase() {
        KMT_TEST_INIT();
        QVERIFY(AppTranslation::install(*QCoreApplication::instance()));
    }
    // QTest calls this before each test function and again before each data row, so every row
    // starts with a fresh fixture, a new PDF and empty records.
    void init() {
        app = std::make_unique<test::AppFixture>();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        pdfPath = folder->filePath("INV_05032024.pdf");
        writeViewPdf(pdfPath);
        launcher.launched.clear();
        launcher.openable = true;
        share.shared.clear();
        share.answer = {};
        // The picture's path comes from Permission and not from `folder`, so it is removed by
        // name. One left by an earlier test would fail the check that nothing was saved, and would
        // let the checks that a picture exists pass without a save.
        QFile::remove(Permission::getPath(InvoiceViewControllerImp::imageFileName("42")));
    }
    void cleanup() {
        app.reset();
        folder.reset();
    }

    void onlyAReadableFileIsShown_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("shown");
        QTest::newRow("the written PDF") << "pdf" << true;
        QTest::newRow("no path") << "" << false;
        QTest::newRow("a file that is not there") << "missing" << false;
        QTest::newRow("a folder") << "folder" << false;
    }
    void onlyAReadableFileIsShown() {
        QFETCH(QString, which);
        QFETCH(bool, shown);
        // The missing file is named inside the existing folder, so only the file itself is absent.
        // The empty `which` falls through to the last branch and gives a null path.
        const QString file = which == "pdf"       ? pdfPath
                             : which == "missing" ? folder->filePath("none.pdf")
                             : which == "folder"  ? folder->path()
                                                  : QString();
        auto view = openView(false, file);
        QCOMPARE(view->hasFile(), shown);
        QCOMPARE(view->pdfUrl().isLocalFile(), shown);
        if (shown)
            QCOMPARE(view->pdfUrl().toLocalFile(), QFileInfo(pdfPath).absoluteFilePath());
        // Without a file there is nothing to share.
        QSignalSpy capture(view.get(), &InvoiceViewController::captureRequested);
        view->shareInvoice();
        // The count is compared straight after the call, without running the event loop: the
        // request for a capture has to be emitted within shareInvoice() itself.
        QCOMPARE(capture.size(), shown ? 1 : 0);
    }

    void aPhoneShareSaysWhereTheFileWent_data() {
        // The status travels as an int, which a QTest column takes without any registration, and
        // is cast back in the test.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("done: the target") << int(ShareResult::Status::Success) << "com.zing.zalo"
                                          << "Đã chia sẻ tới: com.zing.zalo";
        QTest::newRow("dismissed") << int(ShareResult::Status::Dismissed) << ""
                                   << "Huỷ chia sẻ";
        QTest::newRow("unavailable") << int(ShareResult::Status::Unavailable) << ""
                                     << "Huỷ chia sẻ";
    }
    void aPhoneShareSaysWhereTheFileWent() {
        QFETCH(int, status);
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        share.answer = {ShareResult::Status(status), raw};
        auto view = openView(true, pdfPath);
        QSignalSpy capture(view.get(), &InvoiceViewController::captureRequested);
        view->shareInvoice();
        // The share runs as an action, so the event loop is run until none is left; only then is
        // the answer sure to have reached the snack bar.
        QTRY_COMPARE(view->runningActions(), 0);
        QCOMPARE(share.shared, (QList<QStringList>{{QFileInfo(pdfPath).absoluteFilePath()}}));
        QCOMPARE(capture.size(), 0);
        const auto snacks = app->feedback.callsOf("snackBar");
        QCOMPARE(snacks.size(), 1);
        QCOMPARE(snacks.first().text, shown);
        // The neutral style.
        QVERIFY(!snacks.first().isSuccess.has_value());
        QVERIFY(launcher.launched.isEmpty());
    }

    // A desktop share has two halves: shareInvoice() asks for a capture, and captured() saves the
    // picture and opens it. No page is attached here, so the test plays its part and hands over a
    // picture of its own, red first and then blue.
    void twoDesktopSharesWriteOneFileAndOpenItTwice() {
        auto view = openView(false, pdfPath);
        QSignalSpy capture(view.get(), &InvoiceViewController::captureRequested);
        view->shareInvoice();
        QCOMPARE(capture.size(), 1);
        view->captured(viewPicture(Qt::red));
        const QString path = Permission::getPath("invoice_42.png");
        QVERIFY(QFile::exists(path));
        view->shareInvoice();
        view->captured(viewPicture(Qt::blue));
        QCOMPARE(capture.size(), 2);
        // The wildcard also finds a numbered sibling such as invoice_42_1.png, which a check for
        // the exact name would miss.
        const QStringList written =
            QDir(QFileInfo(path).absolutePath()).entryList({"invoice_42*"}, QDir::Files);
        QCOMPARE(written, QStringList{"invoice_42.png"});
        // The second replaced the first.
        const QImage saved(path);
        // PNG keeps colours exactly and the picture has a single colour, so any pixel inside its
        // 40 by 30 area tells which share was written last.
        QCOMPARE(saved.pixelColor(5, 5), QColor(Qt::blue));
        QCOMPARE(launcher.launched.size(), 2);
        for (const QUrl& url : launcher.launched) {
            QVERIFY(url.isLocalFile());
            QCOMPARE(url.toLocalFile(), path);
        }
        QVERIFY(app->feedback.calls().isEmpty());
    }

    void aCaptureWithoutPictureSavesNothing() {
        auto view = openView(false, pdfPath);
        view->shareInvoice();
        // A null image stands for a capture that produced nothing. It must end the share without a
        // file, a launch or a message.
        view->captured(QImage());
        QVERIFY(!QFile::exists(Permission::getPath("invoice_42.png")));
        QVERIFY(launcher.launched.isEmpty());
        QVERIFY(app->feedback.calls().isEmpty());
    }

    void anAddressTheSystemCannotOpenLeavesThePictureSaved() {
        launcher.openable = false;
        auto view = openView(false, pdfPath);
        // captured() is called without a shareInvoice() before it: saving depends only on the
        // picture handed over. The file must be there although the launcher then declines its
        // address.
        view->captured(viewPicture(Qt::green));
        QVERIFY(QFile::exists(Permission::getPath("invoice_42.png")));
        QVERIFY(launcher.launched.isEmpty());
        QVERIFY(app->feedback.calls().isEmpty());
    }

    void theSavedPictureOpensAtItsLocalAddress_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/home/an/Documents/invoice_7.png";
        // Read as address text, the hash would start a fragment and cut the path off after "Hoá
        // đơn "; in the next row the percent sign would start an escape. Both must survive the
        // round trip through the URL.
        QTest::newRow("a blank and a hash in a folder") << "/home/an/Hoá đơn #2/invoice_7.png";
        QTest::newRow("a percent sign") << "/home/an/100% lãi/invoice_7.png";
    }
    void theSavedPictureOpensAtItsLocalAddress() {
        QFETCH(QString, path);
        const QUrl url = InvoiceViewControllerImp::imageUrl(path);
        QVERIFY(url.isValid());
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), path);
        // Nothing of the path is taken for a fragment or a query.
        QVERIFY(url.fragment().isEmpty());
        QVERIFY(url.query().isEmpty());
        // init() has set `openable` to true, so the answer here is that of the real launcher's own
        // check.
        QVERIFY(launcher.canLaunch(url));
    }

    void aDocumentKeptFromItsPageGoesAfterItsGrace() {
        auto view = openView(false, pdfPath);
        QPointer<QObject> document;
        {
            QObject page;
            // As a child of `page` the document would be destroyed at the closing brace unless
            // keepWhileDrawn() takes it out of that parent's hands. The QPointer turns null at
            // destruction, so it shows both that the document survives the page and that it is not
            // leaked.
            document = new QObject(&page);
            view->keepWhileDrawn(document, 100);
        }
        // The page has gone without it; it goes once its grace is over.
        QVERIFY(document);
        QTRY_VERIFY(!document);
    }

    void theIdNamesThePictureWithinTheDocumentsFolder() {
        // A server's id cannot point outside the documents folder.
        auto view = openView(false, pdfPath, "../../etc/7");
        // The bytes need not form a real picture, since only the resulting path is checked.
        const QString path = view->shareInvoiceWin(QByteArray("png"));
        QVERIFY(!path.isEmpty());
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(Permission::getPath("x")).absolutePath());
        // Removing the file also proves that it was written. It has to go here because init()
        // clears only the picture of id 42.
        QVERIFY(QFile::remove(path));
    }
};

// The test class is declared in a source file, so its generated meta-object code is included after
// it; QTest finds the test slots through that code.
QTEST_MAIN(TestInvoiceView)
#include "tst_invoice_view.moc"
