import QtQuick
import Kmt.Core
import Kmt.SharedDep

// The desktop and tablet frame of the account pages: a light grey page with a blue band at the
// top right and the maker's notice at the bottom left, the content in a rounded card.
Rectangle {
    id: root
    default property alias content: holder.data

    color: AppColors.lightGrey

    Rectangle {
        anchors.top: parent.top
        anchors.right: parent.right
        width: parent.width * 0.35
        height: parent.height
        color: AppColors.primary
    }

    ThemeText {
        objectName: "loginCopyRight"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: qsTrId("login_copyRight")
        textStyle: Theme.BodySmall
    }

    Rectangle {
        objectName: "accountCard"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, GetSizeDesignScreen.w(1300))
        height: Math.min(parent.height - 64, GetSizeDesignScreen.h(1350))
        radius: 16
        color: AppColors.white
        border.color: AppColors.borderLightPrimaryColor

        Item {
            id: holder
            anchors.fill: parent
            anchors.margins: 24
        }
    }
}
