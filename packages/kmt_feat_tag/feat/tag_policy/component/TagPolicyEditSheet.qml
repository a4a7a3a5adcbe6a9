pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The edit sheet of one card's rule: the card's name, the upgrade value (fixed at 0 on the
// default card), the upgrade time, and the point values with what they mean. Every number input
// shows its text grouped by thousands as it is typed. The complete button closes the sheet with
// the rule taken; an empty upgrade value keeps it open with the message under the input.
KMTBottomSheet {
    id: root

    required property TagPolicyCtrl ctrl
    // The row edited.
    property int index: -1

    // Rewrites an input's text as a money text, its caret at the end (the shared rewrite of every
    // money input); an emptied input stays empty.
    function regroup(controller: TextEditingController, text: string) {
        if (text !== "")
            UtilWidget.inputDefault(controller, text);
    }

    objectName: "policyEditSheet"
    title: "order_update"

    Connections {
        target: root.ctrl
        function onUpgradeValueErrorChanged() {
            upgradeInput.input.errorText = root.ctrl.upgradeValueError;
        }
        function onAccumValueErrorChanged() {
            accumInput.input.errorText = root.ctrl.accumValueError;
        }
        function onRedeemValueErrorChanged() {
            redeemInput.input.errorText = root.ctrl.redeemValueError;
        }
    }

    Column {
        width: parent.width
        padding: 8
        spacing: 12

        ThemeText {
            objectName: "policyEditName"
            width: parent.width - 16
            text: root.ctrl.editName
            font.bold: true
            textStyle: Theme.BodyLarge
            elide: Text.ElideRight
        }

        KMTInputWithLabel {
            id: upgradeInput
            objectName: "policyUpgradeValue"
            width: parent.width - 16
            labelModel: KMTInputLabelModel {
                label: "tag_listOfApplyCard_upgradeValue"
                isValidate: true
            }
            textModel: KMTInputTextModel {
                textController: root.ctrl.upgradeValueController
                enable: !root.ctrl.editDefault
                inputFormatters: 6
                textInputType: Qt.ImhFormattedNumbersOnly
                iconNextInputAction: KMTInputTextModel.Next
                nextNode: timeInput.input
                changedCallback: text => root.regroup(root.ctrl.upgradeValueController, text)
            }
        }

        KMTInputWithLabel {
            id: timeInput
            objectName: "policyUpgradeTime"
            width: parent.width - 16
            labelModel: KMTInputLabelModel {
                label: "tag_listOfApplyCard_upgradeTime"
            }
            textModel: KMTInputTextModel {
                textController: root.ctrl.upgradeTimeController
                inputFormatters: 1
                textInputType: Qt.ImhDigitsOnly
                iconNextInputAction: KMTInputTextModel.Next
                nextNode: accumInput.input
                changedCallback: text => root.regroup(root.ctrl.upgradeTimeController, text)
            }
        }

        KMTInputWithLabel {
            id: accumInput
            objectName: "policyAccumValue"
            width: parent.width - 16
            labelModel: KMTInputLabelModel {
                label: "tag_listOfApplyCard_accumValue"
            }
            textModel: KMTInputTextModel {
                textController: root.ctrl.accumValueController
                inputFormatters: 6
                textInputType: Qt.ImhFormattedNumbersOnly
                iconNextInputAction: KMTInputTextModel.Next
                nextNode: redeemInput.input
                changedCallback: text => root.regroup(root.ctrl.accumValueController, text)
            }
        }
        ThemeText {
            objectName: "policyAccumLine"
            visible: root.ctrl.accumValueController.text !== ""
            text: root.ctrl.accumValueController.text + qsTrId("product_vnd") + " = " + qsTrId("tag_onePoint")
            font.bold: true
            color: AppColors.primary
            textStyle: Theme.BodyMedium
        }

        KMTInputWithLabel {
            id: redeemInput
            objectName: "policyRedeemValue"
            width: parent.width - 16
            labelModel: KMTInputLabelModel {
                label: "tag_listOfApplyCard_redeemValue"
            }
            textModel: KMTInputTextModel {
                textController: root.ctrl.redeemValueController
                inputFormatters: 6
                textInputType: Qt.ImhFormattedNumbersOnly
                iconNextInputAction: KMTInputTextModel.Next
                changedCallback: text => root.regroup(root.ctrl.redeemValueController, text)
            }
        }
        ThemeText {
            objectName: "policyRedeemLine"
            visible: root.ctrl.redeemValueController.text !== ""
            text: qsTrId("tag_onePoint") + " = " + root.ctrl.redeemValueController.text + qsTrId("product_vnd")
            font.bold: true
            color: AppColors.primary
            textStyle: Theme.BodyMedium
        }

        KMTElevatedButton {
            objectName: "policyComplete"
            width: parent.width - 16
            title: "tag_listOfApplyCard_complete"
            onPressed: {
                if (root.ctrl.completeEdit(root.index))
                    root.done(true);
                else
                    upgradeInput.validate();
            }
        }
    }
}
