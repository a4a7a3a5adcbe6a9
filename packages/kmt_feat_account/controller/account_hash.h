#pragma once

#include <QString>

// The signatures the server checks on a password change by one-time code and on a sign-up. Both
// end with the signing constant the client shares with the server (a build setting).
namespace kmt::account {

// The time period a password change is signed for: whole periods of `periodMs` since the epoch.
qint64 hashPeriod(qint64 msSinceEpoch, qint64 periodMs);

// MD5 (lower-case hexadecimal) of the user name, the password as it is sent, the period and the
// signing constant, joined without separators.
QString passwordChangeHash(const QString& userName, const QString& password, qint64 msSinceEpoch,
                           qint64 periodMs, const QString& signingKey);

// MD5 (lower-case hexadecimal) of the tax code, the phone number and the signing constant.
QString registerHashCode(const QString& taxCode, const QString& phoneNumber, const QString& signingKey);

} // namespace kmt::account
