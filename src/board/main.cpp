// skarrow-board: the verified public board. Each run sent is replayed from its recording before
// it is kept; the page is served beside the API.
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <thread>

#include "board/options.h"
#include "board/prover_pool.h"
#include "board/service.h"
#include "board/store.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 2;
constexpr int kCannotServe = 1;

bool HasPictures(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder / "Sprite", ec);
}

// The folder the proofs run in: they load ./Sprite as the game does.
fs::path GameFolder(const std::string& given) {
  if (!given.empty()) return fs::absolute(given);
  if (HasPictures(fs::current_path())) return fs::current_path();
#ifdef SKARROW_SOURCE_DIR
  if (HasPictures(SKARROW_SOURCE_DIR)) return SKARROW_SOURCE_DIR;
#endif
  return fs::current_path();
}

// An SQLite path made absolute (the board runs in the game folder) and its folder made.
std::string PreparedDatabase(const std::string& database) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (database.rfind(kSqlite, 0) != 0) return database;
  const fs::path file = fs::absolute(database.substr(kSqlite.size()));
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  return std::string(kSqlite) + file.string();
}

// The HTTP library listens with a backlog of 5, compiled into Debian's build: a burst of 40
// connections at once then overflows it, and some are dropped before a thread takes them. Linux
// lets a listening socket be given a longer backlog by listening again, so the board's own socket
// is found by its port and listens anew.
void LengthenBacklog(int port) {
  for (int fd = 0; fd < 1024; ++fd) {
    int listening = 0;
    socklen_t size = sizeof listening;
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
    sockaddr_storage addr{};
    socklen_t addrSize = sizeof addr;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &addrSize) != 0) continue;
    const int bound =
        addr.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port)
        : addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                     : -1;
    if (bound == port) listen(fd, SOMAXCONN);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const board::ParsedBoardOptions parsed =
      board::ParseBoardOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok) {
    std::cerr << "skarrow-board: " << parsed.error << "\n" << board::BoardUsage();
    return kBadUsage;
  }
  const board::BoardOptions& o = parsed.options;
  if (o.bHelp) {
    std::cout << board::BoardUsage();
    return 0;
  }
  std::string database = o.database;
  if (database.empty()) {
    database = board::DefaultDatabase(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (database.empty()) {
      std::cerr << "skarrow-board: no folder for the board (neither XDG_DATA_HOME nor HOME is "
                   "set): give --database\n";
      return kBadUsage;
    }
  }
  database = PreparedDatabase(database);

  std::unique_ptr<board::RunStore> store;
  try {
    store = board::OpenStore(database);
  } catch (const board::StoreError& e) {
    std::cerr << "skarrow-board: " << e.what() << "\n";
    return kCannotServe;
  }
  if (o.hide != 0 || o.unhide != 0) {
    const int64_t id = o.hide != 0 ? o.hide : o.unhide;
    try {
      if (!store->SetHidden(id, o.hide != 0)) {
        std::cerr << "skarrow-board: no run " << id << "\n";
        return kCannotServe;
      }
    } catch (const board::StoreError& e) {
      std::cerr << "skarrow-board: " << e.what() << "\n";
      return kCannotServe;
    }
    std::cout << "run " << id << (o.hide != 0 ? " hidden" : " shown again") << "\n";
    return 0;
  }

  std::string page;
  if (o.bPageGiven) {
    page = fs::absolute(o.page).string();
    if (!fs::is_directory(page)) {
      std::cerr << "skarrow-board: --page " << o.page << " is no folder\n";
      return kBadUsage;
    }
  } else if (fs::is_directory(board::kDefaultPage)) {
    page = fs::absolute(board::kDefaultPage).string();
  }
  const fs::path game = GameFolder(o.game);
  if (!HasPictures(game)) {
    std::cerr << "skarrow-board: no Sprite folder in " << game.string()
              << ": the proofs load the game's pictures; run from the repository or give "
                 "--game DIR\n";
    return kBadUsage;
  }
  std::error_code ec;
  fs::current_path(game, ec);
  if (ec) {
    std::cerr << "skarrow-board: cannot enter " << game.string() << ": " << ec.message() << "\n";
    return kCannotServe;
  }

  // SIGINT and SIGTERM end the board between requests; every thread started below keeps them
  // blocked, and one waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const int workers =
      o.workers > 0 ? o.workers : int(std::max(1u, std::thread::hardware_concurrency()));
  board::ProverPool provers(workers);
  board::ServiceSettings settings;
  settings.ratePerMinute = o.rate;
  settings.bBehindProxy = o.bBehindProxy;
  settings.databaseKind = database.rfind("sqlite:", 0) == 0 ? "sqlite" : "postgresql";
  settings.pageDir = page;
  board::BoardService service(*store, provers, settings);
  httplib::Server server;
  service.Mount(server);

  int port = o.port;
  if (port == 0) {
    port = server.bind_to_any_port(o.bind);
  } else if (!server.bind_to_port(o.bind, port)) {
    port = -1;
  }
  if (port < 0) {
    std::cerr << "skarrow-board: cannot listen on " << o.bind << ":" << o.port
              << " (taken, or no such address)\n";
    return kCannotServe;
  }
  LengthenBacklog(port);
  std::thread stopper([&server, &stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  const std::string host = o.bind.find(':') != std::string::npos ? "[" + o.bind + "]" : o.bind;
  std::cout << "skarrow-board: http://" << host << ":" << port << "/ (runs in "
            << (settings.databaseKind == "sqlite" ? database : "postgresql")
            << (page.empty() ? std::string(", no page") : ", page " + page) << ", " << workers
            << " proofs at once)" << std::endl;
  const bool bServed = server.listen_after_bind();
  // Wakes the waiting thread when listen ended by itself; after a signal's stop it is pending,
  // blocked, and dropped at the exit.
  kill(getpid(), SIGTERM);
  stopper.join();
  return bServed ? 0 : kCannotServe;
}
