pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Kmt.Core
import Kmt.SharedDep
import Kmt.Feat.Invoice

// The e-mail sheet of a published invoice: the addresses as chips with the address field after
// them (Enter adds the typed address), cancel and send. The addresses stay for the whole run.
Item {
    id: root

    required property InvoicesDetailCtrl ctrl
    required property InvoiceEmailList emails

    Component.onCompleted: sheet.open()

    KMTBottomSheet {
        id: sheet
        objectName: "invoiceEmailSheet"
        title: "invoice_invoiceDetailMailInput"
        tablet: root.ctrl.tablet
        onOpened: field.forceActiveFocus()
        onClosed: {
            if (root.ctrl !== null)
                root.ctrl.closeEmailSheet();
        }

        Item {
            width: parent.width
            height: sheet.bodyHeight

            Rectangle {
                id: box
                objectName: "invoiceEmailBox"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 12
                height: Math.min(chips.implicitHeight + 16, parent.height - buttons.height - 48)
                radius: 8
                color: AppColors.lightGrey

                MouseArea {
                    anchors.fill: parent
                    onClicked: field.forceActiveFocus()
                }

                // Many addresses scroll inside the box and never push the chips over the buttons;
                // a new one scrolls the field back into view.
                Flickable {
                    id: scroller
                    objectName: "invoiceEmailScroll"
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    contentWidth: width
                    contentHeight: chips.implicitHeight
                    boundsBehavior: Flickable.StopAtBounds
                    interactive: contentHeight > height
                    onContentHeightChanged: scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
                    ScrollBar.vertical: ScrollBar {
                        policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }

                Flow {
                    id: chips
                    width: scroller.width
                    spacing: 10
                    Repeater {
                        model: root.emails.listResult
                        delegate: Rectangle {
                            id: chip
                            required property string modelData
                            required property int index
                            objectName: "invoiceEmailChip_" + chip.index
                            width: chipText.implicitWidth + removeButton.width + 20
                            height: 32
                            radius: 16
                            color: AppColors.chipColorTheme
                            ThemeText {
                                id: chipText
                                anchors.left: parent.left
                                anchors.leftMargin: 10
                                anchors.verticalCenter: parent.verticalCenter
                                text: chip.modelData
                                textStyle: Theme.BodySmall
                            }
                            KMTIcon {
                                id: removeButton
                                objectName: "invoiceEmailRemove_" + chip.index
                                anchors.right: parent.right
                                anchors.rightMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                name: "close"
                                size: AppDimens.fontMedium
                                // The list's action: the next address moves under the finger.
                                GuardedTapArea {
                                    anchors.fill: parent
                                    tapId: "invoiceEmailRemove"
                                    onTapped: root.emails.removeEmail(chip.index)
                                }
                            }
                        }
                    }
                    TextField {
                        id: field
                        objectName: "invoiceEmailField"
                        width: Math.max(160, chips.width / 2)
                        placeholderText: qsTrId("invoice_inputEmail")
                        background: null
                        HeldText {
                            held: root.emails.emailText
                            onEdited: text => root.emails.emailText = text
                        }
                        onAccepted: {
                            root.ctrl.addEmail(field.text);
                            field.forceActiveFocus();
                        }
                    }
                }
                }
            }

            Row {
                id: buttons
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                height: 44
                spacing: 8
                KMTButtonBorder {
                    objectName: "invoiceEmailCancel"
                    width: (parent.width - 8) / 2
                    height: parent.height
                    title: "label_cancel"
                    onPressed: sheet.close()
                }
                KMTElevatedButton {
                    objectName: "invoiceEmailSend"
                    width: (parent.width - 8) / 2
                    height: parent.height
                    title: "invoice_send"
                    enabled: !("send" in root.ctrl.busy)
                    onPressed: {
                        KeyBoard.hide();
                        root.ctrl.send(field.text);
                    }
                }
            }

            Rectangle {
                objectName: "invoiceEmailLoading"
                anchors.fill: parent
                visible: root.emails.isLoadingEmail
                color: AppColors.scrimLight
                BusyIndicator {
                    anchors.centerIn: parent
                    running: parent.visible
                }
            }
        }
    }
}
