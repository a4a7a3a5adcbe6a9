#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kmt {

class ConfigTY;
class Feedback;
class Navigator;

// The one gate in front of every action that needs the server or a right: offline it shows the
// no-connection dialog instead; a refused right shows the refusal as the error popup.
class BasicFunction : public QObject {
    Q_OBJECT
public:
    BasicFunction(ConfigTY* connectivity, Feedback* feedback, Navigator* navigator,
                  QObject* parent = nullptr);

    // `isAccess`: the permission table's value for the action's code; none for an action guarded
    // only against offline use. Returns whether the action ran.
    bool basicComponentFunction(const std::function<void()>& action,
                                std::optional<bool> isAccess = std::nullopt);

    // For pages: `isAccess` undefined or null means no code.
    Q_INVOKABLE bool basicComponentFunction(const QJSValue& action, const QJSValue& isAccess = QJSValue());

private:
    QPointer<ConfigTY> m_connectivity;
    Feedback* m_feedback;
    QPointer<Navigator> m_navigator;
};

} // namespace kmt
