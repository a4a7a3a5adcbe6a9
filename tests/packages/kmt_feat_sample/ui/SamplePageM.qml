pragma ComponentBehavior: Bound
import QtQuick
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Sample

// The sample package's page, phone layout: its controller's title, the package's service and a
// control of the shared package, all in the theme.
BaseView {
    id: root
    objectName: "samplePageM"
    // The page's own controller type, once; the navigator hands it in as `controller`.
    readonly property SampleCtrl ctrl: root.controller as SampleCtrl

    background: Rectangle {
        color: Theme.pageBackground
    }

    Column {
        anchors.fill: parent
        spacing: GetSizeDesignScreen.h(8)

        ThemeText {
            objectName: "sampleTitle"
            text: root.ctrl.title
            textStyle: Theme.TitleLarge
        }
        ThemeText {
            objectName: "sampleCount"
            text: SampleCounter.count
            textStyle: Theme.BodyMedium
        }
        DialogButton {
            objectName: "sampleButton"
            width: parent.width
            label: "label_close"
            color: AppColors.primary
            onActivated: SampleCounter.increment()
        }
    }
}
