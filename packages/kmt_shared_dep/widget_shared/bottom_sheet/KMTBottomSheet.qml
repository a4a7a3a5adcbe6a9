import Kmt.Core

// The frame of every sheet of the shared controls and the features: the core's BottomSheetFrame,
// which the core's own sheets (the date filter) share.
BottomSheetFrame {}
