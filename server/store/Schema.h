// The tables and indexes both stores create, written once so SQLite and PostgreSQL hold the same
// schema. Only the analytics table's arrival counter differs: each database numbers rows its own way.
#pragma once

#include <string>
#include <vector>

#include "store/Store.h"

namespace territory::server::schema {

enum class Dialect { Sqlite, Postgresql };

// The statements that create everything missing, in order (each one statement, no values in them).
std::vector<std::string> migrationStatements(Dialect dialect);
// The names of every table and index those statements create: when all of them exist there is
// nothing to migrate.
std::vector<std::string> objectNames();

// The table a set of records lives in.
const char* recordTable(RecordSet set);

}  // namespace territory::server::schema
