pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Kitchen

// The kitchen on tablets and desktops: the active columns side by side, of equal width, in the
// order of their positions (the completion column left when they tie); the left one carries the
// back button. With neither column active the page keeps a bar of its own, so that its back arrow
// still leads out of it.
BaseView {
    id: root
    objectName: "kitchenPage"
    readonly property ProcessingCtrl ctrl: root.controller as ProcessingCtrl

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        objectName: "kitchenAppBar"
        visible: root.ctrl.desktopOrder.length === 0
        height: visible ? implicitHeight : 0
        title: "processing_kitchen"
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: root.ctrl.desktopOrder

            Item {
                id: slot
                required property int index
                required property int modelData
                width: root.width / Math.max(1, root.ctrl.desktopOrder.length)
                height: root.height

                Repeater {
                    model: slot.modelData === 0 ? 1 : 0

                    PritorityPage {
                        width: slot.width
                        height: slot.height
                        ctrl: root.ctrl
                        showBack: slot.index === 0
                        onBackPressed: root.requestBack()
                    }
                }
                Repeater {
                    model: slot.modelData === 0 ? 0 : 1

                    CompletionPage {
                        width: slot.width
                        height: slot.height
                        ctrl: root.ctrl
                        showBack: slot.index === 0
                        onBackPressed: root.requestBack()
                    }
                }
            }
        }
    }
}
