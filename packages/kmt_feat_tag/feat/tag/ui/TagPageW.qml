// The card list opened alone on a tablet: with its own app bar.
TagPage {
    tablet: true
}
