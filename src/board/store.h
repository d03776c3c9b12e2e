// Where the board keeps its runs: one small interface, an SQLite file (the embedded default) or a
// PostgreSQL database that several boards share. Every call is safe from any thread; a call that
// returns has committed what it wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/categories.h"

namespace board {

constexpr int32_t kSplitsKept = 4;  // trapdoor, door, shaft, total

// A proved run to keep.
struct NewRun {
  std::string name;
  std::string category;
  int64_t totalMs = 0;
  std::vector<int64_t> splitsMs;  // kSplitsKept, the last the total
  std::string digest;             // of the recording's bytes: the same recording under the same
                                  // name is one entry
  std::string recording;
  int64_t submittedUs = 0;  // µs since 1970, the server's clock
};

// A run as the board lists it.
struct ListedRun {
  int64_t id = 0;
  std::string name;
  std::string category;
  int64_t totalMs = 0;
  std::vector<int64_t> splitsMs;
  int64_t submittedUs = 0;
  bool hidden = false;
  int64_t rank = 0;     // on its category's board, from 1; 0 when hidden
  int64_t rankAny = 0;  // on the board of every run (any), the same for a run of any
};

struct AddedRun {
  ListedRun run;
  bool existed = false;  // the same recording under the same name was kept already
};

// A database that cannot be opened or answered: the board says it in one line.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RunStore {
 public:
  virtual ~RunStore() = default;
  virtual AddedRun Add(const NewRun& run) = 0;
  // The runs shown, best first (total, then submission time, then id); every run for any or an
  // empty category, with its place there.
  virtual std::vector<ListedRun> List(const std::string& category, int32_t limit) = 0;
  // A run shown, or also a hidden one when bHiddenToo (moderation).
  virtual std::optional<ListedRun> Get(int64_t id, bool bHiddenToo = false) = 0;
  virtual std::optional<std::string> Recording(int64_t id) = 0;  // of a run shown
  // False when there is no such run.
  virtual bool SetHidden(int64_t id, bool hidden) = 0;
  // A query that reaches the database, for /api/health.
  virtual void Ping() = 0;
  // The board's changes so far, counted in the database by every write (of any board on it): a
  // list rendered at one count is the list for as long as the count stays.
  virtual int64_t Version() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws StoreError with the reason.
std::unique_ptr<RunStore> OpenStore(const std::string& database);
std::unique_ptr<RunStore> OpenSqliteStore(const std::string& path);
std::unique_ptr<RunStore> OpenPostgresStore(const std::string& conninfo);

// The runs shown, best first: a run's place on a board is its place in this order (the board of
// `any` holds every run, an all-coins run reaching the end of the way too; that of `all-coins`
// only those). The indexes hold the order, so the first runs are read without a sort.
constexpr const char* kRunsShown =
    "SELECT id, name, category, total_ms, splits_ms, submitted_us, hidden FROM runs"
    " WHERE hidden = 0";
constexpr const char* kBestFirst = " ORDER BY total_ms, submitted_us, id";
// A run's place: one more than the runs shown ahead of it, on the board of every run, or ($5 not
// empty) on that of its category alone.
constexpr const char* kRunsAhead =
    "SELECT COUNT(*) FROM runs WHERE hidden = 0 AND (category = $1 OR $5 = '') AND"
    " (total_ms, submitted_us, id) < ($2, $3, $4)";

// The count of changes, one row that every write moves on in its own transaction.
constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS board_version (one INTEGER PRIMARY KEY CHECK (one = 1),"
    " version BIGINT NOT NULL)";
constexpr const char* kVersionRow =
    "INSERT INTO board_version (one, version) VALUES (1, 0) ON CONFLICT (one) DO NOTHING";
constexpr const char* kVersionStep = "UPDATE board_version SET version = version + 1";
constexpr const char* kVersionRead = "SELECT version FROM board_version";

// The runs shown best first, at most $1 of them, of category $2 alone when bOneCategory.
std::string ListSql(bool bOneCategory);

// The splits as they are kept, "46350,56783,65150,65850", and back.
std::string JoinSplits(const std::vector<int64_t>& splitsMs);
std::vector<int64_t> SplitSplits(const std::string& text);

}  // namespace board
