#pragma once

#include <QString>

// The user's documents directory; LUMATRACE_DOCUMENTS_DIR, when set, stands in for it so that
// tests and scripted runs never touch a real user's files.
QString documentsDirectory();
