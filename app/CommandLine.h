#pragma once
// The program's options.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    int frames = -1;          // -1: run until quit
    double fixedDt = 0;       // 0: real clock
    // --date: the virtual clock's calendar start, milliseconds since 1970 (read as UTC).
    std::optional<int64_t> dateUtcMs;
    std::optional<uint32_t> seed;  // the random source's seed; unset: fixed under --fixed-dt
    std::string scene;        // start scene instead of the first in the build
    int level = 0;            // 0: keep the stored current level
    std::string profile;      // preference folder
    std::string logFile;
    std::string inputFile;
    std::string recordInputFile;  // --record-input: what the run applies, written as an --input script
    std::string screenshot;
    int width = 1280, height = 720;
    std::string platform = "desktop";
    bool dev = false;
    bool help = false;

    // Parses argv; on a bad option returns the message to print.
    std::optional<std::string> Parse(int argc, char** argv);
    static const char* Usage();
};
