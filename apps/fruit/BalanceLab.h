#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "AutoplayReport.h"

namespace Fruit {

// Many autoplayed rounds over several processes: job i plays its share of the rounds, numbered as
// in the whole run, in a child process of its own (the same program, headless, its own copy of
// the data folder, its report in that folder), and the reports are joined in round order. Each
// round is decided by the seed and its index (AutoplayBot), so the joined report has the rounds
// and numbers of a one-process run; the frames, wall time and peak memory are the processes'.
class BalanceLab {
public:
    struct Options {
        std::string program;             // what each job runs: this program (/proc/self/exe)
        std::vector<std::string> passOn; // flags every job gets as well (settings, bundles)
        int rounds = 1;
        int jobs = 1;
        unsigned seed = 1;
        std::string dataDir;          // copied into each job's folder ("" or missing: none)
        std::string workDir;          // where the jobs' folders go ("": the temporary folder)
        std::FILE* progress = stdout; // one line rewritten on a terminal, else a line per tenth
    };

    explicit BalanceLab(Options pOptions);

    // Runs every job and joins their reports into pOut. False when a job failed or its report
    // cannot be read; failure() then says which job and why, in one line, and the job's folder
    // (its log) is kept.
    bool Run(AutoplayReport& pOut);
    const std::string& failure() const { return mFailure; }

    // The program this process runs, for its jobs.
    static std::string ThisProgram();

private:
    struct Job;

    bool Prepare(std::vector<Job>& pJobs);
    bool Spawn(Job& pJob);
    void WatchUntilDone(std::vector<Job>& pJobs);
    void ShowProgress(int pDone, bool pFinal);

    Options mOptions;
    std::string mRoot;
    std::string mFailure;
    int mShownTenth = -1;
};

} // namespace Fruit
