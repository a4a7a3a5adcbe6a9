import QtQuick
import Kmt.Core
import Kmt.Feat.Tag

// The rank policy opened alone on a tablet: the policy with the basis panel beside it (7 : 3).
BaseView {
    id: root
    objectName: "tagPolicyW"

    Row {
        anchors.fill: parent

        TagPolicy {
            width: parent.width * 7 / 10
            height: parent.height
            controller: root.controller
            tablet: true
        }
        ChoosePolicyWindow {
            width: parent.width * 3 / 10
            height: parent.height
            controller: root.controller
        }
    }
}
