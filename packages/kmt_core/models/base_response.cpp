#include "kmt_core/models/base_response.h"

namespace kmt {

Message Message::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    return {r.text(u"code"), r.text(u"message")};
}

QJsonObject Message::toJson() const {
    return JsonWriter().put("code", code).put("message", message).object();
}

QJsonObject BaseRequestList::toJson() const {
    return JsonWriter()
        .put("page", page)
        .put("size", size)
        .put("sort", sort)
        .put("keyword", keyword.trimmed())
        .object();
}

BaseRequestList BaseRequestList::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    BaseRequestList out;
    out.page = r.int32(u"page");
    out.size = r.int32(u"size", 10);
    out.sort = r.text(u"sort");
    out.keyword = r.text(u"keyword");
    return out;
}

QJsonObject BaseRequestWithItem::toJson() const {
    return JsonWriter()
        .put("page", page)
        .put("pageSize", pageSize)
        .put("key", key)
        .put("groupId", groupId)
        .object();
}

BaseRequestWithItem BaseRequestWithItem::fromJson(const QJsonObject& json) {
    const JsonReader r(json);
    BaseRequestWithItem out;
    out.key = r.text(u"key");
    out.page = r.int32(u"page");
    out.pageSize = r.int32(u"pageSize", 10);
    out.groupId = r.int64(u"groupId");
    return out;
}

} // namespace kmt
