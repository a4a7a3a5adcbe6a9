pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Tallyra.App

// One tab's page of the main page. The page of the tab's route is built inside this item the
// first time the tab is selected and kept while the tab exists; a route this build does not have
// shows a short notice instead.
Item {
    id: root

    required property PageBuilderController controller
    required property string kind
    // The tab is in the navigation.
    property bool shown: false
    property bool current: false
    // The route its page comes from ("" for Home); a new one builds the page again.
    property string route: ""
    property bool visited: false
    property Item page: null
    property bool unavailable: false
    readonly property bool wanted: root.visited && root.shown

    function rebuild() {
        if (root.page) {
            root.controller.releaseTab(root.page);
            root.page = null;
        }
        root.unavailable = false;
        if (!root.wanted)
            return;
        root.page = root.controller.embedTab(root.kind, root);
        root.unavailable = root.page === null;
    }

    objectName: "tab_" + root.kind + "_host"
    visible: root.current
    onCurrentChanged: {
        if (root.current)
            root.visited = true;
    }
    onWantedChanged: root.rebuild()
    onRouteChanged: {
        if (root.wanted)
            root.rebuild();
    }
    Component.onCompleted: {
        if (root.current)
            root.visited = true;
    }

    Rectangle {
        anchors.fill: parent
        visible: root.unavailable
        color: AppColors.background

        ThemeText {
            objectName: "tab_" + root.kind + "_unavailable"
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("app_featureUnavailable")
            textStyle: Theme.TitleMedium
        }
    }
}
