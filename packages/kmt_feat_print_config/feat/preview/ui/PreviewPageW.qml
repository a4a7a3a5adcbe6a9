import QtQuick
import Kmt.Feat.PrintConfig

// The print preview, tablet layout: a centred box a third of the screen wide.
PreviewPage {
    tablet: true
}
