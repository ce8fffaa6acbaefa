#pragma once

#include <QString>

class QWidget;

// Shows text at the bottom of the main window for four seconds, over what is there; a newer
// message replaces an older one. anchor is any widget of the window, or a widget inside a
// dialog: the message then shows on the window the dialog was opened over, or on the dialog
// itself when it was opened over none.
void showTransientMessage(QWidget* anchor, const QString& text);
