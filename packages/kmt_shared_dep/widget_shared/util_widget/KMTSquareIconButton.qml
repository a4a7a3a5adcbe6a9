import QtQuick
import QtQuick.Controls
import Kmt.Core

// A blue 40 x 40 square with a white plus; every tap runs (no tap guard).
Button {
    id: root

    implicitWidth: 40
    implicitHeight: 40
    padding: 0
    topInset: 0
    bottomInset: 0
    text: "+"
    font.pixelSize: AppDimens.fontBiggest
    palette.buttonText: AppColors.white
    background: Rectangle {
        color: AppColors.primary
        radius: 8
    }
}
