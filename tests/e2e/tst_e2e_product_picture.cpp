// A product's picture chosen on a desktop through the screens, against the sample server: a tap
// on the picture (tablet layout) or the sheet's gallery row (phone layout) opens the system's
// file dialog, the chosen file shows on the editor, and the save gives the product that picture.

#include "e2e_app.h"

#include "kmt_core/route/route_names.h"
#include "kmt_core/wiring/permission.h"
#include "kmt_feat_product/routes/route_page_product.h"
#include "sample_server/sample_server.h"
#include "support/await.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace {

QJsonObject pictureProduct(sample::SampleServer& server, qint64 id) {
    for (const QJsonValue& product :
         server.fixture(QStringLiteral("catalog.json")).value(u"products").toArray())
        if (product.toObject().value(u"id").toInteger() == id)
            return product.toObject();
    return {};
}

QFileDialog* openFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

class TestE2eProductPicture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDesktopPicksThePictureInTheFileDialog_data() {
        QTest::addColumn<bool>("tablet");
        QTest::newRow("tablet layout: the tap opens the dialog") << true;
        QTest::newRow("phone layout: the sheet's gallery row opens it") << false;
    }
    void aDesktopPicksThePictureInTheFileDialog() {
        QFETCH(bool, tablet);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("chanh.png"));
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(file));

        kmt::test::E2eApp app;
        tallyra::AppComposition& program = *app.program;
        QVERIFY(app.start());
        program.window()->resize(tablet ? QSize(1280, 800) : QSize(400, 860));
        QTRY_COMPARE(program.navigator.tabletLayout(), tablet);
        QTRY_COMPARE_WITH_TIMEOUT(program.navigator.currentRoute(), QString(kmt::route_names::login), 10000);
        kmt::test::await(program.appBox.put(QStringLiteral("key_token"),
                                            app.server.issueToken(app.server.sampleUserName())));
        kmt::test::await(program.appBox.put(QStringLiteral("key_com_id"), 2001));
        program.appInfor.lastUser.comId = 2001;
        program.appInfor.lastCompany.id = 2001;
        program.registry.find<kmt::Permission>()->grantFromLogin(kmt::Permission::knownCodes());

        program.navigator.open(kmt::product::RoutePageProduct::prodDetail,
                               kmt::product::ProductDetailArgs{.id = 401}.toArgs());
        KMT_WAIT_FOR_ITEM(app.ui, "productDetailPage");
        QTRY_COMPARE(app.ui.find("productDetailNameInput")->property("text").toString(),
                     QStringLiteral("Cà phê sữa đá"));
        QVERIFY(kmt::test::atRest(app.ui.find("productDetailPage")));
        KMT_CLICK(app.ui, "productDetailImageTap");
        if (!tablet) {
            KMT_WAIT_FOR_ITEM(app.ui, "productDetailFromGallery");
            QVERIFY(kmt::test::atRest(app.ui.find("productDetailFromGallery")));
            KMT_CLICK(app.ui, "productDetailFromGallery");
        }
        QTRY_VERIFY(openFileDialog());
        QFileDialog* dialog = openFileDialog();
        // As a user types the file's path into the dialog's name field.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(file);
        static_cast<QDialog*>(dialog)->accept();
        QTRY_VERIFY(!openFileDialog());
        QTRY_COMPARE(app.ui.find("productDetailPicture")->property("source").toUrl().toLocalFile(), file);

        QVERIFY(kmt::test::atRest(app.ui.find("productDetailSave")));
        KMT_CLICK(app.ui, "productDetailSave");
        QTRY_VERIFY2(pictureProduct(app.server, 401).value(u"imageUrl").toString().endsWith(u"-chanh.png"),
                     qPrintable(pictureProduct(app.server, 401).value(u"imageUrl").toString()));
        // The offscreen platform's note when the dialog's window shows is no fault of a page.
        QStringList problems = app.problems();
        problems.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

KMT_E2E_MAIN(TestE2eProductPicture)
#include "tst_e2e_product_picture.moc"
