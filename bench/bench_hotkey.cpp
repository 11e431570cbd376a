// From the hotkey's synthetic key press to the viewer's window being the
// active one, again and again, while another program's full-screen window
// has the focus. Needs an X display with a window manager and the viewer's
// window id: bench/hotkey_latency.sh starts them.
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// xcb replies and key code arrays are malloc'd and left to the caller to free, so std::free is the
// deleter.
template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Each press is timed separately; the median and the worst of the 50 are checked against their
// budgets in milliseconds.
constexpr int kPresses = 50;
constexpr double kMedianBudgetMs = 30;
constexpr double kWorstBudgetMs = 100;

// Owns one X connection, freeing the key symbols and disconnecting on destruction, so it cannot be
// copied.
class Display {
  public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("no X display (DISPLAY)");
        }
        // The first screen's root window; activation requests go to it and the active window is
        // read from its property.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Asks for the root's property change events, so that a change of the active window wakes
        // WaitUntilActive's polling.
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = Atom("_NET_ACTIVE_WINDOW");
        symbols_ = xcb_key_symbols_alloc(connection_);
    }
    ~Display() {
        xcb_key_symbols_free(symbols_);
        xcb_disconnect(connection_);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // A window over the whole screen, as a game's.
    xcb_window_t MakeFullScreenWindow() {
        // Asked for as 640 × 480, but the full-screen state is set before mapping so that the
        // window manager sees it when it first manages the window.
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 640, 480, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t fullScreen = Atom("_NET_WM_STATE_FULLSCREEN");
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, 1, &fullScreen);
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        return window;
    }

    // Reads one 32-bit value of the root's _NET_ACTIVE_WINDOW; with no reply, or a value of other
    // than 4 bytes, it returns no window.
    xcb_window_t ActiveWindow() {
        XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, root_, activeWindow_, XCB_ATOM_WINDOW, 0, 1),
                nullptr),
            &std::free);
        if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
            return XCB_WINDOW_NONE;
        }
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    }

    // Asks until the window manager, which may not manage `window` yet, has
    // made it the active one; false after two seconds.
    bool MakeActive(xcb_window_t window) {
        // 20 attempts of 100 ms each give the two seconds; the request is sent again because a
        // request made before the window is managed may be lost.
        for (int attempt = 0; attempt < 20; ++attempt) {
            Activate(window);
            if (WaitUntilActive(window, std::chrono::milliseconds(100))) {
                return true;
            }
        }
        return false;
    }

    // Waits, on the root window's property changes, until `window` is the
    // active one; false after `timeout`.
    bool WaitUntilActive(xcb_window_t window, Clock::duration timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        // The property is read again after any event, not only a property change, so a stray event
        // costs one extra read but never a missed change.
        while (ActiveWindow() != window) {
            XcbReply<xcb_generic_event_t> event(nullptr, &std::free);
            // Polls without blocking until an event arrives or the deadline passes; the smart
            // pointer frees each event when the next one is stored.
            while (!event && Clock::now() < deadline) {
                event.reset(xcb_poll_for_event(connection_));
            }
            if (!event) {
                return false;
            }
        }
        return true;
    }

    // Ctrl+Alt+D pressed and released, through XTest as from the keyboard.
    void PressCtrlAltD() {
        // Pressed in this order and released in reverse, so Ctrl and Alt are down while D is
        // pressed, as on a keyboard.
        const std::uint32_t keys[] = {XK_Control_L, XK_Alt_L, XK_d};
        for (const std::uint32_t key : keys) {
            Fake(XCB_KEY_PRESS, key);
        }
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
            Fake(XCB_KEY_RELEASE, *key);
        }
        xcb_flush(connection_);
    }

  private:
    // Sends an _NET_ACTIVE_WINDOW client message for `window` to the root; the window manager, not
    // this program, decides whether it becomes active.
    void Activate(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = activeWindow_;
        message.data.data32[0] = 2;
        // The message goes to the root with the substructure redirect and notify masks so that the
        // window manager, which listens there, receives it.
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    // Interns the atom, creating it if the server has none of that name; a failed request yields
    // no atom.
    xcb_atom_t Atom(const char* name) {
        XcbReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)),
                                name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    void Fake(std::uint8_t type, std::uint32_t keysym) {
        // The key code list comes back malloc'd and is freed here; only its first code is used,
        // and 0 when the key symbol has none.
        XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols_, keysym), &std::free);
        xcb_test_fake_input(connection_, type, codes ? codes.get()[0] : 0, XCB_CURRENT_TIME, root_,
                            0, 0, 0);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t activeWindow_;
    xcb_key_symbols_t* symbols_;
};

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Each press first makes the full-screen window active, so every timing measures taking the focus
// away from it.
int Run(xcb_window_t viewer) {
    Display display;
    const xcb_window_t game = display.MakeFullScreenWindow();
    std::vector<double> times;
    for (int press = 0; press < kPresses; ++press) {
        if (!display.MakeActive(game)) {
            std::fprintf(stderr, "the full-screen window did not become active\n");
            return 1;
        }
        // The clock starts before the key events are sent and stops when the viewer is read as
        // active, so event delivery, the viewer's reaction and the window manager's switch are all
        // included.
        const Clock::time_point start = Clock::now();
        display.PressCtrlAltD();
        if (!display.WaitUntilActive(viewer, std::chrono::seconds(2))) {
            std::fprintf(stderr, "press %d: the viewer did not become active\n", press + 1);
            return 1;
        }
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    // For an even count the median averages the two middle values: with 50 presses, sorted indices
    // 24 and 25.
    const double median = (times[kPresses / 2 - 1] + times[kPresses / 2]) / 2;
    const double worst = times.back();
    std::printf(
        "hotkey to active window over %d presses: median %.2f ms (budget %.0f), "
        "worst %.2f ms (budget %.0f), best %.2f ms\n",
        kPresses, median, kMedianBudgetMs, worst, kWorstBudgetMs, times.front());
    // Both budgets must hold; a single slow press over 100 ms fails the run even when the median
    // passes.
    const bool held = median < kMedianBudgetMs && worst < kWorstBudgetMs;
    std::printf("%s\n", held ? "within budget" : "OVER BUDGET");
    return held ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 for a failure or a missed budget, 0 within budget.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s VIEWER_WINDOW_ID\n", argv[0]);
        return 2;
    }
    try {
        // Base 0 accepts the window id in decimal or as hexadecimal with a leading 0x; an id that
        // cannot be parsed throws and is reported below.
        return Run(static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0)));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
