// The board in a PostgreSQL database, which several boards may share: the schema is made once
// under an advisory lock, and the unique (name, digest) makes a run sent to two boards at once
// one entry.
#include <libpq-fe.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/store.h"
#include "board/store_pool.h"

namespace board {

namespace {

constexpr int64_t kSchemaLock = 0x536b6172626f6172;  // any number, the same in every board

// Run in this order at each opening: recordings refers to runs, so runs must exist first.
// runs_ranked serves the list of one category and runs_best that of all runs.
const char* kPostgresSchema[] = {
    "CREATE TABLE IF NOT EXISTS runs ("
    " id BIGSERIAL PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " category TEXT NOT NULL,"
    " total_ms BIGINT NOT NULL,"
    " splits_ms TEXT NOT NULL,"
    " digest TEXT NOT NULL,"
    " submitted_us BIGINT NOT NULL,"
    " hidden INTEGER NOT NULL DEFAULT 0,"
    " UNIQUE (name, digest))",
    "CREATE TABLE IF NOT EXISTS recordings ("
    " run_id BIGINT PRIMARY KEY REFERENCES runs (id),"
    " bytes BYTEA NOT NULL)",
    "CREATE INDEX IF NOT EXISTS runs_ranked ON runs (hidden, category, total_ms, submitted_us, id)",
    "CREATE INDEX IF NOT EXISTS runs_best ON runs (hidden, total_ms, submitted_us, id)",
};

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// One parameter: text, or bytes sent as binary.
struct Param {
  std::string value;
  bool bBinary = false;
};
Param P(int64_t n) {
  return {std::to_string(n), false};
}
Param P(std::string text) {
  return {std::move(text), false};
}

// Statements on a connection it does not own: the caller's lease must outlast it. A failed
// statement becomes a StoreError, so callers see only results that succeeded.
class Session {
 public:
  explicit Session(PGconn* conn) : conn_(conn) {}
  // Runs one statement; its rows, binary ones when bBinaryResult.
  Result Run(const std::string& sql, const std::vector<Param>& params = {},
             bool bBinaryResult = false) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param& p : params) {
      // These pointers lead into params, which must stay unchanged until the call returns. libpq
      // reads a text value up to its terminating zero and ignores its length, so bytes that may
      // hold zeros must go as binary.
      values.push_back(p.value.data());
      lengths.push_back(int(p.value.size()));
      formats.push_back(p.bBinary ? 1 : 0);
    }
    Result result(PQexecParams(conn_, sql.c_str(), int(params.size()), nullptr, values.data(),
                               lengths.data(), formats.data(), bBinaryResult ? 1 : 0),
                  &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    // A statement without rows ends in COMMAND_OK. A query ends in TUPLES_OK even when it found
    // nothing, so an empty result is no error.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      // Copied before the reset below, which changes the connection's message.
      std::string why = PQerrorMessage(conn_);
      while (!why.empty() && why.back() == '\n') why.pop_back();
      // A connection the server dropped (a restart) is made again for the next call.
      if (PQstatus(conn_) == CONNECTION_BAD) PQreset(conn_);
      throw StoreError("postgresql: " + why);
    }
    return result;
  }

 private:
  PGconn* conn_;
};

// Built from the length, not up to a zero, so a binary cell comes back whole.
std::string Cell(const Result& r, int row, int col) {
  return std::string(PQgetvalue(r.get(), row, col), size_t(PQgetlength(r.get(), row, col)));
}
int64_t IntCell(const Result& r, int row, int col) {
  return std::stoll(Cell(r, row, col));
}

// Reads columns by position: kRunsShown and the SELECT in Get must keep this order. The ranks stay
// 0 for the caller to fill.
ListedRun RowRun(const Result& r, int row) {
  ListedRun run;
  run.id = IntCell(r, row, 0);
  run.name = Cell(r, row, 1);
  run.category = Cell(r, row, 2);
  run.totalMs = IntCell(r, row, 3);
  run.splitsMs = SplitSplits(Cell(r, row, 4));
  run.submittedUs = IntCell(r, row, 5);
  run.hidden = IntCell(r, row, 6) != 0;
  return run;
}

class PostgresStore : public RunStore {
 public:
  explicit PostgresStore(const std::string& conninfo) : pool_([](PGconn* c) { PQfinish(c); }) {
    for (int i = 0; i < kPostgresConnections; ++i) {
      PGconn* conn = PQconnectdb(conninfo.c_str());
      if (PQstatus(conn) != CONNECTION_OK) {
        std::string why = PQerrorMessage(conn);
        while (!why.empty() && why.back() == '\n') why.pop_back();
        // This connection is not in the pool yet, so it is closed by hand. Those added before are
        // closed by the pool's destructor when the constructor throws.
        PQfinish(conn);
        throw StoreError("cannot reach the PostgreSQL database: " + why);
      }
      pool_.Add(conn);
      if (i == 0) {
        Session s(conn);
        s.Run("SET client_min_messages = warning");
        // The lock belongs to the session, so it must be released on this same connection. A
        // second board starting now waits here until the schema is made.
        s.Run("SELECT pg_advisory_lock(" + std::to_string(kSchemaLock) + ")");
        try {
          for (const char* sql : kPostgresSchema) s.Run(sql);
          s.Run(kVersionTable);
          s.Run(kVersionRow);
        } catch (...) {
          s.Run("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
          throw;
        }
        s.Run("SELECT pg_advisory_unlock(" + std::to_string(kSchemaLock) + ")");
      }
    }
  }

  AddedRun Add(const NewRun& run) override {
    int64_t id = 0;
    bool existed = false;
    {
      // The lease ends with this block, before Get takes one of its own. Were it kept, 16 calls at
      // once could each hold a connection and wait forever for another.
      ConnectionPool<PGconn>::Lease conn(pool_);
      Session s(conn.get());
      s.Run("BEGIN");
      try {
        Result inserted = s.Run(
            "INSERT INTO runs (name, category, total_ms, splits_ms, digest, submitted_us) "
            "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (name, digest) DO NOTHING RETURNING id",
            {P(run.name), P(run.category), P(run.totalMs), P(JoinSplits(run.splitsMs)),
             P(run.digest), P(run.submittedUs)});
        // On a conflict nothing is inserted and RETURNING gives no row, so one row means the run
        // is new.
        if (PQntuples(inserted.get()) == 1) {
          id = IntCell(inserted, 0, 0);
          s.Run("INSERT INTO recordings (run_id, bytes) VALUES ($1, $2)",
                {P(id), Param{run.recording, true}});
          // In the same transaction as the run, so the count and the change appear together. A
          // recording kept already moves nothing, and rendered lists stay valid.
          s.Run(kVersionStep);
        } else {
          existed = true;
          Result found = s.Run("SELECT id FROM runs WHERE name = $1 AND digest = $2",
                               {P(run.name), P(run.digest)});
          if (PQntuples(found.get()) != 1) {
            throw StoreError("postgresql: the run kept already is not there");
          }
          id = IntCell(found, 0, 0);
        }
        s.Run("COMMIT");
      } catch (...) {
        // Sent directly rather than through Run, which could throw here and replace the error
        // being passed on.
        PQclear(PQexec(conn.get(), "ROLLBACK"));
        throw;
      }
    }
    AddedRun added;
    added.existed = existed;
    // Hidden runs are included, since the entry found may have been hidden meanwhile, and without
    // them there would be nothing to dereference.
    added.run = *Get(id, true);
    return added;
  }

  std::vector<ListedRun> List(const std::string& category, int32_t limit) override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Session s(conn.get());
    const bool bOne = !category.empty() && category != kAnyCategory;
    std::vector<Param> params = {P(int64_t(limit))};
    if (bOne) params.push_back(P(category));
    Result rows = s.Run(ListSql(bOne), params);
    std::vector<ListedRun> runs;
    for (int row = 0; row < PQntuples(rows.get()); ++row) {
      runs.push_back(RowRun(rows, row));
      // The list starts at the best run, so a run's position in it is its rank. In a list of one
      // category the place among all runs is not known, and 0 says so.
      runs.back().rank = int64_t(runs.size());
      runs.back().rankAny = bOne ? 0 : runs.back().rank;
    }
    return runs;
  }

  std::optional<ListedRun> Get(int64_t id, bool bHiddenToo) override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Session s(conn.get());
    Result row = s.Run(
        "SELECT id, name, category, total_ms, splits_ms, submitted_us, hidden FROM runs "
        "WHERE id = $1",
        {P(id)});
    if (PQntuples(row.get()) != 1) return std::nullopt;
    ListedRun run = RowRun(row, 0);
    if (run.hidden && !bHiddenToo) return std::nullopt;
    if (!run.hidden) {
      // Counts twice: first over all runs for rankAny, then over its own category for rank. An
      // all-coins run with four runs ahead, one of them all-coins, gets rankAny 5 and rank 2. For
      // a run of any, both passes count all runs.
      for (const bool bOwn : {false, true}) {
        Result ahead =
            s.Run(kRunsAhead, {P(run.category), P(run.totalMs), P(run.submittedUs), P(run.id),
                               P(bOwn && run.category != kAnyCategory ? "own" : "")});
        (bOwn ? run.rank : run.rankAny) = IntCell(ahead, 0, 0) + 1;
      }
    }
    return run;
  }

  std::optional<std::string> Recording(int64_t id) override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Session s(conn.get());
    // Asked for in binary, so the bytes arrive as they were stored and not in PostgreSQL's escaped
    // text form.
    Result row = s.Run(
        "SELECT bytes FROM recordings JOIN runs ON runs.id = recordings.run_id "
        "WHERE run_id = $1 AND hidden = 0",
        {P(id)}, true);
    if (PQntuples(row.get()) != 1) return std::nullopt;
    return Cell(row, 0, 0);
  }

  bool SetHidden(int64_t id, bool hidden) override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Session s(conn.get());
    s.Run("BEGIN");
    try {
      Result done =
          s.Run("UPDATE runs SET hidden = $1 WHERE id = $2", {P(int64_t(hidden ? 1 : 0)), P(id)});
      // The count is of rows matched, as text. Hiding a run that is hidden already still finds it
      // and moves the version.
      const bool bFound = std::string(PQcmdTuples(done.get())) != "0";
      if (bFound) s.Run(kVersionStep);
      s.Run("COMMIT");
      return bFound;
    } catch (...) {
      PQclear(PQexec(conn.get(), "ROLLBACK"));
      throw;
    }
  }

  int64_t Version() override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Result row = Session(conn.get()).Run(kVersionRead);
    return PQntuples(row.get()) == 1 ? IntCell(row, 0, 0) : 0;
  }

  void Ping() override {
    ConnectionPool<PGconn>::Lease conn(pool_);
    Session(conn.get()).Run("SELECT 1");
  }

 private:
  ConnectionPool<PGconn> pool_;
};

}  // namespace

std::unique_ptr<RunStore> OpenPostgresStore(const std::string& conninfo) {
  return std::make_unique<PostgresStore>(conninfo);
}

}  // namespace board
