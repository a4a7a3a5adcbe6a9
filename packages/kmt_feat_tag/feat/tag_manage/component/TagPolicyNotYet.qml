import QtQuick
import Kmt.Core

// Stands where the rank policy goes (its tab and its column): not in this version.
Item {
    id: root
    objectName: "tagPolicyNotYet"

    ThemeText {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("app_featureUnavailable")
        textStyle: Theme.BodyMedium
        color: AppColors.textSecondary
    }
}
