#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

namespace kmt {

class Clock;
class Feedback;

// The process-wide table of permission codes the program knows, each granted or not. The login
// fills it from the role's codes and logout clears it; before any login every code is refused.
class Permission : public QObject {
    Q_OBJECT
public:
    explicit Permission(QObject* parent = nullptr);

    // The 121 known codes, in the table's order.
    static const QStringList& knownCodes();

    // The one answer to "may the user do this": the table's value for a code it holds; a code the
    // table does not hold counts as granted, for the shell's tabs and tiles and every feature
    // alike. Callers pass it to the gate as `isAccess`.
    Q_INVOKABLE bool isGranted(const QString& code) const { return m_granted.value(code, true); }
    Q_INVOKABLE bool contains(const QString& code) const { return m_granted.contains(code); }
    // Every code the table holds, known codes first in their order, then the added ones.
    QStringList codes() const { return m_order; }

    // After a login: every code refused, then each code of the role granted; a code the table
    // does not know is added as granted.
    void grantFromLogin(const QStringList& permissionList);
    // At logout: every code refused.
    void revokeAll();

    // A press of the back key on the main page: true (leave) only within 2 seconds of the press
    // remembered before; otherwise this press is remembered and the "press again" toast shows.
    bool onWillPop(const Clock& clock, Feedback* feedback);

    // The text reads as a floating-point number.
    static bool isNumeric(const QString& text);

    // Where a file of that name goes in the documents folder. Only the name's last part counts,
    // without the characters a file name cannot hold, so a name from the server cannot point
    // elsewhere.
    static QString getPath(const QString& name);
    // Writes the bytes there; the path, or an empty text when the file could not be written.
    static QString saveFile(const QString& name, const QByteArray& bytes);

Q_SIGNALS:
    void changed();

private:
    QHash<QString, bool> m_granted;
    QStringList m_order;
    std::optional<qint64> m_lastBackPressMs;
};

} // namespace kmt
