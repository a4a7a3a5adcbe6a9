#include "kmt_core/package/package_context.h"

#include <QUrl>

// A package without services of its own: its order puts its route before the sample package's,
// whatever the names.
KMT_PACKAGE(kmt_feat_zeta) {
    context.addRoutes({
        {QStringLiteral("/zeta"), QUrl(QStringLiteral("qrc:/Kmt/Feat/Zeta/ui/ZetaPage.qml")), {}, {}},
    });
}
