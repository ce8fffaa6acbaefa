#pragma once

// A GUI program starts without a console. Command-line use (an export run from a terminal)
// must still print its answers and errors where the user typed the command.
namespace win32 {

// Attaches to the parent's console when there is one; otherwise creates one only when a
// debugger is attached.
void attachConsole();

// Allocates a new console and reopens standard output and standard error on it.
bool createAndAttachConsole();

} // namespace win32
