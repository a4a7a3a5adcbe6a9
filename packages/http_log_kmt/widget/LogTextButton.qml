import QtQuick
import QtQuick.Controls
import Kmt.HttpLog

// A plain text button of the log pages.
Button {
    id: root
    flat: true
    font: LogStyle.defText
}
