// Which store a --db argument names.
#include <stdexcept>
#include <string_view>

#include "store/PostgresStore.h"
#include "store/SqliteStore.h"
#include "store/Store.h"

namespace territory::server {

std::unique_ptr<IStore> openStore(const std::string& db) {
    const std::string_view text = db;
    if (text.starts_with("sqlite:")) {
        const std::string path(text.substr(7));
        if (path.empty()) throw std::invalid_argument("--db sqlite: needs a file path, for example sqlite:territory.db");
        // Every thread of the server has its own connection, and each would get a database of its own.
        if (path == ":memory:") throw std::invalid_argument("--db sqlite: needs a file, not an in-memory database");
        return std::make_unique<SqliteStore>(path);
    }
    if (text.starts_with("postgresql://") || text.starts_with("postgres://")) return std::make_unique<PostgresStore>(db);
    throw std::invalid_argument("--db must be sqlite:PATH or a postgresql:// connection URI");
}

}  // namespace territory::server
