#pragma once

#include "kmt_core/route/navigator.h"
#include "kmt_core/route/registry.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace kmt {

// What a feature package adds to the program when it starts: its process-wide services and its
// routes. The build finds every package and calls its KMT_PACKAGE function once, in the order of
// the route table, after the core services exist; nothing outside the package's folder lists it.
//
// The services live as long as the context, which the composition root destroys before the core
// services, the newest service first, so no service outlives one it was made with.
class PackageContext {
public:
    explicit PackageContext(Registry& registry) : m_registry(registry) {}
    ~PackageContext() {
        while (!m_services.empty()) {
            m_registry.removeObject(m_services.back().get());
            m_services.pop_back();
        }
    }
    PackageContext(const PackageContext&) = delete;
    PackageContext& operator=(const PackageContext&) = delete;

    // Where services and controllers find each other; a package finds the core services here.
    Registry& registry() { return m_registry; }

    // Makes a service that lives for the whole run and registers it under its own class. A
    // service that QML reads declares itself a QML singleton whose create() returns
    // kmt::qmlService<T>(engine) (kmt_core/wiring/qml_setup.h).
    template <typename T, typename... Args>
    T* addService(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* service = owned.get();
        m_services.push_back(std::move(owned));
        m_registry.put(service);
        return service;
    }

    // Appends the package's route list to the route table. One call is one list: the shell
    // places each list by its names (a "/" goes with the other routes of its list).
    void addRoutes(const QList<Route>& routes) {
        m_routes.append(routes);
        m_lists.append(routes);
        m_listPackages.append(m_package);
    }
    // Called by the build's generated registration before each package's KMT_PACKAGE.
    void beginPackage(const QString& name) { m_package = name; }
    // The package that gave each list of routeLists(), in the same order (empty when unknown).
    const QStringList& routeListPackages() const { return m_listPackages; }
    const QList<Route>& routes() const { return m_routes; }
    // The lists one by one, in the order the packages gave them.
    const QList<QList<Route>>& routeLists() const { return m_lists; }

private:
    Registry& m_registry;
    std::vector<std::unique_ptr<QObject>> m_services;
    QList<Route> m_routes;
    QList<QList<Route>> m_lists;
    QStringList m_listPackages;
    QString m_package;
};

} // namespace kmt

// Declares the package's registration, at file scope in a file of its routes/ folder:
//
//   KMT_PACKAGE(kmt_feat_bill) {
//       context.addService<BillSync>(context.registry().find<kmt::BaseRequest>());
//       context.addRoutes(RoutePageOrder::route());
//   }
//
// The name is the package's folder name; the build calls it for every package it finds.
#define KMT_PACKAGE(name) void kmt_register_package_##name([[maybe_unused]] ::kmt::PackageContext& context)
