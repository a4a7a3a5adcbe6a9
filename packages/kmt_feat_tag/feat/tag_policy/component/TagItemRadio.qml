import QtQuick
import Kmt.SharedDep

// One basis of the choice: its radio mark (blue when chosen) and its label.
KMTRadioButton {
    id: root

    property int value: 0
    property string label

    objectName: "policyBasis_" + root.value
    title: root.label
}
