import QtQuick
import QtQuick.Controls
import Kmt.Core

// A setting-style list row: the leading mark, the title (not translated), an optional subtitle
// view and a trailing chevron. A tap emits `tapped`, through the tap guard while `isDelay`.
ItemDelegate {
    id: root

    property string title
    property url leadingIcon
    property bool isShowLeading: true
    property bool isDelay: true
    property Component subtitle: null
    property Component trailing: null
    property color backgroundColor: "transparent"
    property string tapId: root.objectName + "/" + root.title

    signal tapped

    function tap() {
        if (!root.isDelay || TapGuard.tryTap(root.tapId))
            root.tapped();
    }

    leftInset: 8
    rightInset: 8
    leftPadding: 16
    rightPadding: 16
    onClicked: root.tap()
    onDoubleClicked: root.tap()
    background: Rectangle {
        color: root.backgroundColor
        radius: 8
    }
    contentItem: Row {
        spacing: 12

        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isShowLeading
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: String(root.leadingIcon) !== "" ? root.leadingIcon : "../../resources/icons/products.svg"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: root.availableWidth - 24 - 2 * parent.spacing - 25

            Text {
                objectName: "itemLineTitle"
                width: parent.width
                text: root.title
                font: Theme.bodyMedium
                color: AppColors.black
                elide: Text.ElideRight
            }
            Loader {
                sourceComponent: root.subtitle
            }
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.trailing
        }
        KMTIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailing === null
            name: "chevron_right"
            size: 25
            color: AppColors.textSecondary
        }
    }
}
