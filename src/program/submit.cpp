/*
 * Sends the best run kept to a board in a single HTTP POST and turns the outcome into an exit
 * status. The address, the name and the recording are checked in that order before the network is
 * touched, and a failure there returns 2. After that, no answer or a refusal returns 1. Success
 * prints to stdout, while the other lines go through the platform.
 */
#include "program/submit.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "program/race.h"
#include "replay/replay.h"
#include "timer/run_timer.h"

namespace {

constexpr time_t kAnswerSeconds = 120;  // s a board may take to prove a long run

// "http://host:port/prefix/" into the client's "http://host:port" and the path of the API.
bool SplitUrl(const std::string& url, std::string* origin, std::string* api) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos ||
      (url.compare(0, scheme, "http") != 0 && url.compare(0, scheme, "https") != 0)) {
    return false;
  }
  const size_t path = url.find('/', scheme + 3);
  *origin = url.substr(0, path);
  std::string prefix = path == std::string::npos ? "/" : url.substr(path);
  if (prefix.back() != '/') prefix += '/';
  *api = prefix + "api/runs";
  return origin->size() > scheme + 3;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

int SubmitBestRun(Platform& platform, const std::string& url, const std::string& givenName) {
  std::string origin, api;
  if (!SplitUrl(url, &origin, &api)) {
    platform.Say("--submit needs a board's address, http://HOST:PORT/, not '" + url + "'", false);
    return 2;
  }
  std::string name = givenName, why;
  if (name.empty()) {
    std::string kept;
    // A failed read leaves the name empty, as a missing file does, and ends in the request for
    // --name below. Trimming drops the newline written after the name.
    if (platform.Read(kBoardNameFile, 256, &kept, &why) == ReadResult::kRead) name = Trimmed(kept);
  }
  if (name.empty()) {
    platform.Say("--submit needs a name on the board the first time: --name NAME (remembered)",
                 false);
    return 2;
  }
  std::string recording;
  const ReadResult read =
      platform.Read(kBestRunFile, replay::kMostRecordingBytes, &recording, &why);
  if (read != ReadResult::kRead) {
    platform.Say(read == ReadResult::kNone
                     ? "no best run kept yet to send: play with --timer to the end of the way"
                     : "the best run " + platform.KeptAt(kBestRunFile) + " cannot be read: " + why,
                 false);
    return 2;
  }

  httplib::Client client(origin);
  client.set_connection_timeout(10, 0);
  client.set_read_timeout(kAnswerSeconds, 0);
  // Encoded, since a raw & in the name would end the query parameter early.
  const std::string path = api + "?name=" + httplib::detail::encode_query_param(name);
  const httplib::Result res = client.Post(path.c_str(), recording, "text/plain");
  if (!res) {
    const bool bNoOne = res.error() == httplib::Error::Connection;
    platform.Say("cannot reach the board at " + url + ": " +
                     (bNoOne ? std::string("nothing answers there")
                             : "no answer (" + httplib::to_string(res.error()) + ")"),
                 false);
    return 1;
  }
  // With exceptions off, a body that is not JSON gives a discarded value, which fails is_object()
  // below instead of throwing.
  const nlohmann::json answer = nlohmann::json::parse(res->body, nullptr, false);
  if ((res->status == 200 || res->status == 201) && answer.is_object()) {
    // Only a name given for this run is written, and only after the board accepts it; a failed
    // write is said but the status stays 0.
    if (!givenName.empty() && !platform.Write(kBoardNameFile, name + "\n", &why)) {
      platform.Say("the name is not remembered: " + why, false);
    }
    const std::string time = timer::FormatRunTime(answer.value("total_ms", 0) / 1000.0);
    const std::string where = "run " + std::to_string(answer.value("id", 0)) + " on " + url + ", " +
                              time + ", rank " + std::to_string(answer.value("rank", 0)) + " in " +
                              answer.value("category", std::string("any"));
    std::printf("%s\n", (res->status == 201 ? "Sent as " + name + ": " + where
                                            : "Already on the board as " + name + ": " + where)
                            .c_str());
    return 0;
  }
  // Without an error text in the answer, the line shows at most 200 bytes of the raw body.
  const std::string error = answer.is_object() ? answer.value("error", std::string()) : "";
  platform.Say("the board refused the run (" + std::to_string(res->status) +
                   "): " + (error.empty() ? Trimmed(res->body).substr(0, 200) : error),
               false);
  return 1;
}
