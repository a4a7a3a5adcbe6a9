/*
 * Registers the counter service and the /sample route with its phone and tablet pages; the clock
 * must be in the registry beforehand, since the found pointer is dereferenced at once.
 */
#include "kmt_core/package/package_context.h"
#include "kmt_feat_sample/component/sample_counter.h"
#include "kmt_feat_sample/controller/sample_ctrl.h"

#include <QUrl>

KMT_PACKAGE(kmt_feat_sample) {
    context.addService<kmt::sample::SampleCounter>(*context.registry().find<kmt::Clock>());
    context.addRoutes({
        {QStringLiteral("/sample"), QUrl(QStringLiteral("qrc:/Kmt/Feat/Sample/ui/SamplePageM.qml")),
         QUrl(QStringLiteral("qrc:/Kmt/Feat/Sample/ui/SamplePageW.qml")),
         [](kmt::Registry&, const QVariantMap& args) {
             auto* controller = new kmt::sample::SampleCtrl();
             // A missing title argument becomes an empty string.
             controller->setTitle(args.value(QStringLiteral("title")).toString());
             return controller;
         }},
    });
}
