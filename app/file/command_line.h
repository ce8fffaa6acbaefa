#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What the program's arguments ask for: the window, perhaps with a document to open, or an
// answer on the command line (help, version, a conversion, or why the arguments are wrong).
namespace command_line {

struct OpenWindow {
    QString document; // absolute path, empty for none
};

struct ShowHelp {};

struct ShowVersion {};

struct UsageError {
    QString message;
    bool showUsage = false; // the whole usage instead of a hint to --help
};

struct Conversion {
    QString format; // "png", "jpg", "svg", "pdf" or "lmt"
    std::optional<QString> output;
    QString document;             // as given
    int scale = 1;                // png and jpg
    bool whiteBackground = false; // png
};

// Everything the program answers without its window.
using Reply = std::variant<ShowHelp, ShowVersion, UsageError, Conversion>;
using Command = std::variant<OpenWindow, Reply>;

// Reads the arguments (without the program name). Relative document paths for the window
// are taken from the current directory.
Command parse(const QStringList& arguments);

QString usage();

} // namespace command_line
