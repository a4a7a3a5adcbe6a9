pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Area

// The sheets over the floor: the area form, the table form, the area choice, the list of areas
// to edit and the bills of a busy table. The controller says which are open (`sheets`, bottom
// first); a sheet the user closes tells the controller.
Item {
    id: root

    required property TableCtrl ctrl
    property bool tablet: false

    anchors.fill: parent

    readonly property var popups: [areaSheet, tableSheet, filterSheet, editListSheet, billsDialog]
    readonly property var names: ["areaForm", "tableForm", "filter", "editList", "bills"]

    function sync() {
        for (let i = 0; i < root.popups.length; ++i) {
            const open = root.ctrl.isSheetOpen(root.names[i]);
            if (open && !root.popups[i].visible)
                root.popups[i].open();
            else if (!open && root.popups[i].visible)
                root.popups[i].close();
        }
    }

    function dismissed(name: string) {
        if (root.ctrl.isSheetOpen(name))
            root.ctrl.dismissSheet(name);
    }

    Component.onCompleted: root.sync()

    Connections {
        target: root.ctrl
        function onSheetsChanged() {
            root.sync();
        }
    }

    // ---- the area form ----
    KMTBottomSheet {
        id: areaSheet
        objectName: "tableAreaSheet"
        title: root.ctrl.formTitle
        tablet: root.tablet
        isMiniSize: true
        paddingBox: root.tablet ? 12 : 4
        onClosed: root.dismissed("areaForm")

        Column {
            width: parent.width
            spacing: 12
            padding: 8
            KMTInputWithLabel {
                objectName: "tableAreaName"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "table_nameArea"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.nameController
                    hintText: root.ctrl.formHint
                    maxLength: 50
                }
            }
            ThemeText {
                objectName: "tableAreaNameError"
                visible: root.ctrl.formError !== ""
                text: root.ctrl.formError
                color: AppColors.failure
                textStyle: Theme.BodySmall
            }
            Row {
                width: parent.width - 16
                spacing: 8
                KMTButtonBorder {
                    objectName: "tableAreaDelete"
                    visible: !root.ctrl.formIsNew
                    width: visible ? (parent.width - 8) / 2 : 0
                    height: 44
                    title: "table_deleteArea"
                    onPressed: root.ctrl.deleteAreaOfForm()
                }
                KMTElevatedButton {
                    objectName: "tableAreaSave"
                    width: root.ctrl.formIsNew ? parent.width : (parent.width - 8) / 2
                    height: 44
                    title: root.ctrl.formIsNew ? "table_createArea" : "table_update"
                    color: root.ctrl.canSave ? AppColors.primary : AppColors.prefixIconColor
                    enabled: !("saveArea" in root.ctrl.busy)
                    onPressed: root.ctrl.saveAreaForm()
                }
            }
        }
    }

    // ---- the table form ----
    KMTBottomSheet {
        id: tableSheet
        objectName: "tableTableSheet"
        title: root.ctrl.formTitle
        tablet: root.tablet
        isMiniSize: true
        paddingBox: root.tablet ? 12 : 4
        onClosed: root.dismissed("tableForm")

        Column {
            width: parent.width
            spacing: 12
            padding: 8
            KMTInputWithLabel {
                objectName: "tableTableName"
                width: parent.width - 16
                labelModel: KMTInputLabelModel {
                    label: "table_nameTable"
                    isValidate: true
                }
                textModel: KMTInputTextModel {
                    textController: root.ctrl.nameController
                    hintText: "table_hintAddTable"
                    maxLength: 50
                }
            }
            ThemeText {
                objectName: "tableTableNameError"
                visible: root.ctrl.formError !== ""
                text: root.ctrl.formError
                color: AppColors.failure
                textStyle: Theme.BodySmall
            }
            ThemeText {
                text: qsTrId("table_area")
                textStyle: Theme.BodyMedium
            }
            Rectangle {
                objectName: "tableFormArea"
                width: parent.width - 16
                height: 40
                radius: 4
                border.color: AppColors.divider
                color: AppColors.white
                ThemeText {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: arrow.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.ctrl.tableAreaName
                    elide: Text.ElideRight
                    textStyle: Theme.BodyMedium
                }
                KMTIcon {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_drop_down"
                    size: 24
                    color: AppColors.prefixIconColor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.funcOnTapEditTable()
                }
            }
            Row {
                width: parent.width - 16
                spacing: 8
                KMTButtonBorder {
                    objectName: "tableTableDelete"
                    visible: !root.ctrl.formIsNew
                    width: visible ? (parent.width - 8) / 2 : 0
                    height: 44
                    title: "table_deleteTable"
                    onPressed: root.ctrl.deleteTableOfForm()
                }
                KMTElevatedButton {
                    objectName: "tableTableSave"
                    width: root.ctrl.formIsNew ? parent.width : (parent.width - 8) / 2
                    height: 44
                    title: root.ctrl.formIsNew ? "table_create" : "table_update"
                    color: root.ctrl.canSave ? AppColors.primary : AppColors.prefixIconColor
                    enabled: !("saveTable" in root.ctrl.busy) && !("deleteTable" in root.ctrl.busy)
                    onPressed: root.ctrl.saveTableForm()
                }
            }
        }
    }

    // ---- the area choice ----
    KMTBottomSheet {
        id: filterSheet
        objectName: "tableFilterSheet"
        tablet: root.tablet
        noAppBar: true
        isMiniSize: true
        miniSizeHeight: root.height / 2.05
        onClosed: root.dismissed("filter")

        Column {
            width: parent.width
            spacing: 8
            Item {
                width: parent.width
                height: 48
                ThemeText {
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("table_area")
                    textStyle: Theme.TitleMedium
                }
                // The pencil with its label: the way to rename or delete an area from here.
                Rectangle {
                    objectName: "tableFilterEdit"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: editLabel.implicitWidth + 16
                    height: editLabel.implicitHeight + 16
                    radius: 30
                    color: AppColors.white
                    Row {
                        id: editLabel
                        anchors.centerIn: parent
                        spacing: 4
                        KMTIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "edit"
                            size: 20
                            color: AppColors.primary
                        }
                        ThemeText {
                            objectName: "tableFilterEditLabel"
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("table_edit")
                            color: AppColors.primary
                            textStyle: Theme.BodyMedium
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            if (!TapGuard.tryTap("tableFilterEdit"))
                                return;
                            KeyBoard.hide();
                            root.ctrl.openEditList();
                        }
                    }
                }
            }
            Flickable {
                width: parent.width
                height: Math.max(60, filterSheet.bodyHeight - 48 - 56 - 16)
                clip: true
                contentHeight: areaGrid.implicitHeight
                Flow {
                    id: areaGrid
                    x: 2.5
                    width: parent.width - 5
                    readonly property real cellWidth: areaGrid.width / 3
                    Repeater {
                        model: root.ctrl.areas
                        delegate: Item {
                            id: gridCell
                            required property var areaId
                            required property string name
                            required property int index
                            // The entry for every area has no cell.
                            visible: gridCell.index > 0
                            width: areaGrid.cellWidth
                            height: 55
                            KMTFilterButton {
                                objectName: "tableFilterArea_" + gridCell.index
                                x: 2.5
                                preferredWidth: gridCell.width - 5
                                height: 50
                                title: gridCell.name
                                isSelected: Number(gridCell.areaId) === Number(root.ctrl.pickedAreaId)
                                onPressed: root.ctrl.pickedAreaId = Number(gridCell.areaId)
                            }
                        }
                    }
                }
            }
            KMTBackConfirmButton {
                objectName: "tableFilterButtons"
                x: 8
                width: parent.width - 16
                onSkipped: root.ctrl.dismissSheet("filter")
                onApplied: root.ctrl.applyFilter()
            }
        }
    }

    // ---- the areas to edit ----
    KMTBottomSheet {
        id: editListSheet
        objectName: "tableEditListSheet"
        title: "table_edit"
        tablet: root.tablet
        isMiniSize: true
        paddingBox: root.tablet ? 12 : 4
        onClosed: root.dismissed("editList")

        ListView {
            width: parent.width
            height: editListSheet.bodyHeight
            clip: true
            model: root.ctrl.areas
            delegate: Item {
                id: editRow
                required property var areaId
                required property string name
                required property int index
                width: ListView.view.width
                height: editRow.index === 0 ? 0 : 48
                visible: editRow.index > 0
                KMTIcon {
                    id: areaMark
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "layers"
                    size: 20
                    color: AppColors.primary
                }
                ThemeText {
                    anchors.left: areaMark.right
                    anchors.leftMargin: 8
                    anchors.right: pencil.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: editRow.name
                    elide: Text.ElideRight
                    textStyle: Theme.BodyMedium
                }
                ToolButton {
                    id: pencil
                    objectName: "tableEditArea_" + editRow.index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    contentItem: KMTIcon {
                        name: "edit"
                        color: AppColors.primary
                    }
                    onClicked: root.ctrl.openAreaForm(Number(editRow.areaId))
                }
                KMTDivider {
                    anchors.bottom: parent.bottom
                    width: parent.width
                }
            }
        }
    }

    // ---- the bills of a busy table ----
    DialogCustom {
        id: billsDialog
        objectName: "tableBillsDialog"
        onClosed: root.dismissed("bills")

        ThemeText {
            width: parent.width
            topPadding: 16
            bottomPadding: 8
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("table_listBillOfTable")
            textStyle: Theme.TitleMedium
        }
        ListView {
            id: billList
            width: parent.width
            height: Math.min(200, contentHeight)
            clip: true
            model: root.ctrl.billsOfTable
            delegate: Item {
                id: billRow
                required property int position
                required property double total
                required property string openedAt
                objectName: "tableBill_" + billRow.position
                width: billList.width
                height: 56
                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 4
                    Item {
                        width: parent.width
                        height: billTitle.implicitHeight
                        ThemeText {
                            id: billTitle
                            text: qsTrId("table_bill") + " " + billRow.position
                            font.bold: true
                            textStyle: Theme.BodyMedium
                        }
                        ThemeText {
                            anchors.right: parent.right
                            text: CurrencyUtils.formatCurrency(billRow.total)
                            textStyle: Theme.BodyMedium
                        }
                    }
                    ThemeText {
                        text: billRow.openedAt
                        color: AppColors.prefixIconColor
                        textStyle: Theme.BodySmall
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.ctrl.viewOrderDetailAt(billRow.position)
                }
            }
        }
        Row {
            x: 8
            width: parent.width - 16
            height: 60
            spacing: 8
            KMTButtonBorder {
                objectName: "tableBillsCancel"
                width: (parent.width - 8) / 2
                height: 44
                title: "label_cancel"
                onPressed: root.ctrl.dismissSheet("bills")
            }
            KMTElevatedButton {
                objectName: "tableBillsNew"
                width: (parent.width - 8) / 2
                height: 44
                title: "table_createNewBill"
                onPressed: root.ctrl.createNewBillOfDialog()
            }
        }
    }
}
