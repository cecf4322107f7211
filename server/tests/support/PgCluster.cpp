#include "support/PgCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <libpq-fe.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <tuple>
#include <stdexcept>
#include <vector>

namespace territory::server::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSuperuser = "territory";

// The newest PostgreSQL's programs folder (Debian keeps each version under /usr/lib/postgresql/N/bin).
std::optional<std::string> findBinDir() {
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && fs::exists(entry.path() / "bin" / "pg_ctl"))
            found.push_back(entry.path() / "bin");
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back().string();
}

// PostgreSQL refuses to run as root: tests run as root on the build machines, so its programs run as
// this user instead.
struct RunAs {
    uid_t uid;
    gid_t gid;
};

std::optional<RunAs> unprivilegedUser() {
    for (const char* name : {"postgres", "nobody"}) {
        if (const passwd* user = getpwnam(name); user && user->pw_uid != 0) return RunAs{user->pw_uid, user->pw_gid};
    }
    return std::nullopt;
}

int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// A program's argument vector and environment, made before fork: between fork and exec a threaded
// program may only make system calls.
struct Command {
    explicit Command(const std::vector<std::string>& words) : arguments(words) {
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
    }
    std::vector<std::string> arguments;
    std::vector<char*> argv;
};

char kPath[] = "PATH=/usr/bin:/bin";
char kLocale[] = "LC_ALL=C";
char* kEnvironment[] = {kPath, kLocale, nullptr};

// In a forked child: output to log, nothing else of the test program's open files (its sockets would
// otherwise stay open in the database server), the folder as working directory, keepFd moved to 3.
void prepareChild(int log, const char* folder, int keepFd) {
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    int firstClosed = 3;
    if (keepFd >= 0) {
        dup2(keepFd, 3);
        firstClosed = 4;
    }
    close_range(static_cast<unsigned>(firstClosed), ~0U, 0);
    if (chdir(folder) != 0) _exit(125);
}

[[noreturn]] void becomeAndRun(const std::optional<RunAs>& runAs, Command& command) {
    if (runAs && (setgroups(0, nullptr) != 0 || setgid(runAs->gid) != 0 || setuid(runAs->uid) != 0)) _exit(126);
    execve(command.argv[0], command.argv.data(), kEnvironment);
    _exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program with these arguments (no shell) in folder, as runAs when given, its output appended to
// the folder's commands.log. Returns its exit status, or -1 when it could not run.
int runProgram(const std::vector<std::string>& arguments, const std::optional<RunAs>& runAs, const std::string& folder) {
    Command command(arguments);
    int log = open((folder + "/commands.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        prepareChild(log, folder.c_str(), -1);
        becomeAndRun(runAs, command);
    }
    close(log);
    return pid < 0 ? -1 : waitFor(pid);
}

// A process that waits for this program to end, however it ends (a crash, a kill), and then stops the
// cluster and removes its folder, so no test run leaves a database server behind. Returns its pid and
// the pipe end this program holds open until then.
std::pair<pid_t, int> startWatchdog(const std::string& pgCtl, const std::string& folder, const std::optional<RunAs>& runAs) {
    Command stop({pgCtl, "-D", folder + "/data", "-m", "fast", "-w", "stop"});
    Command remove({"/bin/rm", "-rf", "--", folder});
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return {-1, -1};
    int log = open((folder + "/commands.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_t pid = fork();
    if (pid == 0) {
        prepareChild(log, "/", ends[0]);
        char byte;
        for (;;) {
            ssize_t got = read(3, &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
        pid_t stopper = fork();
        if (stopper == 0) becomeAndRun(runAs, stop);
        if (stopper > 0) waitpid(stopper, nullptr, 0);
        execve(remove.argv[0], remove.argv.data(), kEnvironment);
        _exit(127);
    }
    close(ends[0]);
    if (log >= 0) close(log);
    if (pid < 0) {
        close(ends[1]);
        return {-1, -1};
    }
    return {pid, ends[1]};
}

std::string tail(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string all = text.str();
    return all.size() > 1500 ? all.substr(all.size() - 1500) : all;
}

}  // namespace

PgCluster& PgCluster::shared() {
    static PgCluster cluster;
    return cluster;
}

PgCluster::PgCluster() {
    start();
}

PgCluster::~PgCluster() {
    stop();
}

void PgCluster::start() {
    auto bin = findBinDir();
    if (!bin) {
        whyNot_ = "PostgreSQL is not installed here (no initdb and pg_ctl under /usr/lib/postgresql/*/bin)";
        return;
    }
    binDir_ = *bin;
    std::optional<RunAs> runAs;
    if (geteuid() == 0) {
        runAs = unprivilegedUser();
        if (!runAs) {
            whyNot_ = "PostgreSQL refuses to run as root and there is no unprivileged user (postgres, nobody) to run it as";
            return;
        }
    }
    std::string pattern = (fs::temp_directory_path() / "territory-pg-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        whyNot_ = "cannot make a temporary folder for the PostgreSQL cluster";
        return;
    }
    folder_ = name.data();
    if (runAs && chown(folder_.c_str(), runAs->uid, runAs->gid) != 0) {
        whyNot_ = "cannot hand the cluster's folder to the unprivileged user";
        return;
    }
    const std::string data = folder_ + "/data";
    const std::string log = folder_ + "/commands.log";
    if (runProgram({binDir_ + "/initdb", "-D", data, "-U", kSuperuser, "--auth=trust", "-E", "UTF8", "--locale=C",
                    "--no-sync"},
                   runAs, folder_) != 0) {
        whyNot_ = "initdb failed: " + tail(log);
        return;
    }
    // pg_ctl leaves the server running on its own; adopting it lets this program reap it after the stop
    // instead of leaving a zombie to a container's init that never waits for its children.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = freePort();
        {
            // The last setting of a name wins, so each attempt just appends its port.
            std::ofstream conf(data + "/postgresql.conf", std::ios::app);
            conf << "\nlisten_addresses = '127.0.0.1'\nport = " << port_ << "\nunix_socket_directories = '" << folder_
                 << "'\nfsync = off\nsynchronous_commit = off\nfull_page_writes = off\nmax_connections = 200\n";
        }
        running_ = runProgram({binDir_ + "/pg_ctl", "-D", data, "-l", folder_ + "/server.log", "-w", "-t", "60", "start"},
                              runAs, folder_) == 0;
    }
    if (!running_) {
        whyNot_ = "pg_ctl start failed: " + tail(log) + tail(folder_ + "/server.log");
        return;
    }
    std::ifstream pidFile(data + "/postmaster.pid");
    pidFile >> serverPid_;
    std::tie(watchdogPid_, watchdogPipe_) = startWatchdog(binDir_ + "/pg_ctl", folder_, runAs);
}

void PgCluster::stop() {
    if (running_) {
        std::optional<RunAs> runAs;
        if (geteuid() == 0) runAs = unprivilegedUser();
        if (runProgram({binDir_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"}, runAs, folder_) == 0 &&
            serverPid_ > 0)
            waitpid(serverPid_, nullptr, 0);
        running_ = false;
    }
    if (watchdogPid_ > 0) {
        kill(watchdogPid_, SIGKILL);
        waitpid(watchdogPid_, nullptr, 0);
        close(watchdogPipe_);
    }
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
}

std::string PgCluster::uriOf(const std::string& database) const {
    return "postgresql://" + std::string(kSuperuser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PgCluster::freshDatabaseUri() {
    if (!running_) throw std::runtime_error("the PostgreSQL cluster is not running: " + whyNot_);
    static std::mutex creating;
    std::lock_guard lock(creating);
    const std::string database = "t_" + std::to_string(++databases_);
    PGconn* admin = PQconnectdb(uriOf("postgres").c_str());
    std::string why;
    if (PQstatus(admin) != CONNECTION_OK) {
        why = PQerrorMessage(admin);
    } else {
        // A name of our own making (t_ and a number): nothing from outside reaches this statement.
        PGresult* result = PQexecParams(admin, ("CREATE DATABASE " + database).c_str(), 0, nullptr, nullptr, nullptr,
                                        nullptr, 0);
        if (PQresultStatus(result) != PGRES_COMMAND_OK) why = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(admin);
    if (!why.empty()) throw std::runtime_error("cannot create the test database " + database + ": " + why);
    return uriOf(database);
}

}  // namespace territory::server::test
