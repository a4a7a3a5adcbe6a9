#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <typeinfo>

namespace kmt {

// The dependency registry: process-wide services and the live page controllers, found by type
// and an optional tag. It owns nothing; the composition root and the navigator own what they put.
class Registry {
public:
    // Registered under the object's own class, so a controller made through a factory returning
    // its base class is still found by its concrete type.
    void put(QObject* object, const QString& tag = {}) {
        m_objects.insert(key(object->metaObject()->className(), tag), object);
    }

    template <typename T>
    T* find(const QString& tag = {}) const {
        return qobject_cast<T*>(m_objects.value(key(T::staticMetaObject.className(), tag)).data());
    }

    template <typename T>
    void remove(const QString& tag = {}) {
        m_objects.remove(key(T::staticMetaObject.className(), tag));
    }

    // Registers `object` under an interface of its own that is not a QObject (Feedback, LinkState),
    // so callers find the service by what it offers, not by the class that implements it.
    template <typename Interface>
    void putInterface(QObject* object) {
        m_objects.insert(key(typeid(Interface).name(), {}), object);
    }

    template <typename Interface>
    Interface* findInterface() const {
        return dynamic_cast<Interface*>(m_objects.value(key(typeid(Interface).name(), {})).data());
    }

    // Removes every entry that points at `object`.
    void removeObject(const QObject* object) {
        m_objects.removeIf([object](const auto& it) { return it.value() == object; });
    }

private:
    static QString key(const char* className, const QString& tag) {
        return QString::fromLatin1(className) + u'#' + tag;
    }

    QHash<QString, QPointer<QObject>> m_objects;
};

} // namespace kmt
