#pragma once

#include <string>
#include <vector>

// The program's arguments as Windows hands them over (UTF-16), turned into the UTF-8 strings
// the rest of the program reads.
namespace win32 {

// Empty for a null text and for text that is not valid UTF-16 (an unpaired surrogate): a
// half-converted argument could name the wrong file.
std::string utf8FromUtf16(const wchar_t* text);

// Splits a command line by the platform's rules and drops the first entry, the program path.
// A line the platform cannot split gives no arguments.
std::vector<std::string> commandLineArguments(const wchar_t* commandLine);

// The arguments of this process.
std::vector<std::string> commandLineArguments();

} // namespace win32
