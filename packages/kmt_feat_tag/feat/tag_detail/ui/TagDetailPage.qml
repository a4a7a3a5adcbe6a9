pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// One card's form: its name, the default and status switches (locked on the default card), the
// holders (a tap shows their points and balance) and the save; the delete in the app bar. The
// phone page of its own, and the right-hand column of the tablet management page.
BaseView {
    id: root
    objectName: "tagDetailPage"
    readonly property TagDetailCtrl ctrl: root.controller as TagDetailCtrl
    property bool tablet: false
    property var shownCustomer: ({})

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: root.ctrl.title
        backButton: !root.tablet
        RoundButton {
            objectName: "tagDelete"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.canDelete
            width: 35
            height: 35
            background: Rectangle {
                radius: 17.5
                color: AppColors.white
            }
            contentItem: KMTIcon {
                name: "delete"
                color: AppColors.failure
                size: AppDimens.fontBig
            }
            onClicked: root.ctrl.deleteTag()
        }
    }

    Connections {
        target: root.ctrl
        function onNameErrorChanged() {
            nameField.input.errorText = root.ctrl.nameError;
        }
    }

    ThemeText {
        objectName: "tagDetailEmpty"
        anchors.centerIn: parent
        visible: !root.ctrl.hasArgument
        text: qsTrId("tag_empty")
        textStyle: Theme.BodyLarge
    }

    BuildLoadingOverlay {
        anchors.fill: parent
        controller: root.ctrl
        visible: root.ctrl.hasArgument

        Column {
            id: form
            x: 8
            y: 8
            width: parent.width - 16
            height: parent.height - 16
            spacing: 8

            TagCard {
                id: fields
                width: parent.width

                Column {
                    width: parent.width
                    KMTInputWithLabel {
                        id: nameField
                        objectName: "tagName"
                        width: parent.width
                        labelModel: KMTInputLabelModel {
                            label: "tag_nameTag"
                            isValidate: true
                        }
                        textModel: KMTInputTextModel {
                            textController: root.ctrl.nameController
                            hintText: "tag_nameTag"
                            iconNextInputAction: KMTInputTextModel.Done
                            submitFunc: () => root.ctrl.updateTag()
                        }
                    }
                    KMTItemSwitch {
                        objectName: "tagDefaultSwitch"
                        width: parent.width
                        label: "tag_default"
                        value: root.ctrl.defaultValue
                        enabled: !root.ctrl.locked
                        onToggled: value => root.ctrl.defaultValue = value
                    }
                    KMTItemSwitch {
                        objectName: "tagStatusSwitch"
                        width: parent.width
                        label: "tag_status"
                        value: root.ctrl.statusValue
                        enabled: !root.ctrl.locked
                        onToggled: value => root.ctrl.statusValue = value
                    }
                }
            }

            ThemeText {
                id: heading
                objectName: "tagCustomersHeading"
                visible: root.ctrl.customers.length > 0
                text: qsTrId("tag_listCustomers")
                font.bold: true
                textStyle: Theme.BodyMedium
            }

            TagCard {
                width: parent.width
                height: form.height - fields.height - heading.implicitHeight - saveButton.height - 4 * form.spacing
                visible: root.ctrl.customers.length > 0

                ListView {
                    objectName: "tagCustomers"
                    anchors.fill: parent
                    clip: true
                    model: root.ctrl.customers
                    delegate: Column {
                        id: customerRow
                        required property var modelData
                        required property int index
                        width: ListView.view.width
                        KMTItemLine {
                            objectName: "tagCustomer_" + customerRow.index
                            width: parent.width
                            title: customerRow.modelData.name
                            isShowLeading: false
                            onTapped: {
                                root.shownCustomer = customerRow.modelData;
                                customerSheet.open();
                            }
                        }
                        KMTDivider {
                            width: parent.width
                        }
                    }
                }
            }

            Item {
                width: parent.width
                visible: root.ctrl.customers.length === 0
                height: form.height - fields.height - saveButton.height - 3 * form.spacing
            }

            KMTElevatedButton {
                id: saveButton
                objectName: "tagSave"
                width: parent.width
                title: root.ctrl.isCreate ? "tag_createBtn" : "tag_updateBtn"
                isLoading: root.ctrl.saving
                enabled: root.ctrl.loaded
                onPressed: root.ctrl.updateTag()
            }
        }
    }

    KMTBottomSheet {
        id: customerSheet
        objectName: "tagCustomerSheet"
        title: root.shownCustomer.name ?? ""
        tablet: root.tablet
        isMiniSize: true
        // The small form: a fifth of the screen high.
        miniSizeHeight: customerSheet.areaHeight / 5

        Column {
            width: parent.width
            padding: 8
            KMTMultiInforLine {
                objectName: "tagCustomerPhone"
                width: parent.width - 16
                visible: (root.shownCustomer.phoneNumber ?? "") !== ""
                title: "tag_phoneTag"
                value: root.shownCustomer.phoneNumber ?? ""
            }
            KMTMultiInforLine {
                objectName: "tagCustomerPoints"
                width: parent.width - 16
                title: "tag_accumulatedPoint"
                value: CurrencyUtils.formatCurrencyForeign(Number(root.shownCustomer.pointBalance ?? 0))
            }
            KMTMultiInforLine {
                objectName: "tagCustomerMoney"
                width: parent.width - 16
                title: "tag_moneyBalance"
                value: root.shownCustomer.moneyBalance ?? 0
                isMoney: true
            }
        }
    }
}
