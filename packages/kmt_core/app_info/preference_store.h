#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace kmt {

// The small key-value preference store (`app_info.APP_DATA`): the platform's default settings
// container of this application, opened at first use. Holds choices such as the order of the
// home charts; never secrets.
class PreferenceStore {
public:
    QVariant value(const QString& key, const QVariant& defaultValue = {}) const {
        return settings().value(key, defaultValue);
    }
    void setValue(const QString& key, const QVariant& value) {
        settings().setValue(key, value);
        settings().sync();
        restrictFile();
    }
    void remove(const QString& key) {
        settings().remove(key);
        settings().sync();
    }
    bool contains(const QString& key) const { return settings().contains(key); }

private:
    QSettings& settings() const {
        if (!m_settings) {
            m_settings = std::make_unique<QSettings>();
            restrictFile();
        }
        return *m_settings;
    }
    // Only its owner reads the file; QSettings writes it with the process's umask otherwise.
    void restrictFile() const {
        const QString path = m_settings->fileName();
        if (!QFile::exists(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.close();
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    mutable std::unique_ptr<QSettings> m_settings;
};

} // namespace kmt
