/*
 * Plays a run of rounds in several child processes at once and joins their reports into one. Run
 * locks the data folder, Prepare cuts the run into consecutive slices with a copy of that folder
 * each, Spawn starts a process per slice, and WatchUntilDone reads their output until every one
 * has ended. Only then are the report files read and appended in slice order. The first failure is
 * kept in mFailure and stops the other jobs. The work folder is removed only after success, so the
 * logs remain to be read after a failure.
 */
#include "BalanceLab.h"

#ifndef __EMSCRIPTEN__
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/base/FolderLock.h"

extern char** environ;

namespace Fruit {

namespace fs = std::filesystem;

namespace {
// What a job prints on standard output when it has played a round.
constexpr std::string_view kRoundLine = "fruit: lab round ";

// The exit code and the signal number are meaningful only after the matching WIF test, hence the
// order of test and use.
std::string Describe(int pStatus) {
    if (WIFEXITED(pStatus)) return fmt::format("exited with status {}", WEXITSTATUS(pStatus));
    if (WIFSIGNALED(pStatus)) return fmt::format("was killed by signal {} ({})", WTERMSIG(pStatus), ::strsignal(WTERMSIG(pStatus)));
    return fmt::format("ended with wait status {}", pStatus);
}

// The data folder as the run would find it, without its lock and the leftovers of killed writes.
bool CopyDataFolder(const fs::path& pFrom, const fs::path& pTo, std::string& pError) {
    // The calls that take this error code report through it instead of throwing, so each failure
    // ends up in pError.
    std::error_code ec;
    fs::create_directories(pTo, ec);
    if (ec) {
        pError = fmt::format("cannot make {}: {}", pTo.string(), ec.message());
        return false;
    }
    // No source folder is not an error: the job then starts with an empty data folder.
    if (pFrom.empty() || !fs::is_directory(pFrom, ec)) return true;
    // Stepped by hand with increment(ec), because the plain ++ of a range loop would throw on an
    // unreadable folder.
    for (auto it = fs::recursive_directory_iterator(pFrom, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path rel = fs::relative(it->path(), pFrom, ec);
        if (ec) break;
        // The lock is skipped only at the top of the folder, the .tmp files at every depth.
        if (rel == ".lock" || it->path().extension() == ".tmp") continue;
        // The iterator gives a folder before its contents, so the target folder exists by the time
        // its files are copied. Entries that are neither folder nor regular file are left out.
        if (it->is_directory(ec)) fs::create_directories(pTo / rel, ec);
        else if (it->is_regular_file(ec)) fs::copy_file(it->path(), pTo / rel, fs::copy_options::overwrite_existing, ec);
        if (ec) break;
    }
    if (ec) pError = fmt::format("cannot copy the data folder {}: {}", pFrom.string(), ec.message());
    return !ec;
}
} // namespace

// One slice of the run and the process that plays it. Prepare fills the slice and the folder,
// Spawn the pid and the pipe, WatchUntilDone the rest.
struct BalanceLab::Job {
    int index = 0; // from 1
    int first = 0; // the run's index of its first round
    int rounds = 0;
    fs::path folder;
    pid_t pid = -1;
    // The read end of the pipe; -1 before the start and again once it is closed, which takes the
    // job out of the poll list.
    int out = -1; // its standard output
    // Output read so far that does not yet end in a newline.
    std::string pending;
    int done = 0;
    bool ended = false;
    int status = 0;

    // Rounds are shown from 1: first 20 with 10 rounds reads "rounds 21-30".
    std::string Name() const {
        return fmt::format("job {} (rounds {}-{}, pid {})", index, first + 1, first + rounds, static_cast<long long>(pid));
    }
};

BalanceLab::BalanceLab(Options pOptions) : mOptions(std::move(pOptions)) {}

// The running file itself, even when a rebuild has replaced the file at its path meanwhile.
std::string BalanceLab::ThisProgram() { return "/proc/self/exe"; }

bool BalanceLab::Prepare(std::vector<Job>& pJobs) {
    const fs::path base = mOptions.workDir.empty() ? fs::temp_directory_path() : fs::path(mOptions.workDir);
    // mkdtemp writes the unique name over the X's in place, so it needs this writable string,
    // which afterwards holds the real path.
    std::string tmpl = (base / "fruit-lab-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        mFailure = fmt::format("cannot make a folder for the jobs in {}: {}", base.string(), std::strerror(errno));
        return false;
    }
    mRoot = tmpl;
    // Never more jobs than rounds, so no slice is empty. The run must have at least one round, or
    // the bounds of the clamp would cross.
    const int jobs = std::clamp(mOptions.jobs, 1, mOptions.rounds);
    for (int i = 0; i < jobs; ++i) {
        Job job;
        job.index = i + 1;
        // Each slice ends where the next begins, whatever the remainder: 10 rounds over 3 jobs
        // start at 0, 3 and 6 and hold 3, 3 and 4. The product is taken in 64 bits so it cannot
        // overflow.
        job.first = static_cast<int>(static_cast<long long>(mOptions.rounds) * i / jobs);
        job.rounds = static_cast<int>(static_cast<long long>(mOptions.rounds) * (i + 1) / jobs) - job.first;
        job.folder = fs::path(mRoot) / fmt::format("job-{}", job.index);
        // Making the data folder also makes the job folder above it, where the log and the report
        // go.
        if (!CopyDataFolder(mOptions.dataDir, job.folder / "data", mFailure)) return false;
        pJobs.push_back(std::move(job));
    }
    return true;
}

bool BalanceLab::Spawn(Job& pJob) {
    const std::string report = (pJob.folder / "report.json").string();
    const std::string log = (pJob.folder / "log").string();
    std::vector<std::string> args = {mOptions.program,
                                     "--headless",
                                     "--autoplay",
                                     "--seed",
                                     std::to_string(mOptions.seed),
                                     "--rounds",
                                     std::to_string(pJob.rounds),
                                     "--first-round",
                                     std::to_string(pJob.first),
                                     "--data-dir",
                                     (pJob.folder / "data").string(),
                                     "--report",
                                     report};
    args.insert(args.end(), mOptions.passOn.begin(), mOptions.passOn.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the children. The copy that dup2 makes
    // on descriptor 1 does not carry the flag and stays open in the job.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        mFailure = fmt::format("job {}: no pipe: {}", pJob.index, std::strerror(errno));
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns the error number itself, so the message below uses rc and not errno.
    const int rc = ::posix_spawn(&pJob.pid, mOptions.program.c_str(), &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed next, whether or not the start worked: while it stayed
    // open, reading the pipe would never reach its end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        mFailure = fmt::format("job {} could not start {}: {}", pJob.index, mOptions.program, std::strerror(rc));
        return false;
    }
    pJob.out = pipeFds[0];
    return true;
}

void BalanceLab::ShowProgress(int pDone, bool pFinal) {
    if (!mOptions.progress) return;
    const bool terminal = ::isatty(::fileno(mOptions.progress)) != 0;
    // 37 of 50 rounds give 7. Output that is not a terminal gets a new line only when this number
    // changes.
    const int tenth = pDone * 10 / mOptions.rounds;
    if (!terminal && tenth == mShownTenth) return;
    mShownTenth = tenth;
    const int jobs = std::clamp(mOptions.jobs, 1, mOptions.rounds);
    const std::string line = fmt::format("fruit: balance lab: {} of {} rounds over {} job{}", pDone, mOptions.rounds, jobs,
                                         jobs == 1 ? "" : "s");
    // On a terminal the carriage return rewrites the same line, and the last call ends it with a
    // newline. The other format ignores the second string.
    std::fprintf(mOptions.progress, terminal ? "\r%s%s" : "%s\n", line.c_str(), terminal && pFinal ? "\n" : "");
    std::fflush(mOptions.progress);
}

void BalanceLab::WatchUntilDone(std::vector<Job>& pJobs) {
    int total = 0;
    // When Run comes here after a failed start, the loop only drains and reaps the jobs that did
    // start, and shows no progress.
    bool stopping = !mFailure.empty();
    if (!stopping) ShowProgress(0, false);
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<Job*> owners;
        for (Job& job : pJobs)
            if (job.out >= 0) {
                fds.push_back({job.out, POLLIN, 0});
                owners.push_back(&job);
            }
        if (fds.empty()) break;
        // Waits without a time limit. After an interruption revents is still 0 for each entry, so
        // the loop below does nothing and the wait begins again.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // Any event counts, not just POLLIN: a closed pipe may report only a hang-up, and the
            // read then returns 0.
            if (!fds[i].revents) continue;
            Job& job = *owners[i];
            char buffer[4096];
            const ssize_t n = ::read(job.out, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Its output closed: it has ended (or closed it on the way out).
                ::close(job.out);
                job.out = -1;
                // Blocks until the process is really gone and collects its status, so no zombie
                // stays behind.
                while (::waitpid(job.pid, &job.status, 0) < 0 && errno == EINTR) {}
                job.ended = true;
                const bool failed = !WIFEXITED(job.status) || WEXITSTATUS(job.status) != 0;
                // Only the first failure is recorded; the jobs stopped because of it fail too and
                // must not hide the cause. Jobs already collected get no signal, as their pid may
                // belong to another process by now.
                if (failed && !stopping) {
                    mFailure = fmt::format("{} {}; its log is {}", job.Name(), Describe(job.status), (job.folder / "log").string());
                    stopping = true;
                    // The run has failed: the other jobs need not go on.
                    for (Job& other : pJobs)
                        if (!other.ended && other.pid > 0) ::kill(other.pid, SIGTERM);
                }
                continue;
            }
            job.pending.append(buffer, static_cast<std::size_t>(n));
            // A read can stop in mid-line: "fruit: lab rou" waits in pending until "nd 4" and its
            // newline arrive, and is then counted once. Other lines are dropped.
            for (std::size_t end; (end = job.pending.find('\n')) != std::string::npos;) {
                if (job.pending.compare(0, kRoundLine.size(), kRoundLine) == 0) {
                    ++job.done;
                    ++total;
                }
                job.pending.erase(0, end + 1);
            }
            if (!stopping) ShowProgress(total, false);
        }
    }
    if (!stopping) ShowProgress(total, true);
}

bool BalanceLab::Run(AutoplayReport& pOut) {
    // The run's data folder stays as it is while the jobs copy it.
    std::unique_ptr<Eng::FolderLock> lock;
    // The lock is held until Run returns. Only the InUse state stops the run.
    if (!mOptions.dataDir.empty()) {
        lock = std::make_unique<Eng::FolderLock>(mOptions.dataDir);
        if (lock->state() == Eng::FolderLock::State::InUse) {
            mFailure = fmt::format("the data folder {} is in use by another game ({})", mOptions.dataDir, lock->detail());
            return false;
        }
    }
    std::vector<Job> jobs;
    bool ok = Prepare(jobs);
    for (std::size_t i = 0; ok && i < jobs.size(); ++i) ok = Spawn(jobs[i]);
    if (!ok) {
        // Those that started are stopped.
        for (Job& job : jobs)
            if (job.pid > 0) ::kill(job.pid, SIGTERM);
    }
    // Needed after a failed start as well, since this is where the stopped jobs are waited for and
    // their pipes closed.
    WatchUntilDone(jobs);
    ok = ok && mFailure.empty();

    // Begins empty at round index 0, so Append accepts the parts only in job order and without a
    // gap.
    AutoplayReport joined;
    joined.seed = mOptions.seed;
    for (std::size_t i = 0; ok && i < jobs.size(); ++i) {
        const Job& job = jobs[i];
        const fs::path file = job.folder / "report.json";
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // When the file did not open, the condition below stops at its first test and this text is
        // the reason given.
        std::string error = in ? "" : "it was not written";
        AutoplayReport part;
        // The count is checked last, when error is still empty, which is how the next line knows
        // to write its own reason. A short part has by then been appended, but joined is thrown
        // away on failure.
        if (!in || !AutoplayReport::Parse(text.str(), part, error) || !joined.Append(part, error) ||
            static_cast<int>(part.rounds.size()) != job.rounds) {
            if (error.empty()) error = fmt::format("it holds {} of its {} rounds", part.rounds.size(), job.rounds);
            mFailure = fmt::format("{}: its report {} cannot be used: {}", job.Name(), file.string(), error);
            ok = false;
        }
    }
    if (ok) {
        pOut = std::move(joined);
        std::error_code ec;
        // An error while cleaning up is ignored, as the result is already complete.
        fs::remove_all(mRoot, ec);
    }
    return ok;
}

} // namespace Fruit
#endif
