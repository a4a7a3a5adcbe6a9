import QtQuick
import Kmt.Core

// A drop-down over a list of choices ({ value, text }) on a box of `color` rounded 10, without an
// underline; its menu has the same colour. The field follows `value`; a pick goes to `picked`.
Rectangle {
    id: root

    property var items: []
    property var value
    property string hint

    signal picked(var value)

    implicitHeight: 48
    implicitWidth: 200
    radius: 10
    color: AppColors.white

    DropdownButtonCustom {
        objectName: root.objectName + "Field"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        items: root.items
        value: root.value
        hint: root.hint
        dropdownColor: root.color
        onPicked: value => root.picked(value)
    }
}
