import QtQuick
import QtQuick.Controls
import Kmt.Core

// A rounded box with a thin border around its content (KMTContainerBorder for the shared
// controls); a tap runs `tapped` with the ink feedback of the controls.
Rectangle {
    id: root

    default property alias content: holder.data
    property bool noBorder: false
    property color borderColor: AppColors.borderLightPrimaryColor
    property bool tappable: false
    property real borderRadius: 8

    signal tapped

    color: AppColors.lightGrey
    radius: root.borderRadius
    border.width: root.noBorder ? 0 : 1
    border.color: root.borderColor
    clip: true

    ItemDelegate {
        anchors.fill: parent
        visible: root.tappable
        padding: 0
        background: null
        onClicked: root.tapped()
        onDoubleClicked: root.tapped()
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
