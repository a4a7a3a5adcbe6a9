import QtQuick
import QtQuick.Controls
import QtQuick.Pdf
import Kmt.Core
import Kmt.Feat.Invoice

// A published invoice's PDF in a viewer, with one action: sharing (the file itself on phones, a
// picture of the viewer on desktops). Without a readable file the page says the invoice was not
// found and offers nothing.
BaseView {
    id: root
    objectName: "pdfViewerPage"
    readonly property InvoiceViewController ctrl: root.controller as InvoiceViewController
    // The document's pages once it has loaded.
    readonly property int pageCount: document.status === PdfDocument.Ready ? document.pageCount : 0
    readonly property bool shown: root.ctrl.hasFile && document.status !== PdfDocument.Error

    background: Rectangle {
        color: AppColors.white
    }

    header: ToolBar {
        height: 56
        background: Item {}
        ToolButton {
            objectName: "appBarBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            contentItem: KMTIcon {
                name: "arrow_back"
                color: AppColors.black
            }
            onClicked: root.requestBack()
        }
        ThemeText {
            objectName: "pdfViewerTitle"
            anchors.centerIn: parent
            text: qsTrId("invoice_viewTitle")
            font.bold: true
            textStyle: Theme.TitleMedium
        }
        ToolButton {
            objectName: "pdfViewerShare"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.shown
            contentItem: KMTIcon {
                name: "share"
                color: AppColors.black
            }
            onClicked: {
                if (TapGuard.tryTap("pdfViewerShare"))
                    root.ctrl.shareInvoice();
            }
        }
    }

    PdfDocument {
        id: document
        source: root.ctrl.pdfUrl
    }
    // The viewer's pictures are drawn on another thread from the document: it stays a while after
    // the page.
    Component.onDestruction: root.ctrl?.keepWhileDrawn(document)

    // The area a desktop share captures.
    Item {
        id: captureArea
        objectName: "pdfViewerArea"
        anchors.fill: parent
        visible: root.shown

        PdfMultiPageView {
            objectName: "pdfViewer"
            anchors.fill: parent
            document: document
        }
    }

    ThemeText {
        objectName: "pdfViewerNotFound"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !root.shown
        text: qsTrId("invoice_errorInvoiceNotFound")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        textStyle: Theme.TitleSmall
    }

    Connections {
        target: root.ctrl
        function onCaptureRequested() {
            // Nothing to capture (the area is not shown): nothing is saved.
            captureArea.grabToImage(result => root.ctrl.captured(result.image));
        }
    }
}
