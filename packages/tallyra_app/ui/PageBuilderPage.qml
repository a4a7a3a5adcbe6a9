pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core

// "/page_builder": the main page after a login. Its bottom navigation and tabs come with the
// main page's own work; until then it names the signed-in company.
Page {
    id: root
    objectName: "pageBuilderPage"
    required property BaseController controller

    ThemeText {
        objectName: "pageBuilderTitle"
        anchors.centerIn: parent
        text: qsTrId("label_appName")
        textStyle: Theme.DisplayMedium
    }
}
