// The one reporter of errors that reach a window's boundary: a slot, an event
// handler or a worker thread. Exceptions must not unwind through Qt's frames,
// so every such boundary catches and hands the error here.
#pragma once

#include <QString>
#include <concepts>
#include <exception>
#include <utility>

namespace qvl {

// The box of a condition the program cannot go on without: error icon and a
// single Cancel button. The caller ends the program after it.
void ShowFatalBox(const QString& message);
// The application's standard error box for a failed action; the program
// goes on.
void ShowErrorBox(const QString& message);

// Shows the error being handled (call it inside a catch block): a FatalError
// ends the program after its box, anything else shows the error box and the
// program goes on.
void ReportCurrentException();

// A slot whose exceptions are reported at its own boundary instead of
// unwinding through the signal that called it. It takes exactly the
// arguments the slot takes, so that a signal may pass more, as with plain
// slots.
template <typename Slot>
class GuardedSlot {
  public:
    explicit GuardedSlot(Slot slot) : slot_(std::move(slot)) {}

    template <typename... Args>
    requires std::invocable<Slot&, Args...>
    void operator()(Args&&... args) {
        try {
            slot_(std::forward<Args>(args)...);
        } catch (...) {
            ReportCurrentException();
        }
    }

  private:
    Slot slot_;
};

template <typename Slot>
GuardedSlot<Slot> Guarded(Slot slot) {
    return GuardedSlot<Slot>(std::move(slot));
}

}  // namespace qvl
