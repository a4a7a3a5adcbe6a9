pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The promotion form's body: the header (code, name, status, type and the type's flag), one
// card per tier of the chosen type, the time sections, and the save bar (with "Huỷ bỏ" on
// tablets, where the form is the right half of the promotion list).
Item {
    id: root

    required property VoucherDetailController ctrl
    property bool tablet: false

    // Counts the editor's changes of type and tiers.
    property int cardsEpoch: 0

    objectName: "voucherCreateForm"

    Connections {
        target: root.ctrl
        function onPromotionTypeChanged() {
            root.cardsEpoch++;
        }
        function onConditionsChanged() {
            root.cardsEpoch++;
        }
    }

    component ErrorText: ThemeText {
        width: parent ? parent.width : 0
        visible: text !== ""
        color: AppColors.failure
        font.pixelSize: AppDimens.fontSize10
    }
    component Caption: ThemeText {
        width: parent ? parent.width : 0
        font.bold: true
        color: AppColors.textSecondary
    }

    Flickable {
        id: scroll
        objectName: "voucherCreateScroll"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: content.implicitHeight + 24
        clip: true

        Column {
            id: content
            x: 12
            y: 12
            width: scroll.width - 24
            spacing: 10

            // The header.
            Rectangle {
                width: parent.width
                height: header.implicitHeight + 24
                radius: 8
                color: AppColors.white

                Column {
                    id: header
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6

                    Caption {
                        text: qsTrId("promotion_promotionCode") + " *"
                    }
                    TextField {
                        objectName: "promotionCodeInput"
                        width: parent.width
                        placeholderText: qsTrId("promotion_inputCode")
                        HeldText {
                            held: root.ctrl.code
                            onEdited: text => {
                                root.ctrl.code = text;
                                root.ctrl.codeError = "";
                            }
                        }
                    }
                    ErrorText {
                        objectName: "promotionCodeError"
                        text: root.ctrl.codeError
                    }
                    Caption {
                        text: qsTrId("promotion_promotionName") + " *"
                    }
                    TextField {
                        objectName: "promotionNameInput"
                        width: parent.width
                        placeholderText: qsTrId("promotion_inputName")
                        HeldText {
                            held: root.ctrl.name
                            onEdited: text => {
                                root.ctrl.name = text;
                                root.ctrl.nameError = "";
                            }
                        }
                    }
                    ErrorText {
                        objectName: "promotionNameError"
                        text: root.ctrl.nameError
                    }
                    Caption {
                        text: qsTrId("promotion_status")
                        color: AppColors.black
                    }
                    Row {
                        width: parent.width
                        KMTRadioButton {
                            objectName: "promotionStatusActive"
                            width: parent.width / 2
                            title: qsTrId("promotion_active")
                            selected: root.ctrl.status === 1
                            onTapped: root.ctrl.status = 1
                        }
                        KMTRadioButton {
                            objectName: "promotionStatusInactive"
                            width: parent.width / 2
                            title: qsTrId("promotion_notActive")
                            selected: root.ctrl.status === 0
                            onTapped: root.ctrl.status = 0
                        }
                    }
                    PromotionTypeInput {
                        width: parent.width
                        ctrl: root.ctrl
                        tablet: root.tablet
                    }
                    CheckBox {
                        objectName: "promotionAutoApply"
                        visible: root.ctrl.promotionTypeNumber === 100
                        width: parent.width
                        checked: root.ctrl.autoApply
                        text: qsTrId("promotion_autoApply")
                        onToggled: root.ctrl.autoApply = checked
                    }
                    CheckBox {
                        objectName: "promotionFixedQuantity"
                        visible: root.ctrl.promotionTypeNumber === 200
                        width: parent.width
                        checked: root.ctrl.fixedQuantity
                        text: qsTrId("promotion_fixedQuantity")
                        onToggled: root.ctrl.fixedQuantity = checked
                    }
                }
            }

            // The tiers, drawn again from the editor whenever the type or the tiers change (a new
            // list each time makes the Repeater build its cards anew).
            Repeater {
                objectName: "promotionTiers"
                model: {
                    root.cardsEpoch;
                    const count = root.ctrl.promotionTypeNumber === 300 ? 0 : root.ctrl.tierCount;
                    return Array.from({
                        length: count
                    }, (_, i) => i);
                }
                delegate: PromotionTierCard {
                    ctrl: root.ctrl
                    tablet: root.tablet
                }
            }

            Rectangle {
                width: parent.width
                height: times.implicitHeight + 24
                radius: 8
                color: AppColors.white
                PromotionTimeSections {
                    id: times
                    x: 12
                    y: 12
                    width: parent.width - 24
                    ctrl: root.ctrl
                    tablet: root.tablet
                }
            }
        }
    }

    BusyIndicator {
        objectName: "voucherCreateLoading"
        anchors.centerIn: parent
        visible: root.ctrl.isLoading
        running: visible
    }

    // Tablets: "cancel" on the left of the save button.
    VoucherBottomBar {
        id: saveBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        mainName: "promotionSaveButton"
        secondaryName: "promotionCancelButton"
        title: root.ctrl.isEdit ? "promotion_update" : "promotion_promotionCreate"
        secondaryTitle: root.tablet ? "promotion_cancel" : ""
        mainEnabled: !("save" in root.ctrl.busy)
        onPressed: root.ctrl.save()
        onSecondaryPressed: root.ctrl.cancel()
    }
}
