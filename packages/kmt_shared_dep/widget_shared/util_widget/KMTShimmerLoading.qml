import Kmt.Core

// The loading placeholder of a list (the core's ShimmerPlaceholder): five grey rows under a sweep.
ShimmerPlaceholder {}
