// The real territory-server program as tests run it: started on a free loopback port over a database
// of the test's own, stopped (SIGTERM, as an operator would) when the object ends; its commands
// (config, stats) run the same binary on the same database. The including test program defines
// TERRITORY_SERVER_BINARY, the program's path.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace territory::server::test {

// What one of the server's commands printed, and its exit status (-1 when it did not exit normally).
struct ServerCommandOutcome {
    int status = -1;
    std::string out;
};

class ServerProcess {
public:
    // Starts `territory-server serve --db DB --port 0` and waits for its "listening on URL" line.
    explicit ServerProcess(std::string db) : db_(std::move(db)) {
        out_ = spawn({binary(), "serve", "--db", db_, "--port", "0", "--host", "127.0.0.1"}, pid_);
        // The first line says where it listens; anything else, or nothing within 10 s, means it did
        // not start.
        std::string text;
        char c = 0;
        pollfd ready{out_, POLLIN, 0};
        while (poll(&ready, 1, 10000) > 0 && read(out_, &c, 1) == 1 && c != '\n') text += c;
        const std::string marker = "listening on ";
        const auto at = text.find(marker);
        if (at == std::string::npos) {
            stop();
            throw std::runtime_error("the server on " + db_ + " said \"" + text + "\"");
        }
        url_ = text.substr(at + marker.size());
        while (!url_.empty() && (url_.back() == '\r' || url_.back() == ' ')) url_.pop_back();
        const auto colon = url_.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(url_.c_str() + colon + 1);
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Where the game reaches it ("http://127.0.0.1:PORT"), and the port alone.
    const std::string& url() const { return url_; }
    int port() const { return port_; }
    const std::string& db() const { return db_; }

    // Stops it as an operator would (SIGTERM) and waits for it; its exit status (-1 when it was gone
    // or did not exit normally).
    int stop() {
        int status = -1;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            status = wait(pid_);
            pid_ = -1;
        }
        if (out_ >= 0) {
            close(out_);
            out_ = -1;
        }
        return status;
    }

    // Runs one of the server's commands on this database, e.g. {"config", "set", "K", "V"}.
    ServerCommandOutcome command(std::vector<std::string> words) const {
        std::vector<std::string> args = {binary()};
        args.insert(args.end(), words.begin(), words.end());
        args.insert(args.end(), {"--db", db_});
        ServerCommandOutcome outcome;
        pid_t pid = -1;
        const int out = spawn(args, pid);
        char buffer[4096];
        ssize_t n;
        while ((n = read(out, buffer, sizeof buffer)) > 0) outcome.out.append(buffer, static_cast<std::size_t>(n));
        close(out);
        outcome.status = wait(pid);
        return outcome;
    }

    static std::string binary() { return TERRITORY_SERVER_BINARY; }

private:
    // Starts the program with its standard output on a pipe; gives the pipe's reading end. The program
    // ends with the test (SIGTERM when the test process dies, a crash included), so a failed test
    // never leaves a server behind holding the test runner's output.
    static int spawn(std::vector<std::string> args, pid_t& pid) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe for the server");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid = fork();
        if (pid == 0) {  // the child: only calls that are safe between fork and exec
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(127);
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            close(pipeFds[1]);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(pipeFds[1]);
        if (pid < 0) {
            close(pipeFds[0]);
            throw std::runtime_error("cannot start " + args[0]);
        }
        return pipeFds[0];
    }
    static int wait(pid_t pid) {
        int raw = 0;
        while (waitpid(pid, &raw, 0) < 0) {
            if (errno != EINTR) return -1;
        }
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::string db_;
    std::string url_;
    int port_ = 0;
    pid_t pid_ = -1;
    int out_ = -1;
};

}  // namespace territory::server::test
