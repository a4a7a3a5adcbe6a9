import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A card of the wide report pages: corners of radius 4 over a light blue shadow (the shared blue
// at 15 %).
KMTCardBase {
    borderRadius: 4
    shadowColor: AppColors.primary
    shadowOpacity: 0.15
}
