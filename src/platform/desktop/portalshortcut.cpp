/*
 * Writes and reads a PortalShortcut as one D-Bus structure, the id followed by the properties map,
 * in the same order both ways.
 */
#include "platform/desktop/portalshortcut.h"

namespace qvl {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

}  // namespace qvl
