/*
 * Registers this device under a name for the current company, or takes over a registration the
 * server already holds. A tap looks the name up first, and the user's answer to a dialog starts
 * registerDevice; both paths end in saveDeviceCode, which stores the result and leads back. A
 * registration whose answer was lost stays in m_unanswered under its name, and the next look-up of
 * that name settles it before anything new is sent. The request fields are shared between these
 * steps, so lookUp has to set the name before registerDevice reads it.
 */
#include "kmt_feat_setting/feature/device_name/controller/device_name_ctrl.h"

#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/route/navigator.h"
#include "kmt_core/utils/feedback.h"
#include "kmt_core/values/app_str.h"

namespace kmt::setting {

// One signal serves all three properties, so it goes out after the last assignment; earlier, a
// binding could read a new name beside an old code.
void DeviceNameCtrl::setRegistration(const QString& taxCode, const QString& deviceName,
                                     const QString& deviceCode) {
    m_companyTaxCode = taxCode;
    m_companyDeviceName = deviceName;
    m_companyDeviceCode = deviceCode;
    Q_EMIT registrationChanged();
}

DeviceNameCtrlImp::DeviceNameCtrlImp(BaseRequest* request, AppInfor* appInfor, AppBox* appBox,
                                     Navigator* navigator, QObject* parent)
    : DeviceNameCtrl(request, parent), m_appInfor(appInfor), m_appBox(appBox), m_navigator(navigator) {}

QString DeviceNameCtrlImp::takeOverQuestion() {
    return QStringLiteral("device_takeOverQuestion");
}

QString DeviceNameCtrlImp::freeNameQuestion() {
    return QStringLiteral("device_freeNameQuestion");
}

QString DeviceNameCtrlImp::continueLabel() {
    return QStringLiteral("device_continue");
}

// The repository exists only from here on, and the look-up and registration use it without a
// check, so onInit has to run before either.
void DeviceNameCtrlImp::onInit() {
    m_deviceRepository = std::make_unique<DeviceRepository>(baseRequest(), this);
    getConfig();
    DeviceNameCtrl::onInit();
}

// Without app info, or with values missing, the request, the field and the shown registration all
// become empty.
void DeviceNameCtrlImp::getConfig() {
    const LastCompany company = m_appInfor ? m_appInfor->lastCompany : LastCompany();
    deviceRequest.taxCode = company.taxCode.value_or(QString());
    deviceRequest.name = company.deviceName.value_or(QString());
    deviceNameController()->setText(deviceRequest.name);
    setRegistration(deviceRequest.taxCode, deviceRequest.name, company.deviceCode.value_or(QString()));
}

void DeviceNameCtrlImp::getDeviceInfo() {
    launchExclusive(QStringLiteral("save"), lookUp(), Loading::Overlay);
}

// Ends in one of three ways: a lost registration is settled, a message is shown, or a question is
// put to the user. The question is not awaited, so the answer starts a new exclusive task after
// this one.
Action<> DeviceNameCtrlImp::lookUp() {
    const QString typed = deviceNameController()->text();
    if (typed.trimmed().isEmpty())
        co_return;
    // Registered as typed, blanks around it included.
    deviceRequest.name = typed;
    BaseResponsePos<DeviceResponse> reply;
    // True only when an earlier registration under exactly this text got no answer; asking the
    // server about it prevents a second registration.
    if (const std::optional<DeviceRequest> kept = m_unanswered.pending(typed)) {
        const WriteFate fate = co_await m_unanswered.settle(typed, registeredOnServer(*kept));
        // With the outcome still open, neither registering nor asking about a take-over would be
        // right, so the user is told and nothing is sent.
        if (fate == WriteFate::Unknown) {
            showSnackBar(QStringLiteral("device_registerStateUnknown"), defaultSnackBarMs, false);
            co_return;
        }
        if (fate == WriteFate::Taken) {
            // The dereference holds because registeredOnServer answers Taken only after keeping a
            // reply that has data.
            co_await saveDeviceCode(*m_lookedUp.data);
            co_return;
        }
        // Not registered: the look-up just made says the name is free, as at the first tap.
        reply = m_lookedUp;
    } else {
        reply = co_await m_deviceRepository->getDeviceCode(deviceRequest);
    }
    reply.throwReasonIfRefused();
    if (!reply.data) {
        // Accepted without a device: the server's reason says what to do next.
        showSnackBar(reply.reason, defaultSnackBarMs, true);
        co_return;
    }
    Feedback* shown = feedback();
    if (!shown)
        co_return;
    QPointer<DeviceNameCtrlImp> self(this);
    // A code means the name is already registered, so the question is about taking it over; an
    // empty code means the name is free.
    if (!reply.data->deviceCode.isEmpty()) {
        // The reply is captured by value, as the dialog outlives this coroutine's locals.
        shown->showDialogConfirm(takeOverQuestion(), continueLabel(), [self, reply] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->registerDevice(reply), Loading::Overlay);
        });
    } else {
        shown->showDialogConfirm(freeNameQuestion(), continueLabel(), [self] {
            if (self)
                self->launchExclusive(QStringLiteral("save"), self->registerDevice(), Loading::Overlay);
        });
    }
}

Action<> DeviceNameCtrlImp::registerDevice(std::optional<BaseResponsePos<DeviceResponse>> responsePos) {
    // Taking over needs no request: the look-up reply already carries the name and code to store.
    if (responsePos && responsePos->data) {
        co_await saveDeviceCode(*responsePos->data);
        co_return;
    }
    // The name is the key under which a lost answer is remembered. It is the untrimmed text lookUp
    // put there, so the same text typed again finds it.
    const BaseResponsePos<DeviceResponse> reply = co_await m_unanswered.send(
        deviceRequest.name, deviceRequest, m_deviceRepository->registerDevice(deviceRequest));
    reply.throwReasonIfRefused();
    if (!reply.data) {
        // A success without the registration is no registration either: nothing is stored, and
        // the server's reason says why.
        showSnackBar(failureTextOf(reply.reason), defaultSnackBarMs, false);
        co_return;
    }
    co_await saveDeviceCode(*reply.data);
}

// Throws when the server refuses or sends no data, so a failed look-up is never read as "not
// registered".
Action<WriteFate> DeviceNameCtrlImp::registeredOnServer(DeviceRequest sent) {
    const BaseResponsePos<DeviceResponse> reply = co_await m_deviceRepository->getDeviceCode(sent);
    reply.throwReasonIfRefused();
    if (!reply.data)
        throw FateNotLearnt();
    // The registration went only after the look-up found the name free: a code now is its own.
    m_lookedUp = reply;
    co_return reply.data->deviceCode.isEmpty() ? WriteFate::NotTaken : WriteFate::Taken;
}

// The server's spelling of the name replaces the typed one in the request, the company record and
// the app box, so the three agree.
Action<> DeviceNameCtrlImp::saveDeviceCode(DeviceResponse response) {
    deviceRequest.taxCode = response.taxCode;
    deviceRequest.name = response.name;
    if (m_appInfor) {
        m_appInfor->lastCompany.deviceCode = response.deviceCode;
        m_appInfor->lastCompany.deviceName = response.name;
        co_await m_appInfor->saveLastCompany();
    }
    if (m_appBox)
        co_await m_appBox->put(QString::fromLatin1(app_info::keyDeviceName), response.name);
    if (Feedback* shown = feedback()) {
        // The dialog holds the navigator rather than this controller, so closing it can still lead
        // back once the controller is gone.
        QPointer<Navigator> navigator = m_navigator;
        shown->showDialogNotification(AppStr::deviceCodeSuccess(response.deviceCode), [navigator] {
            if (navigator)
                navigator->back();
        });
    }
}

} // namespace kmt::setting

#include "moc_device_name_ctrl.cpp"
