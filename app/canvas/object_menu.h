#pragma once

#include <QMenu>

// The menu of a selected object: "Kopieren", "Skalieren", "Rotieren", "Löschen", then "Bring to
// front", "Bring forward", "Send backward", "Send to back", each entry 48 pixels high. It deletes
// itself once closed; choosing nothing is dismissing it.
class ObjectMenu : public QMenu {
    Q_OBJECT

public:
    enum class Entry { copy, scale, rotate, remove, toFront, forward, backward, toBack };

    explicit ObjectMenu(QWidget* parent = nullptr);

    // Opens the menu with its top-left corner near windowPosition − (30, 45), the corner of
    // a 60 × 90 box centred on the press, in the coordinates of window.
    void popupAround(const QWidget& window, QPointF windowPosition);

    QAction* action(Entry entry) const;

signals:
    void chosen(ObjectMenu::Entry entry);
};
