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

    spacing: 4

    ThemeText {
        width: root.width
        text: qsTrId("promotion_type") + " *"
        font.bold: true
        color: AppColors.textSecondary
    }
    Rectangle {
        width: root.width
        height: 40
        radius: 6
        color: AppColors.white
        border.color: AppColors.divider
        ThemeText {
            objectName: "promotionTypeText"
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 8
            text: root.ctrl.typeText
            elide: Text.ElideRight
            color: root.ctrl.promotionTypeNumber === 0 ? AppColors.textSecondary : AppColors.black
        }
        KMTIcon {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            color: AppColors.prefixIconColor
        }
        MouseArea {
            objectName: "promotionTypeInput"
            anchors.fill: parent
            onClicked: {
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
            KMTElevatedButton {
                objectName: "promotionTypeConfirm"
                width: parent.width
                height: 44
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
