#include "kmt_feat_bill/order/models/order_requests.h"

namespace kmt::bill {

namespace {

template <typename T>
RequestMap entriesOf(const T& model) {
    return RequestMap(json::writeEntries(model));
}

template <typename T>
RequestMap entriesWithTrimmedKeyword(const T& model) {
    T trimmed = model;
    trimmed.keyword = model.keyword.trimmed();
    return entriesOf(trimmed);
}

} // namespace

RequestMap ProductRequestList::toRequestMap() const {
    return entriesWithTrimmedKeyword(*this);
}

RequestMap CustomerRequest::toRequestMap() const {
    return entriesWithTrimmedKeyword(*this);
}

RequestMap VaildOrderModel::toRequestMap() const {
    return entriesOf(*this);
}

RequestMap VoucherRequest::toRequestMap() const {
    return entriesWithTrimmedKeyword(*this);
}

RequestMap ProductVoucherRequest::toRequestMap() const {
    return entriesOf(*this);
}

RequestMap SavePointRequest::toRequestMap() const {
    return entriesOf(*this);
}

RequestMap ReservationRequest::toRequestMap() const {
    return entriesOf(*this);
}

} // namespace kmt::bill
