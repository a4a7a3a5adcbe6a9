#pragma once

#include "kmt_feat_print_config/feat/printer/built_in_printer.h"

#include <QStringList>

#include <stdexcept>

namespace kmt::print {

// A handheld terminal's built-in printer as a test sees it: answers its initialisation as told
// (or fails it), and records what it is sent, in order.
class RecordingBuiltInPrinter final : public BuiltInPrinter {
public:
    enum class Answer { Present, Absent, Fails };
    Answer answer = Answer::Present;
    int initCalls = 0;
    // "image <bytes>", "feed", "cut".
    QStringList calls;

    QCoro::Task<bool> init() override {
        ++initCalls;
        if (answer == Answer::Fails)
            throw std::runtime_error("the printer channel did not answer");
        co_return answer == Answer::Present;
    }
    QCoro::Task<> printImage(QByteArray jpeg) override {
        calls.append(QStringLiteral("image %1").arg(jpeg.size()));
        co_return;
    }
    QCoro::Task<> feed() override {
        calls.append(QStringLiteral("feed"));
        co_return;
    }
    QCoro::Task<> cut() override {
        calls.append(QStringLiteral("cut"));
        co_return;
    }
};

} // namespace kmt::print
