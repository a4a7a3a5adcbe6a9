pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core

// The offline banner above the content of list pages and the home and settings pages, shown only
// while the server is unreachable: a red line that opens to two hints, or the green "connected"
// line while the monitor says the connection is back and has not yet cleared the offline flag.
Column {
    id: root
    objectName: "offlineBanner"

    readonly property OfflineBannerState state: bannerState
    // Starts closed each time the banner is built.
    property bool expanded: false
    readonly property color lineColor: bannerState.backOnline ? AppColors.success : AppColors.failure

    visible: bannerState.shown
    height: visible ? implicitHeight : 0

    OfflineBannerState {
        id: bannerState
        objectName: "offlineBannerState"
    }

    Rectangle {
        objectName: "offlineBannerLine"
        width: root.width
        height: bannerColumn.implicitHeight
        color: bannerState.backOnline ? AppColors.successLight : AppColors.failureLight

        Column {
            id: bannerColumn
            width: parent.width

            Item {
                objectName: "offlineBannerToggle"
                width: parent.width
                height: Math.max(lineIcon.implicitHeight, lineText.implicitHeight) + 16

                TapHandler {
                    enabled: !bannerState.backOnline
                    onTapped: root.expanded = !root.expanded
                }
                Item {
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12

                    KMTIcon {
                        id: lineIcon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        name: bannerState.backOnline ? "wifi" : "wifi_off"
                        color: root.lineColor
                        size: AppDimens.fontBig
                    }
                    Text {
                        id: lineText
                        objectName: "offlineBannerText"
                        anchors.left: lineIcon.right
                        anchors.right: lineArrow.left
                        anchors.margins: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: bannerState.backOnline ? qsTrId("error_messageOnline") : qsTrId("connectInternet_messageUseNoInternet")
                        color: root.lineColor
                        font.pixelSize: AppDimens.fontSmall
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: AppDimens.fontSize8
                        elide: Text.ElideRight
                    }
                    KMTIcon {
                        id: lineArrow
                        objectName: "offlineBannerArrow"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        name: bannerState.backOnline ? "check" : root.expanded ? "expand_less" : "expand_more"
                        color: root.lineColor
                        size: AppDimens.fontBig
                    }
                }
            }

            Column {
                objectName: "offlineBannerHints"
                visible: root.expanded && !bannerState.backOnline
                x: 32
                width: parent.width - 64
                bottomPadding: 8

                Repeater {
                    model: ["connectInternet_messageUseCreateProduct", "connectInternet_messagePleaseConnectToInternet"]
                    delegate: Text {
                        required property string modelData
                        width: parent.width
                        text: "\u2022 " + qsTrId(modelData)
                        wrapMode: Text.Wrap
                        color: root.lineColor
                        font.pixelSize: AppDimens.fontSmall
                    }
                }
            }
        }
    }
}
