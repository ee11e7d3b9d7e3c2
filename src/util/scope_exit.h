#pragma once

#include <utility>

namespace irx::util {

// Runs an action when the scope it guards is left, by return or by exception: the one way this
// program undoes a change it made for a while (a button disabled, a flag raised, a window owned)
// without a struct of its own for each. The action must not throw: the guard's destructor is
// noexcept, so one that does ends the program.
template <typename Action>
class [[nodiscard]] ScopeExit {
  public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ~ScopeExit() { action_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

  private:
    Action action_;
};

template <typename Action>
ScopeExit(Action) -> ScopeExit<Action>;

}  // namespace irx::util
