#pragma once

#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_controller/unanswered_write.h"
#include "kmt_feat_setting/feature/device_name/models/device_models.h"
#include "kmt_feat_setting/feature/device_name/repository/device_repository.h"
#include "kmt_shared_dep/widget_shared/input/input_models.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace kmt {
class AppBox;
class AppInfor;
class Navigator;
} // namespace kmt

namespace kmt::setting {

// The device-name page's fields: the name typed, and the registration the current company holds
// (read when the page is built: it decides between the help text and the registered-device card,
// and between "Đăng ký" and "Cập nhật").
class DeviceNameCtrl : public kmt::BaseController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers are made by the navigator")
    Q_PROPERTY(kmt::TextEditingController* deviceNameController READ deviceNameController CONSTANT)
    Q_PROPERTY(QString companyTaxCode READ companyTaxCode NOTIFY registrationChanged)
    Q_PROPERTY(QString companyDeviceName READ companyDeviceName NOTIFY registrationChanged)
    Q_PROPERTY(QString companyDeviceCode READ companyDeviceCode NOTIFY registrationChanged)
    // A look-up or registration is in flight.
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY busyChanged)
public:
    using BaseController::BaseController;

    kmt::TextEditingController* deviceNameController() { return &m_deviceNameController; }
    QString companyTaxCode() const { return m_companyTaxCode; }
    QString companyDeviceName() const { return m_companyDeviceName; }
    QString companyDeviceCode() const { return m_companyDeviceCode; }
    bool isSaving() const { return isBusy(QStringLiteral("save")); }

    // What the look-up and the registration send.
    DeviceRequest deviceRequest;

    // Looks the typed name up and offers to register it or take the registration over.
    Q_INVOKABLE virtual void getDeviceInfo() {}

Q_SIGNALS:
    void registrationChanged();

protected:
    void setRegistration(const QString& taxCode, const QString& deviceName, const QString& deviceCode);

private:
    kmt::TextEditingController m_deviceNameController;
    QString m_companyTaxCode;
    QString m_companyDeviceName;
    QString m_companyDeviceCode;
};

// A registration whose answer was lost is looked up by its name at the next tap on the same name:
// registered, it is the one sent (the name was free when it went), and is stored as if its answer
// had come; no second registration and no take-over question.
class DeviceNameCtrlImp : public DeviceNameCtrl {
    Q_OBJECT
public:
    DeviceNameCtrlImp(BaseRequest* request, AppInfor* appInfor, AppBox* appBox, Navigator* navigator,
                      QObject* parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void getDeviceInfo() override;

    // Fills the request and the field from the current company.
    void getConfig();

    Action<> lookUp();
    // Registers the name of `deviceRequest`; with a look-up reply passed in, takes that
    // registration over without a second request.
    Action<> registerDevice(std::optional<BaseResponsePos<DeviceResponse>> responsePos = std::nullopt);

    static QString takeOverQuestion();
    static QString freeNameQuestion();
    static QString continueLabel();

private:
    Action<> saveDeviceCode(DeviceResponse response);
    // Whether the server holds the registration `sent` asked for, by a look-up of its name, whose
    // reply is kept in m_lookedUp.
    Action<WriteFate> registeredOnServer(DeviceRequest sent);

    QPointer<AppInfor> m_appInfor;
    QPointer<AppBox> m_appBox;
    QPointer<Navigator> m_navigator;
    std::unique_ptr<DeviceRepository> m_deviceRepository;
    // Under the name as sent.
    UnansweredWrites<DeviceRequest> m_unanswered;
    BaseResponsePos<DeviceResponse> m_lookedUp;
};

} // namespace kmt::setting
