/*
 * Builds the menu from one table, whose order is the order on screen. A triggered action emits
 * chosen with its entry, and action finds it again by the object name taken from the same table.
 */
#include "object_menu.h"

#include <QAction>

namespace {

struct MenuEntry {
    ObjectMenu::Entry entry;
    const char* name;
    const char* label;
};

constexpr MenuEntry kEntries[] = {
    {ObjectMenu::Entry::copy, "copy", "Kopieren"},
    {ObjectMenu::Entry::scale, "scale", "Skalieren"},
    {ObjectMenu::Entry::rotate, "rotate", "Rotieren"},
    {ObjectMenu::Entry::remove, "delete", "Löschen"},
    {ObjectMenu::Entry::toFront, "toFront", "Bring to front"},
    {ObjectMenu::Entry::forward, "forward", "Bring forward"},
    {ObjectMenu::Entry::backward, "backward", "Send backward"},
    {ObjectMenu::Entry::toBack, "toBack", "Send to back"},
};

constexpr QSizeF kAnchorBox(60, 90);

} // namespace

ObjectMenu::ObjectMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("objectMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QMenu::item { height: 48px; padding: 0 24px; }"));
    for (const MenuEntry& entry : kEntries) {
        // The labels are decoded as UTF-8 because of the umlaut in one of them; the ASCII names
        // serve as lookup keys and have to stay distinct.
        QAction* action = addAction(QString::fromUtf8(entry.label));
        action->setObjectName(QString::fromLatin1(entry.name));
        connect(action, &QAction::triggered, this, [this, entry] { emit chosen(entry.entry); });
    }
}

QAction* ObjectMenu::action(Entry entry) const {
    for (const MenuEntry& known : kEntries) {
        if (known.entry == entry)
            return findChild<QAction*>(QString::fromLatin1(known.name));
    }
    return nullptr;
}

void ObjectMenu::popupAround(const QWidget& window, QPointF windowPosition) {
    // A press at (200, 100) puts the corner at (170, 55); popup expects global coordinates, hence
    // the mapping from the window.
    const QPointF corner = windowPosition - QPointF(kAnchorBox.width(), kAnchorBox.height()) / 2;
    popup(window.mapToGlobal(corner.toPoint()));
}
