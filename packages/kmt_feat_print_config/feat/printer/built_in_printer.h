#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>

namespace kmt::print {

// The printer built into a handheld terminal. Start-up asks it once whether it exists; while it
// does, every print goes to it as one JPEG, then the paper is fed and cut. Tests put a recording
// double in its place.
class BuiltInPrinter {
public:
    virtual ~BuiltInPrinter() = default;
    // Whether a built-in printer answered. No answer (an error) counts as false.
    virtual QCoro::Task<bool> init() = 0;
    virtual QCoro::Task<> printImage(QByteArray jpeg) = 0;
    virtual QCoro::Task<> feed() = 0;
    virtual QCoro::Task<> cut() = 0;
};

// Desktops and phones without one: no built-in printer answers, so nothing is ever sent to it.
class NoBuiltInPrinter final : public QObject, public BuiltInPrinter {
    Q_OBJECT
public:
    using QObject::QObject;
    QCoro::Task<bool> init() override;
    QCoro::Task<> printImage(QByteArray jpeg) override;
    QCoro::Task<> feed() override;
    QCoro::Task<> cut() override;
};

} // namespace kmt::print
