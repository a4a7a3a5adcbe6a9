#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kmt {

// The shared colours, by role. QML reads them as the AppColors singleton; no QML file writes a
// colour of its own.
class AppColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor lightColor READ lightColor CONSTANT)
    Q_PROPERTY(QColor borderLightPrimaryColor READ borderLightPrimaryColor CONSTANT)
    Q_PROPERTY(QColor primaryHalf READ primaryHalf CONSTANT)
    Q_PROPERTY(QColor lightGrey READ lightGrey CONSTANT)
    Q_PROPERTY(QColor chipColorTheme READ chipColorTheme CONSTANT)
    Q_PROPERTY(QColor prefixIconColor READ prefixIconColor CONSTANT)
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor shimmer READ shimmer CONSTANT)
    Q_PROPERTY(QColor shimmerBase READ shimmerBase CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight READ shimmerHighlight CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor failure READ failure CONSTANT)
    Q_PROPERTY(QColor alert READ alert CONSTANT)
    Q_PROPERTY(QColor loadingRing READ loadingRing CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor scrimLight READ scrimLight CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor successLight READ successLight CONSTANT)
    Q_PROPERTY(QColor failureLight READ failureLight CONSTANT)
    Q_PROPERTY(QColor highlightText READ highlightText CONSTANT)
    Q_PROPERTY(QColor tabUnselected READ tabUnselected CONSTANT)
    Q_PROPERTY(QColor receiptOrange READ receiptOrange CONSTANT)
    Q_PROPERTY(QColor promotionInactiveBackground READ promotionInactiveBackground CONSTANT)
    Q_PROPERTY(QColor promotionActiveBackground READ promotionActiveBackground CONSTANT)
    Q_PROPERTY(QColor promotionOtherBackground READ promotionOtherBackground CONSTANT)
    Q_PROPERTY(QColor balanceGreen READ balanceGreen CONSTANT)
    Q_PROPERTY(QColor cardActive READ cardActive CONSTANT)
    Q_PROPERTY(QColor tabInactive READ tabInactive CONSTANT)
    Q_PROPERTY(QColor invoiceValidBackground READ invoiceValidBackground CONSTANT)
    Q_PROPERTY(QColor invoiceCheckingBackground READ invoiceCheckingBackground CONSTANT)
    Q_PROPERTY(QColor invoiceNotValidBackground READ invoiceNotValidBackground CONSTANT)
    Q_PROPERTY(QColor invoiceNotValidText READ invoiceNotValidText CONSTANT)
    Q_PROPERTY(QColor invoiceNotPublishedBackground READ invoiceNotPublishedBackground CONSTANT)
    Q_PROPERTY(QColor invoiceNotPublishedText READ invoiceNotPublishedText CONSTANT)
    Q_PROPERTY(QColor invoiceNew READ invoiceNew CONSTANT)
    Q_PROPERTY(QColor kitchenDish READ kitchenDish CONSTANT)
    Q_PROPERTY(QColor primaryDark READ primaryDark CONSTANT)
    Q_PROPERTY(QColor teal READ teal CONSTANT)
    Q_PROPERTY(QColor supportBlue READ supportBlue CONSTANT)
    Q_PROPERTY(QColor orange READ orange CONSTANT)
    Q_PROPERTY(QColor switchGrey READ switchGrey CONSTANT)
    Q_PROPERTY(QColor violetBlue READ violetBlue CONSTANT)
public:
    using QObject::QObject;

    // The blue the controls share.
    static QColor primary() { return QColor(0, 116, 189); }
    // The light tint and the light border of selected items.
    static QColor lightColor() { return withAlpha(primary(), 10); }
    static QColor borderLightPrimaryColor() { return withAlpha(primary(), 50); }
    // The primary blue at half opacity: the VAT tag's border.
    static QColor primaryHalf() { return withAlpha(primary(), 128); }
    // Material grey 200.
    static QColor lightGrey() { return QColor(0xEE, 0xEE, 0xEE); }
    // Material blue 100: selected chips.
    static QColor chipColorTheme() { return QColor(0xBB, 0xDE, 0xFB); }
    // Leading icons of input fields.
    static QColor prefixIconColor() { return QColor(0x9E, 0x9E, 0x9E); }
    // Pages, title bars and the neutral snack bar.
    static QColor background() { return QColor(0xF0, 0xEF, 0xF2); }
    // Separators inside dialogs and lists (Material grey 300).
    static QColor divider() { return QColor(0xE0, 0xE0, 0xE0); }
    // The placeholder rows of a loading list.
    static QColor shimmer() { return divider(); }
    // The loading placeholder's sweep: Material grey 400 to grey 100.
    static QColor shimmerBase() { return QColor(0xBD, 0xBD, 0xBD); }
    static QColor shimmerHighlight() { return QColor(0xF5, 0xF5, 0xF5); }
    // Receipts, success.
    static QColor success() { return QColor(0x09, 0xB4, 0x09); }
    // Issues, payments, failures and destructive confirmations.
    static QColor failure() { return QColor(0xEF, 0x44, 0x44, 0xCC); }
    // Material red A200: the confirm button of a custom dialog.
    static QColor alert() { return QColor(0xFF, 0x52, 0x52); }
    // Material red 500: the turning ring of a filled button that is loading (on a white track).
    static QColor loadingRing() { return QColor(0xF4, 0x43, 0x36); }
    // Near-black and grey text: black at 87 % and at 54 %.
    static QColor textPrimary() { return blackAt(0.87); }
    static QColor textSecondary() { return blackAt(0.54); }
    // The veil under modal views, and the lighter one under the success mark.
    static QColor scrim() { return blackAt(0.54); }
    static QColor scrimLight() { return blackAt(0.38); }
    static QColor white() { return QColor(Qt::white); }
    static QColor black() { return QColor(Qt::black); }
    // The backgrounds of the offline banner: back online, offline.
    static QColor successLight() { return QColor(0xE6, 0xF6, 0xE6); }
    static QColor failureLight() { return QColor(0xFD, 0xEC, 0xEC); }
    // Material deep orange: the chosen entry of a picker list.
    static QColor highlightText() { return QColor(0xFF, 0x57, 0x22); }
    // Titles of the tabs that are not selected.
    static QColor tabUnselected() { return QColor(0x58, 0x64, 0x7A); }
    // The cash book: receipts totals in orange (payments are primary blue), the balance in green,
    // the tabs that are not selected in light grey.
    static QColor receiptOrange() { return QColor(0xEB, 0x56, 0x24); }
    // The promotion status chips: not active on pink, active on light blue, any other on orange.
    static QColor promotionInactiveBackground() { return QColor(0xFF, 0xC7, 0xC7); }
    static QColor promotionActiveBackground() { return QColor(0xE6, 0xF1, 0xF8); }
    static QColor promotionOtherBackground() { return QColor(0xF3, 0x73, 0x04); }
    static QColor balanceGreen() { return QColor(0x4B, 0xA1, 0x58); }
    // The status of an active loyalty card, a lighter green than the receipts'.
    static QColor cardActive() { return QColor(0x82, 0xC3, 0x41); }
    static QColor tabInactive() { return QColor(0x9B, 0xA3, 0xB1); }
    // The invoice status chips (text on background): valid in primary blue, under review in
    // tabUnselected grey, not valid in red, not yet published in amber, new in white on orange.
    static QColor invoiceValidBackground() { return QColor(0xE6, 0xF1, 0xF8); }
    static QColor invoiceCheckingBackground() { return QColor(0xD5, 0xD8, 0xDD); }
    static QColor invoiceNotValidBackground() { return QColor(0xFF, 0xC7, 0xC7); }
    static QColor invoiceNotValidText() { return QColor(0xFF, 0x21, 0x21); }
    static QColor invoiceNotPublishedBackground() { return QColor(0xFE, 0xEB, 0xC6); }
    static QColor invoiceNotPublishedText() { return QColor(0xE9, 0xA0, 0x14); }
    static QColor invoiceNew() { return QColor(0xFF, 0x98, 0x00); }
    // The dish's name on the kitchen's cards.
    static QColor kitchenDish() { return primaryDark(); }
    // The dark blue of the selected tab's title (report page, goods-receipt product picker) and of
    // a headline figure (the invoice doughnut's total).
    static QColor primaryDark() { return QColor(0x00, 0x46, 0x71); }
    // The sales amount of a best-selling product on phones.
    static QColor teal() { return QColor(0x06, 0xBE, 0xB6); }
    // Material blue 700: the home page's support button.
    static QColor supportBlue() { return QColor(0x19, 0x76, 0xD2); }
    // Material orange: the chosen invoice pattern of the store configuration.
    static QColor orange() { return QColor(0xFF, 0x98, 0x00); }
    // The box of a two-way switch and its chip that is not chosen.
    static QColor switchGrey() { return QColor(0xF4, 0xF4, 0xF4); }
    // The chat circle of the phone login page.
    static QColor violetBlue() { return QColor(0x76, 0x6E, 0xC8); }

private:
    static QColor blackAt(float opacity) {
        QColor c(Qt::black);
        c.setAlphaF(opacity);
        return c;
    }
    static QColor withAlpha(QColor c, int alpha) {
        c.setAlpha(alpha);
        return c;
    }
};

} // namespace kmt
