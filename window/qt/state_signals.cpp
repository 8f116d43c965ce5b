#include "window/qt/state_signals.hpp"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

namespace kavlo {
namespace {

// Qt 6.4's AT-SPI bridge puts "expanded" and "showing" into an object's state set, but of a
// state's changes it passes on only checked, active, disabled and focused: Orca would never
// hear that a list opened, and would keep the shapes of a page behind as it first knew them.
// So the signal that the bridge sends for a checked box is sent here for those states, on the
// bridge's own connection to the accessibility bus, which Qt names "a11y", from the object's
// path, which Qt makes from its accessible id. If Qt changes either, no screen reader hears
// it, and the tests that listen for "expanded" on the bus and read a page in flat review fail.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

void sendStateChanged(QAccessibleInterface* accessible, const QString& state, bool on) {
    const QDBusConnection bus(bridgeConnection);
    if (!QAccessible::isActive() || !bus.isConnected() || accessible == nullptr) {
        return;
    }
    const QString path = objectPathPrefix + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // AT-SPI's events end with the application's root object, as (bus name, path).
    QDBusArgument root;
    root.beginStructure();
    root << bus.baseService() << QDBusObjectPath(rootPath);
    root.endStructure();
    signal << state << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0))
           << QVariant::fromValue(root);
    bus.send(signal);
}

}  // namespace

void tellExpanded(QObject* list, bool expanded) {
    // Where the platform passes state changes on, this is all it takes.
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent event(list, changed);
    QAccessible::updateAccessibility(&event);

    sendStateChanged(QAccessible::queryAccessibleInterface(list), QStringLiteral("expanded"),
                     expanded);
}

void tellShowing(QAccessibleInterface* object, bool showing) {
    // A reader's cache keeps both states, each as its own signal last said it.
    sendStateChanged(object, QStringLiteral("visible"), showing);
    sendStateChanged(object, QStringLiteral("showing"), showing);
}

}  // namespace kavlo
