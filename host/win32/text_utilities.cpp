/*
 * Takes the process's command line from Windows, splits it and turns the arguments into UTF-8. The
 * parameterless overload passes the line to the other one, which converts entry by entry through
 * utf8FromUtf16. An argument that cannot be converted keeps its place as an empty string.
 */
#include "text_utilities.h"

#include <memory>
#include <windows.h>
// shellapi.h builds on the types of windows.h.
#include <shellapi.h>

namespace win32 {

std::string utf8FromUtf16(const wchar_t* text) {
    if (!text)
        return {};
    const int withTerminator =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as input length the count includes the closing zero: "ab" gives 3, so 2 remain. A
    // failed call gives 0, hence -1, which is rejected below.
    const int length = withTerminator - 1;
    if (length <= 0 || static_cast<unsigned>(length) > std::string().max_size())
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(),
                                            withTerminator, nullptr, nullptr);
    return written == withTerminator ? utf8 : std::string();
}

std::vector<std::string> commandLineArguments(const wchar_t* commandLine) {
    int count = 0;
    // The list is one block from the system, released whole by LocalFree.
    struct ArgvRelease {
        void operator()(wchar_t** list) const { LocalFree(list); }
    };
    const std::unique_ptr<wchar_t*, ArgvRelease> list(CommandLineToArgvW(commandLine, &count));
    if (!list)
        return {};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8FromUtf16(list.get()[i]));
    return arguments;
}

std::vector<std::string> commandLineArguments() {
    return commandLineArguments(GetCommandLineW());
}

} // namespace win32
