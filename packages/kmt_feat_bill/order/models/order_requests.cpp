/*
 * Turns each request record into the RequestMap sent with a call by writing the entries of its
 * model; the records that carry a keyword go through a trimmed copy first.
 */
#include "kmt_feat_bill/order/models/order_requests.h"

namespace kmt::bill {

namespace {

template <typename T>
RequestMap requestEntriesOf(const T& model) {
    return RequestMap(json::writeEntries(model));
}

template <typename T>
RequestMap requestEntriesTrimmed(const T& model) {
    // toRequestMap is const, so the blanks are cut on a copy and the caller's record keeps its
    // keyword as typed.
    T trimmed = model;
    trimmed.keyword = model.keyword.trimmed();
    return requestEntriesOf(trimmed);
}

} // namespace

RequestMap ProductRequestList::toRequestMap() const {
    return requestEntriesTrimmed(*this);
}

RequestMap CustomerRequest::toRequestMap() const {
    return requestEntriesTrimmed(*this);
}

RequestMap VaildOrderModel::toRequestMap() const {
    return requestEntriesOf(*this);
}

RequestMap VoucherRequest::toRequestMap() const {
    return requestEntriesTrimmed(*this);
}

RequestMap ProductVoucherRequest::toRequestMap() const {
    return requestEntriesOf(*this);
}

RequestMap SavePointRequest::toRequestMap() const {
    return requestEntriesOf(*this);
}

RequestMap ReservationRequest::toRequestMap() const {
    return requestEntriesOf(*this);
}

} // namespace kmt::bill
