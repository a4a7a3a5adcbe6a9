import Kmt.Core

// The outlined text button: the core's OutlinedButton, which the core's own sheets (the date
// filter) share.
OutlinedButton {}
