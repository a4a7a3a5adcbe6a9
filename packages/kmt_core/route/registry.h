#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <concepts>
#include <typeindex>
#include <typeinfo>

namespace kmt {

// The dependency registry: process-wide services and the live page controllers, found by type
// and an optional tag. Classes and interfaces share one keyspace: an entry's key is the type it
// was registered under, whatever the object's own class.
//
// The first registration of a type (and tag) that is still alive wins: registering it again keeps
// and returns the first instance, and the newer one is found only once the first is gone. So
// with two pages of one route on the stack, callers find the older page's controller, and closing
// the newer page leaves it findable.
//
// It owns nothing; the composition root and the navigator own what they put. An entry whose
// object is destroyed disappears by itself.
class Registry {
public:
    // Registers `object` under As (by default its own class; a `FooCtrlImp` under `FooCtrl`, a
    // `ShowPopup` under the `Feedback` interface it implements). Returns the instance registered
    // under As and `tag`: `object` when it is the first alive, else the earlier one.
    template <typename As = void, typename T>
    auto* put(T* object, const QString& tag = {}) {
        static_assert(std::derived_from<T, QObject>, "the registry holds QObjects");
        using Key = std::conditional_t<std::is_void_v<As>, T, As>;
        static_assert(std::derived_from<T, Key>, "an object is registered under a type it is");
        // Without As, the object's own class: a controller made by a factory that returns its
        // base class is still found by its concrete type.
        const std::type_index type = std::is_void_v<As> ? std::type_index(typeid(*object)) : typeid(Key);
        QList<QPointer<QObject>>& list = m_objects[{type, tag}];
        list.removeIf([](const QPointer<QObject>& p) { return p.isNull(); });
        if (!list.contains(object))
            list.append(static_cast<QObject*>(object));
        return dynamic_cast<Key*>(list.constFirst().data());
    }

    // The first alive instance registered under T and `tag`, or null.
    template <typename T>
    T* find(const QString& tag = {}) const {
        const auto it = m_objects.constFind({std::type_index(typeid(T)), tag});
        if (it == m_objects.constEnd())
            return nullptr;
        for (const QPointer<QObject>& p : *it)
            if (p)
                return dynamic_cast<T*>(p.data());
        return nullptr;
    }

    template <typename T>
    bool isRegistered(const QString& tag = {}) const {
        return find<T>(tag) != nullptr;
    }

    // Forgets every instance registered under T and `tag`.
    template <typename T>
    void remove(const QString& tag = {}) {
        m_objects.remove({std::type_index(typeid(T)), tag});
    }

    // Forgets `object` under every type and tag; the other instances stay.
    void removeObject(const QObject* object) {
        for (auto it = m_objects.begin(); it != m_objects.end();) {
            it->removeIf([object](const QPointer<QObject>& p) { return p.isNull() || p.data() == object; });
            it = it->isEmpty() ? m_objects.erase(it) : std::next(it);
        }
    }

private:
    struct Key {
        std::type_index type;
        QString tag;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed = 0) noexcept {
        return qHashMulti(seed, key.type.hash_code(), key.tag);
    }

    QHash<Key, QList<QPointer<QObject>>> m_objects;
};

} // namespace kmt
