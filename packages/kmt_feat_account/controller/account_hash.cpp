#include "kmt_feat_account/controller/account_hash.h"

#include "kmt_shared_dep/utils/formatter/formatter.h"

namespace kmt::account {

qint64 hashPeriod(qint64 msSinceEpoch, qint64 periodMs) {
    if (periodMs <= 0)
        return 0;
    // Rounded down also before the epoch, as the server's integer division of a positive time is.
    qint64 period = msSinceEpoch / periodMs;
    if (msSinceEpoch % periodMs < 0)
        --period;
    return period;
}

QString passwordChangeHash(const QString& userName, const QString& password, qint64 msSinceEpoch,
                           qint64 periodMs, const QString& signingKey) {
    return formatter::converMd5(userName + password + QString::number(hashPeriod(msSinceEpoch, periodMs)) +
                                signingKey);
}

QString registerHashCode(const QString& taxCode, const QString& phoneNumber, const QString& signingKey) {
    return formatter::converMd5(taxCode + phoneNumber + signingKey);
}

} // namespace kmt::account
