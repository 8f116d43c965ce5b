#include "window/qt/expanded_state.hpp"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

namespace kavlo {
namespace {

// Qt 6.4's AT-SPI bridge puts "expanded" into a list's state set, but of a state's changes it
// passes on only checked, active, disabled and focused: Orca would never hear that a list
// opened. So the signal that the bridge sends for a checked box is sent here for "expanded",
// on the bridge's own connection to the accessibility bus, which Qt names "a11y", from the
// object's path, which Qt makes from its accessible id. If Qt changes either, no screen
// reader hears it, and the test that listens for "expanded" on the bus fails.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

void sendExpanded(const QDBusConnection& bus, QAccessibleInterface* accessible, bool expanded) {
    const QString path = objectPathPrefix + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // AT-SPI's events end with the application's root object, as (bus name, path).
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(rootPath);
    root.endStructure();
    signal << QStringLiteral("expanded") << (expanded ? 1 : 0) << 0
           << QVariant::fromValue(QDBusVariant(0)) << QVariant::fromValue(root);
    bus.send(signal);
}

}  // namespace

void tellExpanded(QObject* list, bool expanded) {
    // Where the platform passes state changes on, this is all it takes.
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(list, changed);
    QAccessible::updateAccessibility(&event);

    const QDBusConnection bus(bridgeConnection);
    if (!QAccessible::isActive() || !bus.isConnected()) {
        return;
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    if (accessible != nullptr) {
        sendExpanded(bus, accessible, expanded);
    }
}

}  // namespace kavlo
