import QtQuick
import Kmt.Core

// One notification: the kind's picture in a circle, its title, the text (up to three lines) and
// how long ago it came. Unread rows are tinted.
Rectangle {
    id: root

    required property int index
    required property var modelData
    // The kind's title and the relative age, from the controller.
    required property string title
    required property string age

    signal tapped

    readonly property string picture: {
        switch (root.modelData.subject) {
        case "PROCESSING":
            return "qrc:/Kmt/Feat/Notification/resources/icon_figma/processing.svg";
        case "PROCESSED":
            return "qrc:/Kmt/Feat/Notification/resources/icon_figma/processed.svg";
        case "CANCEL":
            return "qrc:/Kmt/Feat/Notification/resources/icon_figma/cancel.svg";
        default:
            return "qrc:/Kmt/Feat/Notification/resources/icon_figma/Layer_1.svg";
        }
    }

    objectName: "notificationRow" + root.index
    implicitHeight: Math.max(texts.implicitHeight, circle.height) + 24
    color: root.modelData.isRead ? AppColors.white : AppColors.lightColor

    // The tint is see-through: keep the row white beneath it on the grey tablet page.
    Rectangle {
        z: -1
        anchors.fill: parent
        color: AppColors.white
    }

    Rectangle {
        id: circle
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 60
        radius: 30
        color: AppColors.white
        border.color: AppColors.divider

        Image {
            anchors.centerIn: parent
            width: 32
            height: 32
            sourceSize.width: 64
            sourceSize.height: 64
            source: root.picture
        }
    }

    Column {
        id: texts
        anchors.left: circle.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Text {
            objectName: "notificationTitle"
            width: parent.width
            visible: text !== ""
            text: root.title
            font.family: Theme.bodyLarge.family
            font.pixelSize: Theme.bodyLarge.pixelSize
            font.bold: true
            color: AppColors.textPrimary
            elide: Text.ElideRight
        }
        Text {
            objectName: "notificationContent"
            width: parent.width
            text: root.modelData.content
            font: Theme.bodyMedium
            color: AppColors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        Row {
            spacing: 4

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize.width: 32
                sourceSize.height: 32
                source: "qrc:/Kmt/Feat/Notification/resources/icon_figma/clock.svg"
            }
            Text {
                objectName: "notificationAge"
                anchors.verticalCenter: parent.verticalCenter
                text: root.age
                font: Theme.bodySmall
                color: AppColors.textSecondary
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.divider
    }

    MouseArea {
        objectName: "notificationRowArea" + root.index
        anchors.fill: parent
        onClicked: root.tapped()
    }
}
