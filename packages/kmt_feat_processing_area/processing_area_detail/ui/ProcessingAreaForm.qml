pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ProcessingArea

// The form of one processing area: its name, its products (searched locally, added through the
// picker, removed row by row) and the save button. On tablets a hint stands in its place until
// an area is chosen or a new one is started.
Item {
    id: root

    required property ProcessingAreaDetailCtrl ctrl
    readonly property bool placeholder: root.ctrl.tablet && root.ctrl.showDefaultScreen

    Connections {
        target: root.ctrl
        function onNameErrorChanged() {
            nameField.input.errorText = root.ctrl.nameError;
        }
        function onPickerOpenChanged() {
            if (root.ctrl.pickerOpen)
                pickerSheet.open();
            else
                pickerSheet.close();
        }
    }

    KMTBackgroundAppBar {
        id: bar
        objectName: "processingAreaFormBar"
        width: parent.width
        backButton: !root.ctrl.tablet
        title: root.placeholder ? "" : (root.ctrl.hasArea ? "processingArea_areaDetail" : "processingArea_createArea")
        pressedAction: () => root.ctrl.requestBack()

        KMTAppBarIconButton {
            objectName: "processingAreaDelete"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.ctrl.hasArea && !root.placeholder
            icon: "delete"
            onTapped: root.ctrl.remove()
        }
    }

    ThemeText {
        objectName: "processingAreaHint"
        anchors.centerIn: body
        visible: root.placeholder
        text: qsTrId("processingArea_clickAreaToSeeDetail")
        textStyle: Theme.BodyLarge
    }

    Item {
        id: body
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 8
        visible: !root.placeholder

        Column {
            id: info
            width: parent.width
            spacing: 6

            ThemeText {
                text: qsTrId("processingArea_info")
                textStyle: Theme.TitleSmall
            }
            Rectangle {
                width: parent.width
                height: nameField.implicitHeight + 16
                radius: 8
                color: AppColors.white

                KMTInputWithLabel {
                    id: nameField
                    objectName: "processingAreaName"
                    x: 8
                    y: 8
                    width: parent.width - 16
                    labelModel: KMTInputLabelModel {
                        label: "processingArea_areaName"
                        isValidate: true
                    }
                    textModel: KMTInputTextModel {
                        textController: root.ctrl.nameController
                        hintText: "processingArea_areaNameHint"
                    }
                }
            }
            ThemeText {
                text: qsTrId("processingArea_listProduct")
                textStyle: Theme.TitleSmall
            }
        }

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: info.bottom
            anchors.bottom: saveButton.top
            anchors.topMargin: 6
            anchors.bottomMargin: 8
            radius: 8
            color: AppColors.white

            ListSection {
                anchors.fill: parent
                controller: root.ctrl
                name: "processingAreaProduct"
                emptyText: "processingArea_productEmpty"
                noResultText: "processingArea_productNotFound"
                showAdd: root.ctrl.showAddProductButton
                showOffline: false
                onAddClicked: root.ctrl.openAddProductBottomSheet()

                delegate: Item {
                    id: product
                    required property int index
                    required property double id
                    required property string name
                    required property string code2
                    required property string unit

                    objectName: "processingAreaProduct_" + product.id
                    width: ListView.view.width
                    height: lines.implicitHeight + 12

                    Column {
                        id: lines
                        anchors.left: parent.left
                        anchors.right: removeButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        ThemeText {
                            width: parent.width
                            text: product.name
                            font.bold: true
                            textStyle: Theme.BodyMedium
                            elide: Text.ElideRight
                        }
                        ThemeText {
                            text: qsTrId("processingArea_productCode") + ": " + product.code2
                            textStyle: Theme.BodySmall
                        }
                        ThemeText {
                            visible: product.unit !== ""
                            text: qsTrId("processingArea_unit") + ": " + product.unit
                            textStyle: Theme.BodySmall
                        }
                    }
                    KMTAppBarIconButton {
                        id: removeButton
                        objectName: "processingAreaProductRemove_" + product.id
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        icon: "delete"
                        iconColor: AppColors.failure
                        // The list's action: the next product moves up under the finger.
                        tapId: "processingAreaProductRemove"
                        onTapped: root.ctrl.deleteProductAt(product.index)
                    }
                    KMTDivider {
                        anchors.bottom: parent.bottom
                        width: parent.width
                    }
                }
            }
        }

        KMTElevatedButton {
            id: saveButton
            objectName: "processingAreaSave"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 44
            title: root.ctrl.hasArea ? "processingArea_update" : "processingArea_createArea"
            isLoading: "write" in root.ctrl.busy
            onPressed: root.ctrl.save()
        }
    }

    KMTBottomSheet {
        id: pickerSheet
        objectName: "processingAreaPickerSheet"
        title: "processingArea_listProduct"
        tablet: root.ctrl.tablet
        onClosed: root.ctrl.closePicker()

        AddProductPage {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            ctrl: root.ctrl.picker
        }
    }
}
