import QtQuick
import Kmt.Core

// The toppings of a line in one grey box; hidden without toppings.
Rectangle {
    id: root
    property string text
    visible: root.text !== ""
    implicitHeight: label.implicitHeight + 16
    radius: 12
    color: AppColors.lightGrey
    ThemeText {
        id: label
        anchors.fill: parent
        anchors.margins: 8
        text: root.text
        textStyle: Theme.BodySmall
        wrapMode: Text.Wrap
    }
}
