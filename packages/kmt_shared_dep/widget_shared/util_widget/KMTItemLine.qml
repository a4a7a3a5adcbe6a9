import QtQuick
import QtQuick.Controls
import Kmt.Core

// A setting-style list row: the leading mark, the title (not translated), an optional subtitle
// view and a trailing chevron. A tap emits `tapped`, through the tap guard while `isDelay`.
ItemDelegate {
    id: root

    property string title
    // A font icon's name, drawn in black; without one the row shows the logo in a white circle.
    property string leading
    property bool isShowLeading: true
    property bool isDelay: true
    property Component subtitle: null
    property Component trailing: null
    property color backgroundColor: "transparent"
    property real fontSize: Theme.bodyMedium.pixelSize
    property int fontWeight: Theme.bodyMedium.weight
    // Beside the row's box, and inside it before the content.
    property real margin: 8
    property real contentPadding: 0
    property string tapId: root.objectName + "/" + root.title

    signal tapped

    function tap() {
        if (!root.isDelay || TapGuard.tryTap(root.tapId))
            root.tapped();
    }

    // A row takes the width of its place; its own measure is no guide for a title that shrinks.
    implicitWidth: 240
    leftInset: root.margin
    rightInset: root.margin
    leftPadding: root.margin + root.contentPadding
    rightPadding: root.margin + root.contentPadding
    onClicked: root.tap()
    onDoubleClicked: root.tap()
    background: Rectangle {
        color: root.backgroundColor
        radius: 8
    }
    contentItem: Row {
        spacing: 12

        Item {
            objectName: "itemLineLeadingBox"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.isShowLeading
            width: 24
            height: 24

            KMTIcon {
                objectName: "itemLineLeading"
                anchors.centerIn: parent
                visible: root.leading !== ""
                name: root.leading
                size: 24
                color: AppColors.black
            }
            Rectangle {
                objectName: "itemLineLogo"
                anchors.fill: parent
                visible: root.leading === ""
                radius: width / 2
                color: AppColors.white
                // Grey 500, as the leading icons of the fields.
                border.color: AppColors.prefixIconColor
                border.width: 1

                Image {
                    objectName: "itemLineLogoPicture"
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    // The logo's mark is the square at its start; the name after it is cut off.
                    source: "qrc:/Kmt/Assets/resources/icons/logo_tallyra.svg"
                    sourceSize.height: 16
                    fillMode: Image.PreserveAspectCrop
                    horizontalAlignment: Image.AlignLeft
                    smooth: true
                }
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            // The mark is 24 wide and the chevron 25, each with the row's gap.
            width: Math.max(0, root.availableWidth - (root.isShowLeading ? 24 + parent.spacing : 0) - parent.spacing - 25)

            Text {
                objectName: "itemLineTitle"
                width: parent.width
                text: root.title
                font.family: Theme.bodyMedium.family
                font.pixelSize: root.fontSize
                font.weight: root.fontWeight
                color: AppColors.black
                // A long title shrinks down to the smallest size before it ends with an ellipsis.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: AppDimens.fontSmallest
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
