#include "tallyra_app/main/app_identity.h"

#include <QCoreApplication>

namespace tallyra {

void setApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Tallyra"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tallyra"));
    // The top-level project's VERSION, so one number names a build everywhere.
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLYRA_VERSION));
}

} // namespace tallyra
