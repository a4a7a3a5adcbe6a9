pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The rank policy: on phones the basis row (the basis sheet), then the guideline, one row per
// card's rule (pull to reload; a tap edits the rule, the box ticks it), the apply date and the
// update button. On tablets under its own app bar; the basis is chosen in the side panel.
BaseView {
    id: root
    objectName: "tagPolicyPage"
    readonly property TagPolicyCtrl ctrl: root.controller as TagPolicyCtrl
    property bool tablet: false
    property string pageTitle: ""

    background: Rectangle {
        color: AppColors.background
    }

    Connections {
        target: root.ctrl
        function onEditSheetRequested(index: int) {
            editSheet.index = index;
            editSheet.open();
        }
        function onPolicySheetRequested(basis: int) {
            basisSheet.choice = basis;
            basisSheet.open();
        }
        function onDatePickerRequested() {
            datePicker.initialDate = root.ctrl.dateApply;
            datePicker.minDate = root.ctrl.earliestApplyDate();
            datePicker.open();
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ListSection {
                Layout.fillWidth: true
                Layout.fillHeight: true
                controller: root.ctrl
                name: "policy"
                emptyText: "tag_policyIsEmpty"
                showSearch: false
                showOffline: false
                spacing: 5
                header: Column {
                    width: parent.width
                    spacing: 8

                    KMTBackgroundAppBar {
                        width: parent.width
                        visible: root.tablet
                        height: root.tablet ? 56 : 0
                        title: root.pageTitle !== "" ? root.pageTitle : "tag_policy"
                        backButton: false
                    }
                    Rectangle {
                        objectName: "policyBasisRow"
                        x: 8
                        width: parent.width - 16
                        height: visible ? 48 : 0
                        visible: !root.tablet
                        radius: 8
                        color: AppColors.lightGrey
                        border.color: AppColors.divider

                        ThemeText {
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("tag_policyRank_title") + ":"
                            textStyle: Theme.BodyMedium
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            ThemeText {
                                objectName: "policyBasisLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTrId(root.ctrl.upgradeTypeLabel)
                                font.bold: true
                                textStyle: Theme.BodyMedium
                            }
                            KMTIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "navigate_next"
                                color: AppColors.textSecondary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            // A second tap within two seconds opens no second sheet.
                            onClicked: {
                                if (TapGuard.tryTap("policyBasisRow"))
                                    root.ctrl.changePolicy();
                            }
                        }
                    }
                    ThemeText {
                        objectName: "policyGuideline"
                        x: 8
                        width: parent.width - 16
                        text: qsTrId("tag_guideLine")
                        font.bold: true
                        wrapMode: Text.Wrap
                        textStyle: Theme.BodyMedium
                    }
                }

                delegate: BuildItemPolicyList {
                    width: ListView.view.width
                    onRowTapped: index => root.ctrl.openEditSheet(index)
                    onTickTapped: index => root.ctrl.updateTagPolicy(index)
                }
            }

            Row {
                Layout.fillWidth: true
                Layout.margins: 8
                spacing: 8

                ThemeText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("tag_applyFrom")
                    font.bold: true
                    textStyle: Theme.BodyMedium
                }
                Rectangle {
                    id: dateBox
                    objectName: "policyApplyDate"
                    width: parent.width - x
                    height: 44
                    radius: 8
                    color: AppColors.white
                    border.color: AppColors.divider

                    ThemeText {
                        objectName: "policyApplyDateText"
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: Qt.formatDate(root.ctrl.dateApply, "dd/MM/yyyy")
                        textStyle: Theme.BodyMedium
                    }
                    KMTIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        name: "calendar_today"
                        color: AppColors.textSecondary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.ctrl.selectDateApply()
                    }
                }
            }

            KMTElevatedButton {
                objectName: "policyUpdate"
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.rightMargin: 8
                Layout.bottomMargin: 8
                title: "tag_listOfApplyCard_update"
                isLoading: root.ctrl.saving
                // It answers before a load too: the gate's dialog offline or without the right;
                // the controller saves nothing until a load succeeded.
                onPressed: root.ctrl.updateAllTagPolicy()
            }
        }
    }

    TagPolicyEditSheet {
        id: editSheet
        ctrl: root.ctrl
        tablet: root.tablet
    }

    KMTBottomSheet {
        id: basisSheet
        objectName: "policyBasisSheet"
        property int choice: 0
        title: "tag_policyRank_title"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: root.height / 4

        TagChangePolicy {
            width: parent.width
            objectName: "policyBasisChoice"
            bases: root.ctrl.policyBases
            choice: basisSheet.choice
            visibiButton: true
            onChosen: value => basisSheet.choice = value
            onConfirmed: value => {
                root.ctrl.setUpgradeType(value);
                basisSheet.done(value);
            }
        }
    }

    KMTDatePicker {
        id: datePicker
        objectName: "policyDatePicker"
        maxDate: null
        onPicked: day => root.ctrl.pickDateApply(day)
    }
}
