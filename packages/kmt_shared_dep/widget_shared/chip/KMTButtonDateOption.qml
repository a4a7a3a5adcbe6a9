import Kmt.Core

// A captioned date button of filter sheets: the core's DateOptionButton, which the core's own
// date filter shares.
DateOptionButton {}
