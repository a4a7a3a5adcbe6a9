import QtQuick
import Kmt.Core

// A label of StatusOrderComponent ({text, color}): coloured text, or white text in a pill of that
// colour. Nothing shows for an empty text.
Item {
    id: root

    property var label: ({})
    property bool isContainer: false
    property real pillWidth: 50 + 5 * root.labelText.length
    readonly property string labelText: root.label.text !== undefined ? root.label.text : ""
    readonly property color labelColor: root.label.color !== undefined ? root.label.color : AppColors.black

    visible: root.labelText !== ""
    implicitWidth: root.isContainer ? root.pillWidth : plain.implicitWidth
    implicitHeight: root.isContainer ? 25 : plain.implicitHeight

    Rectangle {
        anchors.fill: parent
        visible: root.isContainer
        radius: height / 2
        color: root.labelColor
    }
    ThemeText {
        id: plain
        objectName: "labelText"
        anchors.centerIn: root.isContainer ? parent : undefined
        text: root.labelText
        color: root.isContainer ? AppColors.white : root.labelColor
        textStyle: Theme.BodySmall
    }
}
