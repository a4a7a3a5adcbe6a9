#include "kmt_feat_product/platform/image_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace kmt::product {

QCoro::Task<std::optional<QString>> WidgetImageFileDialog::openImage(QString title) {
    // The widgets' dialog needs the widgets' application object.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        co_return std::nullopt;
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("*.jpg *.jpeg *.png"));
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    dialog->deleteLater();
    if (result != QDialog::Accepted || files.isEmpty())
        co_return std::nullopt;
    co_return files.constFirst();
}

} // namespace kmt::product
