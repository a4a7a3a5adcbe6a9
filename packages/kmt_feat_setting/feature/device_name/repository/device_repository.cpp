/*
 * Sends the device look-up and the registration with the same two fields, as GET and POST. Each
 * request is taken by value, so a caller may change its own copy while the call is pending.
 */
#include "kmt_feat_setting/feature/device_name/repository/device_repository.h"

namespace kmt::setting {

QCoro::Task<BaseResponsePos<DeviceResponse>> DeviceRepository::getDeviceCode(DeviceRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendPos<DeviceResponse>(QString::fromLatin1(deviceCodeByNamePath), RequestMethod::GET,
                                               std::move(args));
}

QCoro::Task<BaseResponsePos<DeviceResponse>> DeviceRepository::registerDevice(DeviceRequest request) {
    SendArgs args;
    args.jsonMap = RequestMap(json::writeEntries(request));
    co_return co_await sendPos<DeviceResponse>(QString::fromLatin1(registerDevicePath), RequestMethod::POST,
                                               std::move(args));
}

} // namespace kmt::setting
