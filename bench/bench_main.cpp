// The benchmarks' entry point: Google Benchmark's console report, then each painting figure
// as a multiple of its plain-loop twin, with the goals those multiples are held to.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The goals for painting: a full repaint of the largest field within 3x of plain loops over
// the same pixels, at density 1 and at 2, a press within 2x of plain loops over its two
// places; 0 for none.
double GoalOf(const std::string& name) {
    if (name == "DrawField/N:6" || name == "DrawField@2x/N:6")
        return 3.0;
    return name.rfind("Press/", 0) == 0 ? 2.0 : 0.0;
}

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the median stands for the benchmark; without, its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = run.run_name.str();
            if (median || !Medians.count(name))
                Nanoseconds[name] = run.GetAdjustedRealTime() /
                                    benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            if (median)
                Medians[name] = true;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::string report = "\nPainting against plain loops over the same pixels:\n";
        for (const auto& [plainName, plain] : Nanoseconds) {
            if (plainName.rfind("Plain", 0) != 0)
                continue;
            const std::string name = plainName.substr(5);
            const auto found = Nanoseconds.find(name);
            if (found == Nanoseconds.end() || plain <= 0)
                continue;
            const double ratio = found->second / plain;
            char line[160];
            std::snprintf(line, sizeof line, "  %-16s %10.0f ns  plain %9.0f ns  %6.2fx",
                          name.c_str(), found->second, plain, ratio);
            report += line;
            if (const double goal = GoalOf(name); goal > 0) {
                std::snprintf(line, sizeof line, "  %s %.0fx", ratio <= goal ? "within" : "MISSED",
                              goal);
                report += line;
            }
            report += "\n";
        }
        GetOutputStream() << report;
    }

private:
    std::map<std::string, double> Nanoseconds;
    std::map<std::string, bool> Medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Colour only on a terminal: --benchmark_color reaches Google Benchmark's own reporter only.
    TRatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
