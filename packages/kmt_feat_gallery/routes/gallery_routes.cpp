/*
 * Registers a single route that pairs two QML pages with a factory, which builds a new controller
 * on each call.
 */
#include "kmt_feat_gallery/routes/gallery_routes.h"
#include "kmt_core/package/package_context.h"
#include "kmt_feat_gallery/controller/gallery_ctrl.h"

#include <QUrl>

// A page showing every shared control, for checking them by hand: open kmt::gallery::galleryRoute.
KMT_PACKAGE(kmt_feat_gallery) {
    context.addRoutes({
        {QString(kmt::gallery::galleryRoute),
         QUrl(QStringLiteral("qrc:/Kmt/Feat/Gallery/ui/GalleryPageM.qml")),
         QUrl(QStringLiteral("qrc:/Kmt/Feat/Gallery/ui/GalleryPageW.qml")),
         [](kmt::Registry&, const QVariantMap&) {
             auto* controller = new kmt::gallery::GalleryCtrl();
             // Starting choices for the VAT and dropdown controls; lastEvent stays at its default
             // until a control is used.
             controller->setVatRate(8);
             controller->setDropdownValue(1);
             return controller;
         }},
    });
}
