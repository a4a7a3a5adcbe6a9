pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Company

// The store form: the owner (chosen when adding, shown when editing), name, address, phone and
// description, and the save button with its confirmation. The phone page, and the right pane
// of the tablet page, which shows an empty state until a store is chosen or added.
BaseView {
    id: root
    objectName: "detailCompanyPage"
    readonly property DetailsCompanyCtrl ctrl: root.controller as DetailsCompanyCtrl
    property bool tablet: false
    readonly property bool open: root.ctrl.isCreate === true || root.ctrl.isCreate === false
    readonly property bool adding: root.ctrl.isCreate !== false

    background: Rectangle {
        color: root.tablet && !root.open ? AppColors.white : AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: !root.open && root.tablet ? "" : root.adding ? "companyManage_addStore" : "companyManage_editStore"
        backButton: !root.tablet
    }

    // The back key and Esc take the arrow's way, not straight off the stack.
    function requestBack(): bool {
        if (root.backGestureActive)
            return false;
        root.ctrl.close();
        return true;
    }

    ThemeText {
        objectName: "detailCompanyEmpty"
        anchors.centerIn: parent
        visible: root.tablet && !root.open
        text: qsTrId("companyManage_detailStore")
        textStyle: Theme.TitleMedium
    }

    Connections {
        target: root.ctrl
        function onFormErrorsChanged() {
            nameField.input.errorText = root.ctrl.errorOf("name");
            phoneField.input.errorText = root.ctrl.errorOf("phone");
        }
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        visible: !root.tablet || root.open

        Flickable {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: saveButton.top
            anchors.margins: 12
            contentHeight: form.implicitHeight
            clip: true

            Column {
                id: form
                width: parent.width
                spacing: 12

                KMTCardBase {
                    objectName: "detailCompanyOwnerCard"
                    width: parent.width
                    height: ownerColumn.implicitHeight
                    visible: !root.adding
                    Column {
                        id: ownerColumn
                        width: parent.width
                        padding: 12
                        spacing: 8
                        Row {
                            width: parent.width - 24
                            ThemeText {
                                width: parent.width / 2
                                text: qsTrId("companyManage_comOwnerName")
                                textStyle: Theme.BodyMedium
                            }
                            ThemeText {
                                objectName: "detailCompanyOwnerName"
                                width: parent.width / 2
                                horizontalAlignment: Text.AlignRight
                                text: root.ctrl.companySelected ? root.ctrl.companySelected.comOwnerName : ""
                                textStyle: Theme.BodyMedium
                                elide: Text.ElideRight
                            }
                        }
                        KMTDivider {
                            width: parent.width - 24
                        }
                        Row {
                            width: parent.width - 24
                            ThemeText {
                                width: parent.width / 2
                                text: qsTrId("companyManage_taxCode")
                                textStyle: Theme.BodyMedium
                            }
                            ThemeText {
                                objectName: "detailCompanyOwnerTaxCode"
                                width: parent.width / 2
                                horizontalAlignment: Text.AlignRight
                                text: root.ctrl.companySelected ? root.ctrl.companySelected.comOwnerTaxCode : ""
                                textStyle: Theme.BodyMedium
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    spacing: 4
                    visible: root.adding && !root.ctrl.isLoadingOverlay
                    DropdownButtonCustom {
                        objectName: "detailCompanyOwnerChoice"
                        width: parent.width
                        items: root.ctrl.ownerItems
                        value: root.ctrl.comOwnerIdSelected
                        onPicked: value => root.ctrl.changeCompanyOwner(value)
                    }
                    ThemeText {
                        objectName: "detailCompanyChosenTaxCode"
                        text: qsTrId("companyManage_taxCode") + root.ctrl.ownerTaxCode
                        textStyle: Theme.BodyMedium
                    }
                }

                KMTCardBase {
                    width: parent.width
                    height: formColumn.implicitHeight
                    Column {
                        id: formColumn
                        width: parent.width
                        padding: 12
                        spacing: 8
                        KMTInputWithLabel {
                            id: nameField
                            objectName: "detailCompanyName"
                            width: parent.width - 24
                            labelModel: KMTInputLabelModel {
                                label: "companyManage_nameStore"
                                isValidate: true
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.nameController
                            }
                        }
                        KMTInputWithLabel {
                            objectName: "detailCompanyAddress"
                            width: parent.width - 24
                            labelModel: KMTInputLabelModel {
                                label: "companyManage_address"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.addressController
                            }
                        }
                        KMTInputWithLabel {
                            id: phoneField
                            objectName: "detailCompanyPhone"
                            width: parent.width - 24
                            labelModel: KMTInputLabelModel {
                                label: "companyManage_phoneNumber"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.phoneController
                                inputFormatters: 8
                                maxLength: 14
                                textInputType: Qt.ImhDialableCharactersOnly
                            }
                        }
                        KMTInputWithLabel {
                            objectName: "detailCompanyDescription"
                            width: parent.width - 24
                            labelModel: KMTInputLabelModel {
                                label: "companyManage_description"
                            }
                            textModel: KMTInputTextModel {
                                textController: root.ctrl.descriptionController
                            }
                        }
                    }
                }
            }
        }

        KMTElevatedButton {
            id: saveButton
            objectName: "detailCompanySave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            height: 48
            title: root.adding ? "companyManage_confirm" : "companyManage_save"
            enabled: !root.ctrl.saving
            onPressed: root.ctrl.save()
        }
    }
}
