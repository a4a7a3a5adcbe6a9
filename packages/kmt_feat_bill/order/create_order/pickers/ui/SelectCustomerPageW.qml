import QtQuick
import Kmt.Feat.Bill

// The customer picker, tablet layout: a centred box half the window wide.
SelectCustomerPage {
    tablet: true
}
