import QtQuick
import Kmt.Core

// A vertical divider 1 pixel wide in grey.
Rectangle {
    implicitWidth: 1
    width: 1
    color: AppColors.divider
}
