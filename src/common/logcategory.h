#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace qvl {

// A category of the diagnostic log of the layers below Qt: a name as Qt's
// logging rules know it ("qvl.modules") and a switch, off until someone turns
// it on. All categories write to one sink, stderr until the program sets its
// own; the viewer turns them on and off with Qt's rules and sends their lines
// through Qt's message handler, so one rule governs every layer.
// Never log a password or other secret.
class LogCategory {
  public:
    using Sink = std::function<void(const LogCategory& category, std::string_view line)>;

    explicit LogCategory(const char* name) : name_(name) {}
    LogCategory(const LogCategory&) = delete;
    LogCategory& operator=(const LogCategory&) = delete;

    const char* Name() const { return name_; }
    bool Enabled() const { return enabled_.load(std::memory_order_relaxed); }
    void SetEnabled(bool on) { enabled_.store(on, std::memory_order_relaxed); }

    // Joins the parts into one line and hands it to the sink, only when the
    // category is on; parts that cost something to make are best made after
    // asking Enabled().
    template <typename... Parts>
    void Write(const Parts&... parts) const {
        if (Enabled()) {
            std::string line;
            (line.append(std::string_view(parts)), ...);
            Send(line);
        }
    }

    // Where every category's lines go; stderr when set to nothing.
    static void SetSink(Sink sink);

  private:
    void Send(std::string_view line) const;

    const char* name_;
    std::atomic<bool> enabled_{false};
};

}  // namespace qvl
