import QtQuick
import QtQuick.Controls
import Kmt.Core

// The account pages' filled blue button: the translated title, or a small spinner while
// `loading`, when it ignores taps.
Button {
    id: root

    property string title
    property bool loading: false

    signal activated

    implicitHeight: 44
    text: qsTrId(root.title)
    onClicked: {
        if (!root.loading)
            root.activated();
    }

    background: Rectangle {
        implicitHeight: 44
        radius: Theme.buttonRadius
        color: AppColors.primary
        opacity: root.enabled ? 1 : 0.5
    }
    contentItem: Item {
        implicitHeight: 24
        ThemeText {
            anchors.centerIn: parent
            visible: !root.loading
            text: root.text
            textStyle: Theme.LabelLarge
            color: AppColors.white
        }
        BusyIndicator {
            objectName: root.objectName + "Spinner"
            anchors.centerIn: parent
            width: 24
            height: 24
            visible: root.loading
            running: visible
        }
    }
}
