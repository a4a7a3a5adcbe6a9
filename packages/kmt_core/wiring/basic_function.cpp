/*
 * Decides whether an action may run, checking the connection first and the right second, so an
 * offline user without the right gets the dialog and not the refusal. The overload for script
 * values turns them into a callback and an optional bool, then goes through the same checks.
 */
#include "kmt_core/wiring/basic_function.h"

#include "kmt_core/config_ty/config_ty.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/route/route_names.h"
#include "kmt_core/utils/feedback.h"

namespace kmt {

BasicFunction::BasicFunction(ConfigTY* connectivity, Feedback* feedback, Navigator* navigator,
                             QObject* parent)
    : QObject(parent), m_connectivity(connectivity), m_feedback(feedback), m_navigator(navigator) {}

bool BasicFunction::basicComponentFunction(const std::function<void()>& action,
                                           std::optional<bool> isAccess) {
    if (m_connectivity && m_connectivity->isOffline()) {
        // The callback can run after this call has returned, so it holds copies; the navigator's
        // is a QPointer, which turns null if the navigator is destroyed.
        if (m_feedback)
            m_feedback->showDialogNoInternet([feedback = m_feedback, navigator = m_navigator] {
                // The dialog closes and the order page takes the current page's place.
                feedback->dismissDialog();
                if (navigator)
                    navigator->offNamed(route_names::createOrder);
            });
        return false;
    }
    if (isAccess.value_or(true)) {
        if (action)
            action();
        // Also reached with an empty `action`: true means the checks passed.
        return true;
    }
    if (m_feedback)
        m_feedback->showErrorMessage(QStringLiteral("label_accessDenied"));
    return false;
}

bool BasicFunction::basicComponentFunction(const QJSValue& action, const QJSValue& isAccess) {
    std::optional<bool> access;
    // Tested before toBool(), which makes false of undefined and null and would refuse an action
    // that has no code.
    if (!isAccess.isUndefined() && !isAccess.isNull())
        access = isAccess.toBool();
    return basicComponentFunction(
        [action] {
            if (action.isCallable())
                QJSValue(action).call();
        },
        access);
}

} // namespace kmt

#include "moc_basic_function.cpp"
