#pragma once

namespace tallyra {

// The program's name and version as the platform's package information gives them (the settings
// page's version row shows both): "Tallyra" and the build's project version. Call it once, right
// after the application object exists.
void setApplicationIdentity();

} // namespace tallyra
