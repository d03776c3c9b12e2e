// board_load PORT PATH READERS REQUESTS: READERS threads, each on its own kept-alive connection
// to 127.0.0.1:PORT, each sending REQUESTS GETs of PATH one after the other; prints the
// latencies' median, p99 and most in ms, the requests per second and any failure.
// board_load PORT --submit FILE COUNT: COUNT threads, each POSTing FILE once to /api/runs under a
// name of its own, all let go at once; prints the seconds until the last answer and the
// statuses. Loopback only, and bounded: at most READERS x REQUESTS or COUNT requests, each given
// at most 10 s (a submission 120 s).
#include <httplib.h>
#include <unistd.h>

#include <memory>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kMostReaders = 1000;
constexpr int kMostRequests = 10000;  // per reader
constexpr time_t kTimeoutSeconds = 10;

constexpr time_t kSubmitSeconds = 120;

int Submit(int port, const std::string& path, int count) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string body = text.str();
  std::vector<std::unique_ptr<httplib::Client>> clients;
  for (int i = 0; i < count; ++i) {
    clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
    clients.back()->set_read_timeout(kSubmitSeconds, 0);
    clients.back()->set_tcp_nodelay(true);
  }
  std::mutex mutex;
  std::map<int, int> statuses;
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < count; ++i) {
    threads.emplace_back([&, i] {
      // A name of its own in each run of this program, so that none is a run sent again.
      const std::string target = "/api/runs?name=load-" + std::to_string(getpid()) + "-" +
                                 std::to_string(i);
      ++ready;
      while (!go) std::this_thread::yield();
      const httplib::Result res = clients[size_t(i)]->Post(target.c_str(), body, "text/plain");
      std::lock_guard<std::mutex> lock(mutex);
      ++statuses[res ? res->status : -1];
    });
  }
  while (ready < count) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  go = true;
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string said;
  for (const auto& [status, n] : statuses) {
    said += (said.empty() ? "" : ", ") + std::to_string(n) + " x " + std::to_string(status);
  }
  std::printf("%.3f s (%s)\n", seconds, said.c_str());
  return statuses.size() == 1 && statuses.count(201) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[2]) == "--submit") {
    return Submit(std::atoi(argv[1]), argv[3], std::clamp(std::atoi(argv[4]), 1, kMostReaders));
  }
  if (argc != 5) {
    std::fprintf(stderr, "usage: board_load PORT PATH READERS REQUESTS\n"
                         "       board_load PORT --submit FILE COUNT\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const std::string path = argv[2];
  const int readers = std::clamp(std::atoi(argv[3]), 1, kMostReaders);
  const int requests = std::clamp(std::atoi(argv[4]), 1, kMostRequests);

  std::vector<std::vector<double>> latencies(static_cast<size_t>(readers));
  std::atomic<int> failures{0};
  std::atomic<size_t> bytes{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int r = 0; r < readers; ++r) {
    threads.emplace_back([&, r] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_connection_timeout(kTimeoutSeconds, 0);
      client.set_read_timeout(kTimeoutSeconds, 0);
      std::vector<double>& mine = latencies[size_t(r)];
      mine.reserve(size_t(requests));
      for (int i = 0; i < requests; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        const httplib::Result res = client.Get(path.c_str());
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                .count();
        if (!res || res->status != 200) {
          ++failures;
          continue;
        }
        bytes += res->body.size();
        mine.push_back(ms);
      }
    });
  }
  for (std::thread& t : threads) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::vector<double> all;
  for (const std::vector<double>& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  auto at = [&all](double q) {
    return all.empty() ? 0.0 : all[size_t(q * double(all.size() - 1))];
  };
  std::printf(
      "%d readers x %d: median %.2f ms, p99 %.2f ms, most %.2f ms, %.0f requests/s, "
      "%zu bytes each, %d failed\n",
      readers, requests, at(0.5), at(0.99), all.empty() ? 0.0 : all.back(),
      double(all.size()) / seconds, all.empty() ? size_t(0) : bytes.load() / all.size(),
      failures.load());
  return failures.load() == 0 ? 0 : 1;
}
