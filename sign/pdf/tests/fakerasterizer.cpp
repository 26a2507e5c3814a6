// A rasterizer that answers whatever the test tells it through its environment:
//   FAKE_TOOL_LOG     file to which one line per start is appended: DYLD_LIBRARY_PATH,
//                     then every argument, separated by the unit separator (0x1f)
//   FAKE_TOOL_OUTPUT  file whose bytes go to standard output
//   FAKE_TOOL_CHUNKS  comma-separated sizes written one at a time, each followed by a
//                     pause of FAKE_TOOL_PAUSE ms (default 100); the rest goes last
//   FAKE_TOOL_DELAY   ms to sleep before the first byte
//   FAKE_TOOL_EXIT    exit code
//   FAKE_TOOL_LIMITS  file to which one line per start is appended: the soft limit of
//                     the address space, then the soft and hard limits of processor
//                     time, -1 for none
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

void pause(const std::string &msecs)
{
    if (!msecs.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(msecs.c_str())));
}

bool writeAll(const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string logPath = env("FAKE_TOOL_LOG");
    if (!logPath.empty()) {
        std::ofstream log(logPath, std::ios::app | std::ios::binary);
        log << env("DYLD_LIBRARY_PATH");
        for (int i = 1; i < argc; ++i)
            log << '\x1f' << argv[i];
        log << '\n';
    }
    const std::string limitsPath = env("FAKE_TOOL_LIMITS");
    if (!limitsPath.empty()) {
        const auto shown = [](rlim_t value) {
            return value == RLIM_INFINITY ? std::string("-1") : std::to_string(value);
        };
        struct rlimit space {
        }, processor{};
        getrlimit(RLIMIT_AS, &space);
        getrlimit(RLIMIT_CPU, &processor);
        std::ofstream limits(limitsPath, std::ios::app);
        limits << shown(space.rlim_cur) << ' ' << shown(processor.rlim_cur) << ' '
               << shown(processor.rlim_max) << '\n';
    }
    pause(env("FAKE_TOOL_DELAY"));

    std::ifstream input(env("FAKE_TOOL_OUTPUT"), std::ios::binary);
    const std::string output((std::istreambuf_iterator<char>(input)),
                             std::istreambuf_iterator<char>());
    const std::string pauseBetween =
        env("FAKE_TOOL_PAUSE").empty() ? "100" : env("FAKE_TOOL_PAUSE");
    size_t offset = 0;
    std::stringstream chunks(env("FAKE_TOOL_CHUNKS"));
    for (std::string chunk; std::getline(chunks, chunk, ',');) {
        const size_t size = std::min(output.size() - offset, size_t(std::atol(chunk.c_str())));
        if (!writeAll(output.data() + offset, size))
            return 99;
        offset += size;
        pause(pauseBetween);
    }
    if (!writeAll(output.data() + offset, output.size() - offset))
        return 99;
    return std::atoi(env("FAKE_TOOL_EXIT").c_str());
}
