// The lumatrace command on Linux: starts the program, which lives in program/ beside it, with
// huge pages for its heap (see heap_pages). Setting the environment here, in a process that
// loads no toolkit, costs a fraction of the program restarting itself.
#include "platform/heap_pages.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int, char* argv[], char* environment[]) {
    std::array<char, PATH_MAX> self{};
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    const std::string launcher = length > 0 ? std::string(self.data()) : std::string(argv[0]);
    const std::string program =
        launcher.substr(0, launcher.find_last_of('/') + 1) + "program/lumatrace";
    heap_pages::startWithHugePages(program.c_str(), argv, environment);
    std::fprintf(stderr, "lumatrace: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 127;
}
