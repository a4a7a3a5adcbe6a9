#pragma once

#include <QObject>

// An observable field: Q_PROPERTY with a getter, a setter that signals only on change, and the
// NOTIFY signal. Use a type alias for types whose names hold commas.
//   KMT_PROPERTY(bool, isLoading, setIsLoading)
#define KMT_PROPERTY(Type, name, Setter)                                                                     \
    Q_PROPERTY(Type name READ name WRITE Setter NOTIFY name##Changed)                                        \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    void Setter(const Type& value) {                                                                         \
        if (m_##name == value)                                                                               \
            return;                                                                                          \
        m_##name = value;                                                                                    \
        Q_EMIT name##Changed();                                                                              \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};

// A read-only observable field; the class changes it through the protected setter.
#define KMT_READONLY_PROPERTY(Type, name, Setter)                                                            \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                                     \
public:                                                                                                      \
    Type name() const {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    Q_SIGNAL void name##Changed();                                                                           \
                                                                                                             \
protected:                                                                                                   \
    void Setter(const Type& value) {                                                                         \
        if (m_##name == value)                                                                               \
            return;                                                                                          \
        m_##name = value;                                                                                    \
        Q_EMIT name##Changed();                                                                              \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##name{};
