import QtQuick
import Kmt.Core

// A yes/no question: the title, the message (or the caller's own content), and a row of two
// halves: cancel on the left, confirm on the right. The confirm button of a plain confirmation
// takes the keyboard focus, so Enter confirms.
DialogCustom {
    id: root
    objectName: "confirmDialog"

    property string message
    property string confirmLabel
    property string exitTitle: "label_cancel"
    property string title: "label_notification"
    property color titleColor: AppColors.black
    property bool custom: false
    property Component content

    onOpened: {
        if (!root.custom)
            confirmButton.forceActiveFocus();
    }

    Text {
        objectName: "dialogTitle"
        width: parent.width
        topPadding: 16
        leftPadding: 16
        rightPadding: 16
        text: qsTrId(root.title)
        color: root.titleColor
        font.pixelSize: AppDimens.fontBiggest
        font.bold: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: AppDimens.fontSmallest
        horizontalAlignment: Text.AlignHCenter
    }

    MessageBox {
        width: parent.width
        visible: !root.custom
        text: root.message
        pixelSize: AppDimens.fontBig
    }

    Loader {
        objectName: "dialogContent"
        width: parent.width
        active: root.custom
        sourceComponent: root.content
    }

    Rectangle {
        width: parent.width
        height: 1
        color: AppColors.divider
    }

    Row {
        width: parent.width
        height: 50

        DialogButton {
            objectName: "cancelButton"
            width: (parent.width - 1) / 2
            height: parent.height
            label: root.exitTitle
            color: AppColors.textSecondary
            onActivated: byKey => root.buttonPressed("cancel", byKey)
        }
        Rectangle {
            width: 1
            height: parent.height
            color: AppColors.divider
        }
        DialogButton {
            id: confirmButton
            objectName: "confirmButton"
            width: (parent.width - 1) / 2
            height: parent.height
            label: root.confirmLabel
            color: root.custom ? AppColors.alert : AppColors.failure
            onActivated: byKey => root.buttonPressed("confirm", byKey)
        }
    }
}
