import Kmt.Core

// The rounded search field: the core's shared SearchField that always waits for a pause in typing
// (a search runs 1 s after the last change, online or not); the clear button empties the field and
// searches at once. `hasText` says whether the last search ran with text.
SearchField {
    isOnline: true
}
