// Cold start to the first usable frame: the program as a user starts it (the tallyra binary) up to
// the first frame that shows the page the start ends at, beside the smallest Qt Quick Controls program with
// the same style and one ApplicationWindow (startup/empty_controls_app.cpp) up to its first frame. Each start
// is a fresh process watched by a library preloaded into it (startup/first_frame_exit.cpp), so the program
// carries no switch for the bench: at that frame it notes the CPU time (user + system, all threads), the peak
// resident memory and the moment; then each stays idle for 3 s and notes the memory it holds, the idle
// memory. Each is a ratio of the program to the baseline, offscreen and under Xvfb (started here, skipped
// when it is not installed); the wall time runs from the spawn to that frame. Two starts are measured:
//   - the login page: no stored login, against a server address where nothing answers;
//   - the home page after a stored login: the sample server on loopback takes the re-login, and the
//     login is kept in an unlocked keyring of a private D-Bus session (both started here); the
//     first start logs in through the login page as a user would, and makes that stored login.
//
// Both run in alternating rounds (neither always goes first) with their own data, configuration
// and cache folders in one temporary folder kept for the whole run; one start of each before the
// rounds makes the program's local store, so every round is a start but the first, as a shop sees
// every morning. Goals: CPU time to the login page at most 1.5 times the baseline's, idle memory
// at most 1.5 times; the home page's figures have no goal of their own.
//
//   build/bench/bench_startup   ends with "ratio BM_StartCpu/offscreen = N (+/- S %)" and the
//                               wall, peak and idle memory ratios, for offscreen and Xvfb; the
//                               home page's as BM_HomeCpu/offscreen and so on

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
#include <memory>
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

// The page a start ends at.
enum class Target { LoginPage, HomePage };

const char* targetName(Target t) {
    return t == Target::LoginPage ? "login" : "home";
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

// Starts `argv` (looked up on PATH) with `env`, its output to /dev/null, and reads the first line
// it writes to the pipe whose number replaces "{fd}" in an argument; the line is empty when it
// wrote none. `pid` is the started process, 0 when it could not start.
std::string spawnReadingLine(std::vector<std::string> argv, char* const* env, pid_t& pid) {
    pid = 0;
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    for (std::string& a : argv)
        if (const std::size_t at = a.find("{fd}"); at != std::string::npos)
            a.replace(at, 4, std::to_string(fds[1]));
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid = 0;
        return {};
    }
    std::string line;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(fds[0]);
    return line;
}

void stop(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = 0;
}

// A private X server for the runs under Xvfb, started on first use and stopped at exit.
class XServer {
public:
    ~XServer() { stop(m_pid); }

    // The DISPLAY value, or empty with `error` set.
    std::string display(std::string& error) {
        if (m_display.empty() && m_error.empty()) {
            // Xvfb writes its display number once it accepts connections.
            const std::string number = spawnReadingLine(
                {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"}, environ,
                m_pid);
            if (m_pid == 0)
                m_error = "Xvfb is not installed";
            else if (number.empty())
                m_error = "Xvfb did not start";
            else
                m_display = ":" + number;
        }
        error = m_error;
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

// A private D-Bus session with an unlocked gnome-keyring of its own, in `folder`: the program keeps
// its login there. The keyring daemon ends with the bus.
class PrivateKeyring {
public:
    explicit PrivateKeyring(const std::string& folder) {
        const std::string data = folder + "/keyring";
        mkdir(data.c_str(), 0700);
        m_address = spawnReadingLine({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
                                     environ, m_bus);
        if (m_bus == 0 || m_address.empty()) {
            m_error = "no D-Bus session for the keyring (dbus-daemon is not installed)";
            return;
        }
        const std::vector<std::string> env{"PATH=/usr/bin:/bin", "DBUS_SESSION_BUS_ADDRESS=" + m_address,
                                           "XDG_DATA_HOME=" + data, "XDG_RUNTIME_DIR=" + folder + "/runtime"};
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // The password comes on its input; it answers once the keyring is open and goes on in the
        // background.
        int fds[2];
        if (pipe(fds) != 0) {
            m_error = "pipe failed";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char* argv[] = {const_cast<char*>("gnome-keyring-daemon"), const_cast<char*>("--unlock"),
                        const_cast<char*>("--components=secrets"), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        if (spawned == 0 && write(fds[1], "tallyra-bench\n", 14) != 14)
            m_error = "the keyring took no password";
        close(fds[1]);
        int status = 0;
        if (spawned != 0)
            m_error = "gnome-keyring-daemon is not installed";
        else if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            m_error = "gnome-keyring-daemon did not start";
    }
    ~PrivateKeyring() { stop(m_bus); }

    const std::string& address() const { return m_address; }
    const std::string& error() const { return m_error; }

private:
    pid_t m_bus = 0;
    std::string m_address;
    std::string m_error;
};

// The sample server on loopback, and a login of it that has one company (a login of several asks
// which one).
class SampleServer {
public:
    explicit SampleServer(const std::string& folder) {
        const std::string log = folder + "/sample_server.log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char* argv[] = {const_cast<char*>(KMT_SAMPLE_SERVER), const_cast<char*>("--port"),
                        const_cast<char*>("0"), nullptr};
        const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            m_pid = 0;
            m_error = std::string("cannot start the sample server: ") + std::strerror(spawned);
            return;
        }
        // It lists its logins, then its one-time code, once it listens.
        std::string text;
        for (int i = 0; i < 300 && text.find("sample one-time code") == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            text = lastLines(log, 100000);
        }
        std::size_t at = text.find("sample server: ");
        if (at != std::string::npos)
            m_url = text.substr(at + 15, text.find('\n', at) - at - 15);
        at = text.find(" (one company");
        if (at != std::string::npos) {
            const std::size_t line = text.rfind('\n', at) + 1;
            const std::string login = text.substr(line, at - line);
            const std::size_t slash = login.find(" / ");
            if (slash != std::string::npos) {
                m_user = login.substr(login.find_first_not_of(' '), slash - login.find_first_not_of(' '));
                m_password = login.substr(slash + 3);
            }
        }
        if (m_url.empty() || m_user.empty())
            m_error = "the sample server did not start; its output: " + text;
    }
    ~SampleServer() { stop(m_pid); }

    const std::string& url() const { return m_url; }
    const std::string& user() const { return m_user; }
    const std::string& password() const { return m_password; }
    const std::string& error() const { return m_error; }

private:
    pid_t m_pid = 0;
    std::string m_url, m_user, m_password, m_error;
};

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
const Measured& measure(Platform platform, Target target) {
    static std::map<std::pair<Platform, Target>, Measured> done;
    if (const auto found = done.find({platform, target}); found != done.end())
        return found->second;
    Measured& out = done[{platform, target}];

    static QTemporaryDir folder;
    const std::string base =
        folder.path().toStdString() + "/" + platformName(platform) + "-" + targetName(target);
    for (const char* sub : {"", "/data", "/config", "/cache", "/runtime"})
        mkdir((base + sub).c_str(), 0700);

    // The home page's start: its server and keyring live for the whole run of that start's rounds.
    std::unique_ptr<SampleServer> server;
    std::unique_ptr<PrivateKeyring> keyring;
    if (target == Target::HomePage) {
        server = std::make_unique<SampleServer>(base);
        keyring = std::make_unique<PrivateKeyring>(base);
        out.error = !server->error().empty() ? server->error() : keyring->error();
        if (!out.error.empty())
            return out;
    }

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "QT_QPA_PLATFORM" || name == "DISPLAY" || name == "LD_PRELOAD" ||
            name.rfind("XDG_", 0) == 0 || name.rfind("QML", 0) == 0 || name == "QT_QUICK_BACKEND" ||
            (keyring && name == "DBUS_SESSION_BUS_ADDRESS"))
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
    if (keyring)
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + keyring->address());
    if (platform == Platform::Offscreen) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    } else {
        const std::string display = xServer().display(out.error);
        if (display.empty())
            return out;
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + display);
    }

    // Live notifications are off for the home page's start: the broker is not the bench's to reach.
    const std::vector<std::string> program =
        server ? std::vector<std::string>{KMT_STARTUP_PROGRAM, "--server", server->url(), "--broker", ""}
               : std::vector<std::string>{KMT_STARTUP_PROGRAM, "--server",
                                          "http://127.0.0.1:" + std::to_string(closedPort())};
    const std::vector<std::string> baseline{KMT_STARTUP_BASELINE};
    const std::string log = base + "/child.log";
    const std::string report = base + "/report";
    // The program ends at its page, the baseline at its window's first frame.
    std::vector<std::string> programEnv = env;
    // The home page asks the server for this device's name and, as the sample server knows no
    // device of the bench, opens the device-name page over itself before its own first frame: the
    // start ends at the first frame of either.
    programEnv.push_back(target == Target::LoginPage ? "KMT_FIRST_FRAME_PAGE=LoginPage"
                                                     : "KMT_FIRST_FRAME_PAGE=PageBuilderPage,DeviceNamePage");
    const auto start = [&](const std::vector<std::string>& argv) {
        return runToFirstFrame(argv, &argv == &program ? programEnv : env, log, report);
    };

    // The first start of each makes the store and fills the caches; not counted. The home page's
    // first start logs in on the login page, which leads to the home page and keeps the login.
    std::vector<std::string> loginEnv = programEnv;
    if (server) {
        loginEnv.push_back("KMT_FIRST_FRAME_LOGIN_USER=" + server->user());
        loginEnv.push_back("KMT_FIRST_FRAME_LOGIN_PASSWORD=" + server->password());
    }
    for (const ChildRun& first : {runToFirstFrame(program, loginEnv, log, report), start(baseline)})
        if (!first.error.empty()) {
            out.error = first.error;
            return out;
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
void BM_Start(benchmark::State& state, Platform platform, Target target, const char* unit, double scale) {
    const Measured& m = measure(platform, target);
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
    struct Measure {
        const char* name;
        void (*bench)(benchmark::State&, Platform, Target, const char*, double);
        const char* unit;
        double scale;
    };
    const Measure measures[] = {{"Cpu", BM_Start<cpuOf>, "ms", 1000.0},
                                {"Wall", BM_Start<wallOf>, "ms", 1000.0},
                                {"PeakRss", BM_Start<rssOf>, "MB", 1.0},
                                {"IdleRss", BM_Start<idleRssOf>, "MB", 1.0}};
    // The login page's rounds of both platforms first, then the home page's.
    for (Target t : {Target::LoginPage, Target::HomePage})
        for (Platform p : {Platform::Offscreen, Platform::Xvfb})
            for (const Measure& m : measures) {
                const std::string name = std::string(t == Target::LoginPage ? "BM_Start" : "BM_Home") +
                                         m.name + "/" + platformName(p);
                benchmark::RegisterBenchmark(name.c_str(), m.bench, p, t, m.unit, m.scale)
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
