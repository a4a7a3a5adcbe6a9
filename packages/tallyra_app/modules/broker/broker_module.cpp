// The MQTT client library, loaded with the first broker client (service/broker_module_api.h).

#include "tallyra_app/service/broker_module_api.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const void* tallyra_broker_module_api() {
    static const tallyra::BrokerModuleApi api{
        &MQTTAsync_createWithOptions, &MQTTAsync_setCallbacks, &MQTTAsync_connect,     &MQTTAsync_subscribe,
        &MQTTAsync_unsubscribe,       &MQTTAsync_disconnect,   &MQTTAsync_isConnected, &MQTTAsync_destroy,
        &MQTTAsync_freeMessage,       &MQTTAsync_free,         &MQTTAsync_strerror,
    };
    return &api;
}
