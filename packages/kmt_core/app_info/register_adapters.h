#pragma once

namespace kmt {

class BoxStore;

// Registers the login state's record types (LastUser 50, LastCompany 51) with the store; runs
// before the application box is opened.
void registerAdapters(BoxStore& store);

} // namespace kmt
