#pragma once

#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/request_map.h"

#include <QByteArray>

namespace kmt {

// A multipart form ("multipart/form-data") built from a request map: each key that has a value
// becomes one text field, in the map's order (numbers in decimal, booleans as "true"/"false");
// a key whose value is null is left out.
struct MultipartBody {
    QByteArray boundary;
    QByteArray bytes;

    // The content type that names the boundary, in place of the JSON one of the default headers.
    QByteArray contentType() const { return "multipart/form-data; boundary=" + boundary; }

    // `boundary` empty: a random one, which no field text can contain.
    static MultipartBody fromMap(const RequestMap& map, QByteArray boundary = {});
};

// The arguments of a request whose body is `map` as a multipart form: the request service's
// default headers with the multipart content type in place of the JSON one.
SendArgs multipartArgs(const BaseRequest& request, const RequestMap& map);

} // namespace kmt
