#pragma once

// The tables and indexes of the business database, as SQL statements.

#include <string_view>
#include <vector>

namespace core::db {

// Statements that create the first version of the schema, run in order inside one transaction.
const std::vector<std::string_view>& schemaV1Statements();

} // namespace core::db
