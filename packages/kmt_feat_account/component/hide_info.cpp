/*
 * Masks an account name and formats a countdown, from the arguments alone.
 */
#include "kmt_feat_account/component/hide_info.h"

namespace kmt::account::hide_info {

QString hideInfor(const QString& text) {
    if (text.isEmpty())
        return text;
    if (text.size() == 1)
        return QStringLiteral("*");
    if (text.size() <= 3) {
        QString masked = text;
        masked[1] = u'*';
        return masked;
    }
    // For four characters mid(4) is empty: abcd gives a***.
    return text.left(1) + QStringLiteral("***") + text.mid(4);
}

QString countdownFormatted(int seconds) {
    const int shown = qMax(0, seconds);
    // 125 gives 02:05; whole hours drop out, so 3600 gives 00:00.
    return QStringLiteral("%1:%2")
        .arg((shown / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(shown % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kmt::account::hide_info
