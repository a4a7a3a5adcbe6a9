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

    signal picked(var value)

    function bindIndex() {
        root.currentIndex = Qt.binding(() => root.matchIndex);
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
        contentItem: Text {
            text: item.modelData.text ?? ""
            font: root.font
            color: AppColors.textPrimary
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    // The menu opens with the chosen item's row over the field (the first row without a choice),
    // its top at least min(48, the field's top) down and its bottom no lower than the window's
    // edge less 48, or the field's bottom when that is lower; a long list scrolls to bring the
    // chosen row into view.
    popup: Popup {
        objectName: "dropdownMenu"
        onAboutToShow: root.menuFieldTop = root.mapToItem(null, 0, 0).y
        x: -16
        y: {
            // 8: the menu's top padding.
            let top = root.menuFieldTop + (root.height - 48) / 2 - 8 - Math.max(0, root.matchIndex) * 48;
            top = Math.max(top, Math.min(48, root.menuFieldTop));
            const lowest = Math.max(root.menuAreaHeight - 48, root.menuFieldTop + root.height);
            if (top + root.popup.height > lowest)
                top = lowest - root.popup.height;
            return top - root.menuFieldTop;
        }
        margins: 0
        width: root.width + 40
        onOpened: {
            const list = root.popup.contentItem as ListView;
            if (list && root.matchIndex >= 0)
                list.positionViewAtIndex(root.matchIndex, ListView.Contain);
        }
        implicitHeight: Math.min(contentItem.implicitHeight + 16, root.menuAreaHeight - 96)
        padding: 0
        topPadding: 8
        bottomPadding: 8

        contentItem: ListView {
            objectName: "dropdownMenuList"
            clip: true
            implicitHeight: contentHeight
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            ScrollIndicator.vertical: ScrollIndicator {}
        }

        background: Rectangle {
            objectName: "dropdownMenuBox"
            color: root.dropdownColor
            radius: 15
            border.width: 0
        }
    }
}
