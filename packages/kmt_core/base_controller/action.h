#pragma once

#include <QCoroTask>

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace kmt {

class BaseController;

// What a controller shares with the actions it runs. It outlives the controller, so an action
// that resumes after its controller is gone reads it and ends without touching the controller.
struct ActionScope {
    bool closed = false;
    // Actions started by launch() that have not ended yet.
    int running = 0;
    // The owner let go of the controller; it is deleted once `running` falls to zero.
    bool deleteWhenIdle = false;
};

// Thrown at an action's resume once its controller has closed; launch() ends the action quietly.
// Deliberately no std::exception: `catch (const std::exception&)` inside an action must not
// swallow it and carry on with a closed controller.
struct ActionCancelled {};

template <typename T = void>
class Action;

namespace detail {

std::shared_ptr<ActionScope> scopeOf(const BaseController& controller);

// The awaiter behind any co_await operand: its operator co_await, QCoro's awaiter for Qt types
// (QTimer*, QNetworkReply*, ...), or the operand itself.
template <typename A>
decltype(auto) awaiterOf(A&& awaitable) {
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<A>(awaitable)); })
        return operator co_await(std::forward<A>(awaitable));
    else if constexpr (requires { typename QCoro::detail::awaiter_type_t<std::remove_cvref_t<A>>; })
        return QCoro::detail::awaiter_type_t<std::remove_cvref_t<A>>{awaitable};
    else
        return std::forward<A>(awaitable);
}

// Wraps every await of an action: on resume, a closed controller ends the action before the
// awaited result is even looked at.
template <typename Awaiter>
struct GuardedAwaiter {
    Awaiter inner;
    const std::shared_ptr<ActionScope>& scope;

    bool await_ready() { return inner.await_ready(); }
    template <typename Handle>
    decltype(auto) await_suspend(Handle handle) {
        return inner.await_suspend(handle);
    }
    decltype(auto) await_resume() {
        if (scope && scope->closed)
            throw ActionCancelled{};
        return inner.await_resume();
    }
};

class ActionPromiseBase {
public:
    ActionPromiseBase() = default;
    // A member coroutine of a controller belongs to that controller from its first line.
    // (A plain parameter, not a constraint on a template: a lambda's closure type is incomplete
    // while its own body compiles, and a type trait over it would not compile.)
    template <typename... Args>
    explicit ActionPromiseBase(const BaseController& self, Args&&...) : m_scope(scopeOf(self)) {}

    std::suspend_always initial_suspend() noexcept { return {}; }

    // Hands over to whoever awaits the action; the frame stays until its Action is destroyed.
    struct ResumeContinuation {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> done) noexcept {
            const auto next = done.promise().m_continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    ResumeContinuation final_suspend() noexcept { return {}; }

    void unhandled_exception() { m_exception = std::current_exception(); }

    template <typename A>
    auto await_transform(A&& awaitable) {
        using Inner = decltype(awaiterOf(std::forward<A>(awaitable)));
        if constexpr (requires { awaitable.bindScope(m_scope); })
            awaitable.bindScope(m_scope);
        return GuardedAwaiter<Inner>{awaiterOf(std::forward<A>(awaitable)), m_scope};
    }

    const std::shared_ptr<ActionScope>& scope() const { return m_scope; }
    void bindScope(const std::shared_ptr<ActionScope>& scope) {
        if (!m_scope)
            m_scope = scope;
    }
    void setContinuation(std::coroutine_handle<> continuation) { m_continuation = continuation; }
    void rethrowIfFailed() const {
        if (m_exception)
            std::rethrow_exception(m_exception);
    }

private:
    std::shared_ptr<ActionScope> m_scope;
    std::coroutine_handle<> m_continuation;
    std::exception_ptr m_exception;
};

template <typename T>
class ActionPromise : public ActionPromiseBase {
public:
    using ActionPromiseBase::ActionPromiseBase;
    Action<T> get_return_object() noexcept;
    template <typename U>
    void return_value(U&& value) {
        m_value.emplace(std::forward<U>(value));
    }
    T takeResult() {
        rethrowIfFailed();
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template <>
class ActionPromise<void> : public ActionPromiseBase {
public:
    using ActionPromiseBase::ActionPromiseBase;
    Action<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void takeResult() { rethrowIfFailed(); }
};

} // namespace detail

// The coroutine type of a controller's actions. Every co_await inside it is guarded: once the
// controller has closed, the action ends at its next resume and nothing after the await runs.
//
//   kmt::Action<> FooCtrlImp::save() {
//       const Foo saved = (co_await m_repository.save(m_form)).dataOrThrow();
//       ...   // not reached when the page closed while the request ran, nor on a refusal
//   }
//   // Q_INVOKABLE; the overlay is up while the save runs, whatever its end.
//   void FooCtrlImp::onSave() { launchExclusive(QStringLiteral("save"), save(), Loading::Overlay); }
//
// An action starts only when launched by its controller or awaited by another coroutine. A
// member coroutine of a controller belongs to it at once; any other Action belongs to the
// controller that launches it or to the action that awaits it. Helpers that touch the controller
// after an await are Actions too: a plain QCoro::Task inside an action is not guarded (the
// controller is kept alive until it ends, but closed).
template <typename T>
class [[nodiscard]] Action {
    struct Awaiter {
        std::coroutine_handle<detail::ActionPromise<T>> handle;
        bool await_ready() noexcept { return !handle || handle.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
            handle.promise().setContinuation(awaiting);
            return handle;
        }
        T await_resume() { return handle.promise().takeResult(); }
    };

public:
    using promise_type = detail::ActionPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Action() = default;
    explicit Action(Handle handle) : m_handle(handle) {}
    Action(Action&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Action& operator=(Action&& other) noexcept {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;
    ~Action() { reset(); }

    // Gives the action to a controller's scope unless it already belongs to one.
    void bindScope(const std::shared_ptr<ActionScope>& scope) {
        if (m_handle)
            m_handle.promise().bindScope(scope);
    }
    bool isValid() const { return bool(m_handle); }

    // An action runs once, when it is first awaited.
    friend auto operator co_await(Action& action) noexcept { return Awaiter{action.m_handle}; }
    friend auto operator co_await(Action&& action) noexcept { return Awaiter{action.m_handle}; }

private:
    void reset() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    Handle m_handle;
};

namespace detail {

template <typename T>
Action<T> ActionPromise<T>::get_return_object() noexcept {
    return Action<T>{std::coroutine_handle<ActionPromise<T>>::from_promise(*this)};
}

inline Action<void> ActionPromise<void>::get_return_object() noexcept {
    return Action<void>{std::coroutine_handle<ActionPromise<void>>::from_promise(*this)};
}

} // namespace detail

} // namespace kmt
