#pragma once

#include <QString>

#include <optional>

namespace kmt::product {

// The folder of the editor's picture copies, inside the user's cache folder.
inline const QString productImageFolderName = QStringLiteral("product_images");

// Where the editor keeps its picture copies: a folder in the user's cache folder.
QString productImageFolder();

// A picked picture made ready to send: read and decoded, turned upright by its EXIF orientation,
// and written as a JPEG at quality 100 into `folder` under a name taken from its content. The
// picked file itself is never written (it may be the user's only copy). None when the file
// cannot be read or decoded, or the copy cannot be written.
std::optional<QString> uprightJpegCopy(const QString& picked, const QString& folder = productImageFolder());

} // namespace kmt::product
