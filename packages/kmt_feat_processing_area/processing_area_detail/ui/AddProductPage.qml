pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ProcessingArea

// The product picker in the form's sheet: the search with "unselect all", the product units with
// their ticks, and the done button that hands the selection to the form.
Item {
    id: root

    required property AddProductProcessingAreaCtrl ctrl

    ListSection {
        id: section
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: done.top
        controller: root.ctrl
        name: "picker"
        // An empty page shows no text, after a search too.
        noResultText: ""
        showOffline: false
        header: Item {
            width: parent.width
            height: 32
            ThemeText {
                objectName: "pickerUnselectAll"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("productDetail_unSelect")
                color: AppColors.primary
                textStyle: Theme.BodyMedium

                TapHandler {
                    onTapped: root.ctrl.unSelectAll()
                }
            }
        }

        delegate: Item {
            id: row
            required property int index
            required property double productProductUnitId
            required property string name
            required property string code2
            required property string unit
            required property bool isSelected

            objectName: "pickerRow_" + row.productProductUnitId
            width: ListView.view.width
            height: lines.implicitHeight + 12

            CheckBox {
                id: tick
                objectName: "pickerTick_" + row.productProductUnitId
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                // The tick follows the selection only (unselect all unticks it too).
                checkable: false
                checked: row.isSelected
                // The row's own tap: a double click's second click would untick it again.
                onClicked: {
                    if (TapGuard.tryTap("pickerRow_" + row.productProductUnitId))
                        root.ctrl.toggleAt(row.index);
                }
            }
            Column {
                id: lines
                anchors.left: tick.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                ThemeText {
                    width: parent.width
                    text: row.name
                    font.bold: row.isSelected
                    textStyle: Theme.BodyMedium
                    elide: Text.ElideRight
                }
                ThemeText {
                    text: qsTrId("processingArea_productCode") + ": " + row.code2
                    textStyle: Theme.BodySmall
                }
                ThemeText {
                    visible: row.unit !== ""
                    text: qsTrId("processingArea_unit") + ": " + row.unit
                    textStyle: Theme.BodySmall
                }
            }
            GuardedTapArea {
                tapId: "pickerRow_" + row.productProductUnitId
                anchors.left: lines.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                onTapped: root.ctrl.toggleAt(row.index)
            }
            KMTDivider {
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

    KMTElevatedButton {
        id: done
        objectName: "pickerDone"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 44
        title: "productDetail_done"
        onPressed: root.ctrl.submit()
    }
}
