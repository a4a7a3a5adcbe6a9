/*
 * Keeps the permission table in two parts: a hash that answers whether a code is granted, and a
 * list that holds the order, which a QHash does not keep. A new code has to enter both. Separate
 * from the table are the back-key timing, a number test, and the helpers that turn a name into a
 * path in the documents folder and write bytes there.
 */
#include "kmt_core/wiring/permission.h"

#include "kmt_core/utils/clock.h"
#include "kmt_core/utils/feedback.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace kmt {

const QStringList& Permission::knownCodes() {
    static const QStringList codes = {
        "0101", "0102", "0103", "0104", "0201", "0202", "0203", "0204", "0205", "0301", "0302",
        "0303", "0304", "0305", "0401", "0402", "0403", "0404", "0405", "0501", "0502", "0503",
        "0504", "0601", "0602", "0603", "0604", "0605", "0606", "0701", "0702", "0703", "0704",
        "0705", "0706", "0707", "0801", "0802", "0803", "0804", "0805", "0806", "0807", "0901",
        "0902", "0903", "0904", "0905", "1001", "1002", "1003", "1004", "1005", "1101", "1102",
        "1201", "1202", "1203", "1204", "1301", "1302", "1303", "1401", "1402", "1404", "1403",
        "1501", "1502", "1503", "1504", "1601", "1602", "1603", "1604", "1605", "17",   "1801",
        "1802", "1803", "1804", "1901", "1902", "2001", "2002", "2003", "2004", "2005", "2101",
        "2102", "2103", "2104", "2201", "2202", "2203", "2204", "2301", "2302", "2303", "2304",
        "2401", "2402", "2403", "2404", "2501", "2502", "2503", "2504", "2601", "2602", "2603",
        "2604", "2701", "2702", "2703", "2901", "2902", "2903", "2904", "2905", "3001", "3002",
    };
    return codes;
}

Permission::Permission(QObject* parent) : QObject(parent), m_order(knownCodes()) {
    // Each code is entered as false because isGranted() answers true for a code the hash lacks.
    for (const QString& code : m_order)
        m_granted.insert(code, false);
}

void Permission::revokeAll() {
    // The values are reset and the entries kept: clearing the hash would make isGranted() allow
    // everything. Codes added by a login stay in the table as refused.
    for (auto it = m_granted.begin(); it != m_granted.end(); ++it)
        it.value() = false;
    Q_EMIT changed();
}

void Permission::grantFromLogin(const QStringList& permissionList) {
    for (auto it = m_granted.begin(); it != m_granted.end(); ++it)
        it.value() = false;
    for (const QString& code : permissionList) {
        // Checked before the insert below, so a code that appears twice in the list enters m_order
        // once.
        if (!m_granted.contains(code))
            m_order.append(code);
        m_granted.insert(code, true);
    }
    Q_EMIT changed();
}

bool Permission::onWillPop(const Clock& clock, Feedback* feedback) {
    constexpr qint64 exitWindowMs = 2000;
    const qint64 now = clock.monotonicMs();
    // With a press remembered at 10000 ms, one at 12000 still leaves, while one at 12001 is
    // remembered as a new first press.
    if (m_lastBackPressMs && now - *m_lastBackPressMs <= exitWindowMs)
        return true;
    m_lastBackPressMs = now;
    if (feedback)
        feedback->showToast(qtTrId("label_exitApp"));
    return false;
}

bool Permission::isNumeric(const QString& text) {
    // The whole text must parse, in the C locale: "-2.5" and "1e3" pass, "1,5" and an empty text
    // do not.
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

} // namespace kmt

namespace kmt {

QString Permission::getPath(const QString& name) {
    // Takes what follows the last slash or backslash: "a/b.pdf" gives "b.pdf", and "a/" gives an
    // empty text, which ends as "file".
    QString safe = name.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    safe.remove(QRegularExpression(QStringLiteral("[:*?\"<>|\\x00-\\x1F]")));
    // Trimming comes after the removal, which can leave a space at the end: "a ?" becomes "a " and
    // then "a".
    safe = safe.trimmed();
    // "." and ".." would name the folder itself or its parent instead of a file.
    if (safe.isEmpty() || safe == u"." || safe == u"..")
        safe = QStringLiteral("file");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(safe);
}

QString Permission::saveFile(const QString& name, const QByteArray& bytes) {
    const QString path = getPath(name);
    // The result is not tested, since a folder that could not be made shows up as a failed open()
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves an existing file of that name as it was, and a successful one replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {};
    return path;
}

} // namespace kmt

#include "moc_permission.cpp"
