// The board's HTTP side: the API on a store and a pool of proofs, and the page beside it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "board/prover_pool.h"
#include "board/rate_limit.h"
#include "board/store.h"

namespace httplib {
class Server;
}

namespace board {

constexpr int32_t kDefaultListed = 100;  // runs in GET /api/runs without limit
constexpr int32_t kMostListed = 1000;
// Threads answering HTTP: one per open connection, so that 200 readers at once keep theirs and
// a slow proof holds only its own.
constexpr int kHttpThreads = 256;
constexpr size_t kKeepAliveRequests = 100;  // on one connection before it is closed

struct ServiceSettings {
  int32_t ratePerMinute = 20;
  bool bBehindProxy = false;  // the address is the last X-Forwarded-For hop
  std::string databaseKind;   // "sqlite" or "postgresql", for /api/health
  std::string pageDir;        // served at /, empty for none
};

class BoardService {
 public:
  BoardService(RunStore& store, ProverPool& provers, ServiceSettings settings);
  // The routes, the size cap as the headers arrive, and the page.
  void Mount(httplib::Server& server);

 private:
  // GET /api/runs as JSON, rendered once per change of the board: "category|limit" to the
  // version it was read at and its text.
  std::string ListedJson(const std::string& category, int32_t limit);

  RunStore& store_;
  ProverPool& provers_;
  ServiceSettings settings_;
  RateLimit rate_;
  std::mutex listedMutex_;
  std::map<std::string, std::pair<int64_t, std::string>> listed_;
};

// The recording's digest, as the store keys "the same recording": SHA-256 in hex.
std::string RecordingDigest(const std::string& bytes);

}  // namespace board
