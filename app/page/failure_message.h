#pragma once

class QString;
class QWidget;

// Tells the user that something they asked for did not happen, and why. The message waits for
// its "OK" without holding up the caller.
void showFailure(QWidget* parent, const QString& what, const QString& reason);
