#pragma once

#include <MQTTAsync.h>

namespace tallyra {

// The MQTT client library (Paho, with OpenSSL under it) in a module of its own
// (modules/broker/): only the broker after a login uses it, and the start loaded it and its TLS
// libraries for nothing. The client's header gives the types and option initialisers; its
// functions are reached through this table, loaded at the first broker client.
struct BrokerModuleApi {
    decltype(&MQTTAsync_createWithOptions) createWithOptions;
    decltype(&MQTTAsync_setCallbacks) setCallbacks;
    decltype(&MQTTAsync_connect) connect;
    decltype(&MQTTAsync_subscribe) subscribe;
    decltype(&MQTTAsync_unsubscribe) unsubscribe;
    decltype(&MQTTAsync_disconnect) disconnect;
    decltype(&MQTTAsync_isConnected) isConnected;
    decltype(&MQTTAsync_destroy) destroy;
    decltype(&MQTTAsync_freeMessage) freeMessage;
    decltype(&MQTTAsync_free) free;
    decltype(&MQTTAsync_strerror) strerror;
};

inline constexpr const char* brokerModuleName = "tallyra_broker_module";

} // namespace tallyra
