pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.ProcessingArea

// The areas of the company: the search row with the add button over the list of names. A tap on
// a row opens the area (a second tap within two seconds is dropped).
Item {
    id: root

    required property ProcessingAreaCtrl ctrl
    // Tablets: the list's own title bar (the form beside it has its own).
    property bool showAppBar: false

    signal backPressed

    ListSection {
        id: section
        anchors.fill: parent
        controller: root.ctrl
        name: "processingArea"
        floating: [seeMore]
        emptyText: "processingArea_processingAreaEmpty"
        noResultText: "processingArea_processingAreaNotFound"
        showAdd: true
        spacing: 8
        onAddClicked: root.ctrl.addArea()
        header: KMTBackgroundAppBar {
            width: parent.width
            visible: root.showAppBar
            height: root.showAppBar ? 56 : 0
            title: "processingArea_listProcessingArea"
            pressedAction: () => root.backPressed()
        }

        delegate: Rectangle {
            id: card
            required property int index
            required property string name
            required property double id

            objectName: "processingAreaRow_" + card.id
            width: ListView.view.width
            height: 52
            radius: 8
            color: AppColors.white

            ThemeText {
                anchors.fill: parent
                anchors.margins: 12
                verticalAlignment: Text.AlignVCenter
                text: card.name
                font.bold: true
                color: AppColors.textPrimary
                textStyle: Theme.TitleSmall
                elide: Text.ElideRight
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (TapGuard.tryTap("processingAreaRow_" + card.id))
                        root.ctrl.openAt(card.index);
                }
            }
        }
    }

    KMTViewMorePage {
        id: seeMore
        objectName: "processingAreaSeeMore"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        scrollTarget: section.listView
        isShow: section.count > 0
    }
}
