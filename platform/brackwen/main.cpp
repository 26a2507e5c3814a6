// Brackwen.exe: stands in for the trusted-list update program. It updates nothing: it
// says so on standard output, appends its arguments as one line to the file that
// BRACKWEN_LOG names (when set) and exits 0. BRACKWEN_DELAY_MS makes it take its time
// first, so a caller that does not wait for it can be told apart.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char *argv[])
{
    if (const char *delay = std::getenv("BRACKWEN_DELAY_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));

    std::string line = "Brackwen.exe";
    for (int i = 1; i < argc; ++i) {
        line += ' ';
        line += argv[i];
    }
    std::printf("Brackwen (stand-in): no trusted list was downloaded. Arguments:%s\n",
                line.substr(std::string("Brackwen.exe").size()).c_str());

    if (const char *log = std::getenv("BRACKWEN_LOG")) {
        if (std::FILE *file = std::fopen(log, "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
    return 0;
}
