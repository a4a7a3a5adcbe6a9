pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Tag

// The side panel of the rank policy on tablets: the basis choice without a confirm button (every
// tap sets the policy's basis, saved by the policy's update button), then what the rules mean.
BaseView {
    id: root
    objectName: "choosePolicyWindow"
    readonly property TagPolicyCtrl ctrl: root.controller as TagPolicyCtrl

    component PolicyNote: Column {
        id: note
        property string title
        property string content
        width: parent.width
        spacing: 4
        ThemeText {
            width: note.width
            text: qsTrId(note.title)
            font.bold: true
            wrapMode: Text.Wrap
            textStyle: Theme.BodyMedium
        }
        ThemeText {
            width: note.width
            text: qsTrId(note.content)
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textStyle: Theme.BodyMedium
        }
    }

    background: Rectangle {
        color: AppColors.background
    }

    header: KMTBackgroundAppBar {
        title: "tag_policyRank_title"
        backButton: false
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 8
        contentHeight: card.height
        clip: true

        TagCard {
            id: card
            width: parent.width

            Column {
                width: parent.width
                spacing: 10

                TagChangePolicy {
                    objectName: "policyPanelChoice"
                    width: parent.width
                    bases: root.ctrl.policyBases
                    choice: root.ctrl.upgradeType
                    visibiButton: false
                    onChosen: value => root.ctrl.setUpgradeType(value)
                }
                ThemeText {
                    width: parent.width
                    text: qsTrId("tag_policyRank_note_noteName")
                    font.bold: true
                    font.italic: true
                    color: AppColors.failure
                    wrapMode: Text.Wrap
                    textStyle: Theme.BodyMedium
                }
                ThemeText {
                    width: parent.width
                    text: qsTrId("tag_policyRank_note_autoUpgrade")
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textStyle: Theme.BodyMedium
                }
                PolicyNote {
                    title: "tag_policyRank_note_upgradeValue"
                    content: "tag_policyRank_note_upgradeValueContent"
                }
                PolicyNote {
                    title: "tag_policyRank_note_pointValue"
                    content: "tag_policyRank_note_pointValueContent"
                }
                PolicyNote {
                    title: "tag_policyRank_note_exchangeValue"
                    content: "tag_policyRank_note_exchangeValueContent"
                }
                PolicyNote {
                    title: "tag_policyRank_note_time"
                    content: "tag_policyRank_note_timeContent"
                }
            }
        }
    }
}
