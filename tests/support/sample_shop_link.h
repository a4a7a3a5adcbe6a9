#pragma once

#include "http_log_kmt/interceptor/log_pool_manager.h"
#include "kmt_core/base_controller/base_controller.h"
#include "kmt_core/base_repository/base_request.h"
#include "kmt_core/base_repository/env_switcher.h"
#include "sample_server/sample_server.h"

#include <memory>

namespace kmt::test {

// A request layer talking to the sample shop on loopback, signed in, with a controller for the
// repositories to report to: what every sample-shop test of a package's calls starts from. Only
// for test executables that link the sample server. Members go in the reverse of their order.
struct SampleShopLink {
    std::unique_ptr<sample::SampleServer> server;
    std::unique_ptr<EnvSwitcher> env;
    std::unique_ptr<httplog::LogPoolManager> logPool;
    std::unique_ptr<BaseRequest> request;
    std::unique_ptr<BaseController> controller;

    // Starts the server and signs in as `userName` (the sample user when empty); false when the
    // server could not listen.
    bool start(const QString& userName = QString()) {
        server = std::make_unique<sample::SampleServer>();
        const quint16 port = server->start();
        if (port == 0)
            return false;
        EnvSwitcher::Addresses addresses;
        addresses.production = QStringLiteral("http://127.0.0.1:%1").arg(port);
        env = std::make_unique<EnvSwitcher>(addresses);
        logPool = std::make_unique<httplog::LogPoolManager>();
        request = std::make_unique<BaseRequest>(env.get(), logPool.get());
        request->setDefaultOptions({5000, 5000});
        signIn(userName.isEmpty() ? server->sampleUserName() : userName);
        controller = std::make_unique<BaseController>(request.get());
        return true;
    }

    // From here on the calls go as `userName`.
    void signIn(const QString& userName) {
        const QString token = server->issueToken(userName);
        request->setTokenProvider([token] { return token; });
    }
};

} // namespace kmt::test
