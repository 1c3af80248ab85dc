#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace platform {

namespace {

QAccessibleInterface* neverShownControl(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType() || !object->property("neverShown").toBool())
        return nullptr; // the toolkit's own interface
    // A bare widget: no text or value interface, so nothing it holds leaks.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::NoRole);
}

} // namespace

void installAccessibilityRules()
{
    QAccessible::installFactory(neverShownControl);
}

} // namespace platform
