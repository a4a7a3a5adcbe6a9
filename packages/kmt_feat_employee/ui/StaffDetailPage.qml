pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Employee

// One staff member: name, companies and roles (the role picker opens from here), phone number
// and e-mail, with save and delete. The phone page, and the right pane of the tablet staff page.
BaseView {
    id: root
    objectName: "staffDetailPage"
    readonly property StaffDetailCtrl ctrl: root.controller as StaffDetailCtrl
    property bool tablet: false

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.isNew ? "staffDetail_createStaff" : "staffDetail_infomationStaff"
        backButton: !root.tablet
        RoundButton {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            objectName: "staffDelete"
            visible: root.ctrl.canDelete
            width: 36
            height: 36
            flat: true
            background: Rectangle {
                radius: 18
                color: AppColors.white
            }
            contentItem: KMTIcon {
                name: "delete"
                color: AppColors.primary
                size: AppDimens.fontBiggest
            }
            onClicked: {
                if (TapGuard.tryTap("staffDelete"))
                    root.ctrl.remove();
            }
        }
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.close();
        return true;
    }

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            nameField.input.errorText = root.ctrl.errorOf("name");
            phoneField.input.errorText = root.ctrl.errorOf("phone");
            emailField.input.errorText = root.ctrl.errorOf("email");
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl

        Flickable {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: saveButton.top
            anchors.margins: 12
            contentHeight: card.height
            clip: true

            Rectangle {
                id: card
                width: parent.width
                height: form.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: form
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12

                    KMTInputWithLabel {
                        id: nameField
                        objectName: "staffName"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "staffDetail_staffNameLabel"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.nameController
                            hintText: "staffDetail_hintStaffName"
                        }
                    }

                    // One block: a tap anywhere on it opens the role picker.
                    Item {
                        width: parent.width
                        height: roleSection.implicitHeight

                        Column {
                            id: roleSection
                            objectName: "staffRoleSection"
                            width: parent.width
                            spacing: 6

                            Row {
                                width: parent.width
                                ThemeText {
                                    width: parent.width - chevron.width
                                    text: qsTrId("staff_selectRole") + "<font color=\"" + AppColors.failure + "\"> *</font>"
                                    textFormat: Text.StyledText
                                    textStyle: Theme.TitleSmall
                                }
                                KMTIcon {
                                    id: chevron
                                    name: "chevron_right"
                                }
                            }
                            ThemeText {
                                objectName: "staffRoleHint"
                                visible: root.ctrl.companyLines.length === 0
                                text: qsTrId("staffDetail_pleaseSelectedRole") + (root.ctrl.formValidated ? "!" : "")
                                color: AppColors.failure
                                textStyle: Theme.BodySmall
                            }
                            Repeater {
                                model: root.ctrl.companyLines
                                delegate: Row {
                                    id: line
                                    required property var modelData
                                    required property int index
                                    width: parent.width
                                    // A long company name elided to its share still stands apart
                                    // from the roles.
                                    spacing: 8
                                    ThemeText {
                                        objectName: "staffCompanyName_" + line.index
                                        visible: root.ctrl.showCompanyName
                                        width: (parent.width - parent.spacing) * 5 / 9
                                        text: line.modelData.companyName
                                        textStyle: Theme.BodyMedium
                                        elide: Text.ElideRight
                                    }
                                    ThemeText {
                                        objectName: "staffCompanyRoles_" + line.index
                                        width: (parent.width - parent.spacing) * 4 / 9
                                        text: line.modelData.roleNames
                                        color: AppColors.textSecondary
                                        textStyle: Theme.BodyMedium
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                        MouseArea {
                            objectName: "staffPickRole"
                            anchors.fill: parent
                            onClicked: {
                                if (TapGuard.tryTap("staffPickRole"))
                                    root.ctrl.pickRole();
                            }
                        }
                    }

                    KMTDivider {
                        width: parent.width
                    }

                    KMTInputWithLabel {
                        id: phoneField
                        objectName: "staffPhone"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "staffDetail_phoneNumber"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.phoneController
                            hintText: "customerDetail_hintCusPhone"
                            inputFormatters: 8
                            maxLength: 14
                            readOnly: !root.ctrl.isNew
                            textInputType: Qt.ImhDialableCharactersOnly
                            validator: text => ""
                        }
                    }
                    KMTInputWithLabel {
                        id: emailField
                        objectName: "staffEmail"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "staffDetail_email"
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.emailController
                            hintText: "staffDetail_emailHint"
                            inputFormatters: 9
                            textInputType: Qt.ImhEmailCharactersOnly
                        }
                    }
                }
            }
        }

        KMTElevatedButton {
            id: saveButton
            objectName: "staffSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            title: root.ctrl.isNew ? "staffDetail_add" : "staffDetail_update"
            enabled: !root.ctrl.saving
            onPressed: root.ctrl.save()
        }
    }
}
