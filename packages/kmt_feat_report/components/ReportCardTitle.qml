import QtQuick
import Kmt.Core
import Kmt.SharedDep

// A report card's title row: the title at the left (3 parts, a tap runs `titleTapped`) and the
// outlined choice list at the right (`dropDownFlex` parts) over `items` (texts), showing the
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

    implicitHeight: 42

    Text {
        objectName: root.objectName + "Title"
        width: root.share * 3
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
        x: root.share * 3
        width: Math.min(200, root.share * root.dropDownFlex)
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
