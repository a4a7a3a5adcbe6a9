pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The discount-code editor's body: the ticket card with the code, name, kind and value, the
// period and the status; the save bar at the foot; in edit mode the menu (assign, delete).
Item {
    id: root

    required property CreateVoucherCtrl ctrl
    property bool tablet: false

    // The edited code's menu: assign, delete.
    function openMenu() {
        menuSheet.open();
    }

    component Label: ThemeText {
        width: parent ? parent.width : 0
        font.bold: true
        color: AppColors.black
    }
    component DateButton: Button {
        id: dateButton
        flat: true
        contentItem: ThemeText {
            text: dateButton.text
            color: AppColors.primary
        }
    }
    component ErrorText: ThemeText {
        width: parent ? parent.width : 0
        visible: text !== ""
        color: AppColors.failure
        font.pixelSize: AppDimens.fontSize10
    }

    Flickable {
        id: scroll
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottomBar.top
        contentHeight: card.height + 24
        clip: true

        Item {
            id: card
            x: 12
            y: 12
            width: scroll.width - 24
            height: form.implicitHeight + 48

            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: AppColors.white
                    strokeColor: AppColors.white
                    PathSvg {
                        path: Clippers.dolDurma(card.width, card.height, 30)
                    }
                }
            }

            Column {
                id: form
                x: 24
                y: 24
                width: card.width - 48
                spacing: 8

                Label {
                    text: qsTrId("voucher_idVoucher") + " *"
                }
                TextField {
                    objectName: "voucherCodeInput"
                    width: parent.width
                    placeholderText: qsTrId("voucher_hintIdVoucher")
                    HeldText {
                        held: root.ctrl.code
                        onEdited: text => root.ctrl.code = text
                    }
                }
                ErrorText {
                    objectName: "voucherCodeError"
                    text: root.ctrl.codeError
                }
                Label {
                    text: qsTrId("voucher_nameVoucher") + " *"
                }
                TextField {
                    objectName: "voucherNameInput"
                    width: parent.width
                    placeholderText: qsTrId("voucher_hintNameVoucher")
                    HeldText {
                        held: root.ctrl.name
                        onEdited: text => root.ctrl.name = text
                    }
                }
                ErrorText {
                    objectName: "voucherNameError"
                    text: root.ctrl.nameError
                }
                Label {
                    text: qsTrId("voucher_voucherApplyAccording") + " *"
                }
                // Side by side where both fit; on a narrow phone the second goes under the first
                // rather than over its text.
                Flow {
                    width: parent.width
                    Repeater {
                        model: root.ctrl.typeChoices
                        delegate: KMTRadioButton {
                            id: kind
                            required property var modelData
                            objectName: "voucherKind" + kind.modelData.value
                            width: Math.min(Math.max(kind.implicitWidth, form.width / 2), form.width)
                            title: kind.modelData.title
                            selected: root.ctrl.applyAccording === kind.modelData.value
                            onTapped: root.ctrl.chooseApplyAccording(kind.modelData.value)
                        }
                    }
                }
                Label {
                    objectName: "voucherValueLabel"
                    text: qsTrId(root.ctrl.applyAccording === 0 ? "voucher_inputPercenVoucher" : "voucher_inputValueVoucher") + " *"
                }
                // A kind switched to percent resets the value: the field shows the reset. A letter
                // never reaches the value (it read as 0).
                KMTInputText {
                    objectName: "voucherValueInput"
                    width: parent.width
                    holdsValue: true
                    held: root.ctrl.value
                    onEdited: text => root.ctrl.typeValue(text)
                    model: KMTInputTextModel {
                        inputFormatters: 1
                        textInputType: Qt.ImhDigitsOnly
                        hintText: root.ctrl.applyAccording === 0 ? "voucher_hintPercentVoucher" : "voucher_hintValueVoucher"
                        padding: 0
                    }
                }
                ErrorText {
                    objectName: "voucherValueError"
                    text: root.ctrl.valueError
                }

                Label {
                    text: qsTrId("voucher_timeApply")
                }
                // The two dates at the row's two ends; where they do not fit side by side (a narrow
                // phone), the end date goes under the start date, still at the right end.
                Item {
                    id: dates
                    readonly property bool oneLine: fromDate.implicitWidth + toDate.implicitWidth + 8 <= width
                    width: parent.width
                    height: dates.oneLine ? Math.max(40, fromDate.height) : fromDate.height + toDate.height
                    DateButton {
                        id: fromDate
                        objectName: "voucherFromDate"
                        anchors.left: parent.left
                        y: dates.oneLine ? (dates.height - height) / 2 : 0
                        width: Math.min(implicitWidth, dates.width)
                        text: qsTrId("voucher_fromDate") + root.ctrl.startText
                        onClicked: dateSheet.openWith(root.ctrl.dateSheetFor("start"))
                    }
                    DateButton {
                        id: toDate
                        objectName: "voucherToDate"
                        anchors.right: parent.right
                        y: dates.oneLine ? (dates.height - height) / 2 : fromDate.height
                        width: Math.min(implicitWidth, dates.width)
                        text: qsTrId("voucher_toDate") + root.ctrl.endText
                        onClicked: dateSheet.openWith(root.ctrl.dateSheetFor("end"))
                    }
                }
                KMTDivider {
                    width: parent.width
                }

                Label {
                    text: qsTrId("voucher_statusActive")
                }
                Flow {
                    width: parent.width
                    Repeater {
                        model: root.ctrl.statusChoices
                        delegate: KMTRadioButton {
                            id: state
                            required property var modelData
                            objectName: "voucherStatus" + state.modelData.value
                            width: root.ctrl.isEdit ? form.width : form.width / 2
                            title: state.modelData.title
                            selected: root.ctrl.status === state.modelData.value
                            onTapped: root.ctrl.status = state.modelData.value
                        }
                    }
                }
            }
        }
    }

    VoucherBottomBar {
        id: bottomBar
        mainName: "voucherSaveButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        title: root.ctrl.isEdit ? "voucher_update" : "voucher_save"
        mainEnabled: !("save" in root.ctrl.busy)
        onPressed: root.ctrl.submit()
    }

    // Tablets: a floating menu button (phones have it in the app bar).
    RoundButton {
        objectName: "voucherMenuButton"
        visible: root.tablet && root.ctrl.isEdit
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.bottomMargin: 70
        text: "⋮"
        ToolTip.text: qsTrId("label_menu")
        onClicked: root.openMenu()
    }

    // "Chọn ngày" for the start (from 1 January of last year) and the end (from the start).
    VoucherDateSheet {
        id: dateSheet
        objectName: "voucherDateSheet"
        tablet: root.tablet
        onConfirmed: (purpose, days) => root.ctrl.confirmDates(purpose, days)
    }

    Connections {
        target: root.ctrl
        function onMenuDone() {
            menuSheet.done(null);
        }
    }

    KMTBottomSheet {
        id: menuSheet
        objectName: "voucherMenuSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: 200

        Column {
            width: parent.width
            ItemDelegate {
                objectName: "voucherMenuApply"
                width: parent.width
                // The rights check comes first; the menu closes once it passed (`menuDone`).
                onClicked: root.ctrl.applyVoucher()
                contentItem: KMTIconBeforeText {
                    icon: "person_add"
                    text: qsTrId("voucher_apply")
                    textStyle: Theme.BodyLarge
                }
            }
            KMTDivider {
                width: parent.width
            }
            ItemDelegate {
                objectName: "voucherMenuDelete"
                width: parent.width
                onClicked: root.ctrl.deleteVoucher()
                contentItem: KMTIconBeforeText {
                    icon: "delete"
                    text: qsTrId("voucher_delete")
                    textStyle: Theme.BodyLarge
                }
            }
        }
    }
}
