#pragma once

#include <QLatin1String>
#include <QString>
#include <QVariantMap>

// The arguments of routes that code outside their own package opens. Each route that takes
// arguments has one record: the opener writes it with toArgs(), the route's factory reads it with
// fromArgs(). Every field has its own key and a missing key reads as the field's default, so an
// empty map is a page opened with the defaults, never a marker of its own. A package's own routes
// keep their records in the package's routes/ header.
namespace kmt {

// A settings page (e-invoice link, password change, store configuration): `embedded` when the
// tablet Settings tab shows the page in its pane (no app bar, stays after a save). Only the pane
// sets it, and a route honours it only in the tablet layout: on phones every settings page is a
// page of its own, with its app bar and its way back.
struct SettingPageArgs {
    static constexpr QLatin1String embeddedKey{"embedded"};

    bool embedded = false;

    QVariantMap toArgs() const { return {{embeddedKey, embedded}}; }
    static SettingPageArgs fromArgs(const QVariantMap& args) {
        return {.embedded = args.value(embeddedKey).toBool()};
    }
};

// The password change: `forced` after a login with the default account password (no way back but
// the change itself). The Settings tab opens it without.
struct ChangePasswordArgs {
    static constexpr QLatin1String forcedKey{"forced"};

    bool forced = false;

    QVariantMap toArgs() const { return {{forcedKey, forced}}; }
    static ChangePasswordArgs fromArgs(const QVariantMap& args) {
        return {.forced = args.value(forcedKey).toBool()};
    }
};

// The HTTP log list: the text shown over the list when the floating button opened it.
struct HttpLogArgs {
    static constexpr QLatin1String hintKey{"hint"};

    QString hint;

    QVariantMap toArgs() const { return {{hintKey, hint}}; }
    static HttpLogArgs fromArgs(const QVariantMap& args) { return {.hint = args.value(hintKey).toString()}; }
};

// The print-template editor: the template type it edits (0 provisional bill, 1 payment receipt,
// 2 kitchen ticket, 3 cancel notice, 4 serve ticket); a missing or non-integer type edits 1.
struct PrintTemplateArgs {
    static constexpr QLatin1String typeKey{"type"};

    int type = 1;

    QVariantMap toArgs() const { return {{typeKey, type}}; }
    static PrintTemplateArgs fromArgs(const QVariantMap& args) {
        const QVariant value = args.value(typeKey);
        const bool whole = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                           value.typeId() == QMetaType::UInt;
        return {.type = whole ? value.toInt() : 1};
    }
};

// The processing-area list (tablet and desktop layout, the list beside a detail pane):
// `showDefaultScreen` false opens the pane on an empty new-area form instead of its hint. The
// product editor's area picker opens it so.
struct ProcessingAreaListArgs {
    static constexpr QLatin1String showDefaultScreenKey{"showDefaultScreen"};

    bool showDefaultScreen = true;

    QVariantMap toArgs() const { return {{showDefaultScreenKey, showDefaultScreen}}; }
    static ProcessingAreaListArgs fromArgs(const QVariantMap& args) {
        return {.showDefaultScreen = args.value(showDefaultScreenKey, true).toBool()};
    }
};

// The customer list (tablet and desktop layout, the list beside a detail pane): `newCustomer`
// opens the pane on the empty new-customer form ("Thêm khách hàng") instead of its hint, as the
// list's own "+" does. The customer pickers' "+" (order, invoice buyer, supplier) open it so.
struct CustomerListArgs {
    static constexpr QLatin1String newCustomerKey{"newCustomer"};

    bool newCustomer = false;

    QVariantMap toArgs() const { return {{newCustomerKey, newCustomer}}; }
    static CustomerListArgs fromArgs(const QVariantMap& args) {
        return {.newCustomer = args.value(newCustomerKey).toBool()};
    }
};

} // namespace kmt
