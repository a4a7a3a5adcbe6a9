import QtQuick
import QtQuick.Controls
import Kmt.Core

// A label and an on/off switch; the switch shows `value` and hands a change to `toggled`. The
// caller keeps `value`.
Item {
    id: root

    property string label
    property bool value: false

    signal toggled(bool value)

    implicitHeight: 48
    implicitWidth: 240

    KMTText {
        objectName: "itemSwitchLabel"
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.verticalCenter: parent.verticalCenter
        source: root.label
        horizontalAlignment: Text.AlignLeft
    }
    Switch {
        id: toggle
        objectName: "itemSwitch"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: root.value
        onToggled: {
            const wanted = checked;
            checked = Qt.binding(() => root.value);
            root.toggled(wanted);
        }
    }
}
