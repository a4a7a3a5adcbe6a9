/*
 * Builds one set of services around a fake server and a temporary store, and takes down the
 * key-store entries at the end. The store is initialised and its adapters registered before the
 * box opens. Requests read their token from that box at call time, so setToken() acts on later
 * ones.
 */
#include "support/app_fixture.h"

#include "kmt_core/app_info/app_info.h"
#include "kmt_core/app_info/register_adapters.h"
#include "support/await.h"

#include <QUuid>

namespace kmt::test {

namespace {

ServerAddresses addressesOf(const FakeServer& server) {
    ServerAddresses addresses;
    addresses.production = server.baseUrl();
    return addresses;
}

QString uniqueService() {
    return QStringLiteral("tallyra-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

AppFixture::AppFixture()
    : env(addressesOf(server)), secureStorage(uniqueService()), appBox(&store, &secureStorage),
      appInfor(&appBox, &secureStorage), request(&env, &logPool), appController(&request) {
    store.init(folder.path());
    registerAdapters(store);
    await(appBox.open(QString::fromLatin1(app_info::BOX_APP)));

    request.setDefaultOptions({kRequestTimeoutMs, kRequestTimeoutMs});
    request.setTokenProvider([this] { return appBox.token(); });
    appController.setFeedback(&feedback);

    registry.put(&env);
    registry.put(&logPool);
    registry.put(&request);
    registry.put(&appController);
    registry.put(&store);
    registry.put(&secureStorage);
    registry.put(&appBox);
    registry.put(&appInfor);
    registry.put(&feedback);
    // Put a second time under the interface type, so a lookup by Feedback finds the same object as
    // one by its own class.
    registry.put<Feedback>(&feedback);
}

AppFixture::~AppFixture() {
    // The members are still alive in the destructor's body, so the key store can wait on each
    // deletion.
    for (const char* key : {SecureStorage::keyToken, SecureStorage::keyInvoicePassword,
                            SecureStorage::keyLoginUserName, SecureStorage::keyLoginPassword})
        await(secureStorage.deleteData(QString::fromLatin1(key)));
}

void AppFixture::setToken(const QString& token) {
    await(appBox.put(QString::fromLatin1(app_info::keyToken), token));
}

} // namespace kmt::test
