// A reference tool run as a child process in the same bench run, timed as the program's own path
// is: wall time and the child's CPU time, from the kernel's accounting of that one child.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace irx::bench {

struct CommandFigures {
    double seconds = 0;
    double cpuSeconds = 0;
    int exitCode = -1;  // -1: it could not run, or a signal ended it
};

// Runs `argv` (found on PATH) in `folder`, its output thrown away, and waits for it.
inline CommandFigures runTimed(const std::vector<std::string>& argv,
                               const std::filesystem::path& folder) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    CommandFigures figures;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return figures;
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout))
            (void)quiet;
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return figures;
    figures.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto toSeconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    figures.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    if (WIFEXITED(status))
        figures.exitCode = WEXITSTATUS(status);
    return figures;
}

}  // namespace irx::bench
