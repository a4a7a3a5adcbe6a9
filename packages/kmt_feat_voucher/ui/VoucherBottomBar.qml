import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.SharedDep

// The bar at the foot of the voucher sheets and forms, 12 clear of every side: one filled button
// with `title`; with a `secondaryTitle`, an outlined button in blue on its left, the two of equal
// width and 8 apart.
Item {
    id: root

    property string title
    property string secondaryTitle
    property string mainName: "voucherBarMain"
    property string secondaryName: "voucherBarSecondary"
    // False while the main button's action is on its way.
    property bool mainEnabled: true

    signal pressed
    signal secondaryPressed

    implicitHeight: 40 + 2 * 12

    RowLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        KMTButtonBorder {
            objectName: root.secondaryName
            visible: root.secondaryTitle !== ""
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 40
            title: root.secondaryTitle
            textColor: AppColors.primary
            onPressed: root.secondaryPressed()
        }
        KMTElevatedButton {
            objectName: root.mainName
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.preferredHeight: 40
            title: root.title
            enabled: root.mainEnabled
            onPressed: root.pressed()
        }
    }
}
