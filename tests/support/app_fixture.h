#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/app_info/app_box.h"
#include "kmt_core/app_info/app_infor.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "kmt_core/box_store_controller/box_store.h"
#include "kmt_core/route/registry.h"
#include "kmt_core/token/data/secure_storage.h"
#include "kmt_core/utils/clock.h"
#include "support/fake_server.h"
#include "support/recording_feedback.h"

#include <QTemporaryDir>

namespace kmt::test {

// An app's insides for a logic test, in one line, wired the way the program's composition root
// wires them: a box store in a temporary folder with the application box open, a key-store service
// name of its own (its login keys deleted when the fixture goes), a FakeServer with the request
// service pointed at it (the token read from the application box, time-outs of a few seconds), the
// registry holding every service, RecordingFeedback as the feedback and a ManualClock.
//
//     kmt::test::AppFixture app;
//     app.server.on("GET", "/api/x", FakeReply::json(200, ...));
//     MyController controller(&app.request); // or found through app.registry
//
// The members are built in the order they are declared and are public: a test uses what it needs.
class AppFixture {
public:
    AppFixture();
    ~AppFixture();
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    // Time-outs of the fixture's requests: short, so a silent server fails a test quickly.
    static constexpr int kRequestTimeoutMs = 5000;

    QTemporaryDir folder;
    ManualClock clock;
    RecordingFeedback feedback;
    FakeServer server;
    EnvSwitcher env;
    httplog::LogPoolManager logPool;
    BoxStore store;
    SecureStorage secureStorage;
    AppBox appBox;
    AppInfor appInfor;
    BaseRequest request;
    // The program's own controller, for calls made outside a page.
    BaseController appController;
    Registry registry;

    // Stores a session token the way a login does; the next request carries it.
    void setToken(const QString& token);
};

} // namespace kmt::test
