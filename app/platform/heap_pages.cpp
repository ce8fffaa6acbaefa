#include "heap_pages.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace heap_pages {

void preferHugePages([[maybe_unused]] char* argv[]) {
#if defined(__linux__) && defined(__GLIBC__)
    constexpr const char* kVariable = "GLIBC_TUNABLES";
    constexpr const char* kTunable = "glibc.malloc.hugetlb";
    const char* current = std::getenv(kVariable);
    std::string tunables = current ? current : "";
    // Set already, by us or by whoever started the program, which then has the last word.
    if (tunables.find(kTunable) != std::string::npos)
        return;
    tunables += (tunables.empty() ? "" : ":") + std::string(kTunable) + "=1";
    // By its own name, which the process then keeps for ps and top; /proc/self/exe would
    // rename it.
    std::array<char, PATH_MAX> program{};
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size() - 1);
    if (length <= 0 || setenv(kVariable, tunables.c_str(), 1) != 0)
        return;
    execv(program.data(), argv);
    // Still here: the program goes on with the pages it has.
#endif
}

} // namespace heap_pages
