// What the file benches measure of their own process: memory from /proc, CPU time, and a
// folder for the files they write.
#pragma once

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace irx::bench {

// $IRX_BENCH_DIR, or `name` in the temporary folder; created when missing.
inline std::filesystem::path benchFolder(const std::string& name) {
    const char* env = std::getenv("IRX_BENCH_DIR");
    const std::filesystem::path folder =
        env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Megabytes from a line of /proc/self/status, e.g. "VmRSS:" or "VmHWM:".
inline double statusMB(const char* key) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::string_view(line).starts_with(key))
            std::sscanf(line + std::strlen(key), "%ld", &kb);
    }
    std::fclose(status);
    return static_cast<double>(kb) / 1024.0;
}

// Starts the peak memory afresh (the kernel resets VmHWM to the current size).
inline void resetPeak() {
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// CPU time of this process: the machine is shared, and wall time also counts waits for others.
inline double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace irx::bench
