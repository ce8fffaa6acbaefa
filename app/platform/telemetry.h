#pragma once

#include <QString>

#include <memory>

// Reports of what the user sees and of failures the program survived. The default backend
// only writes one line to the debug log and sends nothing anywhere.
namespace telemetry {

class Backend {
public:
    virtual ~Backend() = default;
    virtual void screenView(const QString& screen) = 0;
    virtual void fatalError(const QString& what) = 0;
};

// Installs the backend (nullptr: the debug-log default). Tests install a recording one.
void initialize(std::unique_ptr<Backend> backend = nullptr);

void reportScreenView(const QString& screen);
void recordFatalError(const QString& what);

} // namespace telemetry
