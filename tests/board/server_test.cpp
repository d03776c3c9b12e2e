// Tests: the real skarrow-board over HTTP on loopback, on a temporary SQLite file and on a
// throwaway PostgreSQL cluster: the playthrough accepted with its own time, every refusal with
// its status and nothing listed for it, a kill -9 losing nothing answered, 40 submissions at once,
// the rate, moderation, and two boards on one database.
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "board_rig.h"

namespace {

using nlohmann::json;

constexpr int kConcurrent = 40;

std::unique_ptr<httplib::Client> Client(const board_rig::BoardProcess& board) {
  auto client = std::make_unique<httplib::Client>(board.Host(), board.Port());
  client->set_read_timeout(60, 0);
  return client;
}

struct Answer {
  int status = -1;
  std::string contentType;
  json body;
};

Answer Post(httplib::Client& client, const std::string& name, const std::string& body,
            const httplib::Headers& headers = {}) {
  const std::string path = "/api/runs?name=" + httplib::detail::encode_query_param(name);
  const httplib::Result res = client.Post(path.c_str(), headers, body, "text/plain");
  Answer answer;
  if (!res) {
    answer.body = json{{"error", "no answer: " + httplib::to_string(res.error())}};
    return answer;
  }
  answer.status = res->status;
  answer.contentType = res->get_header_value("Content-Type");
  answer.body = json::parse(res->body, nullptr, false);
  return answer;
}

Answer Get(httplib::Client& client, const std::string& path) {
  const httplib::Result res = client.Get(path.c_str());
  Answer answer;
  if (!res) return answer;
  answer.status = res->status;
  answer.contentType = res->get_header_value("Content-Type");
  answer.body = json::parse(res->body, nullptr, false);
  return answer;
}

// The names on the board, best first.
std::vector<std::string> ListedNames(httplib::Client& client) {
  const Answer list = Get(client, "/api/runs?limit=1000");
  std::vector<std::string> names;
  if (list.status != 200 || !list.body.contains("runs"))
    return {"(no list: " + list.body.dump() + ")"};
  for (const json& run : list.body["runs"]) names.push_back(run["name"]);
  return names;
}

std::string Gzipped(const std::string& text, int level = Z_BEST_COMPRESSION) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, uLong(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = uInt(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Writes to a raw connection: the headers, then as much of the body as the server reads before it
// answers; what came back, and the bytes of the body it took.
std::string RawSubmission(int port, const std::string& headers, size_t bodyBytes, size_t* sent) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(uint16_t(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return "(no connection)";
  timeval timeout{10, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  send(s, headers.data(), headers.size(), MSG_NOSIGNAL);
  const std::string chunk(64 * 1024, '#');
  *sent = 0;
  while (*sent < bodyBytes) {
    const ssize_t n =
        send(s, chunk.data(), std::min(chunk.size(), bodyBytes - *sent), MSG_NOSIGNAL);
    if (n <= 0) break;
    *sent += size_t(n);
  }
  std::string answer;
  char buffer[4096];
  for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
  close(s);
  return answer;
}

class BoardServer : public ::testing::Test {
 protected:
  std::string Sqlite() const { return "sqlite:" + (folder_.Path() / "board.sqlite").string(); }
  test_files::ScratchFolder folder_{"skarrow-board-server"};
};

TEST_F(BoardServer, PlaythroughIsAcceptedWithItsOwnTimeAndEveryRefusalListsNothing) {
  board_rig::BoardProcess board({"--database", Sqlite(), "--rate", "0"});
  auto client = Client(board);

  const Answer accepted = Post(*client, "Alice", board_rig::Playthrough());
  ASSERT_EQ(accepted.status, 201) << accepted.body.dump();
  EXPECT_EQ(accepted.contentType, "application/json");
  EXPECT_EQ(accepted.body["total_ms"], board_rig::kPlaythroughMs);
  EXPECT_EQ(accepted.body["splits_ms"],
            json({{"trapdoor", 46350}, {"door", 56783}, {"shaft", 65150}, {"total", 65850}}));
  EXPECT_EQ(accepted.body["category"], "all-coins");
  EXPECT_EQ(accepted.body["rank"], 1);
  EXPECT_EQ(accepted.body["name"], "Alice");
  const int64_t id = accepted.body["id"];

  std::string edited = board_rig::Playthrough();
  edited.replace(edited.find("expect nCoins 2"), 15, "expect nCoins 5");
  std::string withoutExpects;
  for (size_t at = 0, end; at < board_rig::Playthrough().size(); at = end + 1) {
    const std::string all = board_rig::Playthrough();
    end = all.find('\n', at);
    const std::string line = all.substr(at, end - at + 1);
    if (line.rfind("expect ", 0) != 0) withoutExpects += line;
  }
  std::string random(64 * 1024, '\0');
  for (size_t i = 0; i < random.size(); ++i) random[i] = char((i * 2654435761u) >> 13);

  struct Case {
    const char* what;
    std::string name;
    std::string body;
    httplib::Headers headers;
    int status;
    std::string error;  // a part of the answer's one line
  };
  const std::vector<Case> cases = {
      {"an edited copy", "Mallory", edited, {}, 422, "line 321: expected nCoins 5, got 2"},
      {"a copy without its expect lines",
       "Mallory",
       withoutExpects,
       {},
       422,
       "line 273: a recording's end must follow"},
      {"random bytes", "Mallory", random, {}, 400, "not a recording"},
      {"a name with markup", "<b>x</b>", board_rig::Playthrough(), {}, 400, "a name holds only"},
      {"no name", "", board_rig::Playthrough(), {}, 400, "a run needs a name"},
      {"a gzip body of 200 MB of comments",
       "Mallory",
       Gzipped("recording 1\n" + std::string(200u << 20, '#'), Z_BEST_SPEED),
       {{"Content-Encoding", "gzip"}},
       413,
       "larger than 8 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Answer refused = Post(*client, c.name, c.body, c.headers);
    EXPECT_EQ(refused.status, c.status) << refused.body.dump();
    EXPECT_EQ(refused.contentType, "application/json");
    const std::string error = refused.body.value("error", "");
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
  }

  // 200 MB declared: refused as the headers arrive, before the body, and the connection ends
  // without reading it.
  size_t sent = 0;
  const std::string declared = RawSubmission(
      board.Port(),
      "POST /api/runs?name=Mallory HTTP/1.1\r\nHost: x\r\nContent-Length: 209715200\r\n\r\n", 0,
      &sent);
  EXPECT_EQ(declared.rfind("HTTP/1.1 413", 0), 0u) << declared;
  // 200 MB streamed without a length: read up to the cap and no further.
  std::string chunked =
      "POST /api/runs?name=Mallory HTTP/1.1\r\nHost: x\r\n"
      "Transfer-Encoding: chunked\r\n\r\n";
  const std::string streamed = [&] {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(board.Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    timeval timeout{10, 0};
    setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    send(s, chunked.data(), chunked.size(), MSG_NOSIGNAL);
    const std::string line = "# " + std::string(65000, 'x') + "\n";
    char size[16];
    snprintf(size, sizeof size, "%zx\r\n", line.size());
    const std::string chunk = size + line + "\r\n";
    sent = 0;
    while (sent < (200u << 20) && send(s, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
      sent += line.size();
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t n; (n = recv(s, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, size_t(n));
    close(s);
    return answer;
  }();
  EXPECT_EQ(streamed.rfind("HTTP/1.1 413", 0), 0u) << streamed.substr(0, 200);
  EXPECT_LT(sent, size_t(64) << 20) << "the board went on reading past its cap";

  EXPECT_EQ(ListedNames(*client), std::vector<std::string>{"Alice"});

  // Sent again under the same name: the one entry, named; gzipped under another: a second.
  const Answer again = Post(*client, "Alice", board_rig::Playthrough());
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["id"], id);
  EXPECT_EQ(again.body["existing"], true);
  const Answer zipped =
      Post(*client, "Bob", Gzipped(board_rig::Playthrough()), {{"Content-Encoding", "gzip"}});
  EXPECT_EQ(zipped.status, 201) << zipped.body.dump();
  EXPECT_EQ(zipped.body["rank"], 2);
  EXPECT_EQ(ListedNames(*client), (std::vector<std::string>{"Alice", "Bob"}));

  // The run and its recording, byte for byte; what is not there is said as JSON.
  const Answer one = Get(*client, "/api/runs/" + std::to_string(id));
  EXPECT_EQ(one.status, 200);
  EXPECT_EQ(one.body["total_ms"], board_rig::kPlaythroughMs);
  const httplib::Result recording =
      client->Get(("/api/runs/" + std::to_string(id) + "/recording").c_str());
  ASSERT_TRUE(recording);
  EXPECT_TRUE(recording->body == board_rig::Playthrough());
  // Its splits as LiveSplit reads them, the same file as skarrow-replay --splits writes.
  const httplib::Result lss =
      client->Get(("/api/runs/" + std::to_string(id) + "/splits.lss").c_str());
  ASSERT_TRUE(lss);
  EXPECT_EQ(lss->status, 200);
  EXPECT_TRUE(lss->body == test_files::ReadText("tests/timer/playthrough_run.lss")) << lss->body;
  for (const char* path : {"/api/runs/999", "/api/runs/x", "/api/runs/999/recording",
                           "/api/runs/999/splits.lss", "/api/other"}) {
    SCOPED_TRACE(path);
    const Answer missing = Get(*client, path);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.contentType, "application/json");
    EXPECT_TRUE(missing.body.contains("error"));
  }
  for (const char* path :
       {"/api/runs?category=fastest", "/api/runs?limit=0", "/api/runs?limit=x"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Get(*client, path).status, 400);
  }
  const Answer health = Get(*client, "/api/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["database"], "sqlite");
}

TEST_F(BoardServer, KillNineLosesNothingAnswered) {
  std::vector<std::string> answered;
  {
    board_rig::BoardProcess board({"--database", Sqlite(), "--rate", "0"});
    auto client = Client(board);
    // Each a run of its own name; the kill comes right after the last answer.
    for (int i = 0; i < 5; ++i) {
      const std::string name = "runner " + std::to_string(i);
      const Answer a = Post(*client, name, board_rig::Playthrough());
      ASSERT_EQ(a.status, 201) << a.body.dump();
      answered.push_back(name);
    }
    EXPECT_EQ(board.Stop(SIGKILL), -1);
  }
  board_rig::BoardProcess restarted({"--database", Sqlite()});
  auto client = Client(restarted);
  EXPECT_EQ(ListedNames(*client), answered);
  const httplib::Result recording = client->Get("/api/runs/1/recording");
  ASSERT_TRUE(recording);
  EXPECT_TRUE(recording->body == board_rig::Playthrough());
}

TEST_F(BoardServer, FortySubmissionsAtOnceAreAllProved) {
  board_rig::BoardProcess board({"--database", Sqlite(), "--rate", "0"});
  std::vector<Answer> answers(kConcurrent);
  std::vector<std::thread> senders;
  const std::string five = board_rig::Playthrough();
  const std::string four = board_rig::FourCoinRun();
  for (int i = 0; i < kConcurrent; ++i) {
    senders.emplace_back([&, i] {
      auto client = Client(board);
      answers[size_t(i)] = Post(*client, "racer " + std::to_string(i), i % 2 ? four : five);
    });
  }
  for (std::thread& t : senders) t.join();
  for (int i = 0; i < kConcurrent; ++i) {
    SCOPED_TRACE("submission " + std::to_string(i));
    EXPECT_EQ(answers[size_t(i)].status, 201) << answers[size_t(i)].body.dump();
    EXPECT_EQ(answers[size_t(i)].body["total_ms"], board_rig::kPlaythroughMs);
    EXPECT_EQ(answers[size_t(i)].body["category"], i % 2 ? "any" : "all-coins");
  }
  auto client = Client(board);
  EXPECT_EQ(ListedNames(*client).size(), size_t(kConcurrent));
  const Answer coins = Get(*client, "/api/runs?category=all-coins&limit=1000");
  EXPECT_EQ(coins.body["runs"].size(), size_t(kConcurrent / 2));
}

TEST_F(BoardServer, RateAndModeration) {
  constexpr int kRate = 3;
  board_rig::BoardProcess board({"--database", Sqlite(), "--rate", std::to_string(kRate)});
  auto client = Client(board);
  int64_t first = 0;
  for (int i = 0; i < kRate; ++i) {
    const Answer a = Post(*client, "r" + std::to_string(i), board_rig::Playthrough());
    ASSERT_EQ(a.status, 201) << a.body.dump();
    if (i == 0) first = a.body["id"];
  }
  const httplib::Result over =
      client->Post("/api/runs?name=r9", board_rig::Playthrough(), "text/plain");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->status, 429);
  EXPECT_EQ(over->get_header_value("Retry-After"), "60");
  EXPECT_EQ(ListedNames(*client), (std::vector<std::string>{"r0", "r1", "r2"}));

  // Moderation against the database, the board still serving.
  std::string said;
  EXPECT_EQ(
      board_rig::RunBoard("--database " + Sqlite() + " --hide " + std::to_string(first), &said), 0)
      << said;
  EXPECT_EQ(ListedNames(*client), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(Get(*client, "/api/runs/" + std::to_string(first)).status, 404);
  said.clear();
  EXPECT_EQ(
      board_rig::RunBoard("--database " + Sqlite() + " --unhide " + std::to_string(first), &said),
      0)
      << said;
  EXPECT_EQ(ListedNames(*client), (std::vector<std::string>{"r0", "r1", "r2"}));
  said.clear();
  EXPECT_NE(board_rig::RunBoard("--database " + Sqlite() + " --hide 999", &said), 0);
  EXPECT_NE(said.find("no run 999"), std::string::npos) << said;
}

// Behind a proxy every submission comes from the proxy's address: the rate counts the address the
// proxy names last in X-Forwarded-For, and without --behind-proxy the header counts for nothing.
TEST_F(BoardServer, BehindAProxyTheRateCountsTheForwardedAddress) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> forwarded;  // the header of each submission, in order
    std::vector<int> statuses;
  };
  const std::vector<Case> cases = {
      {{"--behind-proxy"}, {"192.0.2.1", "192.0.2.2", "198.51.100.7, 192.0.2.1"}, {201, 201, 429}},
      {{}, {"192.0.2.1", "192.0.2.2"}, {201, 429}},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "without --behind-proxy" : "with --behind-proxy");
    std::vector<std::string> args = {"--database", Sqlite() + std::to_string(round++), "--rate",
                                     "1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    board_rig::BoardProcess board(args);
    auto client = Client(board);
    for (size_t i = 0; i < c.forwarded.size(); ++i) {
      SCOPED_TRACE("X-Forwarded-For: " + c.forwarded[i]);
      const Answer a = Post(*client, "p" + std::to_string(i), board_rig::Playthrough(),
                            {{"X-Forwarded-For", c.forwarded[i]}});
      EXPECT_EQ(a.status, c.statuses[i]) << a.body.dump();
    }
  }
}

TEST_F(BoardServer, ServesThePageBesideTheApi) {
  const std::filesystem::path page = folder_.Path() / "page";
  std::filesystem::create_directories(page);
  std::ofstream(page / "index.html") << "<!doctype html><title>Skarrow Cave</title>";
  board_rig::BoardProcess board({"--database", Sqlite(), "--page", page.string()});
  auto client = Client(board);
  const httplib::Result index = client->Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_NE(index->body.find("Skarrow Cave"), std::string::npos);
  EXPECT_EQ(Get(*client, "/api/runs").body, json({{"runs", json::array()}}));
}

TEST_F(BoardServer, TwoBoardsOnOnePostgresServeOneBoard) {
  board_rig::PostgresCluster cluster;
  SKIP_WITHOUT_POSTGRES(cluster);
  board_rig::BoardProcess first({"--database", cluster.Url(), "--rate", "0"});
  board_rig::BoardProcess second({"--database", cluster.Url(), "--rate", "0"});
  auto one = Client(first);
  auto two = Client(second);

  const Answer posted = Post(*one, "Alice", board_rig::Playthrough());
  ASSERT_EQ(posted.status, 201) << posted.body.dump();
  EXPECT_EQ(ListedNames(*two), std::vector<std::string>{"Alice"});
  // Sent to the other board: the same entry.
  const Answer again = Post(*two, "Alice", board_rig::Playthrough());
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(again.body["id"], posted.body["id"]);
  EXPECT_EQ(Get(*two, "/api/health").body["database"], "postgresql");

  // Submissions spread over both at once, then one board killed: the other and a restart list
  // every run answered.
  std::vector<Answer> answers(kConcurrent / 2);
  std::vector<std::thread> senders;
  for (size_t i = 0; i < answers.size(); ++i) {
    senders.emplace_back([&, i] {
      auto client = Client(i % 2 ? first : second);
      answers[i] = Post(*client, "p" + std::to_string(i), board_rig::Playthrough());
    });
  }
  for (std::thread& t : senders) t.join();
  for (const Answer& a : answers) EXPECT_EQ(a.status, 201) << a.body.dump();
  first.Stop(SIGKILL);
  EXPECT_EQ(ListedNames(*two).size(), answers.size() + 1);
  board_rig::BoardProcess restarted({"--database", cluster.Url()});
  auto three = Client(restarted);
  EXPECT_EQ(ListedNames(*three).size(), answers.size() + 1);
}

}  // namespace
