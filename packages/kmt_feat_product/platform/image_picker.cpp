#include "kmt_feat_product/platform/image_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QLayout>
#include <QPointer>
#include <QWindow>

namespace kmt::product {

namespace {

// The program's own window: the one with the focus, else the first one shown.
QWindow* programWindow() {
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            return window;
    return nullptr;
}

// The dialog stands inside the program's window, buttons included: a phone-sized window is
// narrower and lower than the dialog's own size, which left its buttons off screen.
void fitInto(QFileDialog& dialog, const QWindow* window) {
    if (!window)
        return;
    const QRect area = window->geometry();
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    dialog.setMinimumSize(0, 0);
    const QSize frame = dialog.frameGeometry().size() - dialog.geometry().size();
    const QSize room = area.size() - frame;
    const QSize size = dialog.size().boundedTo(room);
    dialog.resize(size);
    const QRect placed(QPoint(), size + frame);
    dialog.move(area.center() - placed.center());
}

} // namespace

QCoro::Task<std::optional<QString>> WidgetImageFileDialog::openImage(QString title) {
    // The widgets' dialog needs the widgets' application object.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        co_return std::nullopt;
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("*.jpg *.jpeg *.png"));
    const QWindow* window = programWindow();
    dialog->open();
    fitInto(*dialog, window);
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

#include "moc_image_picker.cpp"
