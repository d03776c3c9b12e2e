/*
 * Serves the board over HTTP: recordings come in, are proved by the worker pool and kept in the
 * store, and the kept runs go out as JSON, recordings or splits files. A submission meets its
 * checks in order of cost: declared size, rate per address, name, size as it arrives, then the
 * proof, and a failed check ends it there. Handlers run on many threads at once and share the
 * store, the pool, the rate limiter and a mutex-guarded map of rendered lists. A StoreError in a
 * route becomes a 503.
 */
#include "board/service.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "board/names.h"
#include "board/proof.h"
#include "replay/livesplit.h"

namespace board {

namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";
// As long as the limiter's own window: after this wait, every submission counted before the
// refusal has left it.
constexpr int kRetrySeconds = 60;  // s: when a refused address may send again

void Answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
  Answer(res, status, json{{"error", why}});
}

// A refusal before the body is read: the body left on the connection cannot start another
// request, so the connection ends with this answer.
void RefuseUnread(httplib::Response& res, int status, const std::string& why) {
  Refuse(res, status, why);
  res.set_header("Connection", "close");
}

std::string TooLarge() {
  return "the recording is larger than " + std::to_string(kMostBodyBytes >> 20) +
         " MiB, more than a run of this cave can be";
}

// The fraction of a second is dropped: 1700000000123456 becomes 1700000000 s, shown as
// 2023-11-14T22:13:20Z. gmtime_r fills the caller's own tm, where gmtime would share one between
// the HTTP threads.
std::string IsoTime(int64_t us) {
  const std::time_t seconds = std::time_t(us / 1000000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

json RunJson(const ListedRun& run) {
  json splits = json::object();
  // Bounded both ways: a row with fewer splits gives fewer entries, and a split past kSplitCount
  // has no name to go under.
  for (size_t i = 0; i < run.splitsMs.size() && i < size_t(timer::kSplitCount); ++i) {
    splits[timer::SplitName(timer::Split(i))] = run.splitsMs[i];
  }
  json j{{"id", run.id},
         {"name", run.name},
         {"total_ms", run.totalMs},
         {"splits_ms", splits},
         {"category", run.category},
         {"rank", run.rank},
         {"submitted", IsoTime(run.submittedUs)},
         {"recording", "/api/runs/" + std::to_string(run.id) + "/recording"}};
  // An all-coins run's place among every run, where it is known.
  if (run.rankAny > 0 && run.rankAny != run.rank) j["rank_any"] = run.rankAny;
  return j;
}

bool IsCategory(const std::string& name) {
  for (const char* c : kCategories) {
    if (name == c) return true;
  }
  return false;
}

// A run's id in a path: digits only, else none (0).
int64_t PathId(const std::string& text) {
  // Eighteen digits stay below the int64_t maximum of about 9.2e18, so stoll cannot throw out of
  // range. Nineteen could pass it.
  if (text.empty() || text.size() > 18) return 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
  }
  return std::stoll(text);
}

// Judges the header alone. A request that declares no length, such as a chunked one, passes here
// and is counted as its body is read.
bool DeclaresTooMuch(const httplib::Request& req) {
  if (!req.has_header("Content-Length")) return false;
  const std::string length = req.get_header_value("Content-Length");
  char* end = nullptr;
  const unsigned long long bytes = std::strtoull(length.c_str(), &end, 10);
  // A length that is not wholly a number is refused like one too large: "12x" stops at the x.
  // 8388608 passes and 8388609 does not. One too long for the type comes back as its maximum,
  // which is over the cap too.
  return end == length.c_str() || *end != '\0' || bytes > kMostBodyBytes;
}

bool IsSubmission(const httplib::Request& req) {
  return req.method == "POST" && req.path == "/api/runs";
}

}  // namespace

std::string RecordingDigest(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    // High four bits first, so a byte of 0xAF gives "af", and the 32 bytes of SHA-256 give 64
    // characters.
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// The store and the pool are held by reference and must outlive the service, as the service must
// outlive the server its handlers are mounted on. rate_ reads settings_, not the moved-from
// parameter, which works because settings_ is declared before it.
BoardService::BoardService(RunStore& store, ProverPool& provers, ServiceSettings settings)
    : store_(store),
      provers_(provers),
      settings_(std::move(settings)),
      rate_(settings_.ratePerMinute) {}

// The mutex is not held during the query, so a slow database does not block readers whose list is
// kept already. Two threads that miss together both render the list, and the later one stores its
// text.
std::string BoardService::ListedJson(const std::string& category, int32_t limit) {
  constexpr size_t kMostKept = 64;  // lists kept rendered, of as many categories and limits
  const std::string key = category + "|" + std::to_string(limit);
  const int64_t version = store_.Version();
  {
    std::lock_guard<std::mutex> lock(listedMutex_);
    const auto kept = listed_.find(key);
    if (kept != listed_.end() && kept->second.first == version) return kept->second.second;
  }
  // Read after the version: at least as new as it, so never kept past a change.
  json runs = json::array();
  for (const ListedRun& run : store_.List(category, limit)) runs.push_back(RunJson(run));
  std::string text = json{{"runs", runs}}.dump();
  std::lock_guard<std::mutex> lock(listedMutex_);
  // Limits from 1 to 1000 make many possible keys, so the map is emptied when it is full. That
  // costs one new rendering for each list asked for again.
  if (listed_.size() >= kMostKept) listed_.clear();
  listed_[key] = {version, text};
  return text;
}

void BoardService::Mount(httplib::Server& server) {
  // The server owns the pool made here and deletes it when it stops listening.
  server.new_task_queue = [] { return new httplib::ThreadPool(kHttpThreads); };
  // The library's own cap, past ours, for any other route.
  server.set_payload_max_length(kMostBodyBytes);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  // The library writes an answer's headers and body apart: without this the body waits for the
  // client's delayed acknowledgement, some 40 ms on each kept-alive request.
  server.set_tcp_nodelay(true);

  // A body declared too large is refused from its headers, before a byte of it is read.
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (IsSubmission(req) && DeclaresTooMuch(req)) {
      RefuseUnread(res, 413, TooLarge());
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // A client that sends Expect: 100-continue holds its body back until told to go on: 100 lets it
  // send, while 413 ends the request with the body unsent.
  server.set_expect_100_continue_handler([](const httplib::Request& req, httplib::Response& res) {
    if (IsSubmission(req) && DeclaresTooMuch(req)) {
      RefuseUnread(res, 413, TooLarge());
      return 413;
    }
    return 100;
  });

  server.Post("/api/runs", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& read) {
    std::string address = req.remote_addr;
    if (settings_.bBehindProxy && req.has_header("X-Forwarded-For")) {
      const std::string hops = req.get_header_value("X-Forwarded-For");
      // Each proxy appends the address it was reached from, so the last entry comes from the
      // nearest one and the earlier ones may be whatever the client wrote. "a, b, c" gives " c",
      // and the erase below takes the space off.
      const size_t comma = hops.rfind(',');
      address = hops.substr(comma == std::string::npos ? 0 : comma + 1);
      address.erase(0, address.find_first_not_of(' '));
    }
    // Taken before the name and the body are looked at, so a submission refused later still counts
    // towards the limit.
    if (!rate_.Take(address)) {
      RefuseUnread(res, 429,
                   "more than " + std::to_string(settings_.ratePerMinute) +
                       " submissions from one address in a minute: try again in a minute");
      res.set_header("Retry-After", std::to_string(kRetrySeconds));
      return;
    }
    const std::string name = req.get_param_value("name");
    const std::string badName = NameRefusal(name);
    if (!badName.empty()) return RefuseUnread(res, 400, badName);

    // Read as it arrives (a gzip body decompressed on the way), stopped at the cap.
    std::string body;
    bool bTooLarge = false;
    const bool bRead = read([&body, &bTooLarge](const char* data, size_t size) {
      // Tested before the append, so body never grows past the cap: with 8388600 bytes held, a
      // piece of 8 still fits and one of 9 stops the reading.
      if (body.size() + size > kMostBodyBytes) {
        bTooLarge = true;
        return false;
      }
      body.append(data, size);
      return true;
    });
    // Asked first, because stopping the reader at the cap makes the read fail as well, and the
    // answer would otherwise be the 400 below.
    if (bTooLarge) return RefuseUnread(res, 413, TooLarge());
    if (!bRead) return RefuseUnread(res, 400, "the recording could not be read whole");

    // Holds this HTTP thread until a worker has finished. The pool gets a copy, since the body is
    // still needed for the digest and the store.
    const Proof proof = provers_.Prove(body).get();
    if (proof.verdict == Verdict::kNotRecording) return Refuse(res, 400, proof.error);
    if (proof.verdict != Verdict::kProved) return Refuse(res, 422, proof.error);

    NewRun run;
    run.name = name;
    run.category = proof.category;
    run.splitsMs.assign(proof.splitsMs.begin(), proof.splitsMs.end());
    run.totalMs = run.splitsMs.back();
    // Taken over the decompressed bytes, so a recording sent plain and again as gzip has one
    // digest. It must come before the move on the next line, which leaves body without its bytes.
    run.digest = RecordingDigest(body);
    run.recording = std::move(body);
    run.submittedUs = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
    try {
      const AddedRun added = store_.Add(run);
      json answer = RunJson(added.run);
      // For a recording kept already, the answer describes the first entry, with its id and
      // submission time, under status 200 instead of 201.
      if (added.existed) {
        answer["existing"] = true;
        answer["note"] =
            "this recording was sent under this name already: run " + std::to_string(added.run.id);
      }
      Answer(res, added.existed ? 200 : 201, answer);
      res.set_header("Location", "/api/runs/" + std::to_string(added.run.id));
    } catch (const StoreError& e) {
      Refuse(res, 503, std::string("the board cannot keep the run now: ") + e.what());
    }
  });

  server.Get("/api/runs", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string category = req.get_param_value("category");
    if (!category.empty() && !IsCategory(category)) {
      return Refuse(res, 400, "no category '" + category + "': any or all-coins");
    }
    int32_t limit = kDefaultListed;
    if (req.has_param("limit")) {
      const std::string text = req.get_param_value("limit");
      const int64_t n = PathId(text);
      // PathId gives 0 for text that is no number, so "abc", an empty limit and "0" are all
      // refused here together with 1001.
      if (n < 1 || n > kMostListed) {
        return Refuse(res, 400, "limit is a whole number from 1 to " + std::to_string(kMostListed));
      }
      limit = int32_t(n);
    }
    try {
      res.set_content(ListedJson(category, limit), kJson);
    } catch (const StoreError& e) {
      Refuse(res, 503, std::string("the board's database cannot answer: ") + e.what());
    }
  });

  server.Get(R"(/api/runs/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const int64_t id = PathId(req.matches[1]);
    try {
      // A malformed id is 0 and gets the same 404 as an absent run, without a query. Hidden runs
      // are not asked for, so they look absent too.
      const std::optional<ListedRun> run = id > 0 ? store_.Get(id) : std::nullopt;
      if (!run) return Refuse(res, 404, "no run " + std::string(req.matches[1]));
      Answer(res, 200, RunJson(*run));
    } catch (const StoreError& e) {
      Refuse(res, 503, std::string("the board's database cannot answer: ") + e.what());
    }
  });

  server.Get(R"(/api/runs/([^/]+)/recording)", [this](const httplib::Request& req,
                                                      httplib::Response& res) {
    const int64_t id = PathId(req.matches[1]);
    try {
      const std::optional<std::string> bytes = id > 0 ? store_.Recording(id) : std::nullopt;
      if (!bytes) return Refuse(res, 404, "no run " + std::string(req.matches[1]));
      res.set_content(*bytes, "text/plain; charset=utf-8");
      res.set_header("Content-Disposition",
                     "attachment; filename=\"skarrow-run-" + std::to_string(id) + ".replay\"");
    } catch (const StoreError& e) {
      Refuse(res, 503, std::string("the board's database cannot answer: ") + e.what());
    }
  });

  server.Get(R"(/api/runs/([^/]+)/splits\.lss)",
             [this](const httplib::Request& req, httplib::Response& res) {
               const int64_t id = PathId(req.matches[1]);
               try {
                 const std::optional<ListedRun> run = id > 0 ? store_.Get(id) : std::nullopt;
                 // The array below holds exactly kSplitCount times, so a run kept with another
                 // count is answered as absent rather than copied past its end.
                 if (!run || run->splitsMs.size() != size_t(timer::kSplitCount)) {
                   return Refuse(res, 404, "no run " + std::string(req.matches[1]));
                 }
                 std::array<int64_t, timer::kSplitCount> ms{};
                 std::copy(run->splitsMs.begin(), run->splitsMs.end(), ms.begin());
                 res.set_content(replay::LiveSplitRun(ms, run->category), "application/xml");
                 res.set_header("Content-Disposition", "attachment; filename=\"skarrow-run-" +
                                                           std::to_string(id) + ".lss\"");
               } catch (const StoreError& e) {
                 Refuse(res, 503, std::string("the board's database cannot answer: ") + e.what());
               }
             });

  server.Get("/api/health", [this](const httplib::Request&, httplib::Response& res) {
    try {
      store_.Ping();
      Answer(res, 200,
             json{{"status", "ok"},
                  {"database", settings_.databaseKind},
                  {"workers", provers_.Workers()},
                  {"queued", provers_.Queued()}});
    } catch (const StoreError& e) {
      Refuse(res, 503, std::string("the board's database cannot answer: ") + e.what());
    }
  });

  // Whatever else is asked under /api/ is no route: said as JSON, as every answer there.
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // The library calls this for error statuses, those set by the routes included. The test for an
    // empty body keeps their own messages from being replaced.
    if (req.path.rfind("/api/", 0) == 0 && res.body.empty()) {
      Refuse(res, res.status,
             res.status == 404 ? "no such route: " + req.method + " " + req.path
                               : "refused (" + std::to_string(res.status) + ")");
    }
  });
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    // Text the page shows is set as text, and a browser never guesses another type.
    res.set_header("X-Content-Type-Options", "nosniff");
    // The page asks its own address's headers for this one before it asks /api/health: a static
    // host, which has no board, is then asked for nothing it lacks (no 404 in its console).
    res.set_header("X-Skarrow-Board", "1");
  });

  if (!settings_.pageDir.empty()) server.set_mount_point("/", settings_.pageDir);
}

}  // namespace board
