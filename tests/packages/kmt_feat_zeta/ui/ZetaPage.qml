import QtQuick
import Kmt.Core

// The one page of the second sample package; both layouts.
BaseView {
    id: root
    objectName: "zetaPage"

    ThemeText {
        anchors.centerIn: parent
        text: "Zeta"
        textStyle: Theme.HeadlineSmall
    }
}
