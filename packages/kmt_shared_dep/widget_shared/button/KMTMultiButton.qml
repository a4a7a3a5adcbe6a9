import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// The action bar at the foot of forms: an optional secondary outlined button, the main button and
// an optional "more" button that opens the extra actions in a sheet.
Rectangle {
    id: root

    property string title
    property url icon
    property color mainColor: AppColors.primary
    property string secondTitle
    property bool isShowSecond: false
    property int secondFlex: 1
    property bool isShowMore: false
    // The extra actions (KMTItemBottomSheet rows) shown in the sheet.
    property Component moreItems: null
    property bool tablet: false
    property real sheetHeight: -1

    signal pressed
    signal secondPressed

    implicitHeight: 58
    color: AppColors.white

    RowLayout {
        anchors.fill: parent
        anchors.bottomMargin: 8
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        KMTButtonBorder {
            objectName: "multiSecondButton"
            visible: root.isShowSecond
            Layout.fillWidth: true
            Layout.preferredWidth: root.secondFlex
            Layout.preferredHeight: 40
            title: root.secondTitle
            textColor: AppColors.primary
            borderColor: AppColors.primary
            onPressed: root.secondPressed()
        }
        KMTElevatedButton {
            objectName: "multiMainButton"
            Layout.fillWidth: true
            Layout.preferredWidth: root.isShowSecond ? 2 : 5
            Layout.preferredHeight: 40
            title: root.title
            icon: root.icon
            color: root.mainColor
            onPressed: root.pressed()
        }
        KMTElevatedButton {
            objectName: "multiMoreButton"
            visible: root.isShowMore
            Layout.preferredWidth: 70
            Layout.preferredHeight: 40
            title: "\u22EF"
            color: AppColors.lightGrey
            textColor: AppColors.textPrimary
            onPressed: moreSheet.open()
        }
    }

    KMTBottomSheet {
        id: moreSheet
        objectName: "multiMoreSheet"
        title: "label_menu"
        tablet: root.tablet
        isMiniSize: true
        miniSizeHeight: root.sheetHeight >= 0 ? root.sheetHeight : -1

        Loader {
            width: parent.width
            sourceComponent: root.moreItems
        }
    }
}
