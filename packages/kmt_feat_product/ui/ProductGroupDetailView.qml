pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Product

// The group form of the route page, the tablet pane and the quick-add sheet: the title bar
// (not in the sheet), name and description, and the add or save button.
Item {
    id: root
    objectName: "productGroupDetailView"

    required property ProductGroupDetailCtrl ctrl
    property bool isBottomSheet: false
    property bool tablet: false

    // The bar's arrow: the page that shows this view leaves by it.
    signal backPressed

    KMTBackgroundAppBar {
        id: bar
        visible: !root.isBottomSheet
        width: parent.width
        height: root.isBottomSheet ? 0 : 56
        title: root.ctrl.isCreate ? "productGroup_addProductGroup" : "productGroupDetail_editProductGroup"
        backButton: !root.tablet
        pressedAction: () => root.backPressed()
    }
    KMTButtonIcon {
        objectName: "productGroupDelete"
        anchors.right: bar.right
        anchors.rightMargin: 8
        anchors.verticalCenter: bar.verticalCenter
        visible: !root.isBottomSheet && root.ctrl.canDelete
        width: 40
        height: 40
        icon: "delete"
        iconColor: AppColors.white
        onTapped: root.ctrl.remove()
    }

    Column {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8

        ThemeText {
            text: qsTrId("productGroupDetail_nameProductGroup") + " *"
            textStyle: Theme.TitleSmall
        }
        TextField {
            id: nameField
            objectName: "productGroupName"
            width: parent.width
            placeholderText: qsTrId("productGroupDetail_hintProductGroupName")
            font: Theme.bodyMedium
            HeldText {
                held: root.ctrl.name
                onEdited: text => root.ctrl.name = text
            }
            onAccepted: descriptionField.forceActiveFocus()
        }
        ThemeText {
            objectName: "productGroupNameError"
            visible: root.ctrl.nameError !== ""
            text: root.ctrl.nameError
            textStyle: Theme.BodySmall
            color: AppColors.failure
        }
        ThemeText {
            text: qsTrId("productGroupDetail_description")
            textStyle: Theme.TitleSmall
        }
        TextField {
            id: descriptionField
            objectName: "productGroupDescription"
            width: parent.width
            placeholderText: qsTrId("productGroupDetail_hintProductGroupDescription")
            font: Theme.bodyMedium
            HeldText {
                held: root.ctrl.description
                onEdited: text => root.ctrl.description = text
            }
            onAccepted: root.ctrl.save(root.isBottomSheet)
        }
    }

    KMTElevatedButton {
        objectName: "productGroupSave"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        height: 48
        title: root.ctrl.isCreate ? "productGroupDetail_add" : "productGroupDetail_save"
        enabled: !("save" in root.ctrl.busy)
        onPressed: root.ctrl.save(root.isBottomSheet)
    }
}
