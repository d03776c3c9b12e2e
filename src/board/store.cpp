/*
 * Picks the database from the prefix of its name and holds the SQL and text helpers for stored
 * runs. Splits are kept as one comma-separated column, and JoinSplits and SplitSplits must agree
 * on that form.
 */
#include "board/store.h"

#include <cstdlib>

namespace board {

std::unique_ptr<RunStore> OpenStore(const std::string& database) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (database.rfind(kSqlite, 0) == 0) {
    const std::string path = database.substr(kSqlite.size());
    if (path.empty()) throw StoreError("sqlite: needs a file, e.g. sqlite:board.sqlite");
    return OpenSqliteStore(path);
  }
  if (database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0) {
    return OpenPostgresStore(database);
  }
  throw StoreError("unknown database '" + database +
                   "': give sqlite:PATH or postgresql://USER@HOST:PORT/NAME");
}

// The limit is $1 in both forms, so the category can be left out without renumbering.
std::string ListSql(bool bOneCategory) {
  return std::string(kRunsShown) + (bOneCategory ? " AND category = $2" : "") + kBestFirst +
         " LIMIT $1";
}

std::string JoinSplits(const std::vector<int64_t>& splitsMs) {
  std::string text;
  for (const int64_t ms : splitsMs) text += (text.empty() ? "" : ",") + std::to_string(ms);
  return text;
}

std::vector<int64_t> SplitSplits(const std::string& text) {
  std::vector<int64_t> splits;
  const char* at = text.c_str();
  while (*at != '\0') {
    char* end = nullptr;
    splits.push_back(std::strtoll(at, &end, 10));
    // Text that is no number leaves end where it began, and without this the loop would never
    // advance. Empty text gives an empty list.
    if (end == at) break;
    at = *end == ',' ? end + 1 : end;
  }
  return splits;
}

}  // namespace board
