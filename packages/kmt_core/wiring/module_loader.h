#pragma once

#include <QString>

namespace kmt {

// A part of the program kept in a library of its own (cmake/KmtPackage.cmake, kmt_add_module),
// because the libraries under it (Qt Multimedia and the sound libraries, the MQTT client with
// OpenSSL) cost the start their loading and memory while only a later page needs them.
//
// The library is looked for beside the program, then in the build tree's modules/ folder; it is
// loaded once, the first time a caller asks, and stays. Each module gives one function,
// `<name>_api`, that returns its table of entry points.
class ModuleLoader {
public:
    // The table of `name` (e.g. "kmt_camera_module"), or nullptr (logged once) when the library or
    // its function cannot be loaded: the caller goes on without that part.
    static const void* api(const char* name);
    // The path the library of `name` was loaded from; empty while it is not loaded.
    static QString loadedPath(const char* name);
};

// The table of entry points of module `name`, typed.
template <typename Api>
const Api* moduleApi(const char* name) {
    return static_cast<const Api*>(ModuleLoader::api(name));
}

} // namespace kmt
