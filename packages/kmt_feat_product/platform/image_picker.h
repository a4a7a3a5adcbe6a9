#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace kmt::product {

// The phone's picture sources: one picture from the gallery, or a photo from the camera. Each
// answers the picked file's path, none when the user cancelled. Found in the registry; a build
// without one offers neither.
class ImagePicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> pickFromGallery() = 0;
    virtual QCoro::Task<std::optional<QString>> takePhoto() = 0;
};

// The file-open dialog of desktop systems, for one image file (jpg, jpeg, png): the chosen
// file's path, none when the user cancelled. Found in the registry.
class ImageFileDialog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<std::optional<QString>> openImage(QString title) = 0;
};

// The system's own dialog (Qt Widgets).
class WidgetImageFileDialog : public ImageFileDialog {
    Q_OBJECT
public:
    using ImageFileDialog::ImageFileDialog;
    QCoro::Task<std::optional<QString>> openImage(QString title) override;
};

} // namespace kmt::product
