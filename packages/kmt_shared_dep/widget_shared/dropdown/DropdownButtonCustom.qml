pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// The drop-down of forms: a field showing the chosen item with an arrow; a tap opens the menu over
// it, rounded 15, in `dropdownColor`. `items` is a list of { value, text }. The field shows the
// first item whose value equals `value`, else the hint. A pick emits `picked(value)` and leaves
// `value` to the caller.
ComboBox {
    id: root

    property var items: []
    property var value
    property string hint
    property color dropdownColor: AppColors.white
    property bool showUnderline: false

    readonly property int matchIndex: {
        for (let i = 0; i < root.items.length; ++i)
            if (root.items[i].value === root.value)
                return i;
        return -1;
    }

    // The field's top in the window, taken as the menu opens, and the window's height: where
    // the menu may go.
    property real menuFieldTop: 0
    readonly property real menuAreaHeight: root.Window.height > 0 ? root.Window.height : 600

    // The open menu: rows 48 high, 8 free above and below them.
    readonly property int menuRowHeight: 48
    readonly property int menuChosenRow: Math.max(0, root.matchIndex)
    readonly property real menuFullHeight: root.items.length * root.menuRowHeight + 16
    // 0 closed, 1 open: the run of the menu's opening, and backwards of its closing.
    property real menuProgress: 1
    property bool menuClosing: false

    signal picked(var value)

    function bindIndex() {
        root.currentIndex = Qt.binding(() => root.matchIndex);
    }

    // How far a list longer than the menu starts scrolled: the chosen row's offset less the
    // distance from the menu's top down to the field's top.
    function menuOpeningScroll(): real {
        if (root.menuFullHeight <= root.menuAreaHeight - 96)
            return 0;
        const offset = 8 + root.menuChosenRow * root.menuRowHeight;
        const most = root.menuFullHeight - root.popup.height;
        return Math.min(most, Math.max(0, offset + root.popup.y));
    }

    function placeMenuList() {
        const list = root.popup.contentItem as ListView;
        if (!root.popup.visible || !list)
            return;
        list.forceLayout();
        list.contentY = list.originY + root.menuOpeningScroll();
    }

    function menuEased(from: real, to: real): real {
        return Math.max(0, Math.min(1, (root.menuProgress - from) / (to - from)));
    }

    // Every row but the chosen one fades in after the other in the second half of the opening;
    // the chosen one shows at once.
    function menuRowOpacity(row: int): real {
        if (root.menuClosing || row === root.menuChosenRow)
            return 1;
        const unit = 0.5 / (root.items.length + 1.5);
        const start = 0.5 + (row + 1) * unit;
        return root.menuEased(start, Math.min(1, start + 1.5 * unit));
    }

    model: root.items
    textRole: "text"
    valueRole: "value"
    enabled: root.items.length > 0
    currentIndex: root.matchIndex
    displayText: root.matchIndex >= 0 ? (root.items[root.matchIndex].text ?? "") : qsTrId(root.hint)
    font: Theme.titleMedium
    implicitHeight: 48
    // The field's box is the whole 48: the underline sits 8 above its bottom edge.
    topInset: 0
    bottomInset: 0
    flat: true
    onActivated: index => {
        const picked = root.items[index].value;
        root.bindIndex();
        root.picked(picked);
    }

    background: Rectangle {
        color: "transparent"
        Rectangle {
            objectName: "dropdownUnderline"
            visible: root.showUnderline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            height: 1
            // Light grey #BDBDBD, the shimmer's base grey.
            color: AppColors.shimmerBase
        }
    }

    contentItem: Text {
        objectName: "dropdownText"
        leftPadding: 0
        rightPadding: root.indicator.width + 4
        text: root.displayText
        font: root.font
        color: root.matchIndex >= 0 ? (root.enabled ? AppColors.textPrimary : AppColors.prefixIconColor) : AppColors.textSecondary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    delegate: ItemDelegate {
        id: item
        required property var modelData
        required property int index
        objectName: "dropdownItem" + item.index
        width: ListView.view ? ListView.view.width : implicitWidth
        height: 48
        leftPadding: 16
        rightPadding: 16
        highlighted: root.highlightedIndex === item.index
        opacity: root.menuRowOpacity(item.index)
        contentItem: Text {
            text: item.modelData.text ?? ""
            font: root.font
            color: AppColors.textPrimary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    // Puts the list in place after the combo box has put its current row at the top, while the
    // menu is still faded out.
    Timer {
        id: menuPlacer
        interval: 0
        onTriggered: root.placeMenuList()
    }

    // The menu opens with the chosen item's row over the field (the first row without a choice),
    // its top at least min(48, the field's top) down and its bottom no lower than the window's
    // edge less 48, or the field's bottom when that is lower. A list longer than the menu opens
    // scrolled so that the chosen row lies over the field; later it keeps the user's scrolling.
    popup: Popup {
        objectName: "dropdownMenu"
        // The menu coming or going changes what lies under the finger: a double click's second
        // click lands on nothing (neither on a row of the menu the first opened nor beneath it).
        onAboutToShow: {
            TapGuard.holdPresses();
            root.menuFieldTop = root.mapToItem(null, 0, 0).y;
            root.menuClosing = false;
        }
        onAboutToHide: {
            TapGuard.holdPresses();
            root.menuClosing = true;
        }
        onVisibleChanged: {
            if (root.popup.visible)
                menuPlacer.restart();
        }
        x: -16
        y: {
            // 8: the menu's top padding.
            let top = root.menuFieldTop + (root.height - root.menuRowHeight) / 2 - 8 - root.menuChosenRow * root.menuRowHeight;
            top = Math.max(top, Math.min(48, root.menuFieldTop));
            const lowest = Math.max(root.menuAreaHeight - 48, root.menuFieldTop + root.height);
            if (top + root.popup.height > lowest)
                top = lowest - root.popup.height;
            return top - root.menuFieldTop;
        }
        margins: 0
        width: root.width + 40
        implicitHeight: Math.min(root.menuFullHeight, root.menuAreaHeight - 96)
        padding: 0
        topPadding: 8
        bottomPadding: 8
        // The whole menu fades in over the first quarter of the opening, and out over the last
        // quarter of the closing.
        opacity: root.menuEased(0, 0.25)

        enter: Transition {
            NumberAnimation {
                target: root
                property: "menuProgress"
                from: 0
                to: 1
                duration: 300
            }
        }
        exit: Transition {
            NumberAnimation {
                target: root
                property: "menuProgress"
                from: 1
                to: 0
                duration: 300
            }
        }

        contentItem: ListView {
            objectName: "dropdownMenuList"
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        // Grows from the chosen row to the whole menu over the second quarter of the opening.
        background: Item {
            Rectangle {
                objectName: "dropdownMenuBox"
                readonly property real grown: root.menuClosing ? 1 : root.menuEased(0.25, 0.5)
                readonly property real scrolled: {
                    const list = root.popup.contentItem as ListView;
                    return list ? list.contentY - list.originY : 0;
                }
                readonly property real rowTop: 8 + root.menuChosenRow * root.menuRowHeight - scrolled
                width: parent.width
                y: rowTop * (1 - grown)
                height: root.menuRowHeight + (parent.height - root.menuRowHeight) * grown
                color: root.dropdownColor
                radius: 15
                border.width: 0

                // Elevation 8: rings fading outwards, a little lower than the box, stand in for the
                // blurred shadow of a raised menu; drawn under the box, they follow it as it grows.
                Repeater {
                    model: 6
                    delegate: Rectangle {
                        required property int index
                        objectName: "dropdownMenuShadow"
                        z: -1
                        x: -index - 1
                        y: -index - 1 + 3
                        width: (parent ? parent.width : 0) + 2 * (index + 1)
                        height: (parent ? parent.height : 0) + 2 * (index + 1)
                        radius: 15 + index + 1
                        color: "transparent"
                        border.width: 1
                        border.color: AppColors.black
                        opacity: 0.28 * (6 - index) / 21
                    }
                }
            }
        }
    }
}
