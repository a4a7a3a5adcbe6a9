import QtQuick
import Kmt.Core
import Kmt.SharedDep

// "See more" under a list on desktop systems: scrolls the list to its end in 500 ms.
Rectangle {
    id: root

    property Flickable scrollTarget: null
    property bool isShow: false
    // Only desktop systems have no touch scrolling to reach the end, whatever the layout.
    property bool desktop: AppConfig.isDesktopPlatform()

    visible: root.isShow && root.desktop
    width: 100
    height: 20
    radius: 4
    color: AppColors.primary

    Row {
        anchors.centerIn: parent
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("home_seeMore")
            color: AppColors.white
            font.pixelSize: AppDimens.fontSize10
        }
        KMTIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right"
            size: AppDimens.fontSmall
            color: AppColors.white
        }
    }

    NumberAnimation {
        id: scroll
        target: root.scrollTarget
        property: "contentY"
        duration: 500
        easing.type: Easing.OutCubic
    }

    MouseArea {
        objectName: "viewMoreButton"
        anchors.fill: parent
        onClicked: {
            const list = root.scrollTarget;
            if (!list)
                return;
            // The end includes the room a list leaves under its last row.
            scroll.to = Math.max(list.originY, list.originY + list.contentHeight + list.bottomMargin - list.height);
            // The rows slide under the finger, and the button gives way to the list's to-top
            // button: a double click's second click would land on a row's button.
            TapGuard.holdPresses();
            scroll.start();
        }
    }
}
