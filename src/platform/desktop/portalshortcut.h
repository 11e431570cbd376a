// A shortcut as the desktop portal's global shortcuts speak of it, with its
// D-Bus form (sa{sv}).
#pragma once

#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace qvl {

struct PortalShortcut {
    QString id;
    // "description", "preferred_trigger"; from the portal also
    // "trigger_description".
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

}  // namespace qvl

Q_DECLARE_METATYPE(qvl::PortalShortcut)
