pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// A fixed option table in a small sheet: the current option in blue with a tick; a tap hands the
// key to `chosen` and closes the sheet.
KMTBottomSheet {
    id: root

    property var options: []
    property int current: -1

    signal chosen(int key)

    isMiniSize: true
    isFitContent: true

    Column {
        width: parent.width
        Repeater {
            model: root.options
            delegate: Column {
                id: option
                required property var modelData
                required property int index
                width: parent.width
                ItemDelegate {
                    objectName: root.objectName + "Option" + option.modelData.key
                    width: parent.width
                    onClicked: {
                        root.done(null);
                        root.chosen(option.modelData.key);
                    }
                    contentItem: Row {
                        spacing: 8
                        Text {
                            width: parent.width - 32
                            text: qsTrId(option.modelData.text)
                            font: Theme.bodyMedium
                            color: option.modelData.key === root.current ? AppColors.primary : AppColors.textPrimary
                        }
                        KMTIcon {
                            objectName: root.objectName + "Tick" + option.modelData.key
                            visible: option.modelData.key === root.current
                            name: "check"
                            size: AppDimens.fontBig
                            color: AppColors.primary
                        }
                    }
                }
                KMTDivider {
                    width: parent.width
                    visible: option.index < root.options.length - 1
                }
            }
        }
    }
}
