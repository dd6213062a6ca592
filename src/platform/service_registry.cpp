/*
 * Gives the one process-wide registry and empties its services and order.
 */
#include "platform/service_registry.h"

namespace numora {

ServiceRegistry& ServiceRegistry::instance() {
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::clear() {
    m_services.clear();
    m_order.clear();
}

} // namespace numora
