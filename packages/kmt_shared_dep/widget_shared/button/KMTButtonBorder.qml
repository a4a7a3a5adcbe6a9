import Kmt.Core

// The outlined text button: the core's OutlinedButton, which the core's own sheets (the date
// filter) share. Its title keeps its size 14 in a box too narrow for it and wraps.
OutlinedButton {
    shrinkToFit: false
}
