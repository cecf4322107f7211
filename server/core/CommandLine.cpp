/*
 * Turns the words of a command line into one run of the server, a change to its configuration or a
 * statistics report, and the outcome into an exit status. Each command first sorts its words and
 * options with one shared parser and checks them, then opens and migrates the store, and only then
 * does its work, so a mistyped command leaves the database untouched. Errors travel as exceptions
 * to the entry point at the bottom, which picks the exit status by their type. Serving adds two
 * helper threads beside the HTTP server, one waiting for a stop signal and one clearing expired
 * data; both are joined before a normal return.
 */
#include "core/CommandLine.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "core/ApiError.h"
#include "core/HttpServer.h"
#include "core/Log.h"
#include "core/Service.h"
#include "core/Stats.h"
#include "core/Validation.h"

namespace territory::server {
namespace {

// The defaults in this text are written out again in serve() and dbArgument(), so a change to one
// needs the other.
constexpr const char* kUsage = R"(usage:
  territory-server [serve] [--db DB] [--port P] [--host HOST] [--threads N]
                   [--max-failures-per-account N] [--max-failures-per-address N]
                   [--trust-forwarded-for]
      migrates the database and serves the game until SIGINT or SIGTERM; prints
      "listening on http://HOST:PORT" when ready (--port 0 picks a free port)
  territory-server config set KEY VALUE [--db DB]
  territory-server config unset KEY [--db DB]
  territory-server config list [--db DB]
      the remote configuration values the game reads at start
  territory-server stats [--db DB] [--json]
      per level: battles started and finished, win rate, median time
  territory-server --help

  DB is sqlite:FILE (default sqlite:territory-server.db) or postgresql://USER@HOST:PORT/NAME.
  Defaults: --host 127.0.0.1, --port 8090, --max-failures-per-account 10,
  --max-failures-per-address 50.
)";

// A type of its own, so that runCommandLine can tell a bad command line (status 2) from a failure
// at work (status 1).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The options of a command line and the words that are not options, in order.
struct ParsedArgs {
    std::map<std::string, std::string> values;  // "--db" -> "sqlite:x"
    std::map<std::string, bool> flags;          // "--json" -> true
    std::vector<std::string> words;
};

// Accepts a value as "--port 80" or "--port=80". A repeated option keeps its last value, and an
// option in neither list is refused.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                     const std::vector<std::string>& flagOptions) {
    const auto known = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    ParsedArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a leading "--" makes an option, so "-x" counts as a word.
        if (arg.rfind("--", 0) != 0) {
            parsed.words.push_back(arg);
            continue;
        }
        const auto equals = arg.find('=');
        // Without "=", equals is npos and substr returns the whole argument.
        const std::string name = arg.substr(0, equals);
        // A flag takes no value: "--json=1" fails this test, is no value option either, and ends
        // as an unknown option.
        if (known(flagOptions, name) && equals == std::string::npos) {
            parsed.flags[name] = true;
        } else if (known(valueOptions, name)) {
            if (equals != std::string::npos) {
                parsed.values[name] = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like and skipped by the loop: "--db
                // --json" makes "--json" the database.
                parsed.values[name] = args[++i];
            } else {
                throw UsageError(name + " needs a value");
            }
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    return parsed;
}

// The range applies only to a number that was typed; the fallback is returned unchecked and may
// lie outside it.
int parseNumber(const ParsedArgs& parsed, const std::string& name, int fallback, int low, int high) {
    const auto it = parsed.values.find(name);
    if (it == parsed.values.end()) return fallback;
    int number = 0;
    const std::string& text = it->second;
    // from_chars stops at the first character that does not fit, so for "80x" it reads 80 and end
    // points at the "x"; comparing end with the end of the text refuses that. Empty text and
    // numbers too large for an int come back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high)
        throw UsageError(name + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + text + "\"");
    return number;
}

std::string dbArgument(const ParsedArgs& parsed) {
    const auto it = parsed.values.find("--db");
    return it == parsed.values.end() ? "sqlite:territory-server.db" : it->second;
}

// The kind of database for the log: a PostgreSQL address may carry a password.
std::string dbKind(const std::string& db) { return db.rfind("sqlite:", 0) == 0 ? "sqlite" : "postgresql"; }

std::unique_ptr<IStore> openMigratedStore(const std::string& db) {
    std::unique_ptr<IStore> store;
    try {
        store = openStore(db);
    } catch (const std::invalid_argument& error) {
        // An address that openStore rejects as an invalid argument is the user's mistake and exits
        // with 2; a failing migration lies outside the try and exits with 1.
        throw UsageError(std::string("--db: ") + error.what());
    }
    store->migrate();
    return store;
}

// Removes expired sessions and codes every ten minutes until stopped.
class Housekeeping {
public:
    // The first removal runs at once, not after ten minutes. The mutex is released while the
    // service works, so the destructor can set the flag meanwhile, and the service must outlive
    // this object.
    explicit Housekeeping(Service& service)
        : thread_([this, &service] {
              std::unique_lock lock(mutex_);
              while (!stopped_) {
                  lock.unlock();
                  try {
                      const int removed = service.removeExpired();
                      if (removed > 0) logLine("removed " + std::to_string(removed) + " expired sessions and codes");
                  } catch (const std::exception& error) {
                      // An exception leaving a thread's function would end the whole process, so a
                      // failed round is logged and the next one tries again.
                      logLine(std::string("housekeeping failed: ") + error.what());
                  }
                  lock.lock();
                  // The predicate is tested before sleeping, so a stop requested during the
                  // removal is noticed without waiting ten minutes.
                  wake_.wait_for(lock, std::chrono::minutes(10), [this] { return stopped_; });
              }
          }) {}
    // Setting the flag under the mutex keeps it from slipping in between the thread's test and its
    // sleep, where the wake-up would be lost. The join still waits for a removal in progress.
    ~Housekeeping() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    // Declared last because members are initialised in this order: the thread uses the other three
    // as soon as it starts.
    std::thread thread_;
};

// SIGINT and SIGTERM blocked in the calling thread, so that every thread it starts from then on
// inherits the blocked mask and no worker is interrupted in the middle of a request; one waiting thread
// takes them. A start that fails before that thread runs puts the caller's mask back: the command line
// also runs inside other programs.
class StopSignalsBlocked {
public:
    StopSignalsBlocked() {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, &previous_);
    }
    ~StopSignalsBlocked() {
        if (!kept_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    // A copy would put the old mask back a second time from its own destructor.
    StopSignalsBlocked(const StopSignalsBlocked&) = delete;
    StopSignalsBlocked& operator=(const StopSignalsBlocked&) = delete;

    const sigset_t* signals() const { return &signals_; }
    // The waiting thread runs: the signals stay blocked for good.
    void keep() { kept_ = true; }

private:
    sigset_t signals_;
    sigset_t previous_;
    bool kept_ = false;
};

int serve(const std::vector<std::string>& args, std::ostream& out) {
    const ParsedArgs parsed =
        parseArgs(args,
                  {"--db", "--port", "--host", "--threads", "--max-failures-per-account", "--max-failures-per-address"},
                  {"--trust-forwarded-for"});
    if (!parsed.words.empty()) throw UsageError("serve takes no word \"" + parsed.words.front() + "\"");
    HttpOptions http;
    http.port = parseNumber(parsed, "--port", 8090, 0, 65535);
    // 0 means the option was absent, since a typed 0 is below the lowest value allowed.
    http.threads = parseNumber(parsed, "--threads", 0, 1, 1024);
    http.trustForwardedFor = parsed.flags.count("--trust-forwarded-for") > 0;
    if (const auto host = parsed.values.find("--host"); host != parsed.values.end()) http.host = host->second;
    // "--host=" passes the parser with an empty value and is caught here.
    if (http.host.empty()) throw UsageError("--host needs an address");
    ServiceOptions options;
    options.maxFailuresPerAccount = parseNumber(parsed, "--max-failures-per-account", 10, 1, 1000000000);
    options.maxFailuresPerAddress = parseNumber(parsed, "--max-failures-per-address", 50, 1, 1000000000);
    const std::string db = dbArgument(parsed);

    // Must come before the store, service and server are made, so that threads they may start
    // inherit the mask.
    StopSignalsBlocked stopSignals;
    auto store = openMigratedStore(db);
    Service service(*store, options);
    HttpServer server(service, http);
    // Binding comes before the announcement because with --port 0 the real port is known only now.
    // If it throws, the caller's signal mask is restored.
    const int port = server.bind();

    std::atomic<bool> signalled{false};
    std::thread signalWaiter([&] {
        int signal = 0;
        // sigwait needs the signals blocked in the waiting thread, which inherits that from this
        // one.
        sigwait(stopSignals.signals(), &signal);
        // Set before the stop, so that when serve() returns because of it the flag is already
        // true.
        signalled = true;
        server.stop();
    });
    stopSignals.keep();
    logLine("serving on http://" + http.host + ":" + std::to_string(port) + " over " + dbKind(db));
    // endl flushes, so a program reading this line through a pipe gets it as soon as the port is
    // bound.
    out << "listening on http://" << http.host << ":" << port << std::endl;
    {
        // The inner block ends the housekeeping as soon as serving does, while the service and
        // store still exist.
        Housekeeping housekeeping(service);
        server.serve();
    }
    // If serving ended without a signal, the waiter is still in sigwait and the join would hang. A
    // SIGTERM sent to that thread alone releases it; being blocked, it stays pending even if the
    // waiter has not reached sigwait yet.
    if (!signalled) pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    logLine("stopped");
    return 0;
}

int config(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedArgs parsed = parseArgs(args, {"--db"}, {});
    const auto& words = parsed.words;
    if (words.empty()) throw UsageError("config needs set, unset or list");
    const std::string& action = words[0];
    // The number of words including the action itself, with 0 marking an unknown action: "config
    // set KEY" has 2 where 3 are expected.
    const std::size_t expected = action == "set" ? 3 : action == "unset" ? 2 : action == "list" ? 1 : 0;
    if (expected == 0) throw UsageError("config takes set, unset or list, not \"" + action + "\"");
    if (words.size() != expected) {
        throw UsageError(action == "set" ? "config set takes KEY VALUE"
                         : action == "unset" ? "config unset takes KEY" : "config list takes no word");
    }
    try {
        // words[1] and words[2] exist here because the count was checked above.
        if (action != "list") checkConfigKey(words[1]);
        if (action == "set") checkConfigValue(words[2]);
    } catch (const ApiError& error) {
        // Rethrown as a usage error so that a bad key or value exits with 2 instead of 1.
        throw UsageError(error.what());
    }

    auto store = openMigratedStore(dbArgument(parsed));
    Service service(*store);
    if (action == "set") {
        service.setConfig(words[1], words[2]);
        out << words[1] << "=" << words[2] << "\n";
    } else if (action == "unset") {
        // Unsetting a key that has no value reports failure, so a script can notice it.
        if (!service.unsetConfig(words[1])) {
            err << "territory-server: " << words[1] << " was not set\n";
            return 1;
        }
        out << "unset " << words[1] << "\n";
    } else {
        for (const auto& [key, value] : service.configValues()) out << key << "=" << value << "\n";
    }
    return 0;
}

int stats(const std::vector<std::string>& args, std::ostream& out) {
    const ParsedArgs parsed = parseArgs(args, {"--db"}, {"--json"});
    if (!parsed.words.empty()) throw UsageError("stats takes no word \"" + parsed.words.front() + "\"");
    auto store = openMigratedStore(dbArgument(parsed));
    const auto levels = computeLevelStats(store->eventsNamed(statsEventNames()));
    out << (parsed.flags.count("--json") ? formatStatsJson(levels) : formatStatsTable(levels));
    return 0;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const auto asksHelp = [](const std::string& arg) { return arg == "--help" || arg == "-h"; };
        // A request for help wins wherever it stands, even as an option's value, but the bare word
        // "help" counts only in first place.
        if (std::any_of(args.begin(), args.end(), asksHelp) || (!args.empty() && args[0] == "help")) {
            out << kUsage;
            return 0;
        }
        const std::vector<std::string> rest = args.empty() ? args : std::vector(args.begin() + 1, args.end());
        // A line that begins with an option has no command word to drop, so serve gets all of it.
        if (args.empty() || args[0].rfind("--", 0) == 0) return serve(args, out);
        if (args[0] == "serve") return serve(rest, out);
        if (args[0] == "config") return config(rest, out, err);
        if (args[0] == "stats") return stats(rest, out);
        throw UsageError("unknown command \"" + args[0] + "\"");
    } catch (const UsageError& error) {
        err << "territory-server: " << error.what() << "\nRun territory-server --help for the usage.\n";
        return 2;
    } catch (const std::exception& error) {
        err << "territory-server: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace territory::server
