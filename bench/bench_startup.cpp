// Cold start to the first usable frame: the program as a user starts it (the tallyra binary,
// against a server address where nothing answers, with no stored login) up to the first frame
// that shows its login page, beside the smallest Qt Quick Controls program with the same style and
// one ApplicationWindow (startup/empty_controls_app.cpp) up to its first frame. Each start is a
// fresh process watched by a library preloaded into it (startup/first_frame_exit.cpp), so the
// program carries no switch for the bench: at that frame it notes the CPU time (user + system, all
// threads), the peak resident memory and the moment; then each stays idle for 3 s and notes the
// memory it holds, the idle memory. Each is a ratio of the program to the baseline, offscreen and
// under Xvfb (started here, skipped when it is not installed); the wall time runs from the spawn to
// that frame.
//
// Both run in alternating rounds (neither always goes first) with their own data, configuration
// and cache folders in one temporary folder kept for the whole run; one start of each before the
// rounds makes the program's local store, so every round is a start but the first, as a shop sees
// every morning. Goals: CPU time to the login page at most 1.5 times the baseline's, idle memory
// at most 1.5 times.
//
//   build/bench/bench_startup   ends with "ratio BM_StartCpu/offscreen = N (+/- S %)" and the
//                               wall, peak and idle memory ratios, for offscreen and Xvfb

#include "startup/first_frame_exit.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

enum class Platform { Offscreen, Xvfb };

const char* platformName(Platform p) {
    return p == Platform::Offscreen ? "offscreen" : "xvfb";
}

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakRssMb = 0;
    double idleRssMb = 0;
    std::string error;
};

constexpr int kIdleMs = 3000;

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

std::string lastLines(const std::string& path, std::size_t maxChars = 2000) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        std::fclose(f);
    }
    return text.size() > maxChars ? text.substr(text.size() - maxChars) : text;
}

// Starts `argv` with `env`, its output to `logPath`, and waits for its end (at most `limit`); the
// preloaded library's notes are read from `reportPath`.
ChildRun runToFirstFrame(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::string& logPath, const std::string& reportPath,
                         std::chrono::seconds limit = std::chrono::seconds(60)) {
    std::remove(reportPath.c_str());
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    ChildRun run;
    const auto start = Clock::now();
    const long long startNs = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    rusage usage{};
    // Polled every millisecond: the starts take hundreds of milliseconds, the same for both sides.
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (Clock::now() - start > limit) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            run.error = argv[0] + std::string(" showed no frame in time; its output: ") + lastLines(logPath);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != kmt::bench::kFirstFrameExitStatus) {
        run.error = argv[0] + std::string(" ended before its page was shown (status ") +
                    std::to_string(status) + "); its output: " + lastLines(logPath);
        return run;
    }
    double cpu = 0;
    long long peakKb = 0, frameNs = 0, idleKb = 0;
    FILE* report = std::fopen(reportPath.c_str(), "r");
    const int read = report ? std::fscanf(report, "%lf %lld %lld %lld", &cpu, &peakKb, &frameNs, &idleKb) : 0;
    if (report)
        std::fclose(report);
    if (read != 4) {
        run.error = argv[0] + std::string(" left no whole report; its output: ") + lastLines(logPath);
        return run;
    }
    run.cpuSeconds = cpu;
    run.wallSeconds = double(frameNs - startNs) / 1e9;
    run.peakRssMb = double(peakKb) / 1024.0;
    run.idleRssMb = double(idleKb) / 1024.0;
    return run;
}

// A private X server for the runs under Xvfb, started on first use and stopped at exit.
class XServer {
public:
    ~XServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // The DISPLAY value, or empty with `error` set.
    std::string display(std::string& error) {
        if (!m_display.empty() || !m_error.empty()) {
            error = m_error;
            return m_display;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = m_error = "pipe failed";
            return {};
        }
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> argv{"Xvfb", "-displayfd",  fd,          "-screen",
                                      "0",    "1280x800x24", "-nolisten", "tcp"};
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            m_pid = 0;
            error = m_error = "Xvfb is not installed";
            return {};
        }
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            error = m_error = "Xvfb did not start";
            return {};
        }
        m_display = ":" + number;
        return m_display;
    }

private:
    pid_t m_pid = 0;
    std::string m_display;
    std::string m_error;
};

XServer& xServer() {
    static XServer server;
    return server;
}

// One measured pair: the program's and the baseline's start.
struct Round {
    ChildRun program;
    ChildRun baseline;
};

// The mean of the rounds' ratios and the half-width of its 95 % interval over it.
struct Ratio {
    double mean = 0;
    double spread = 0;
    double programMean = 0;
    double baselineMean = 0;
};

template <typename Field>
Ratio ratioOf(const std::vector<Round>& rounds, Field field) {
    Ratio r;
    double sum = 0, squares = 0;
    for (const Round& round : rounds) {
        const double m = field(round.program), b = field(round.baseline);
        const double q = b > 0 ? m / b : 0;
        sum += q;
        squares += q * q;
        r.programMean += m;
        r.baselineMean += b;
    }
    const double n = double(rounds.size());
    if (n == 0)
        return r;
    r.mean = sum / n;
    r.programMean /= n;
    r.baselineMean /= n;
    if (n > 1) {
        const double variance = std::max(0.0, (squares - sum * sum / n) / (n - 1));
        r.spread = r.mean > 0 ? 1.96 * std::sqrt(variance / n) / r.mean : 0;
    }
    return r;
}

double cpuOf(const ChildRun& run) {
    return run.cpuSeconds;
}
double wallOf(const ChildRun& run) {
    return run.wallSeconds;
}
double rssOf(const ChildRun& run) {
    return run.peakRssMb;
}
double idleRssOf(const ChildRun& run) {
    return run.idleRssMb;
}

// A port on loopback where nothing listens: the program's requests and probes are refused.
int closedPort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

struct Measured {
    std::vector<Round> rounds;
    std::string error;
};

// The rounds of one platform, run once and shared by its three benchmarks.
const Measured& measure(Platform platform) {
    static std::map<Platform, Measured> done;
    if (const auto found = done.find(platform); found != done.end())
        return found->second;
    Measured& out = done[platform];

    static QTemporaryDir folder;
    const std::string base = folder.path().toStdString() + "/" + platformName(platform);
    for (const char* sub : {"", "/data", "/config", "/cache", "/runtime"})
        mkdir((base + sub).c_str(), 0700);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "QT_QPA_PLATFORM" || name == "DISPLAY" || name == "LD_PRELOAD" ||
            name.rfind("XDG_", 0) == 0 || name.rfind("QML", 0) == 0 || name == "QT_QUICK_BACKEND")
            continue;
        env.push_back(entry);
    }
    env.push_back("LD_PRELOAD=" KMT_FIRST_FRAME_EXIT);
    env.push_back("KMT_FIRST_FRAME_REPORT=" + base + "/report");
    env.push_back("KMT_FIRST_FRAME_IDLE_MS=" + std::to_string(kIdleMs));
    env.push_back("XDG_DATA_HOME=" + base + "/data");
    env.push_back("XDG_CONFIG_HOME=" + base + "/config");
    env.push_back("XDG_CACHE_HOME=" + base + "/cache");
    env.push_back("XDG_RUNTIME_DIR=" + base + "/runtime");
    if (platform == Platform::Offscreen) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    } else {
        const std::string display = xServer().display(out.error);
        if (display.empty())
            return out;
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + display);
    }

    const std::vector<std::string> program{KMT_STARTUP_PROGRAM, "--server",
                                           "http://127.0.0.1:" + std::to_string(closedPort())};
    const std::vector<std::string> baseline{KMT_STARTUP_BASELINE};
    const std::string log = base + "/child.log";
    const std::string report = base + "/report";
    // The program ends at its login page, the baseline at its window's first frame.
    std::vector<std::string> programEnv = env;
    programEnv.push_back("KMT_FIRST_FRAME_PAGE=LoginPage");
    const auto start = [&](const std::vector<std::string>& argv) {
        return runToFirstFrame(argv, &argv == &program ? programEnv : env, log, report);
    };

    // The first start of each makes the store and fills the caches; not counted.
    for (const auto* argv : {&program, &baseline}) {
        const ChildRun first = start(*argv);
        if (!first.error.empty()) {
            out.error = first.error;
            return out;
        }
    }
    constexpr int kMinRounds = 8;
    constexpr int kMaxRounds = 24;
    for (int i = 0; i < kMaxRounds; ++i) {
        Round round;
        if (i % 2 == 0) {
            round.baseline = start(baseline);
            round.program = start(program);
        } else {
            round.program = start(program);
            round.baseline = start(baseline);
        }
        for (const ChildRun* run : {&round.program, &round.baseline})
            if (!run->error.empty()) {
                out.error = run->error;
                return out;
            }
        out.rounds.push_back(round);
        if (int(out.rounds.size()) >= kMinRounds && ratioOf(out.rounds, cpuOf).spread <= 0.03)
            break;
    }
    return out;
}

template <double (*Field)(const ChildRun&)>
void BM_Start(benchmark::State& state, Platform platform, const char* unit, double scale) {
    const Measured& m = measure(platform);
    for (auto _ : state) {
        if (!m.error.empty()) {
            state.SkipWithError(m.error.c_str());
            break;
        }
        state.SetIterationTime(ratioOf(m.rounds, wallOf).programMean);
    }
    if (!m.error.empty())
        return;
    const Ratio r = ratioOf(m.rounds, Field);
    state.counters["ratio"] = r.mean;
    state.counters["ratio_spread_pct"] = 100 * r.spread;
    state.counters["rounds"] = double(m.rounds.size());
    state.counters[std::string("program_") + unit] = scale * r.programMean;
    state.counters[std::string("baseline_") + unit] = scale * r.baselineMean;
}

void registerAll() {
    for (Platform p : {Platform::Offscreen, Platform::Xvfb}) {
        const std::string suffix = std::string("/") + platformName(p);
        benchmark::RegisterBenchmark(("BM_StartCpu" + suffix).c_str(), BM_Start<cpuOf>, p, "ms", 1000.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StartWall" + suffix).c_str(), BM_Start<wallOf>, p, "ms", 1000.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StartPeakRss" + suffix).c_str(), BM_Start<rssOf>, p, "MB", 1.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_StartIdleRss" + suffix).c_str(), BM_Start<idleRssOf>, p, "MB", 1.0)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) {
    registerAll();
    kmt::bench::CounterGoals goals;
    for (const char* platform : {"offscreen", "xvfb"}) {
        goals[std::string("BM_StartCpu/") + platform + "/manual_time"] = 1.5;
        goals[std::string("BM_StartIdleRss/") + platform + "/manual_time"] = 1.5;
    }
    return kmt::bench::runWithRatios(argc, argv, {}, goals);
}
