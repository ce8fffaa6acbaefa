#pragma once

#include <QString>

#include <functional>

// Hands a file to the platform's share facility. The desktop has no share sheet, so the
// default puts the file on the clipboard, ready to paste into a mail or chat, and opens its
// folder. The host or a test may install another handler.
using ShareHandler = std::function<void(const QString& path)>;

void shareFile(const QString& path);

// An empty handler brings back the desktop default.
void setShareHandler(ShareHandler handler);

void shareOnDesktop(const QString& path);
