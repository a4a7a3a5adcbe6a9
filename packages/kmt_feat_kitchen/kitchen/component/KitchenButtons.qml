pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.Feat.Kitchen

// The two buttons of an entry card: one unit (a chevron framed in the column's colour) and all
// (a white double chevron on the colour). Orange in the preparation column, blue otherwise.
Row {
    id: root

    required property ProcessingCtrl ctrl
    required property var entry
    required property int status
    // Names the buttons: <tapName>_one, <tapName>_all.
    property string tapName: "entry"
    readonly property color tone: root.status === 0 ? AppColors.receiptOrange : AppColors.primary

    spacing: 4

    Repeater {
        model: [1, 2]

        Rectangle {
            id: box
            required property int modelData
            objectName: root.tapName + (box.modelData === 1 ? "_one" : "_all")
            width: 50
            height: 24
            radius: 4
            color: box.modelData === 1 ? "transparent" : root.tone
            border.width: 1
            border.color: root.tone

            KMTIcon {
                anchors.centerIn: parent
                size: 20
                name: box.modelData === 1 ? "chevron_right" : "keyboard_double_arrow_right"
                color: box.modelData === 1 ? root.tone : AppColors.white
            }

            // Beside the buttons, not above them: over the first card a pill above would cover
            // the column's tabs.
            ToolTip {
                objectName: box.objectName + "_tip"
                visible: tap.hovered
                text: qsTrId(root.ctrl.toolTipOf(root.status, box.modelData))
                x: -width - 4 - (box.modelData === 1 ? 0 : box.width + root.spacing)
                y: (box.height - height) / 2
            }

            HoverHandler {
                id: tap
            }
            // "All" takes the card out of its column, and the next card moves up under the finger:
            // that tap is keyed by the column, so a double click's second click moves nothing. Each
            // tap on "one" moves one unit of its card.
            TapHandler {
                onTapped: {
                    if (box.modelData === 1 || TapGuard.tryTap("kitchenAll_" + root.status))
                        root.ctrl.act(root.entry, box.modelData);
                }
            }
        }
    }
}
