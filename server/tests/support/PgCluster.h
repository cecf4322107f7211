// A throwaway PostgreSQL cluster for one test program: made in a temporary folder on first use,
// listening on 127.0.0.1 on a free port, stopped and removed when the program ends. Where it cannot
// start (no PostgreSQL here, no unprivileged user to run it as root, a failure), whyNotRunning() says
// why, so the PostgreSQL tests can skip with that message. A program that crashes or is killed still
// leaves no server behind: a watchdog process stops the cluster when the program is gone.
#pragma once

#include <memory>
#include <string>

namespace territory::server::test {

class PgCluster {
public:
    // The program's one cluster, started on the first call.
    static PgCluster& shared();

    bool running() const { return running_; }
    // Why the cluster is not running (empty when it is).
    const std::string& whyNotRunning() const { return whyNot_; }

    // Creates a new empty database t_N and returns its libpq URI. Throws std::runtime_error when the
    // cluster is not running or the database cannot be made.
    std::string freshDatabaseUri();
    // The URI of a database of the cluster, as its superuser.
    std::string uriOf(const std::string& database) const;
    int port() const { return port_; }

    ~PgCluster();
    PgCluster(const PgCluster&) = delete;
    PgCluster& operator=(const PgCluster&) = delete;

private:
    PgCluster();
    void start();
    void stop();

    std::string folder_;
    std::string binDir_;
    int port_ = 0;
    int serverPid_ = 0;
    int watchdogPid_ = -1;
    int watchdogPipe_ = -1;
    bool running_ = false;
    std::string whyNot_;
    int databases_ = 0;
};

}  // namespace territory::server::test
