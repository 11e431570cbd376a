#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

#include "platform/desktop/globalhotkey.h"

class QDBusObjectPath;

namespace qvl {

// The global hotkey through the desktop portal, where the window system keeps
// global keys to itself (Wayland): the combination is offered to the desktop
// as this program's shortcut, which the desktop may let the user confirm or
// change, and its activations reach the handler. The desktop answers later,
// so the hotkey becomes active a moment after Register.
class PortalHotkey final : public QObject, public GlobalHotkey {
    Q_OBJECT
  public:
    // Nothing when `bus` has no portal with global shortcuts.
    static std::unique_ptr<PortalHotkey> Connect(const QDBusConnection& bus, HotkeyHandler pressed);
    ~PortalHotkey() override;
    PortalHotkey(const PortalHotkey&) = delete;
    PortalHotkey& operator=(const PortalHotkey&) = delete;

    // Starts a session with the desktop and binds the combination in it.
    void Register(bool enabled, std::int32_t shortcut) override;
    // Ends the session, and with it the binding.
    void Remove() override;
    // A number of its own per registration; -1 when none.
    long Atom() const override { return registration_; }
    bool Active() const override { return bound_; }
    bool Available() const override { return true; }

  private slots:
    void Activated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                   const QVariantMap& options);
    // The desktop ended the session (the user took the shortcut away).
    void SessionClosed();

  private:
    PortalHotkey(const QDBusConnection& bus, HotkeyHandler pressed);
    // A request of this registration; its answer goes to `answered` while
    // the registration lasts.
    void Ask(const QString& method, const QVariantList& arguments, QVariantMap options,
             std::function<void(uint, const QVariantMap&)> answered);
    void SessionCreated(const QVariantMap& results, const QString& trigger);
    void ShortcutsBound(uint response, const QVariantMap& results);
    void CloseSession(const QString& session);
    void WatchSession(bool on);

    QDBusConnection bus_;
    HotkeyHandler pressed_;
    long registration_ = -1;
    long registrations_ = 0;
    QString session_;
    bool bound_ = false;
};

}  // namespace qvl
