import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Tag

// The body of the offer after a card was made: go to the rank policy; a tick keeps the answer.
Column {
    id: root
    objectName: "switchPageDialog"

    required property TagManageCtrl ctrl

    spacing: 8

    ThemeText {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTrId("tag_switchSuccess")
        font.bold: true
        textStyle: Theme.BodyMedium
    }
    ThemeText {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTrId("tag_switchPolicy")
        font.bold: true
        textStyle: Theme.BodyMedium
    }
    Row {
        spacing: 8
        CheckBox {
            objectName: "switchDontShow"
            checked: root.ctrl.dontShowAgain
            onToggled: root.ctrl.dontShowAgain = checked
        }
        ThemeText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("tag_switchDontShow")
            textStyle: Theme.BodyMedium
        }
    }
}
