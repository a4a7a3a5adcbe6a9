#pragma once

#include <QCoroTask>
#include <QString>

namespace kmt {

class AppBox;
class BoxStore;

// Opens the local store for a run: the store in "<prefix>Tallyra" of the per-user application
// data folder, the login state's record types, then the application box with the token the
// secure key store keeps. The shell passes app_info::storePrefixShell, the stand-alone start of a
// feature package app_info::storePrefixStandalone. Throws BoxError when the store cannot open.
QCoro::Task<> initBoxStore(BoxStore& store, AppBox& appBox, QString prefix);

} // namespace kmt
