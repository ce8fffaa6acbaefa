#pragma once

// Large drawings fill hundreds of megabytes of fresh memory while they are read and painted.
// With 4 KB pages every page costs the kernel a fault, and on virtual machines a fault costs
// more than the work done on the page; transparent huge pages cut their number by 512.
namespace heap_pages {

// Restarts the program once with the C library told to ask for huge pages for its heap,
// which it only reads from the environment at start. Call it first thing in main, before
// any thread starts; it returns where that cannot be done, and the program runs as before.
void preferHugePages(char* argv[]);

} // namespace heap_pages
