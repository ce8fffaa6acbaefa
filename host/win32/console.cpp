#include "console.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <windows.h>

namespace win32 {
namespace {

// A GUI program's streams lead nowhere unless the caller redirected them (to a file or a pipe);
// a redirected stream stays where it points.
void reopenOnConsole(FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor >= 0 && _get_osfhandle(descriptor) >= 0)
        return;
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stdout), _fileno(stream));
}

void reopenStandardStreams() {
    reopenOnConsole(stdout);
    reopenOnConsole(stderr);
    std::ios::sync_with_stdio();
}

} // namespace

bool createAndAttachConsole() {
    if (!AllocConsole())
        return false;
    reopenStandardStreams();
    return true;
}

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS))
        reopenStandardStreams();
    else if (IsDebuggerPresent())
        createAndAttachConsole();
}

} // namespace win32
