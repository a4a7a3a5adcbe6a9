import QtQuick
import Kmt.Core

// A 1-pixel horizontal line in the divider colour.
Rectangle {
    implicitHeight: 1
    color: AppColors.divider
}
