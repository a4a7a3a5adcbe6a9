#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace kmt::test {

// A translator holding a few keys, installed for its lifetime, so a test checks the texts the
// user reads without depending on the whole translation table.
class MapTranslator : public QTranslator {
public:
    explicit MapTranslator(QHash<QString, QString> texts) : m_texts(std::move(texts)) {
        QCoreApplication::installTranslator(this);
    }
    ~MapTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return m_texts.isEmpty(); }
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override {
        return m_texts.value(QString::fromUtf8(sourceText));
    }

private:
    QHash<QString, QString> m_texts;
};

} // namespace kmt::test
