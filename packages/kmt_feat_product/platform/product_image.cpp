/*
 * Turns a picked picture into an upright JPEG named by the SHA-1 of the source bytes and hands
 * back the copy's path. Each step that fails ends the call with no path.
 */
#include "kmt_feat_product/platform/product_image.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

namespace kmt::product {

QString productImageFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(productImageFolderName);
}

std::optional<QString> uprightJpegCopy(const QString& picked, const QString& folder) {
    QFile file(picked);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    file.close();
    QImageReader reader(picked);
    // The EXIF orientation is applied to the pixels, so the copy needs no tag to show upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (!QDir().mkpath(folder))
        return std::nullopt;
    // The hash covers the file's bytes as picked, not the decoded pixels, so picking the same file
    // again gives the same path and replaces that copy.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    const QString path = QDir(folder).filePath(name + QStringLiteral(".jpg"));
    // QSaveFile puts the new file in place only at commit, so a failed encode leaves an earlier
    // copy whole.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "JPEG", 100) || !out.commit())
        return std::nullopt;
    return path;
}

} // namespace kmt::product
