#pragma once

// A report's answer as the repository reads it, on its worker: straight from the reply's bytes
// (json_bytes.h), each record by its fromJsonBytes where it has one; bytes that RapidJSON does not
// take are read through QJsonDocument as before, with the numbers' kinds taken from the text
// (applyNumberKinds). Included by the repository, its tests and its benches only, so that the
// other units never parse the reader's headers.

#include "kmt_core/base_repository/bytes_list.h"

namespace kmt::report {

template <typename T>
BaseResponsePos<T> readReportAnswer(const QByteArray& body) {
    return posFromBytes<T>(body, [&body](const QJsonObject& o) {
        auto out = BaseResponsePos<T>::fromJson(o, [](const QJsonObject& d) { return T::fromJson(d); });
        if constexpr (requires(T & t) { t.applyNumberKinds(body); }) {
            if (out.data)
                out.data->applyNumberKinds(body);
        }
        return out;
    });
}

} // namespace kmt::report
