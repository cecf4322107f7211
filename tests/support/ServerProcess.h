// The game server as the end-to-end tests run it: build/territory-server started on a free loopback
// port over a database of the test's own, stopped (SIGTERM, as an operator would) when the object
// ends. The server's own commands (config, stats) run the same binary on the same database.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace territory::test {

// Runs the server binary with these arguments and gives what it printed and its exit status.
struct ServerCommandOutcome {
    int status = -1;
    std::string out;
};

class ServerProcess {
public:
    // Starts `territory-server serve --db DB --port 0` and waits for its "listening on URL" line.
    explicit ServerProcess(std::string db) : db_(std::move(db)) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe for the server");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        std::vector<std::string> args = {binary(), "serve", "--db", db_, "--port", "0", "--host", "127.0.0.1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        if (spawned != 0) {
            close(pipeFds[0]);
            throw std::runtime_error("cannot start " + binary());
        }
        out_ = fdopen(pipeFds[0], "r");
        // The first line says where it listens; anything else (or nothing) means it did not start.
        char line[512];
        if (!out_ || !fgets(line, sizeof line, out_)) {
            stop();
            throw std::runtime_error("the server did not start on " + db_);
        }
        const std::string text(line);
        const std::string marker = "listening on ";
        const auto at = text.find(marker);
        if (at == std::string::npos) {
            stop();
            throw std::runtime_error("the server said " + text);
        }
        url_ = text.substr(at + marker.size());
        while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r' || url_.back() == ' ')) url_.pop_back();
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Where the game reaches it ("http://127.0.0.1:PORT").
    const std::string& url() const { return url_; }
    const std::string& db() const { return db_; }

    // Stops it as an operator would (SIGTERM) and waits for it; its exit status (-1 when it was gone).
    int stop() {
        int status = -1;
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int raw = 0;
            while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
            }
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
            pid_ = -1;
        }
        if (out_) {
            fclose(out_);
            out_ = nullptr;
        }
        return status;
    }

    // Runs one of the server's commands on this database, e.g. {"config", "set", "K", "V"}.
    ServerCommandOutcome command(std::vector<std::string> words) const {
        std::vector<std::string> args = {binary()};
        args.insert(args.end(), words.begin(), words.end());
        args.insert(args.end(), {"--db", db_});
        return run(args);
    }

    static std::string binary() { return TERRITORY_SERVER_BINARY; }

private:
    static ServerCommandOutcome run(std::vector<std::string> args) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) throw std::runtime_error("cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        ServerCommandOutcome outcome;
        if (spawned != 0) {
            close(pipeFds[0]);
            return outcome;
        }
        char buffer[4096];
        ssize_t n;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) outcome.out.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        int raw = 0;
        while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
        }
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return outcome;
    }

    std::string db_;
    std::string url_;
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

}  // namespace territory::test
