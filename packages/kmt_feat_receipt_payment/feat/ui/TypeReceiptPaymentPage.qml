pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ReceiptPayment

// The business types of a voucher type, in sheets over the voucher form: the list (search, radio
// choice, confirm), the add form, the edit list and the rename form. The controller says which
// sheet shows; a sheet closed by the user tells the controller.
Item {
    id: root

    required property TypeReceiptPaymentCtrl ctrl
    property bool tablet: false

    readonly property var sheets: [listSheet, addSheet, editListSheet, renameSheet]

    function showCurrent() {
        for (let i = 0; i < root.sheets.length; ++i) {
            if (i !== root.ctrl.sheet)
                root.sheets[i].close();
        }
        root.sheets[root.ctrl.sheet].open();
    }

    Component.onCompleted: root.showCurrent()

    Connections {
        target: root.ctrl
        function onSheetChanged() {
            root.showCurrent();
        }
    }

    KMTBottomSheet {
        id: listSheet
        objectName: "businessTypeSheet"
        title: "receiptPayment_type"
        tablet: root.tablet
        onClosed: {
            if (root.ctrl.sheet === TypeReceiptPaymentCtrl.ListSheet)
                root.ctrl.dismiss();
        }

        Item {
            width: parent.width
            height: listSheet.bodyHeight

            ListSection {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: confirmButton.top
                controller: root.ctrl
                name: "businessType"
                searchHint: "receiptPayment_hintSearch"
                showAdd: true
                showOffline: false
                // An empty list shows nothing, after a search too.
                noResultText: ""
                onAddClicked: root.ctrl.openAdd()
                // The search row: the field, the square pencil that opens the edit list, the
                // square plus.
                searchTrailing: RoundButton {
                    id: editListButton
                    objectName: "businessTypeEditList"
                    width: 40
                    height: 40
                    radius: 8
                    padding: 0
                    background: Rectangle {
                        radius: editListButton.radius
                        color: editListButton.down ? AppColors.primaryDark : AppColors.primary
                    }
                    contentItem: KMTIcon {
                        name: "edit"
                        color: AppColors.white
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.ctrl.openEditList()
                }
                delegate: KMTRadioButton {
                    id: typeRow
                    required property var id
                    required property string businessTypeName
                    required property int index
                    objectName: "businessTypeRow_" + typeRow.index
                    width: ListView.view.width
                    title: typeRow.businessTypeName
                    selected: root.ctrl.selectedId !== undefined && root.ctrl.selectedId === (typeRow.id === undefined ? 0 : typeRow.id)
                    onTapped: root.ctrl.selectBusinessType(typeRow.index)
                }
            }
            KMTElevatedButton {
                id: confirmButton
                objectName: "businessTypeConfirm"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                height: 44
                title: "receiptPayment_confirm"
                onPressed: root.ctrl.confirm()
            }
        }
    }

    KMTBottomSheet {
        id: addSheet
        objectName: "businessTypeAddSheet"
        title: "receiptPayment_createBusinessType"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true
        onClosed: {
            if (root.ctrl.sheet === TypeReceiptPaymentCtrl.AddSheet)
                root.ctrl.closeAdd();
        }

        Column {
            width: parent.width
            spacing: 12
            padding: 8
            KMTInputWithLabel {
                objectName: "businessTypeName"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "receiptPayment_typeName"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.nameController
                    hintText: "receiptPayment_hintNameType"
                }
            }
            ThemeText {
                objectName: "businessTypeNameError"
                visible: root.ctrl.nameError !== ""
                text: root.ctrl.nameError
                color: AppColors.failure
                textStyle: Theme.BodySmall
            }
            KMTElevatedButton {
                objectName: "businessTypeCreate"
                width: parent.width - 16
                height: 44
                enabled: !root.ctrl.saving
                title: "receiptPayment_create"
                onPressed: root.ctrl.submitAdd()
            }
        }
    }

    KMTBottomSheet {
        id: editListSheet
        objectName: "businessTypeEditSheet"
        title: "receiptPayment_editBusinessType"
        tablet: root.tablet
        onClosed: {
            if (root.ctrl.sheet === TypeReceiptPaymentCtrl.EditListSheet)
                root.ctrl.closeEditList();
        }

        ListView {
            width: parent.width
            height: editListSheet.bodyHeight
            clip: true
            model: root.ctrl.listItem
            delegate: Item {
                id: editRow
                required property string businessTypeName
                required property bool isEdited
                required property int index
                width: ListView.view.width
                height: 48
                ThemeText {
                    anchors.left: parent.left
                    anchors.right: pencil.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 12
                    text: qsTrId(editRow.businessTypeName)
                    elide: Text.ElideRight
                    textStyle: Theme.BodyMedium
                }
                ToolButton {
                    id: pencil
                    objectName: "businessTypeRename_" + editRow.index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: KMTIcon {
                        name: "edit"
                        color: editRow.isEdited ? AppColors.failure : AppColors.prefixIconColor
                    }
                    onClicked: root.ctrl.openRename(editRow.index)
                }
                KMTDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }

    KMTBottomSheet {
        id: renameSheet
        objectName: "businessTypeRenameSheet"
        title: "receiptPayment_editBusinessType"
        tablet: root.tablet
        isMiniSize: true
        isFitContent: true
        onClosed: {
            if (root.ctrl.sheet === TypeReceiptPaymentCtrl.RenameSheet)
                root.ctrl.closeRename();
        }

        Column {
            width: parent.width
            spacing: 12
            padding: 8
            KMTInputWithLabel {
                objectName: "businessTypeNewName"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "receiptPayment_typeName"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.renameController
                    changedCallback: text => root.ctrl.renameTyped(text)
                }
            }
            ThemeText {
                objectName: "businessTypeRenameError"
                visible: root.ctrl.renameError !== ""
                text: root.ctrl.renameError
                color: AppColors.failure
                textStyle: Theme.BodySmall
            }
            KMTElevatedButton {
                objectName: "businessTypeRenameConfirm"
                width: parent.width - 16
                height: 44
                enabled: !root.ctrl.saving
                title: "receiptPayment_confirm"
                onPressed: root.ctrl.submitRename()
            }
        }
    }
}
