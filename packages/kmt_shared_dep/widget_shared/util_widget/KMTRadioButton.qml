import QtQuick
import QtQuick.Controls
import Kmt.Core

// A radio row: the mark (blue when selected) and the translated text; a tap passes the tap guard.
ItemDelegate {
    id: root

    property bool selected: false
    property string title
    property string tapId: root.objectName + "/" + root.title

    signal tapped

    function tap() {
        if (TapGuard.tryTap(root.tapId))
            root.tapped();
    }

    leftPadding: 12
    rightPadding: 12
    // The row's own length, whatever width it was given: measured from the title's own length (a
    // hidden copy), not from the title as the row's width cut it, which kept a row that started
    // narrow cut ("Theo phần tră…"). 24 and 8: the mark's width and the spacing.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            leftPadding + rightPadding + 24 + 8 + titleLength.implicitWidth)
    onClicked: root.tap()
    onDoubleClicked: root.tap()
    KMTText {
        id: titleLength
        visible: false
        source: root.title
    }

    contentItem: Row {
        spacing: 8

        KMTIcon {
            objectName: "radioMark"
            anchors.verticalCenter: parent.verticalCenter
            name: root.selected ? "radio_button_checked" : "radio_button_unchecked"
            color: root.selected ? AppColors.primary : AppColors.prefixIconColor
        }
        KMTText {
            objectName: "radioText"
            anchors.verticalCenter: parent.verticalCenter
            // Its own length, or what the row leaves it: a longer text shrinks, then ends with an
            // ellipsis. 24: the mark's width.
            width: Math.max(0, Math.min(implicitWidth, root.availableWidth - 24 - parent.spacing))
            source: root.title
            horizontalAlignment: Text.AlignLeft
        }
    }
}
