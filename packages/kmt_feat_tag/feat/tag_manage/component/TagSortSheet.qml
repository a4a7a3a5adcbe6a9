pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The card order as a sheet of the card list: the note that the default card stays first, then
// the order page. Closing it, saved or not, reloads the list.
KMTBottomSheet {
    id: root

    property TagSortCtrl ctrl: null

    objectName: "tagSortSheet"
    title: "tag_sort"

    Connections {
        target: root.ctrl
        function onSaved() {
            root.done(true);
        }
    }

    Column {
        width: parent.width
        height: parent.height

        ThemeText {
            id: note
            objectName: "tagSortNote"
            x: 8
            width: parent.width - 16
            wrapMode: Text.Wrap
            text: qsTrId("tag_policyRank_note_noteName") + ": " + qsTrId("tag_defaultAlert")
            color: AppColors.failure
            font.bold: true
            font.italic: true
            textStyle: Theme.BodyMedium
        }
        // One order page per opening, gone with the sheet's controller.
        Repeater {
            model: root.ctrl !== null ? [root.ctrl] : []
            delegate: TagSortPage {
                id: sortPage
                required property TagSortCtrl modelData
                width: root.width
                height: root.height - root.headerHeight - note.height
                controller: sortPage.modelData
            }
        }
    }
}
