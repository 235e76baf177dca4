// Runs a program for a test and keeps its exit status and what it printed, on Linux through the
// shell and on Windows through cmd.exe.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace tessel::support {

struct TRun {
    int Status = -1;    // the exit status, -1 when it did not exit normally
    std::string Output; // standard output and standard error together
};

// A path as one argument of the command line. On Windows it is made absolute in Windows' own
// form: cmd.exe takes a path beginning with a slash for an option.
inline std::string Quoted(const std::filesystem::path& path) {
#ifdef _WIN32
    return '"' + std::filesystem::absolute(path).make_preferred().string() + '"';
#else
    return '"' + path.string() + '"';
#endif
}

// Runs the program with the arguments, already quoted where they need it.
inline TRun RunProgram(const std::filesystem::path& program, const std::string& arguments) {
    std::string command = Quoted(program) + " " + arguments + " 2>&1";
    TRun run;
#ifdef _WIN32
    // cmd.exe takes away the first and the last quote of a command that has more than two:
    // quoted once more, the program's path keeps its own. Read as text, the programs' line
    // ends come as on Linux.
    FILE* pipe = _popen(('"' + command + '"').c_str(), "r");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    if (!pipe)
        return run;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.Output.append(buffer, read);
#ifdef _WIN32
    run.Status = _pclose(pipe); // the exit code itself
#else
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return run;
}

} // namespace tessel::support
