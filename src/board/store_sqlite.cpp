// The board in one SQLite file: write-ahead log and full sync, so that a run answered 201 is on
// disk before the answer leaves, and readers never wait for a writer.
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <utility>

#include "board/store.h"
#include "board/store_pool.h"

namespace board {

namespace {

constexpr int kBusyMilliseconds = 10000;  // ms a write waits for another one

// These run at each open, and IF NOT EXISTS leaves tables already in the file untouched, so
// editing a column here does not change an existing file. UNIQUE (name, digest) is what the
// conflict clause in Add relies on. Both indexes start with the columns that are filtered on, then
// order ties by earlier submission and lower id.
const char* kSqliteSchema[] = {
    "CREATE TABLE IF NOT EXISTS runs ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " name TEXT NOT NULL,"
    " category TEXT NOT NULL,"
    " total_ms INTEGER NOT NULL,"
    " splits_ms TEXT NOT NULL,"
    " digest TEXT NOT NULL,"
    " submitted_us INTEGER NOT NULL,"
    " hidden INTEGER NOT NULL DEFAULT 0,"
    " UNIQUE (name, digest))",
    "CREATE TABLE IF NOT EXISTS recordings ("
    " run_id INTEGER PRIMARY KEY REFERENCES runs (id),"
    " bytes BLOB NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_ranked ON runs (hidden, category, total_ms, submitted_us, id)",
    "CREATE INDEX IF NOT EXISTS runs_best ON runs (hidden, total_ms, submitted_us, id)",
};

// One prepared statement, finalized with its scope. Each SQLite failure becomes a StoreError.
// Declare it after the Lease it uses, so that it is finalized before the connection goes back to
// the pool.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters are named $1, $2, ... as PostgreSQL numbers them, so that both read one SQL.
  Statement& Bind(int n, int64_t value) {
    Check(sqlite3_bind_int64(stmt_, Index(n), value));
    return *this;
  }
  Statement& Bind(int n, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once. Callers pass temporaries, such as the
    // result of JoinSplits, that are gone before Step runs.
    Check(sqlite3_bind_text(stmt_, Index(n), text.data(), int(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int n, const std::string& bytes) {
    // SQLITE_STATIC makes no copy of what may be a large recording, so the bytes must stay alive
    // and unchanged until the statement has finished.
    Check(sqlite3_bind_blob(stmt_, Index(n), bytes.data(), int(bytes.size()), SQLITE_STATIC));
    return *this;
  }
  // True while there is a row.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }
  std::string Text(int col) const {
    // Length and pointer are read as a blob, so zero bytes inside a recording survive. SQLite
    // gives a null pointer for NULL and for a blob of no bytes; both come back as an empty string.
    const void* data = sqlite3_column_blob(stmt_, col);
    const int size = sqlite3_column_bytes(stmt_, col);
    return data == nullptr ? std::string()
                           : std::string(static_cast<const char*>(data), size_t(size));
  }

 private:
  int Index(int n) const {
    // SQLite treats $1 as a name and numbers parameters by first appearance, so $2 may have index
    // 1 if it comes first in the SQL. Hence the lookup by name.
    const int index = sqlite3_bind_parameter_index(stmt_, ("$" + std::to_string(n)).c_str());
    if (index == 0) throw StoreError("sqlite: no parameter $" + std::to_string(n));
    return index;
  }
  void Check(int rc) const {
    if (rc != SQLITE_OK) throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string why = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw StoreError("sqlite: " + why);
  }
}

// Reads columns by position: id, name, category, total_ms, splits_ms, submitted_us, hidden. A
// SELECT that feeds it must keep this order. The ranks are left to the caller.
ListedRun RowRun(const Statement& s) {
  ListedRun run;
  run.id = s.Int(0);
  run.name = s.Text(1);
  run.category = s.Text(2);
  run.totalMs = s.Int(3);
  run.splitsMs = SplitSplits(s.Text(4));
  run.submittedUs = s.Int(5);
  run.hidden = s.Int(6) != 0;
  return run;
}

class SqliteStore : public RunStore {
 public:
  explicit SqliteStore(const std::string& path) : pool_([](sqlite3* db) { sqlite3_close(db); }) {
    for (int i = 0; i < kSqliteConnections; ++i) {
      sqlite3* db = nullptr;
      // With NOMUTEX a connection has no lock of its own and must serve one thread at a time,
      // which is why the methods reach it through a Lease.
      const int rc = sqlite3_open_v2(
          path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
          nullptr);
      if (rc != SQLITE_OK) {
        // A failed open can still yield a handle, which must be closed. The message belongs to
        // that handle, so it is copied first.
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        throw StoreError("cannot open the SQLite file " + path + ": " + why);
      }
      pool_.Add(db);
      sqlite3_busy_timeout(db, kBusyMilliseconds);
      if (i == 0) {
        Exec(db, "PRAGMA journal_mode = WAL");
        for (const char* sql : kSqliteSchema) Exec(db, sql);
        Exec(db, kVersionTable);
        Exec(db, kVersionRow);
      }
      // Committed means on disk, in the log at least, before the answer goes.
      Exec(db, "PRAGMA synchronous = FULL");
      Exec(db, "PRAGMA foreign_keys = ON");
    }
  }

  AddedRun Add(const NewRun& run) override {
    int64_t id = 0;
    bool existed = false;
    {
      ConnectionPool<sqlite3>::Lease db(pool_);
      // Takes the write lock up front, so any wait for another writer happens here. It stands
      // outside the try because a BEGIN that fails leaves nothing to roll back.
      Exec(db.get(), "BEGIN IMMEDIATE");
      try {
        Statement insert(db.get(),
                         "INSERT INTO runs (name, category, total_ms, splits_ms, digest, "
                         "submitted_us) VALUES ($1, $2, $3, $4, $5, $6) "
                         "ON CONFLICT (name, digest) DO NOTHING RETURNING id");
        insert.Bind(1, run.name).Bind(2, run.category).Bind(3, run.totalMs);
        insert.Bind(4, JoinSplits(run.splitsMs)).Bind(5, run.digest).Bind(6, run.submittedUs);
        // RETURNING gives a row only for a new run; on a conflict there is none, and the else
        // branch looks up the id kept earlier.
        if (insert.Step()) {
          id = insert.Int(0);
          // Runs the insert to its end. It is still in scope at COMMIT, which SQLite refuses while
          // a writing statement is unfinished.
          while (insert.Step()) {
          }
          Statement bytes(db.get(), "INSERT INTO recordings (run_id, bytes) VALUES ($1, $2)");
          bytes.Bind(1, id).BindBlob(2, run.recording);
          bytes.Step();
          // Stepped in the same transaction as the run, so neither is seen without the other. A
          // duplicate changes nothing and leaves the version alone.
          Exec(db.get(), kVersionStep);
        } else {
          existed = true;
          Statement find(db.get(), "SELECT id FROM runs WHERE name = $1 AND digest = $2");
          find.Bind(1, run.name).Bind(2, run.digest);
          if (!find.Step()) throw StoreError("sqlite: the run kept already is not there");
          id = find.Int(0);
        }
        Exec(db.get(), "COMMIT");
      } catch (...) {
        // Called directly, not through Exec, so that a failing rollback cannot replace the
        // exception being rethrown.
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
    }
    AddedRun added;
    added.existed = existed;
    // Get takes a lease of its own, so the one above is given back first; holding both could wait
    // forever on an exhausted pool. Passing true matters for a duplicate of a hidden run, where
    // false would give an empty optional to dereference.
    added.run = *Get(id, true);
    return added;
  }

  std::vector<ListedRun> List(const std::string& category, int32_t limit) override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    const bool bOne = !category.empty() && category != kAnyCategory;
    const std::string sql = ListSql(bOne);
    Statement list(db.get(), sql);
    list.Bind(1, int64_t(limit));
    // Bound only when one category is asked for, since Index throws for a parameter that the SQL
    // lacks.
    if (bOne) list.Bind(2, category);
    std::vector<ListedRun> runs;
    while (list.Step()) {
      runs.push_back(RowRun(list));
      // The rank is the position in the result: the first row makes the size 1 and gets rank 1. In
      // a one-category list the overall rank is unknown and stays 0.
      runs.back().rank = int64_t(runs.size());
      runs.back().rankAny = bOne ? 0 : runs.back().rank;
    }
    return runs;
  }

  std::optional<ListedRun> Get(int64_t id, bool bHiddenToo) override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    Statement get(db.get(),
                  "SELECT id, name, category, total_ms, splits_ms, submitted_us, hidden "
                  "FROM runs WHERE id = $1");
    get.Bind(1, id);
    // The statement stays open on its row until the method returns, which keeps one read snapshot.
    // The rank queries below therefore see the same state of the board as this row.
    if (!get.Step()) return std::nullopt;
    ListedRun run = RowRun(get);
    if (run.hidden && !bHiddenToo) return std::nullopt;
    if (!run.hidden) {
      // The first pass fills rankAny, the second rank. With 3 runs ahead the result is 4. A hidden
      // run skips both.
      for (const bool bOwn : {false, true}) {
        Statement ahead(db.get(), kRunsAhead);
        ahead.Bind(1, run.category).Bind(2, run.totalMs).Bind(3, run.submittedUs).Bind(4, run.id);
        ahead.Bind(5, std::string(bOwn && run.category != kAnyCategory ? "own" : ""));
        ahead.Step();
        (bOwn ? run.rank : run.rankAny) = ahead.Int(0) + 1;
      }
    }
    return run;
  }

  std::optional<std::string> Recording(int64_t id) override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    Statement get(db.get(),
                  "SELECT bytes FROM recordings JOIN runs ON runs.id = recordings.run_id "
                  "WHERE run_id = $1 AND hidden = 0");
    get.Bind(1, id);
    if (!get.Step()) return std::nullopt;
    return get.Text(0);
  }

  bool SetHidden(int64_t id, bool hidden) override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    Exec(db.get(), "BEGIN IMMEDIATE");
    try {
      Statement set(db.get(), "UPDATE runs SET hidden = $1 WHERE id = $2");
      set.Bind(1, int64_t(hidden ? 1 : 0)).Bind(2, id);
      set.Step();
      // Read before the version step, which would overwrite the count. SQLite counts matched rows
      // even if the value stays the same, so hiding a hidden run again still returns true.
      const bool bFound = sqlite3_changes(db.get()) > 0;
      if (bFound) Exec(db.get(), kVersionStep);
      Exec(db.get(), "COMMIT");
      return bFound;
    } catch (...) {
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  int64_t Version() override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    Statement version(db.get(), kVersionRead);
    return version.Step() ? version.Int(0) : 0;
  }

  void Ping() override {
    ConnectionPool<sqlite3>::Lease db(pool_);
    Statement ping(db.get(), "SELECT COUNT(*) FROM runs");
    ping.Step();
  }

 private:
  ConnectionPool<sqlite3> pool_;
};

}  // namespace

std::unique_ptr<RunStore> OpenSqliteStore(const std::string& path) {
  // SQLite counts its memory under one lock that every connection takes on each allocation:
  // readers on their own connections would queue there.
  static std::once_flag configured;
  // SQLite accepts this setting only before it is initialized, which opening the first connection
  // does, so it comes before the store is built.
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  return std::make_unique<SqliteStore>(path);
}

}  // namespace board
