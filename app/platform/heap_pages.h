#pragma once

#include <optional>
#include <string>
#include <vector>

// Large drawings fill hundreds of megabytes of fresh memory while they are read and painted.
// With 4 KB pages every page costs the kernel a fault, and on virtual machines a fault costs
// more than the work done on the page; transparent huge pages cut their number by 512. The
// C library asks for them for its heap when its tunables say so, which it reads from the
// environment only when a program starts. The same start has the library keep blocks below
// 32 MB in its heap from the first one on, as it does anyway once it has freed one that large:
// the buffers a document is read with are freed and then filled again by what follows, instead
// of being handed back to the system and faulted in afresh.
namespace heap_pages {

// The environment a program must start with to have huge pages for its heap, built from
// environment (null-terminated, as main's third argument); nothing when it asks already, or
// asks for none, and so has the last word. Tunables it names itself are kept as they are.
std::optional<std::vector<std::string>> environmentWithHugePages(char* const environment[]);

// Starts program in place of this process with huge pages for its heap. It returns only where
// that cannot be done.
void startWithHugePages(const char* program, char* const argv[], char* const environment[]);

// Restarts this process once with huge pages for its heap, for programs not started that way.
// Call it first thing in main, before any thread starts; it returns where it does not restart.
void preferHugePages(char* const argv[], char* const environment[]);

} // namespace heap_pages
