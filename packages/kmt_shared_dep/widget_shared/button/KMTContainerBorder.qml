import Kmt.Core

// A rounded box with a thin border around its content: the core's BorderBox.
BorderBox {}
