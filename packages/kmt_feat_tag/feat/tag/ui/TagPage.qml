pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card list: the search, then every card matching it (pull to reload), each with its number
// of holders and its status; a tap opens the card. On tablets under its own app bar with the card
// actions button; on phones the management page's app bar carries that button.
BaseView {
    id: root
    objectName: "tagPage"
    readonly property TagCtrl ctrl: root.controller as TagCtrl
    property bool tablet: false
    property string pageTitle: ""

    background: Rectangle {
        color: AppColors.background
    }

    Connections {
        target: root.ctrl
        function onManageCardRequested() {
            actionSheet.open();
        }
        function onSortCtrlChanged() {
            if (root.ctrl.sortCtrl !== null && !sortSheet.opened) {
                sortSheet.ctrl = root.ctrl.sortCtrl;
                sortSheet.open();
            }
        }
    }

    ListSection {
        anchors.fill: parent
        controller: root.ctrl
        name: "tag"
        emptyText: "tag_emptyTag"
        searchRadius: 8
        showOffline: false
        spacing: 8
        header: KMTBackgroundAppBar {
            width: parent.width
            visible: root.tablet
            height: root.tablet ? 56 : 0
            title: root.pageTitle !== "" ? root.pageTitle : "tag_tagLabel"
            backButton: false
            TagActionButton {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                ctrl: root.ctrl
            }
        }

        delegate: TagCard {
            id: row
            required property int id
            required property string name
            required property bool isDefault
            required property bool active
            required property int customerCount

            objectName: "tagRow_" + row.id
            width: ListView.view.width

            Row {
                width: parent.width
                spacing: 10
                TagCardIcon {
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    width: parent.width - 50
                    spacing: 8
                    Row {
                        width: parent.width
                        ThemeText {
                            objectName: "tagRowName_" + row.id
                            width: Math.min(implicitWidth, parent.width - defaultLabel.width)
                            text: row.name
                            font.bold: true
                            elide: Text.ElideRight
                            textStyle: Theme.BodyMedium
                        }
                        TagDefaultLabel {
                            id: defaultLabel
                            isDefault: row.isDefault
                        }
                    }
                    Item {
                        width: parent.width
                        height: customersLabel.implicitHeight
                        ThemeText {
                            id: customersLabel
                            text: qsTrId("tag_totalCustomers")
                            color: AppColors.textSecondary
                            textStyle: Theme.BodyMedium
                        }
                        ThemeText {
                            objectName: "tagRowCustomers_" + row.id
                            anchors.right: parent.right
                            text: row.customerCount
                            font.bold: true
                            textStyle: Theme.BodyMedium
                        }
                    }
                    Item {
                        width: parent.width
                        height: statusLabel.implicitHeight
                        ThemeText {
                            id: statusLabel
                            text: qsTrId("tag_status")
                            color: AppColors.textSecondary
                            textStyle: Theme.BodyMedium
                        }
                        ThemeText {
                            objectName: "tagRowStatus_" + row.id
                            anchors.right: parent.right
                            text: qsTrId(row.active ? "tag_statusActive" : "tag_statusInactive")
                            color: row.active ? AppColors.cardActive : AppColors.failure
                            textStyle: Theme.BodyMedium
                        }
                    }
                }
            }
            // On tablets the card fills the pane beside the list: a second click loaded it again.
            GuardedTapArea {
                tapId: row.objectName
                anchors.fill: parent
                onTapped: root.ctrl.goToDetailPage(row.id)
            }
        }
    }

    TagActionSheet {
        id: actionSheet
        ctrl: root.ctrl
        tablet: root.tablet
    }

    TagSortSheet {
        id: sortSheet
        tablet: root.tablet
        onClosed: {
            sortSheet.ctrl = null;
            root.ctrl.sortSheetClosed();
        }
    }
}
