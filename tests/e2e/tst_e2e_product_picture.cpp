// A product's picture chosen on a desktop through the screens, against the sample server: a tap
// on the picture (tablet layout) or the sheet's gallery row (phone layout) opens the system's
// file dialog, the chosen file shows on the editor, and the save gives the product that picture.

#include "e2e_steps.h"

#include "sample_server/sample_server.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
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
        QVERIFY(app.start());
        QVERIFY(kmt::test::signInToSampleShop(app, tablet ? kmt::test::E2eLayout::Tablet
                                                          : kmt::test::E2eLayout::Phone));

        QVERIFY(kmt::test::openProductEditor(app, 401));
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
        // The dialog and its buttons stand inside the program's window, also on a phone's width.
        const QRect window = app.program->window()->frameGeometry();
        QVERIFY2(window.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("dialog %1,%2 %3x%4 in window %5x%6")
                                .arg(dialog->frameGeometry().x())
                                .arg(dialog->frameGeometry().y())
                                .arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())
                                .arg(window.width())
                                .arg(window.height())));
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible() && qobject_cast<QDialogButtonBox*>(button->parent()))
                QVERIFY(window.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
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
