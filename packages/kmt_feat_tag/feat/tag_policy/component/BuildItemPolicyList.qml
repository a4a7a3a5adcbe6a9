import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// One card's rule: the card, its default label and its tick (fixed on the default card), and
// the upgrade value when it has one (the default card's always). Tinted blue while edited and not
// reloaded. A tap on the box ticks; a tap elsewhere edits.
TagCard {
    id: root

    required property int index
    required property string cardName
    required property var upgradeValue
    required property bool defaultCard
    required property bool ticked
    required property bool checkLocal

    signal rowTapped(int index)
    signal tickTapped(int index)

    objectName: "policyRow_" + root.index
    color: root.checkLocal ? AppColors.lightColor : AppColors.white

    MouseArea {
        objectName: "policyRowTap_" + root.index
        width: body.width
        height: body.height
        onClicked: root.rowTapped(root.index)
    }

    Column {
        id: body
        width: parent.width
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(icon.height, tick.height)

            TagCardIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
            }
            Row {
                anchors.left: icon.right
                anchors.leftMargin: 10
                anchors.right: tick.left
                anchors.verticalCenter: parent.verticalCenter
                ThemeText {
                    objectName: "policyRowName_" + root.index
                    width: Math.min(implicitWidth, parent.width - defaultLabel.width)
                    text: root.cardName
                    font.bold: true
                    elide: Text.ElideRight
                    textStyle: Theme.BodyMedium
                }
                TagDefaultLabel {
                    id: defaultLabel
                    isDefault: root.defaultCard
                }
            }
            KMTIcon {
                id: tick
                objectName: "policyRowTick_" + root.index
                readonly property bool on: root.ticked
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: tick.on ? "check_box" : "check_box_outline_blank"
                color: tick.on ? AppColors.primary : AppColors.prefixIconColor
                size: 28

                GuardedTapArea {
                    tapId: tick.objectName
                    anchors.fill: parent
                    anchors.margins: -6
                    // The default card's tick never changes, and its tap opens nothing either.
                    onTapped: {
                        if (!root.defaultCard)
                            root.tickTapped(root.index);
                    }
                }
            }
        }
        Row {
            x: icon.width + 10
            width: parent.width - x
            spacing: 6
            visible: root.upgradeValue !== undefined || root.defaultCard

            ThemeText {
                text: qsTrId("tag_listOfApplyCard_upgradeValue")
                font.bold: true
                color: AppColors.textSecondary
                textStyle: Theme.BodyMedium
            }
            ThemeText {
                objectName: "policyRowValue_" + root.index
                text: CurrencyUtils.formatCurrencyForeign(root.upgradeValue ?? 0)
                textStyle: Theme.BodyMedium
            }
        }
    }
}
