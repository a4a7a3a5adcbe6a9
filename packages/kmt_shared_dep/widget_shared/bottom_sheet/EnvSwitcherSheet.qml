import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep

// The hidden environment switcher: which server the program talks to, and three buttons that
// point it at the test, staging or production server. It opens only when the clipboard holds the
// switcher's access code (showEnvSwitcher), a tap outside does not close it, and a choice does
// not close it either: `selected` tells the caller, who decides what follows (the login page
// closes the sheet, the settings page logs out).
KMTBottomSheet {
    id: root
    objectName: "envSwitcherSheet"

    signal selected(string env)

    // The hidden gesture's answer; false (and nothing shown) without the access code.
    function showEnvSwitcher() {
        if (!EnvSwitcher.isClipboardDataValid())
            return false;
        root.open();
        return true;
    }

    function choose(env) {
        EnvSwitcher.selectEnv(env);
        root.selected(env);
    }

    title: "env_switcherTitle"
    leavePolicy: Popup.NoAutoClose
    isMiniSize: true
    isFitContent: true
    maxWidth: 420

    Column {
        width: parent.width
        topPadding: 8
        bottomPadding: 24
        spacing: 12

        Text {
            objectName: "envSwitcherCurrent"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            // Read only while shown: pages that never open it need no switcher.
            text: root.visible ? qsTrId("env_current") + EnvSwitcher.currentEnv : ""
            font: Theme.headlineMedium
            color: AppColors.textPrimary
        }
        KMTElevatedButton {
            objectName: "envSwitcherTest"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            title: "Test"
            onPressed: root.choose("Test")
        }
        KMTElevatedButton {
            objectName: "envSwitcherStaging"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            title: "Staging"
            color: AppColors.success
            onPressed: root.choose("Staging")
        }
        KMTElevatedButton {
            objectName: "envSwitcherProduction"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            title: "Production"
            color: AppColors.highlightText
            onPressed: root.choose("Production")
        }
    }
}
