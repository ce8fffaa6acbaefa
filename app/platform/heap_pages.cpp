#include "heap_pages.h"

#include <array>
#include <climits>
#include <string_view>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace heap_pages {

namespace {

constexpr std::string_view kVariable = "GLIBC_TUNABLES=";
constexpr std::string_view kHugePages = "glibc.malloc.hugetlb";

struct Tunable {
    std::string_view name;
    std::string_view value;
};

constexpr std::array kTunables{
    Tunable{kHugePages, "1"},
    // The most the library raises its threshold to by itself, once it has freed a block that
    // large; from the start, what reading frees is reused by what follows.
    Tunable{"glibc.malloc.mmap_threshold", "33554432"},
};

// given plus each of ours that given leaves out, for the user's settings to have the last word.
std::string withOurTunables(std::string_view given) {
    std::string tunables(given);
    for (const Tunable& tunable : kTunables) {
        if (given.find(tunable.name) != std::string_view::npos)
            continue;
        if (!tunables.empty())
            tunables += ':';
        tunables.append(tunable.name).append("=").append(tunable.value);
    }
    return tunables;
}

} // namespace

std::optional<std::vector<std::string>> environmentWithHugePages(char* const environment[]) {
    std::vector<std::string> variables;
    std::string_view given;
    for (char* const* entry = environment; entry && *entry; ++entry) {
        const std::string_view variable(*entry);
        if (!variable.starts_with(kVariable)) {
            variables.emplace_back(variable);
            continue;
        }
        given = variable.substr(kVariable.size());
        if (given.find(kHugePages) != std::string_view::npos)
            return std::nullopt;
    }
    variables.push_back(std::string(kVariable) + withOurTunables(given));
    return variables;
}

void startWithHugePages([[maybe_unused]] const char* program, [[maybe_unused]] char* const argv[],
                        [[maybe_unused]] char* const environment[]) {
#if defined(__linux__) && defined(__GLIBC__)
    const std::optional<std::vector<std::string>> variables = environmentWithHugePages(environment);
    if (!variables) {
        execve(program, argv, environment);
        return;
    }
    std::vector<char*> entries;
    for (const std::string& variable : *variables)
        entries.push_back(const_cast<char*>(variable.c_str()));
    entries.push_back(nullptr);
    execve(program, argv, entries.data());
#endif
}

void preferHugePages([[maybe_unused]] char* const argv[],
                     [[maybe_unused]] char* const environment[]) {
#if defined(__linux__) && defined(__GLIBC__)
    if (!environmentWithHugePages(environment))
        return;
    // By its own name, which the process then keeps for ps and top; /proc/self/exe would
    // rename it.
    std::array<char, PATH_MAX> program{};
    if (readlink("/proc/self/exe", program.data(), program.size() - 1) > 0)
        startWithHugePages(program.data(), argv, environment);
#endif
}

} // namespace heap_pages
