import QtQuick
import Kmt.Feat.RsInOutWard

// The supplier picker, tablet layout: a centred box over the form.
BottomSheetListSearch {
    tablet: true
}
