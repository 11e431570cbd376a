/*
 * Binds the global hotkey through the desktop portal's GlobalShortcuts interface over D-Bus.
 * Register first ends any earlier session, then asks CreateSession; a successful answer leads to
 * BindShortcuts, whose answer sets bound_. Each request is tied to the registration number current
 * when it was asked, so an answer to a superseded registration is dropped and its session closed.
 * Activated passes presses of the bound id on the current session to the handler through the event
 * queue, and the portal's Closed signal clears the session.
 */
#include "platform/desktop/portalhotkey.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <algorithm>

#include "logging/qtlog.h"
#include "platform/desktop/portalrequest.h"
#include "platform/desktop/portalshortcut.h"
#include "platform/desktop/portaltrigger.h"

namespace qvl {
namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kInterface = "org.freedesktop.portal.GlobalShortcuts";
constexpr const char* kSessionInterface = "org.freedesktop.portal.Session";
constexpr const char* kDescription = "Show Quorvel 98";
// Asked once at start; a portal started on demand answers well within it.
constexpr int kProbeTimeoutMs = 2000;
// The portal's response code for a request that succeeded; any other value means it did not.
constexpr uint kDone = 0;

// Tokens name this program's requests and sessions on the bus.
QString NextToken() {
    // The counter is shared by every instance, so tokens stay unique within the process:
    // "qvl98_1", "qvl98_2" and so on.
    static int counter = 0;
    return QString("qvl98_%1").arg(++counter);
}

// Portals answer the session handle as a string or as an object path.
QString SessionHandle(const QVariantMap& results) {
    const QVariant handle = results.value("session_handle");
    return handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                : handle.toString();
}

// Probes for the interface by reading its version property. Anything but a normal reply, including
// no answer within 2 s, means no portal shortcuts.
bool Offers(const QDBusConnection& bus) {
    if (!bus.isConnected()) {
        return false;
    }
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, "org.freedesktop.DBus.Properties", "Get");
    get << QString(kInterface) << QString("version");
    return bus.call(get, QDBus::Block, kProbeTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

}  // namespace

std::unique_ptr<PortalHotkey> PortalHotkey::Connect(const QDBusConnection& bus,
                                                    HotkeyHandler pressed) {
    if (!Offers(bus)) {
        return nullptr;
    }
    std::unique_ptr<PortalHotkey> hotkey(new PortalHotkey(bus, std::move(pressed)));
    // The slot's types are looked up by name, which needs them registered.
    qRegisterMetaType<QDBusObjectPath>();
    // Listens to Activated from every session; Activated itself filters by session and id.
    if (!hotkey->bus_.connect(kService, kPath, kInterface, "Activated", hotkey.get(),
                              SLOT(Activated(QDBusObjectPath, QString, qulonglong, QVariantMap)))) {
        qCWarning(lcUi) << "cannot listen to the desktop portal's shortcuts";
        // Returning null destroys the half-made object through its unique_ptr.
        return nullptr;
    }
    return hotkey;
}

PortalHotkey::PortalHotkey(const QDBusConnection& bus, HotkeyHandler pressed)
    : bus_(bus), pressed_(std::move(pressed)) {
    // These registrations let shortcut lists be marshalled as D-Bus structs for BindShortcuts and
    // read back from its answer.
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalHotkey::~PortalHotkey() {
    // Closes the portal session, if one is open, when the object goes away.
    Remove();
}

void PortalHotkey::Register(bool enabled, std::int32_t shortcut) {
    Remove();
    if (!enabled) {
        return;
    }
    // Each enabled registration gets a fresh number, which Ask captures. Remove sets -1, so any
    // request still pending from before no longer matches.
    registration_ = ++registrations_;
    const QString trigger = QString::fromStdString(PortalTrigger(shortcut));
    // A shortcut with no portal trigger text is never bound.
    if (trigger.isEmpty()) {
        qCInfo(lcUi) << "global hotkey" << shortcut << "has no key";
        return;
    }
    // The answer comes later through a PortalRequest, and only a successful one goes on to bind.
    Ask("CreateSession", {}, {{"session_handle_token", NextToken()}},
        [this, trigger](uint response, const QVariantMap& results) {
            if (response == kDone) {
                SessionCreated(results, trigger);
            }
        });
}

void PortalHotkey::Ask(const QString& method, const QVariantList& arguments, QVariantMap options,
                       std::function<void(uint, const QVariantMap&)> answered) {
    const QString token = NextToken();
    // Every request carries a fresh handle_token, and PortalRequest is given the same token.
    options.insert("handle_token", token);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    // The options map goes last, after the method's own arguments.
    call.setArguments(QVariantList(arguments) << options);
    auto* request = new PortalRequest(bus_, token, call, this);
    // Captured now, so a Register or Remove before the answer makes this request stale.
    const long registration = registration_;
    connect(request, &PortalRequest::Answered, this,
            [this, request, registration, answered](uint response, const QVariantMap& results) {
                // deleteLater, not delete, because this code runs inside the request's own signal.
                request->deleteLater();
                if (registration == registration_) {
                    answered(response, results);
                } else if (response == kDone) {
                    // Answered after its registration ended.
                    CloseSession(SessionHandle(results));
                }
            });
}

void PortalHotkey::SessionCreated(const QVariantMap& results, const QString& trigger) {
    // session_ must be set before WatchSession, which does nothing on an empty handle.
    session_ = SessionHandle(results);
    WatchSession(true);
    const QList<PortalShortcut> shortcuts = {
        {kAtomName, {{"description", kDescription}, {"preferred_trigger", trigger}}}};
    // The arguments are the session path, the list with the one shortcut whose id is kAtomName,
    // and an empty parent-window string.
    Ask("BindShortcuts",
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()},
        {},
        [this](uint response, const QVariantMap& results) { ShortcutsBound(response, results); });
}

void PortalHotkey::ShortcutsBound(uint response, const QVariantMap& results) {
    if (response != kDone) {
        qCInfo(lcUi) << "the desktop did not bind the global hotkey:" << response;
        return;
    }
    const auto bound = qdbus_cast<QList<PortalShortcut>>(results.value("shortcuts"));
    // bound_ is true only when the answer's list contains the id kAtomName.
    bound_ = std::any_of(bound.begin(), bound.end(),
                         [](const PortalShortcut& shortcut) { return shortcut.id == kAtomName; });
}

void PortalHotkey::Remove() {
    // The watch stops before session_ is cleared, because WatchSession needs the handle to
    // disconnect.
    WatchSession(false);
    CloseSession(session_);
    session_.clear();
    bound_ = false;
    registration_ = -1;
}

void PortalHotkey::CloseSession(const QString& session) {
    // An empty handle means there is no session. Close is sent without waiting for a reply.
    if (!session.isEmpty()) {
        bus_.asyncCall(
            QDBusMessage::createMethodCall(kService, session, kSessionInterface, "Close"));
    }
}

void PortalHotkey::WatchSession(bool on) {
    if (session_.isEmpty()) {
        return;
    }
    if (on) {
        bus_.connect(kService, session_, kSessionInterface, "Closed", this, SLOT(SessionClosed()));
    } else {
        bus_.disconnect(kService, session_, kSessionInterface, "Closed", this,
                        SLOT(SessionClosed()));
    }
}

void PortalHotkey::SessionClosed() {
    qCInfo(lcUi) << "the desktop ended the global hotkey's session";
    // Same order as in Remove: disconnect while the handle is still known, then clear it.
    WatchSession(false);
    session_.clear();
    bound_ = false;
}

void PortalHotkey::Activated(const QDBusObjectPath& session, const QString& id, qulonglong,
                             const QVariantMap&) {
    // A press counts only when the binding succeeded, the signal names the current session and the
    // id is this program's.
    if (!bound_ || session.path() != session_ || id != kAtomName) {
        return;
    }
    // The portal's time stamp is not the window system's: the handler gets
    // none.
    QMetaObject::invokeMethod(
        this, [this] { pressed_(0); }, Qt::QueuedConnection);
}

}  // namespace qvl
