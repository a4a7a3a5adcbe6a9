import Kmt.Core

// The shared controls' name for the core's outlined field (`OutlinedField`: white fill, an outline
// of `borderColor` rounded `borderRadius`, the translated `hint`), which the core's search field
// is drawn on too.
OutlinedField {}
