import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kmt.Core

// The filled button of every save, confirm, apply and create action (KMTElevatedButton for the
// shared controls; the core's own sheets use it here). A tap passes the shared tap guard (a
// second tap of the same button within 2 s is dropped); while loading it does nothing and shows a
// small ring at its right end.
Item {
    id: root

    property string title
    property color color: AppColors.primary
    property bool isLoading: false
    property real borderRadius: 8
    property color textColor: AppColors.white
    property int alignment: Qt.AlignCenter
    property real fontSize: AppDimens.fontMedium
    property url icon
    // An icon-font picture (a KMTIcon name) before the title, in `iconColor`.
    property string glyph
    property color iconColor: AppColors.white
    property real iconSize: 20
    property int fontWeight: Font.Normal
    property bool isOutline: false
    property color borderColor: AppColors.primary
    property real outlineRadius: 8
    property int textAlign: Text.AlignHCenter
    // The guard's action id; one per button.
    property string tapId: root.objectName + "/" + root.title
    // Qt.NoFocus for a button on a keypad, which must not take the focus from the field it edits.
    property alias focusPolicy: button.focusPolicy

    signal pressed

    function tap() {
        if (root.isLoading || !TapGuard.tryTap(root.tapId))
            return;
        root.pressed();
    }

    readonly property real pictureWidth: (iconImage.visible ? root.iconSize + 8 : 0) + (glyphIcon.visible ? root.iconSize + 8 : 0)

    implicitWidth: label.implicitWidth + 32 + root.pictureWidth
    implicitHeight: 40

    Button {
        id: button
        objectName: root.objectName + "Button"
        anchors.fill: parent
        padding: root.isOutline ? 0 : 8
        topInset: 0
        bottomInset: 0
        enabled: root.enabled
        background: Rectangle {
            color: root.color
            radius: root.isOutline ? root.outlineRadius : root.borderRadius
            border.width: root.isOutline ? 1 : 0
            border.color: root.borderColor
        }
        contentItem: Item {}
        onClicked: root.tap()
        // A quick second tap arrives as a double click; the guard decides about it as well.
        onDoubleClicked: root.tap()
    }

    // The label and the ring above the button; taps pass through to it.
    Item {
        anchors.fill: parent
        anchors.leftMargin: button.leftPadding
        anchors.rightMargin: button.rightPadding

        Row {
            id: labelRow
            anchors.verticalCenter: parent.verticalCenter
            x: root.alignment & Qt.AlignLeft ? 0 : root.alignment & Qt.AlignRight ? parent.width - width : (parent.width - width) / 2
            spacing: 8

            Image {
                id: iconImage
                anchors.verticalCenter: parent.verticalCenter
                visible: String(root.icon) !== ""
                source: root.icon
                width: root.iconSize
                height: root.iconSize
                sourceSize.width: root.iconSize
                sourceSize.height: root.iconSize
            }
            KMTIcon {
                id: glyphIcon
                objectName: "buttonGlyph"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.glyph !== ""
                name: root.glyph
                size: root.iconSize
                color: root.iconColor
            }
            Text {
                id: label
                objectName: "buttonTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, labelRow.parent.width - root.pictureWidth)
                text: qsTrId(root.title)
                color: root.textColor
                font.pixelSize: root.fontSize
                font.weight: root.fontWeight
                horizontalAlignment: root.textAlign
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: AppDimens.fontSize8
                elide: Text.ElideRight
            }
        }
        // A ring of its own rather than the style's busy indicator, whose colours follow the
        // style: a red arc turning on a white track, 2 wide.
        Item {
            id: loadingRing
            objectName: "buttonLoading"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            visible: root.isLoading

            Shape {
                anchors.fill: parent
                ShapePath {
                    strokeColor: AppColors.white
                    strokeWidth: 2
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 10
                        centerY: 10
                        radiusX: 9
                        radiusY: 9
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
            }
            Shape {
                anchors.fill: parent
                RotationAnimator on rotation {
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    running: loadingRing.visible
                }
                ShapePath {
                    strokeColor: AppColors.loadingRing
                    strokeWidth: 2
                    fillColor: "transparent"
                    PathAngleArc {
                        centerX: 10
                        centerY: 10
                        radiusX: 9
                        radiusY: 9
                        startAngle: -90
                        sweepAngle: 270
                    }
                }
            }
        }
    }
}
