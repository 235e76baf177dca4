// Runs a command for a test and keeps its exit status and what it printed.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace tessel::support {

struct TRun {
    int Status = -1;    // the exit status, -1 when it did not exit normally
    std::string Output; // standard output and standard error together
};

inline TRun RunCommand(const std::string& command) {
    TRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.Output.append(buffer, read);
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace tessel::support
