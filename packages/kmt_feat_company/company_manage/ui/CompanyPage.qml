pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Company

// The stores: the current store's card, then the owners by name, each with its branches when
// opened. The phone page, and the left pane of the tablet page.
BaseView {
    id: root
    objectName: "companyPage"
    readonly property CompanyCtrl ctrl: root.controller as CompanyCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "companyManage_manageCompany"
        RoundButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            objectName: "companyAdd"
            width: 40
            height: 40
            flat: true
            background: Rectangle {
                radius: 20
                color: AppColors.white
            }
            contentItem: Text {
                text: "+"
                color: AppColors.primary
                font: Theme.titleLarge
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.ctrl.addCompany()
        }
    }

    Column {
        id: top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8

        KMTCardBase {
            objectName: "companyCurrentCard"
            width: parent.width
            height: currentColumn.implicitHeight
            Column {
                id: currentColumn
                width: parent.width
                spacing: 6
                padding: 12
                ThemeText {
                    objectName: "companyCurrentName"
                    width: parent.width - 24
                    horizontalAlignment: Text.AlignHCenter
                    text: root.ctrl.currentCompany.name
                    textStyle: Theme.TitleMedium
                    wrapMode: Text.Wrap
                }
                KMTDivider {
                    width: parent.width - 24
                }
                KMTIconBeforeText {
                    objectName: "companyCurrentAddress"
                    visible: root.ctrl.currentCompany.address !== ""
                    width: parent.width - 24
                    icon: "location_on"
                    text: root.ctrl.currentCompany.address
                    textStyle: Theme.BodyMedium
                    wrapMode: Text.Wrap
                }
                ThemeText {
                    objectName: "companyCurrentOwner"
                    width: parent.width - 24
                    text: qsTrId("companyManage_comOwnerName") + root.ctrl.currentCompany.comOwnerName
                    textStyle: Theme.BodyMedium
                }
                ThemeText {
                    objectName: "companyCurrentTaxCode"
                    width: parent.width - 24
                    text: qsTrId("companyManage_taxCode") + root.ctrl.currentCompany.comOwnerTaxCode
                    textStyle: Theme.BodyMedium
                }
            }
        }
        ThemeText {
            text: qsTrId("companyManage_listCompany")
            textStyle: Theme.TitleSmall
        }
    }

    BusyIndicator {
        objectName: "companyLoading"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: top.bottom
        width: 32
        height: 32
        visible: root.ctrl.isLoading
        running: visible
    }

    ThemeText {
        objectName: "companyEmpty"
        anchors.centerIn: list
        visible: !root.ctrl.isLoading && root.ctrl.storeCount === 0
        text: qsTrId("companyManage_notHaveCompany")
        textStyle: Theme.BodyLarge
    }

    ListView {
        id: list
        objectName: "companyList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        clip: true
        spacing: 8
        visible: !root.ctrl.isLoading
        model: root.ctrl.listItem

        delegate: Item {
            id: line
            required property int index
            required property bool isHeader
            required property company company
            required property int branchCount
            required property bool expanded

            width: ListView.view.width
            height: line.isHeader ? headerCard.implicitHeight : rowCard.implicitHeight

            Rectangle {
                id: headerCard
                objectName: line.isHeader ? "companyOwner_" + line.company.comOwnerId : ""
                visible: line.isHeader
                anchors.fill: parent
                implicitHeight: 72
                radius: 8
                color: AppColors.white

                Column {
                    anchors.left: parent.left
                    anchors.right: count.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    spacing: 4
                    ThemeText {
                        width: parent.width
                        text: line.company.comOwnerName
                        textStyle: Theme.TitleSmall
                        elide: Text.ElideRight
                    }
                    ThemeText {
                        width: parent.width
                        text: qsTrId("companyManage_taxCode") + line.company.comOwnerTaxCode
                        textStyle: Theme.BodySmall
                        color: AppColors.textSecondary
                    }
                }
                Row {
                    id: count
                    anchors.right: arrow.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.rightMargin: 8
                    spacing: 8
                    Rectangle {
                        width: 1
                        height: 40
                        color: AppColors.divider
                    }
                    Column {
                        spacing: 2
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 28
                            height: 28
                            radius: 14
                            color: AppColors.primary
                            ThemeText {
                                objectName: line.isHeader ? "companyBranchCount_" + line.company.comOwnerId : ""
                                anchors.centerIn: parent
                                text: line.branchCount
                                color: AppColors.white
                                textStyle: Theme.LabelLarge
                            }
                        }
                        ThemeText {
                            text: qsTrId("companyManage_branch")
                            textStyle: Theme.BodySmall
                        }
                    }
                }
                KMTIcon {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: line.expanded ? "expand_less" : "expand_more"
                    color: AppColors.primary
                }
                GuardedTapArea {
                    tapId: "companyOwner_" + line.company.comOwnerId
                    anchors.fill: parent
                    onTapped: root.ctrl.toggleExpand(line.company.comOwnerId)
                }
            }

            Rectangle {
                id: rowCard
                objectName: line.isHeader ? "" : "companyRow_" + line.company.id
                visible: !line.isHeader
                anchors.fill: parent
                anchors.leftMargin: 16
                implicitHeight: 64
                radius: 8
                color: AppColors.white
                border.color: AppColors.divider

                Column {
                    anchors.left: parent.left
                    anchors.right: mark.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    spacing: 4
                    ThemeText {
                        width: parent.width
                        text: line.company.name
                        textStyle: Theme.TitleSmall
                        elide: Text.ElideRight
                    }
                    KMTIconBeforeText {
                        objectName: line.isHeader ? "" : "companyRowAddress_" + line.company.id
                        width: parent.width
                        icon: "location_on"
                        iconColor: AppColors.textSecondary
                        text: line.company.address !== "" ? line.company.address : qsTrId("companyManage_notHaveAddress")
                        textStyle: Theme.BodySmall
                        textColor: AppColors.textSecondary
                        elide: Text.ElideRight
                    }
                }
                KMTIcon {
                    id: mark
                    objectName: line.isHeader ? "" : "companyCurrentMark_" + line.company.id
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    visible: line.company.isCurrent
                    name: "check_circle"
                    color: AppColors.primary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.openCompany(line.index)
                }
            }
        }
    }
}
