import QtQuick
import Kmt.Feat.Setting

// The device-name sheet, tablet layout: a centred box.
DeviceNamePage {
    tablet: true
}
