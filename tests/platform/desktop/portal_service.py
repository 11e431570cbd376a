#!/usr/bin/python3
"""A desktop portal with global shortcuts, scripted for tests, on the session
bus that DBUS_SESSION_BUS_ADDRESS names. It binds what it is asked to (or
refuses every binding with --refuse), and answers the test on its own
interface: Bound() lists the shortcuts of the open sessions as
(session, id, preferred trigger), Sessions() counts the open sessions,
EndSessions() ends them as a desktop does when the user revokes a shortcut,
Press(id) activates the shortcut `id` in every
open session, bound there or not."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

SERVICE = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
SHORTCUTS = "org.freedesktop.portal.GlobalShortcuts"
REQUEST = "org.freedesktop.portal.Request"
SESSION = "org.freedesktop.portal.Session"
SCRIPT = "org.example.PortalScript"
DONE, REFUSED = 0, 1


def sender_part(sender):
    return sender[1:].replace(".", "_")


class Request(dbus.service.Object):
    @dbus.service.signal(REQUEST, signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    def __init__(self, bus, path, sessions):
        super().__init__(bus, path)
        self.path = path
        self.sessions = sessions

    @dbus.service.method(SESSION)
    def Close(self):
        self.sessions.pop(self.path, None)
        self.remove_from_connection()

    @dbus.service.signal(SESSION, signature="a{sv}")
    def Closed(self, details):
        pass

    def end(self):
        self.Closed(dbus.Dictionary({}, signature="sv"))
        self.Close()


class Portal(dbus.service.Object):
    def __init__(self, bus, refuse):
        super().__init__(bus, PATH)
        self.bus = bus
        self.refuse = refuse
        self.sessions = {}  # path -> [(id, properties)]
        self.objects = {}  # path -> Session

    def answer(self, sender, token, response, results):
        path = "%s/request/%s/%s" % (PATH, sender_part(sender), token)
        request = Request(self.bus, path)

        def respond():
            request.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        # The answer comes after the call has returned, as a desktop's does.
        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if interface == SHORTCUTS and name == "version":
            return dbus.UInt32(1)
        raise dbus.exceptions.DBusException(
            "no property %s.%s" % (interface, name),
            name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(SHORTCUTS, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        path = "%s/session/%s/%s" % (PATH, sender_part(sender), options["session_handle_token"])
        self.objects[path] = Session(self.bus, path, self.sessions)
        self.sessions[path] = []
        return self.answer(sender, options["handle_token"], DONE, {"session_handle": path})

    @dbus.service.method(SHORTCUTS, in_signature="oa(sa{sv})sa{sv}", out_signature="o",
                         sender_keyword="sender")
    def BindShortcuts(self, session, shortcuts, parent_window, options, sender):
        if self.refuse or session not in self.sessions:
            return self.answer(sender, options["handle_token"], REFUSED, {})
        self.sessions[session] = [(str(i), dict(p)) for i, p in shortcuts]
        bound = dbus.Array([dbus.Struct((i, dbus.Dictionary(
            {"description": p.get("description", ""),
             "trigger_description": p.get("preferred_trigger", "")}, signature="sv")))
            for i, p in self.sessions[session]], signature="(sa{sv})")
        return self.answer(sender, options["handle_token"], DONE, {"shortcuts": bound})

    @dbus.service.signal(SHORTCUTS, signature="osta{sv}")
    def Activated(self, session, shortcut_id, timestamp, options):
        pass

    @dbus.service.method(SCRIPT, out_signature="a(oss)")
    def Bound(self):
        return [(s, i, str(p.get("preferred_trigger", "")))
                for s, shortcuts in sorted(self.sessions.items()) for i, p in shortcuts]

    @dbus.service.method(SCRIPT, out_signature="i")
    def Sessions(self):
        return len(self.sessions)

    @dbus.service.method(SCRIPT)
    def EndSessions(self):
        for path in list(self.sessions):
            self.objects.pop(path).end()

    @dbus.service.method(SCRIPT, in_signature="s")
    def Press(self, shortcut_id):
        for session in list(self.sessions):
            self.Activated(dbus.ObjectPath(session), shortcut_id, dbus.UInt64(1234),
                           dbus.Dictionary({}, signature="sv"))


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, "--refuse" in sys.argv[1:])
    bus.request_name(SERVICE)
    print("ready", flush=True)
    GLib.MainLoop().run()
    return portal


if __name__ == "__main__":
    main()
