#pragma once

#include <QApplication>

// The application object. An exception escaping an event handler is recorded as a fatal
// error and the program keeps running, instead of ending with the user's work unsaved.
class LumatraceApplication : public QApplication {
    Q_OBJECT

public:
    LumatraceApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
