// The global hotkey under a real X server and window manager: the key press
// brings the window in front with the keyboard focus from every state it can
// be in, also over another program's full-screen window. Run by
// hotkey_test.sh, which starts the display; the same program plays the other
// programs of the tests ("--cover", "--hold").
#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/desktop/globalhotkey.h"
#include "platform/desktop/x11display.h"
#include "viewer/mainwindow/bringtofront.h"

namespace qvl {
namespace {

constexpr std::int32_t kCtrlAltD = 49220;
constexpr int kTimeoutMs = 5000;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Another program's window, full screen and active.
int RunCover(QApplication& application) {
    QWidget cover;
    cover.setWindowTitle("cover");
    cover.showFullScreen();
    std::printf("%llu\n", static_cast<unsigned long long>(cover.winId()));
    std::fflush(stdout);
    return application.exec();
}

// Another program holding the same combination.
int RunHolder(QApplication& application) {
    std::unique_ptr<GlobalHotkey> hotkey = MakeGlobalHotkey([](std::uint32_t) { Say("pressed"); });
    hotkey->Register(true, kCtrlAltD);
    Say(hotkey->Active() ? "held" : "not held");
    return application.exec();
}

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

std::vector<xcb_window_t> RootWindows(const char* property) {
    const X11Display display = *X11Display::Current();
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(display.connection,
                               xcb_get_property(display.connection, 0, display.root,
                                                display.Atom(property), XCB_ATOM_WINDOW, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply) {
        return {};
    }
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

// The window manager's idea of the active window.
xcb_window_t ActiveWindow() {
    const std::vector<xcb_window_t> active = RootWindows("_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
}

// The top of the window manager's stacking order.
xcb_window_t TopWindow() {
    const std::vector<xcb_window_t> stacking = RootWindows("_NET_CLIENT_LIST_STACKING");
    return stacking.empty() ? xcb_window_t{XCB_WINDOW_NONE} : stacking.back();
}

bool NumLockOn() {
    const X11Display display = *X11Display::Current();
    XcbReply<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(display.connection,
                                xcb_query_pointer(display.connection, display.root), nullptr),
        &std::free);
    return pointer && (pointer->mask & XCB_MOD_MASK_2);
}

void Press(const QString& keys) {
    QCOMPARE(QProcess::execute("xdotool", {"key", keys}), 0);
}

void SetNumLock(bool on) {
    if (NumLockOn() != on) {
        Press("Num_Lock");
        QTRY_COMPARE_WITH_TIMEOUT(NumLockOn(), on, kTimeoutMs);
    }
}

// Watches the requests for the active window that clients send to the window
// manager, on a connection of its own.
class ActivationSpy {
  public:
    ActivationSpy() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        activeWindow_ = X11Display{connection_, root_}.Atom("_NET_ACTIVE_WINDOW");
    }
    ~ActivationSpy() { xcb_disconnect(connection_); }
    ActivationSpy(const ActivationSpy&) = delete;
    ActivationSpy& operator=(const ActivationSpy&) = delete;

    // Whether a request for `window` made as the user's (source 2, with a
    // time stamp) has come since the spy started.
    bool UserRequestSeen(xcb_window_t window) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const XcbReply<xcb_generic_event_t> owner(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
                continue;
            }
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            seen_ = seen_ || (message->type == activeWindow_ && message->window == window &&
                              message->data.data32[0] == 2 && message->data.data32[1] != 0);
        }
        return seen_;
    }

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_atom_t activeWindow_;
    bool seen_ = false;
};

// Moves a key symbol from its key to a key that has none, as loading another
// layout does, and puts the keyboard back as it was at the end.
class MovedKey {
  public:
    explicit MovedKey(xcb_keysym_t keysym) : display_(*X11Display::Current()) {
        const xcb_setup_t* setup = xcb_get_setup(display_.connection);
        first_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        XcbReply<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(
                display_.connection, xcb_get_keyboard_mapping(display_.connection, first_, count),
                nullptr),
            &std::free);
        if (!reply) {
            return;
        }
        perKey_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        original_.assign(syms, syms + count * perKey_);
        std::vector<xcb_keysym_t> moved = original_;
        int from = -1;
        int to = -1;
        for (int key = 0; key < count; ++key) {
            const auto begin = moved.begin() + key * perKey_;
            if (from < 0 && std::find(begin, begin + perKey_, keysym) != begin + perKey_) {
                from = key;
            } else if (to < 0 && std::all_of(begin, begin + perKey_,
                                             [](xcb_keysym_t sym) { return sym == 0; })) {
                to = key;
            }
        }
        if (from < 0 || to < 0) {
            return;
        }
        std::swap_ranges(moved.begin() + from * perKey_, moved.begin() + (from + 1) * perKey_,
                         moved.begin() + to * perKey_);
        Apply(moved);
        moved_ = true;
    }
    ~MovedKey() {
        if (moved_) {
            Apply(original_);
        }
    }
    MovedKey(const MovedKey&) = delete;
    MovedKey& operator=(const MovedKey&) = delete;

    bool Moved() const { return moved_; }

  private:
    void Apply(const std::vector<xcb_keysym_t>& syms) {
        xcb_change_keyboard_mapping(display_.connection,
                                    static_cast<std::uint8_t>(syms.size() / perKey_), first_,
                                    perKey_, syms.data());
        xcb_flush(display_.connection);
    }

    X11Display display_;
    xcb_keycode_t first_ = 0;
    std::uint8_t perKey_ = 1;
    std::vector<xcb_keysym_t> original_;
    bool moved_ = false;
};

// One of the other programs, started from this one.
class Helper {
  public:
    explicit Helper(const QString& role) {
        process_.start(QCoreApplication::applicationFilePath(), {role});
    }
    ~Helper() {
        process_.kill();
        process_.waitForFinished();
    }
    // The next line the program says; empty when it says nothing in time.
    QByteArray ReadLine() {
        const QDeadlineTimer deadline(kTimeoutMs);
        while (!process_.canReadLine() &&
               process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
        }
        return process_.readLine().trimmed();
    }

  private:
    QProcess process_;
};

}  // namespace

class HotkeyX11Test : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!X11Display::Current()) {
            QSKIP("needs an X11 display with a window manager: run through hotkey_test.sh");
        }
        target_.setWindowTitle("hotkey target");
        target_.resize(300, 200);
        hotkey_ =
            MakeGlobalHotkey([this](std::uint32_t time) { BringWindowToFront(target_, time); });
        QVERIFY(hotkey_->Available());
    }

    void init() {
        hotkey_->Register(true, kCtrlAltD);
        QVERIFY(hotkey_->Active());
        target_.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&target_));
    }

    void cleanup() { SetNumLock(false); }

    void bringsTheWindowForward_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("numLock");
        QTest::newRow("covered by a full-screen window") << "shown" << false;
        QTest::newRow("hidden") << "hidden" << false;
        QTest::newRow("minimised") << "minimised" << false;
        QTest::newRow("covered, NumLock on") << "shown" << true;
        QTest::newRow("hidden, NumLock on") << "hidden" << true;
    }

    void bringsTheWindowForward() {
        QFETCH(QString, state);
        QFETCH(bool, numLock);
        Helper cover("--cover");
        const xcb_window_t coverWindow = cover.ReadLine().toUInt();
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), coverWindow, kTimeoutMs);
        // Hidden before this program has seen it lose the focus, the window
        // would stay the application's idea of the active one.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), nullptr, kTimeoutMs);
        if (state == "hidden") {
            target_.hide();
        } else if (state == "minimised") {
            target_.showMinimized();
            QTRY_VERIFY_WITH_TIMEOUT(target_.isMinimized(), kTimeoutMs);
        }
        SetNumLock(numLock);
        // The player is busy in the full-screen program: its last input is
        // newer than anything this program has seen, so only a request made
        // as the user's gets the focus away from it.
        Press("space");
        ActivationSpy spy;
        Press("ctrl+alt+d");
        const xcb_window_t target = target_.winId();
        QTRY_VERIFY_WITH_TIMEOUT(spy.UserRequestSeen(target), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), target, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &target_, kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(TopWindow(), target, kTimeoutMs);
        QVERIFY(target_.isVisible());
        QVERIFY(!target_.isMinimized());
    }

    // The combination held by another program: ours is silently not
    // grabbed, the key goes to the other program, and our window stays put.
    void aKeyTakenElsewhereFailsSilently() {
        hotkey_->Remove();
        Helper holder("--hold");
        QCOMPARE(holder.ReadLine(), QByteArray("held"));
        hotkey_->Register(true, kCtrlAltD);
        QVERIFY(!hotkey_->Active());
        QVERIFY(hotkey_->Atom() > 0);
        Helper cover("--cover");
        const xcb_window_t coverWindow = cover.ReadLine().toUInt();
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), coverWindow, kTimeoutMs);
        Press("ctrl+alt+d");
        QCOMPARE(holder.ReadLine(), QByteArray("pressed"));
        QTest::qWait(200);
        QCOMPARE(ActiveWindow(), coverWindow);
    }

    // Another layout puts the letter on another key: the hotkey follows it.
    void theGrabFollowsTheKeyToItsNewPlace() {
        hotkey_->Remove();
        int presses = 0;
        const std::unique_ptr<GlobalHotkey> hotkey =
            MakeGlobalHotkey([&presses](std::uint32_t) { ++presses; });
        hotkey->Register(true, kCtrlAltD);
        QVERIFY(hotkey->Active());
        const MovedKey moved('d');
        QVERIFY(moved.Moved());
        // The new grab comes a moment after the change; until then a press
        // goes to the focused window.
        const auto pressedOnce = [&presses] {
            Press("ctrl+alt+d");
            return QTest::qWaitFor([&presses] { return presses > 0; }, 250);
        };
        QVERIFY(QTest::qWaitFor(pressedOnce, kTimeoutMs));
        QVERIFY(hotkey->Active());
    }

    void codesWithoutAKeyAreNotGrabbed_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<long>("atom");  // 0: any id
        QTest::newRow("hotkey off") << false << kCtrlAltD << -1L;
        QTest::newRow("code 0") << true << 0 << 0L;
        QTest::newRow("modifiers only") << true << 0xC000 << 0L;
        QTest::newRow("Ctrl key itself") << true << 0xC011 << 0L;
        QTest::newRow("unassigned key") << true << 0x40FF << 0L;
    }

    void codesWithoutAKeyAreNotGrabbed() {
        QFETCH(bool, enabled);
        QFETCH(int, shortcut);
        QFETCH(long, atom);
        hotkey_->Register(enabled, shortcut);
        QVERIFY(!hotkey_->Active());
        if (atom == 0) {
            QVERIFY(hotkey_->Atom() > 0);
        } else {
            QCOMPARE(hotkey_->Atom(), atom);
        }
        hotkey_->Remove();
        QCOMPARE(hotkey_->Atom(), -1L);
    }

  private:
    QWidget target_;
    std::unique_ptr<GlobalHotkey> hotkey_;
};

}  // namespace qvl

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QString role = argc > 1 ? QString(argv[1]) : QString();
    if (role == "--cover") {
        return qvl::RunCover(application);
    }
    if (role == "--hold") {
        return qvl::RunHolder(application);
    }
    qvl::HotkeyX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "hotkey_x11_test.moc"
