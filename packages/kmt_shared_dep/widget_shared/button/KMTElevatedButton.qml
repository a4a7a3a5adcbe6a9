import Kmt.Core

// The filled button of every save, confirm, apply and create action: the core's FilledButton,
// which the core's own sheets (the date filter) share.
FilledButton {}
