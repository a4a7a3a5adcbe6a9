import QtQuick
import Kmt.Feat.Setting

// The store configuration, tablet layout: inside the settings panel it has no app bar.
ConfigPage {
    objectName: "configPageW"
    tablet: true
}
