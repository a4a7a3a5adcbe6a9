#pragma once

#include <QString>

// Texts composed from a fixed part and a value.
namespace kmt::AppStr {

QString percentExt();
QString noteDeleteBillOffline(const QString& orderCode);
QString deviceCodeSuccess(const QString& deviceCode);

} // namespace kmt::AppStr
