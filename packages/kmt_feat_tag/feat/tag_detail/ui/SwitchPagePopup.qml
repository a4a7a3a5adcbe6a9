import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The offer after a card was made, over the management page: the notice with its check box, and
// two buttons that both keep the tick and go to the rank policy (when this user has it). The back
// key and Esc close it and run neither; a tap beside it leaves it open.
Popup {
    id: root
    objectName: "switchPagePopup"

    required property TagManageCtrl ctrl

    parent: Overlay.overlay
    modal: true
    // Coming or going it changes what lies under the finger: a double click's second click lands
    // on nothing.
    onAboutToShow: TapGuard.holdPresses()
    onAboutToHide: TapGuard.holdPresses()
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 360, 420)
    padding: 16
    closePolicy: Popup.CloseOnEscape
    background: Rectangle {
        radius: 8
        color: AppColors.white
    }

    function answer() {
        root.close();
        root.ctrl.dialogFunc();
    }

    Column {
        width: parent.width
        spacing: 12

        ThemeText {
            objectName: "dialogTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("label_notification")
            font.bold: true
            textStyle: Theme.TitleMedium
        }
        SwitchPageDialog {
            width: parent.width
            ctrl: root.ctrl
        }
        Row {
            width: parent.width
            spacing: 8
            KMTElevatedButton {
                objectName: "cancelButton"
                width: (parent.width - 8) / 2
                title: "label_cancel"
                isOutline: true
                color: AppColors.white
                textColor: AppColors.primary
                onPressed: root.answer()
            }
            KMTElevatedButton {
                objectName: "confirmButton"
                width: (parent.width - 8) / 2
                title: "tag_switchConfirm"
                onPressed: root.answer()
            }
        }
    }
}
