// The benchmarks' main: the usual console report, then the comparisons the project tracks, each
// as our cost against its plain-C++ reference measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Comparison {
    const char* ours;
    const char* reference;
    const char* what;
};

// Event dispatch by id against a vector of std::function found by id in a hash map.
const Comparison kComparisons[] = {
    {"BM_DispatchEventManager/1", "BM_DispatchFunctionVectorById/1", "dispatch, 1 listener"},
    {"BM_DispatchEventManager/10", "BM_DispatchFunctionVectorById/10", "dispatch, 10 listeners"},
};

class ComparingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& pRuns) override {
        ConsoleReporter::ReportRuns(pRuns);
        // Repeated benchmarks count by their fastest repetition: on a busy machine a burst of
        // other work slows one repetition, not the cost of the code.
        for (const Run& run : pRuns) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            std::string name = run.benchmark_name();
            if (const std::size_t at = name.find("/repeats:"); at != std::string::npos) name.erase(at);
            const double ns = run.GetAdjustedCPUTime(); // nanoseconds by default
            auto [it, added] = mCpuNs.emplace(name, ns);
            if (!added && ns < it->second) it->second = ns;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Comparison& c : kComparisons) {
            auto ours = mCpuNs.find(c.ours), reference = mCpuNs.find(c.reference);
            if (ours == mCpuNs.end() || reference == mCpuNs.end() || reference->second <= 0) continue;
            std::printf("%-24s %7.2f ns vs %7.2f ns std::function look-up: %.2fx\n", c.what, ours->second, reference->second,
                        ours->second / reference->second);
        }
    }

private:
    std::map<std::string, double> mCpuNs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
