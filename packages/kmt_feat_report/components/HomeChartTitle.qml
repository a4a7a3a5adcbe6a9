import QtQuick
import QtQuick.Layouts
import Kmt.Core
import Kmt.Feat.Report

// The title row of a chart card: the title in upper case (or a view of its own), the unit in
// parentheses, and outside simple mode a trailing icon and, at the right, the date-filter button.
Item {
    id: root

    property string title: ""
    property string unit: ""
    property bool simpleMode: false
    // The title area replaced by a view of the caller's.
    property Component titleView: null
    property Component trailing: null
    // The date-filter button's controller; none: no button.
    property ChartFilterController filterController: null

    signal tapped

    implicitHeight: 32

    RowLayout {
        anchors.fill: parent
        spacing: 4

        Item {
            objectName: "chartTitleArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: root.filterShown ? 9 : 14

            RowLayout {
                anchors.fill: parent
                spacing: 4

                Loader {
                    active: root.titleView !== null
                    visible: active
                    sourceComponent: root.titleView
                }
                Text {
                    objectName: "chartTitle"
                    visible: root.titleView === null
                    text: root.title === "" ? "" : qsTrId(root.title).toUpperCase()
                    font.pixelSize: AppDimens.fontMedium
                    font.bold: true
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                    Layout.maximumWidth: parent.width * 0.7
                }
                Text {
                    objectName: "chartUnit"
                    visible: root.unit.trim() !== ""
                    text: "(" + qsTrId(root.unit) + ")"
                    font.pixelSize: AppDimens.fontSize10
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
                Loader {
                    active: !root.simpleMode && root.trailing !== null
                    visible: active
                    sourceComponent: root.trailing
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.tapped()
            }
        }

        ChartFilterBtn {
            visible: root.filterShown
            controller: root.filterController
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 5
        }
    }

    readonly property bool filterShown: !root.simpleMode && root.filterController !== null
}
