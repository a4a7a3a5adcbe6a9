/*
 * Picks the logo and card sizes by device; cases that break out of a switch share the size
 * returned after it.
 */
#include "kmt_feat_account/values/login_dimens.h"

namespace kmt::account {

QSizeF LoginDimens::logo(Device device) {
    switch (device) {
    case Device::Desktop:
        return {680, 200};
    case Device::Tablet:
        return {460, 140};
    case Device::Phone:
        break;
    }
    return {380, 120};
}

QSizeF LoginDimens::card(Device device) {
    // A phone has no card: the form fills the page.
    switch (device) {
    case Device::Desktop:
        return {1360, 1720};
    case Device::Tablet:
    case Device::Phone:
        break;
    }
    return {1300, 1350};
}

QString LoginDimens::appDownloadLink() {
    // The address is fixed at build time, and QStringLiteral requires the macro to expand to a
    // string literal.
    return QStringLiteral(TALLYRA_APP_DOWNLOAD_URL);
}

} // namespace kmt::account

#include "moc_login_dimens.cpp"
