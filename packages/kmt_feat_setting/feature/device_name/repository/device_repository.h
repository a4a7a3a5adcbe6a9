#pragma once

#include "kmt_core/base_repository/base_repository.h"
#include "kmt_feat_setting/feature/device_name/models/device_models.h"

namespace kmt::setting {

// The server's register of the company's devices, by name.
class DeviceRepository : public BaseRepository {
public:
    using BaseRepository::BaseRepository;

    static constexpr auto deviceCodeByNamePath = "/api/client/common/get-device-code/by-name";
    static constexpr auto registerDevicePath = "/api/client/common/register-owner-device";

    // Data with a code: the name is registered for the company; with an empty code: the name is
    // free; no data: a refusal with the server's reason.
    QCoro::Task<BaseResponsePos<DeviceResponse>> getDeviceCode(DeviceRequest request);
    // The new registration in `data`.
    QCoro::Task<BaseResponsePos<DeviceResponse>> registerDevice(DeviceRequest request);
};

} // namespace kmt::setting
