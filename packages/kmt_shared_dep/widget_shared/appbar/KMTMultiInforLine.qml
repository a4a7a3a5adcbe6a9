import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A label and value line of totals, VAT, discounts and buyers. A money line shows "- " when
// `isMinus`, the amount formatted, then the currency unless `isHideUnit`; any other line shows
// `value` as it comes. The line colour is taken once, when the line is built.
Item {
    id: root

    property string title
    property string subTitle
    property var value
    property bool isMinus: false
    property bool isPrimary: false
    property bool isSuccess: false
    property color titleColor: "transparent"
    property color subTitleColor: "transparent"
    property color textMoneyColor: "transparent"
    property bool isShowIcon: false
    property bool isMoney: false
    property bool isHideUnit: false
    property int valueFontWeight: Font.Normal
    property int titleFontWeight: Font.Normal
    property real subTitleFontSize: AppDimens.fontSmall
    property Component leading: null

    // Fixed when the line is built; transparent for none (the parts then take their own default).
    property color lineColor: "transparent"
    readonly property string valueText: root.isMoney ? (root.isMinus ? "- " : "") + CurrencyUtils.formatCurrencyForeign(Number(root.value)) + (root.isHideUnit ? "" : qsTrId("bills_vnd")) : (root.value === undefined || root.value === null ? "" : String(root.value))

    function pick(given: color, fallback: color): color {
        return given.a > 0 ? given : fallback;
    }

    Component.onCompleted: root.lineColor = root.isPrimary ? AppColors.primary : root.isSuccess ? AppColors.success : "transparent"

    signal pressed

    property real padding: 8

    // A line too narrow for the title and the value side by side puts the value under the title,
    // still at the right, rather than running one over the other.
    readonly property bool wraps: leadingPart.width + left.spacing + titlePart.implicitWidth + (subTitlePart.visible ? left.spacing + subTitlePart.implicitWidth : 0) + 8 + valueRow.implicitWidth > root.width - 2 * root.padding

    implicitHeight: (root.wraps ? left.implicitHeight + valueRow.implicitHeight : Math.max(left.implicitHeight, valueRow.implicitHeight)) + 2 * root.padding

    TapHandler {
        onTapped: root.pressed()
    }

    Item {
        anchors.fill: parent
        anchors.margins: root.padding

        Row {
            id: left
            anchors.left: parent.left
            anchors.right: root.wraps ? parent.right : valueRow.left
            anchors.rightMargin: root.wraps ? 0 : 8
            y: root.wraps ? 0 : (parent.height - height) / 2
            spacing: 4

            Loader {
                id: leadingPart
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.leading
            }
            Text {
                id: titlePart
                objectName: "lineTitle"
                anchors.verticalCenter: parent.verticalCenter
                // Even alone on its line a title can be too long: it ends in an ellipsis.
                width: Math.max(0, Math.min(implicitWidth, left.width - leadingPart.width - left.spacing - (subTitlePart.visible ? subTitlePart.implicitWidth + left.spacing : 0)))
                elide: Text.ElideRight
                text: qsTrId(root.title)
                color: root.pick(root.titleColor, root.pick(root.lineColor, AppColors.textPrimary))
                font.pixelSize: AppDimens.fontSmall
                font.weight: root.titleFontWeight
            }
            Text {
                id: subTitlePart
                objectName: "lineSubTitle"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.subTitle !== ""
                text: root.subTitle === "" ? "" : qsTrId(root.subTitle)
                color: root.pick(root.subTitleColor, root.pick(root.lineColor, AppColors.textSecondary))
                font.pixelSize: root.subTitleFontSize
            }
        }

        Row {
            id: valueRow
            anchors.right: parent.right
            y: root.wraps ? left.height : (parent.height - height) / 2
            spacing: 4

            Text {
                objectName: "lineValue"
                text: root.valueText
                color: root.pick(root.textMoneyColor, root.pick(root.lineColor, AppColors.textPrimary))
                font.pixelSize: AppDimens.fontSmall
                font.weight: root.valueFontWeight
            }
            KMTIcon {
                objectName: "lineIcon"
                visible: root.isShowIcon
                name: "edit"
                color: root.pick(root.textMoneyColor, root.pick(root.lineColor, AppColors.textPrimary))
                size: AppDimens.fontSmall
            }
        }
    }
}
