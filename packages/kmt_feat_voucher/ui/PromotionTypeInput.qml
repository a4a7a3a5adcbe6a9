pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Voucher

// The type input of the promotion form and its sheet: the three types, the current one marked
// first; "Xác nhận" hands the marked type to the editor, any other way out changes nothing.
Column {
    id: root

    required property VoucherDetailController ctrl
    property bool tablet: false

    // Always holds a text ("Chọn hình thức" before a type is chosen), so the required check never
    // refuses it; a missing type is the editor's check on save.
    KMTInputWithLabel {
        objectName: "promotionTypeInput"
        width: root.width
        labelModel: KMTInputLabelModel {
            label: "promotion_type"
            isValidate: true
        }
        textModel: KMTInputTextModel {
            textController: TextEditingController {
                text: root.ctrl.typeText
            }
            hintText: "promotion_selectType"
            readOnly: true
            trailing: Component {
                KMTIcon {
                    name: "arrow_drop_down"
                    size: 20
                    color: AppColors.prefixIconColor
                }
            }
            tapCallback: () => {
                typeSheet.marked = root.ctrl.promotionTypeNumber;
                typeSheet.open();
            }
        }
    }

    KMTBottomSheet {
        id: typeSheet

        property int marked: 0

        objectName: "promotionTypeSheet"
        title: "promotion_type"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: 240

        Column {
            id: typeColumn
            width: parent.width
            spacing: 4
            Repeater {
                model: root.ctrl.typeChoices
                delegate: Rectangle {
                    id: typeRow
                    required property var modelData
                    readonly property bool isMarked: typeSheet.marked === typeRow.modelData.value
                    // By id: a row being taken down has no parent any more.
                    width: typeColumn.width
                    height: 44
                    radius: 6
                    color: typeRow.isMarked ? AppColors.lightColor : AppColors.white
                    ThemeText {
                        objectName: "promotionTypeRowText" + typeRow.modelData.value
                        anchors.left: parent.left
                        anchors.leftMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        text: typeRow.modelData.title
                        font.bold: typeRow.isMarked
                        color: AppColors.black
                    }
                    MouseArea {
                        objectName: "promotionTypeRow" + typeRow.modelData.value
                        anchors.fill: parent
                        onClicked: typeSheet.marked = typeRow.modelData.value
                    }
                }
            }
            VoucherBottomBar {
                mainName: "promotionTypeConfirm"
                width: parent.width
                title: "promotion_confirm"
                onPressed: {
                    const chosen = typeSheet.marked;
                    typeSheet.done(null);
                    if (chosen !== 0)
                        root.ctrl.chooseType(chosen);
                }
            }
        }
    }
}
