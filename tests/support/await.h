#pragma once

#include "support/test_time.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <type_traits>

namespace kmt::test {

// How long a test waits on one task before it gives up: longer than any time-out the program
// sets on a request in a test, far shorter than CTest's limit. Like every wait of a test it is
// widened by the time factor (support/test_time.h).
inline constexpr int kAwaitTimeoutMs = 20000;

namespace detail {

// The description of what a task threw, for the test's failure message.
QString describeException(std::exception_ptr error);
void failCurrentTest(const QString& message, const std::source_location& where);

template <typename T>
struct AwaitState {
    QEventLoop loop;
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    QString error;
};

// Runs the task to its end and keeps its value or its error in the shared state, which outlives
// the caller when the wait gave up first: the task may still end later.
template <typename T>
QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->value = true;
        } else {
            state->value = co_await std::move(task);
        }
    } catch (...) {
        state->error = describeException(std::current_exception());
    }
    state->done = true;
    state->loop.quit();
}

} // namespace detail

// Waits on the event loop for `task` and gives its value. QCoro::waitFor never returns when the
// task throws, so a failed request would hang the test until CTest kills it; here a task that
// throws, or does not end within `timeoutMs`, fails the current test with what it threw and gives
// a value-initialised T, so the test goes on to its next check (which should then fail too: check
// an answer's data before using it). QTest::currentTestFailed() tells a test that it failed. In a
// child process a test started (no test function running) the failure is printed and the process
// ends with status 3.
template <typename T>
T await(QCoro::Task<T>&& task, int timeoutMs = kAwaitTimeoutMs,
        std::source_location where = std::source_location::current()) {
    timeoutMs = widenedMs(timeoutMs);
    auto state = std::make_shared<detail::AwaitState<T>>();
    QCoro::Task<> driver = detail::drive<T>(std::move(task), state);
    if (!state->done) {
        QTimer::singleShot(timeoutMs, &state->loop, [state] { state->loop.quit(); });
        state->loop.exec();
    }
    if (!state->done)
        detail::failCurrentTest(QStringLiteral("the task did not end within %1 ms").arg(timeoutMs), where);
    else if (!state->value)
        detail::failCurrentTest(QStringLiteral("the task threw ") + state->error, where);
    if constexpr (!std::is_void_v<T>) {
        if (state->value)
            return std::move(*state->value);
        return T{};
    }
}

} // namespace kmt::test
