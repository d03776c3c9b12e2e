// The board's tests: the recordings they send, a real skarrow-board process, and a throwaway
// PostgreSQL cluster. Run from the repository root, where ./Sprite is.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "recorded_game.h"
#include "replay/replay.h"
#include "test_files.h"

namespace board_rig {

constexpr const char* kPlaythroughRun = "tests/timer/playthrough_run.replay";
constexpr const char* kPlaythroughScript = "tests/puzzles/playthrough.replay";
constexpr int64_t kPlaythroughMs = 65850;

inline std::string Playthrough() {
  return test_files::ReadText(kPlaythroughRun);
}

// A script's lines without its checks and shots, so that it runs anywhere and records only input.
inline std::string WithoutChecks(const std::string& script) {
  std::string kept;
  size_t at = 0;
  while (at < script.size()) {
    size_t end = script.find('\n', at);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(at, end - at);
    at = end + 1;
    if (line.rfind("expect ", 0) == 0 || line.rfind("shot ", 0) == 0) continue;
    kept += line + "\n";
  }
  return kept;
}

// The script played on the game and recorded as the window records it: a whole recording.
inline std::string Rerecorded(const std::string& script) {
  std::vector<replay::Command> commands;
  std::string error;
  EXPECT_TRUE(replay::ParseScriptText(script, &commands, &error)) << error;
  std::ostringstream file;
  RunRecorder recorder(file);
  std::string out;
  std::string err;
  EXPECT_EQ(replay::RunReplay(commands, out, err, RerecordingHooks(recorder)), replay::kRunOk)
      << err;
  return file.str();
}

// The playthrough with lamp 5 left lit: the end of the way with four coins, a run of `any`.
inline std::string FourCoinRun() {
  std::string script = WithoutChecks(test_files::ReadText(kPlaythroughScript));
  const std::string lamp5 = "tap SPACE\nframes 20\ntap E\nframes 1\n";
  const size_t at = script.rfind(lamp5);
  EXPECT_NE(at, std::string::npos) << "the playthrough script no longer takes lamp 5 so";
  if (at != std::string::npos) script.replace(at, lamp5.size(), "tap SPACE\nframes 20\nframes 1\n");
  return Rerecorded(script);
}

// The playthrough's first seconds only: a whole recording that checks but never reaches the end.
inline std::string ShortRun() {
  return Rerecorded("down D\nframes 60\nup D\nframes 30\n");
}

// ---- A real skarrow-board process. ----

class BoardProcess {
 public:
  // Starts it with these options (and --port 0); the address once it prints it.
  explicit BoardProcess(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return;
    args.insert(args.begin(), SKARROW_BOARD_PATH);
    args.push_back("--port");
    args.push_back("0");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    FILE* from = fdopen(out[0], "r");
    char line[512] = {};
    if (from != nullptr && fgets(line, sizeof line, from) != nullptr) {
      const std::string text = line;
      const size_t start = text.find("http://");
      const size_t end = text.find('/', start + 7);
      if (start != std::string::npos && end != std::string::npos) {
        const std::string hostPort = text.substr(start + 7, end - start - 7);
        host_ = hostPort.substr(0, hostPort.rfind(':'));
        port_ = std::stoi(hostPort.substr(hostPort.rfind(':') + 1));
      }
    }
    if (from != nullptr) fclose(from);
    EXPECT_GT(port_, 0) << "skarrow-board printed no address";
  }
  ~BoardProcess() { Stop(SIGTERM); }
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;

  // Ends it with the signal; its exit status (-1 when killed by a signal).
  int Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  int Port() const { return port_; }
  const std::string& Host() const { return host_; }

 private:
  pid_t pid_ = -1;
  std::string host_;
  int port_ = 0;
};

// skarrow-board run to its end (moderation); its exit status and what it printed.
inline int RunBoard(const std::string& args, std::string* output) {
  const std::string command = std::string(SKARROW_BOARD_PATH) + " " + args + " 2>&1";
  FILE* from = popen(command.c_str(), "r");
  if (from == nullptr) return -1;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, from) != nullptr) *output += buffer;
  const int status = pclose(from);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- A throwaway PostgreSQL cluster: initdb and pg_ctl as the postgres user, in a folder of
// its own, on a free loopback port; stopped and removed at the end of the scope. ----

constexpr const char* kPostgresBin = "/usr/lib/postgresql/15/bin";

inline int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &size);
  close(s);
  return ntohs(addr.sin_port);
}

class PostgresCluster {
 public:
  PostgresCluster() {
    if (!std::filesystem::exists(std::string(kPostgresBin) + "/initdb")) {
      why_ = std::string("no ") + kPostgresBin + "/initdb (Debian's postgresql package)";
      bCannotRun_ = true;
      return;
    }
    const passwd* postgres = getpwnam("postgres");
    if (postgres == nullptr) {
      why_ = "no postgres user to run initdb as";
      bCannotRun_ = true;
      return;
    }
    if (geteuid() == postgres->pw_uid) {
      as_ = "";
    } else if (geteuid() == 0) {
      as_ = "runuser -u postgres -- ";
    } else {
      why_ = "initdb runs as the postgres user, and these tests run as neither root nor postgres";
      bCannotRun_ = true;
      return;
    }
    char pattern[] = "/tmp/skarrow-board-pg.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      why_ = "no scratch folder for the cluster";
      return;
    }
    folder_ = pattern;
    if (chown(folder_.c_str(), postgres->pw_uid, postgres->pw_gid) != 0 && !as_.empty()) {
      why_ = "cannot hand the cluster's folder to postgres";
      return;
    }
    port_ = FreeLoopbackPort();
    const std::string data = folder_ + "/data";
    const std::string initdb = as_ + kPostgresBin + "/initdb -D " + data +
                               " -A trust -U postgres --no-sync >" + folder_ + "/initdb.log 2>&1";
    if (std::system(initdb.c_str()) != 0) {
      why_ = "initdb failed: " + test_files::ReadText(folder_ + "/initdb.log");
      return;
    }
    const std::string start = as_ + kPostgresBin + "/pg_ctl -D " + data + " -l " + folder_ +
                              "/server.log -w -o \"-p " + std::to_string(port_) + " -k " + folder_ +
                              " -c listen_addresses=127.0.0.1\" start >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0) {
      why_ = "the cluster did not start: " + test_files::ReadText(folder_ + "/server.log");
      return;
    }
    bStarted_ = true;
  }
  ~PostgresCluster() {
    if (bStarted_) {
      const std::string stop = as_ + kPostgresBin + "/pg_ctl -D " + folder_ +
                               "/data -m immediate -w stop >/dev/null 2>&1";
      std::system(stop.c_str());
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  bool Started() const { return bStarted_; }
  // Not started because this machine cannot run one (no server, no postgres user, no rights),
  // rather than because it failed.
  bool CannotRun() const { return bCannotRun_; }
  const std::string& WhyNot() const { return why_; }
  std::string Url() const {
    return "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/postgres";
  }

 private:
  std::string as_;
  std::string folder_;
  std::string why_;
  int port_ = 0;
  bool bStarted_ = false;
  bool bCannotRun_ = false;
};

}  // namespace board_rig

// Skips the test, saying why in one line, where a cluster cannot run here.
// A cluster that could run and did not start fails the test.
#define SKIP_WITHOUT_POSTGRES(cluster)                                 \
  if ((cluster).CannotRun()) {                                         \
    GTEST_SKIP() << "PostgreSQL test skipped: " << (cluster).WhyNot(); \
  }                                                                    \
  ASSERT_TRUE((cluster).Started()) << (cluster).WhyNot()
