import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A report card's title row: the title at the left (a tap runs `titleTapped`) and the outlined
// choice list at the right (its `dropDownFlex` share, at least half of a narrow row, 200 wide at
// most) over `items` (texts), showing the
// `chosen` one or, at -1, the hint (a translation key). A choice emits `chose(index)`.
Item {
    id: root

    property string title
    property string hint
    property var items: []
    property int chosen: -1
    property real extraRightPadding: 0
    property int dropDownFlex: 1

    signal titleTapped
    signal chose(int index)

    readonly property real share: (root.width - root.extraRightPadding) / (3 + root.dropDownFlex)
    // The choice list is 200 wide where the row has room; on a narrow row it still takes half of
    // it, so a preset ("Hôm nay", "Tháng này") reads whole, and the title takes what is left.
    readonly property real choiceWidth: Math.min(200, Math.max(root.share * root.dropDownFlex, (root.width - root.extraRightPadding) / 2))

    implicitHeight: 42

    Text {
        objectName: root.objectName + "Title"
        width: Math.max(0, root.width - root.extraRightPadding - root.choiceWidth - 8)
        height: parent.height
        text: root.title
        font.pixelSize: AppDimens.fontBig
        font.bold: true
        color: AppColors.textPrimary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        TapHandler {
            onTapped: root.titleTapped()
        }
    }
    Rectangle {
        objectName: root.objectName + "ChoiceBox"
        x: root.width - root.extraRightPadding - root.choiceWidth
        width: root.choiceWidth
        height: parent.height
        radius: 8
        color: AppColors.white
        border.width: 1
        border.color: AppColors.prefixIconColor
        DropdownButtonCustom {
            objectName: root.objectName + "Choice"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 4
            implicitHeight: 42
            hint: root.hint
            value: root.chosen
            items: root.items.map((text, i) => ({
                        value: i,
                        text: text
                    }))
            onPicked: value => root.chose(value)
        }
    }
}
