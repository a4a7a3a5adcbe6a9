pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Tallyra.App

// The Home tab: the greeting with the company and the logout, the feature tiles, the offline
// banner, the create-order and invoice buttons, the charts block and the support button.
Page {
    id: root

    required property BaseController controller
    readonly property HomeCtrl ctrl: root.controller as HomeCtrl
    // The tablet form is HomePageW.qml: the route picks the page per layout.
    property bool tablet: false
    readonly property real tileWidth: 160
    readonly property real phoneTileWidth: 130

    objectName: "homePage"
    background: Rectangle {
        color: AppColors.background
    }

    // The device check runs once the page is on screen.
    Component.onCompleted: root.ctrl.onReady()

    Flickable {
        id: scroller

        objectName: "homeScroll"
        anchors.fill: parent
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            objectName: "homeBackground"
            width: scroller.width
            height: root.height / (root.tablet ? 5 : 2)
            gradient: Gradient {
                GradientStop {
                    position: 0
                    color: AppColors.primary
                }
                GradientStop {
                    position: 0.8
                    color: AppColors.background
                }
            }
        }

        ColumnLayout {
            id: content

            x: 16
            width: scroller.width - 32
            spacing: 16

            Item {
                Layout.preferredHeight: 8
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    radius: 20
                    color: AppColors.white
                    KMTIcon {
                        anchors.centerIn: parent
                        name: "person"
                        color: AppColors.primary
                        size: AppDimens.fontBiggest
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        text: qsTrId("home_hello")
                        color: AppColors.white
                        font.pixelSize: AppDimens.fontSmall
                    }
                    Label {
                        objectName: "homeCompanyName"
                        Layout.fillWidth: true
                        text: root.ctrl.companyName
                        color: AppColors.white
                        font.pixelSize: AppDimens.fontSmall
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                }

                Rectangle {
                    objectName: "homeLogout"
                    Layout.preferredWidth: logoutText.implicitWidth + 24
                    Layout.preferredHeight: 32
                    radius: 20
                    color: "transparent"
                    border.color: AppColors.white
                    border.width: 1
                    Label {
                        id: logoutText
                        anchors.centerIn: parent
                        text: qsTrId("home_logoutBtn")
                        color: AppColors.white
                        font.pixelSize: AppDimens.fontSmall
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.funcLogout()
                    }
                }
            }

            KMTCardBase {
                objectName: "homeTileCard"
                Layout.fillWidth: true
                Layout.preferredHeight: root.tablet ? 250 : 200

                GridView {
                    id: grid

                    objectName: "homeTiles"
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    // Tablets scroll the tiles down, phones across.
                    flow: root.tablet ? GridView.FlowLeftToRight : GridView.FlowTopToBottom
                    // Cells at most 160 (tablets) or 130 (phones) wide, width to height 1.2. Phones
                    // scroll across, so their rows share the card's height: as many rows as cells of
                    // the largest size need, each as high as that leaves (a row that does not fit would
                    // leave the card's lower half empty).
                    readonly property int phoneRows: Math.max(1, Math.ceil(grid.height / (root.phoneTileWidth / 1.2)))
                    cellWidth: root.tablet ? Math.min(root.tileWidth, grid.width / Math.max(1, Math.floor(grid.width / root.tileWidth))) : Math.min(root.phoneTileWidth, grid.height / grid.phoneRows * 1.2)
                    cellHeight: grid.cellWidth / 1.2
                    model: root.ctrl.listService

                    delegate: Item {
                        id: tile

                        required property var modelData
                        required property int index

                        // The long press's title: none on a desktop system, whatever the layout.
                        readonly property string tipText: tip.text

                        objectName: "homeTile_" + tile.index
                        width: grid.cellWidth
                        height: grid.cellHeight

                        Rectangle {
                            id: square

                            objectName: "homeTileSquare_" + tile.index
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 6
                            width: AppDimens.fontBtnTablet(AppConfig.ratioHeight, root.tablet)
                            height: width
                            radius: 20
                            color: AppColors.primary

                            KMTIcon {
                                anchors.centerIn: parent
                                name: tile.modelData.icon
                                color: AppColors.white
                                size: AppDimens.fontSize24
                            }

                            Rectangle {
                                objectName: "homeTileNew_" + tile.index
                                visible: tile.modelData.isNew
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.rightMargin: -10
                                anchors.topMargin: -4
                                width: newText.implicitWidth + 8
                                height: newText.implicitHeight + 2
                                radius: 4
                                color: AppColors.alert
                                Label {
                                    id: newText
                                    anchors.centerIn: parent
                                    text: qsTrId("label_new")
                                    color: AppColors.white
                                    font.pixelSize: AppDimens.fontSize8
                                }
                            }
                        }

                        Label {
                            objectName: "homeTileTitle_" + tile.index
                            anchors.top: square.bottom
                            anchors.topMargin: 6
                            anchors.left: parent.left
                            anchors.right: parent.right
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            text: tile.modelData.title
                            color: AppColors.textPrimary
                            font.pixelSize: root.tablet ? AppDimens.fontSmall : AppDimens.fontSmallest
                        }

                        MouseArea {
                            objectName: "homeTileTap_" + tile.index
                            anchors.fill: parent
                            onClicked: {
                                if (TapGuard.tryTap("homeTile/" + tile.index))
                                    root.ctrl.tapTile(tile.index);
                            }
                            onPressAndHold: tip.visible = tip.text !== ""
                        }

                        ToolTip {
                            id: tip
                            // Desktop systems show no title on a long press, whatever the layout.
                            text: AppConfig.isDesktopPlatform() ? "" : tile.modelData.title
                            timeout: 1500
                        }
                    }
                }
            }

            OfflineBanner {
                objectName: "homeOfflineBanner"
                Layout.fillWidth: true
            }

            RowLayout {
                objectName: "homeActions"
                Layout.fillWidth: true
                visible: root.ctrl.showCreateOrder || root.ctrl.showInvoice
                spacing: 10

                Repeater {
                    model: [
                        {
                            name: "homeCreateOrder",
                            shown: root.ctrl.showCreateOrder,
                            label: root.ctrl.createOrderLabel,
                            icon: "add_shopping_cart"
                        },
                        {
                            name: "homeInvoice",
                            shown: root.ctrl.showInvoice,
                            label: root.ctrl.invoiceLabel,
                            icon: "receipt_long"
                        }
                    ]

                    delegate: Rectangle {
                        id: action

                        required property var modelData
                        required property int index

                        objectName: action.modelData.name
                        visible: action.modelData.shown
                        Layout.fillWidth: true
                        Layout.preferredHeight: 84
                        radius: 8
                        color: AppColors.primary

                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            spacing: 4
                            KMTIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: action.modelData.icon
                                color: AppColors.white
                                size: AppDimens.fontSize24
                            }
                            // The store names the two buttons: a long name takes a second line
                            // inside its half of the row rather than running past its edges.
                            Label {
                                objectName: action.modelData.name + "Label"
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: action.modelData.label
                                color: AppColors.white
                                font.bold: true
                                font.pixelSize: AppDimens.fontMedium
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (!TapGuard.tryTap(action.modelData.name))
                                    return;
                                if (action.index === 0)
                                    root.ctrl.createOrder();
                                else
                                    root.ctrl.openInvoices();
                            }
                        }
                    }
                }
            }

            // The charts block of the report package, built once and kept while hidden; empty
            // when this build has no reports.
            Item {
                id: charts

                property Item block: null

                objectName: "homeCharts"
                Layout.fillWidth: true
                Layout.preferredHeight: charts.block && charts.visible ? charts.block.implicitHeight : 0
                visible: root.ctrl.showCharts
                Component.onCompleted: charts.block = root.ctrl.embedCharts(charts)
            }

            Item {
                Layout.preferredHeight: 70
            }
            Item {
                Layout.preferredHeight: 70
            }
        }
    }

    // The support speed dial: the community group, the chat and the hotline, over the lower right
    // corner wherever the page rests; the page's last two blocks let its end scroll clear of it.
    ColumnLayout {
        id: supportDial

        objectName: "homeSupportDial"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 10

        Repeater {
            model: support.open ? [
                {
                    name: "homeSupportFacebook",
                    label: "login_facebook",
                    link: "profile_fbLink",
                    glyph: "groups"
                },
                {
                    name: "homeSupportZalo",
                    label: "login_zalo",
                    link: "profile_zaloLink",
                    glyph: "chat"
                },
                {
                    name: "homeSupportHotline",
                    label: "login_hotline",
                    link: "profile_hotlineLink",
                    glyph: "phone"
                }
            ] : []

            delegate: RowLayout {
                id: entry

                required property var modelData
                required property int index

                Layout.alignment: Qt.AlignRight
                spacing: 8

                Label {
                    text: qsTrId(entry.modelData.label)
                    color: AppColors.textPrimary
                    font.pixelSize: AppDimens.fontSmall
                }
                Rectangle {
                    objectName: entry.modelData.name
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    radius: 22
                    color: entry.index === 2 ? AppColors.success : AppColors.primary
                    KMTIcon {
                        objectName: entry.modelData.name + "Icon"
                        anchors.centerIn: parent
                        name: entry.modelData.glyph
                        color: AppColors.white
                        size: AppDimens.fontBiggest
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            support.open = false;
                            Qt.openUrlExternally(qsTrId(entry.modelData.link));
                        }
                    }
                }
            }
        }

        Rectangle {
            id: support

            property bool open: false

            objectName: "homeSupport"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: 28
            color: AppColors.supportBlue
            KMTIcon {
                anchors.centerIn: parent
                name: support.open ? "close" : "support_agent"
                color: AppColors.white
                size: AppDimens.fontSize32
            }
            GuardedTapArea {
                tapId: "homeSupport"
                anchors.fill: parent
                onTapped: support.open = !support.open
            }
        }
    }
}
