// Tests: the two stores behind the one interface, each on a real database (a temporary SQLite
// file, a throwaway PostgreSQL cluster): ranking and categories, one entry per recording and
// name, hiding, the recording's bytes, and what a reopened store still holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/store.h"
#include "board_rig.h"

namespace {

using board::ListedRun;
using board::NewRun;

NewRun Run(const std::string& name, const std::string& category, int64_t totalMs,
           int64_t submittedUs, const std::string& recording) {
  NewRun run;
  run.name = name;
  run.category = category;
  run.totalMs = totalMs;
  run.splitsMs = {totalMs / 4, totalMs / 2, totalMs - 100, totalMs};
  run.recording = recording;
  run.digest = "digest of " + recording;
  run.submittedUs = submittedUs;
  return run;
}

// "name:rank" for each run listed, in order.
std::string Listed(const std::vector<ListedRun>& runs) {
  std::string text;
  for (const ListedRun& run : runs) {
    text += (text.empty() ? "" : " ") + run.name + ":" + std::to_string(run.rank);
  }
  return text;
}

// Each backend opens a fresh database and reopens it.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  virtual std::string Database() = 0;  // empty: cannot run here
  virtual std::string WhyNot() { return {}; }
};

class SqliteBackend : public StoreBackend {
 public:
  std::string Database() override { return "sqlite:" + (folder_.Path() / "board.sqlite").string(); }

 private:
  test_files::ScratchFolder folder_{"skarrow-board-store"};
};

class PostgresBackend : public StoreBackend {
 public:
  std::string Database() override { return cluster_.Started() ? cluster_.Url() : ""; }
  board_rig::PostgresCluster cluster_;
};

template <class Backend>
class BoardStore : public ::testing::Test {
 protected:
  Backend backend_;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(BoardStore, Backends);

#define OPEN_OR_SKIP(store)                                   \
  if constexpr (std::is_same_v<TypeParam, PostgresBackend>) { \
    SKIP_WITHOUT_POSTGRES(this->backend_.cluster_);           \
  }                                                           \
  std::unique_ptr<board::RunStore> store = board::OpenStore(this->backend_.Database())

TYPED_TEST(BoardStore, RanksByTimeThenSubmissionAndKeepsOneEntryPerRecordingAndName) {
  OPEN_OR_SKIP(store);
  EXPECT_FALSE(store->Add(Run("slow", "any", 70000, 1, "a")).existed);
  EXPECT_FALSE(store->Add(Run("coins", "all-coins", 66000, 2, "b")).existed);
  const board::AddedRun fast = store->Add(Run("fast", "any", 65000, 3, "c"));
  EXPECT_FALSE(fast.existed);
  // The same time, sent later: after the first.
  EXPECT_FALSE(store->Add(Run("tie", "all-coins", 66000, 4, "d")).existed);

  EXPECT_EQ(Listed(store->List("", 10)), "fast:1 coins:2 tie:3 slow:4");
  EXPECT_EQ(Listed(store->List("any", 10)), "fast:1 coins:2 tie:3 slow:4");
  EXPECT_EQ(Listed(store->List("all-coins", 10)), "coins:1 tie:2");
  EXPECT_EQ(Listed(store->List("", 2)), "fast:1 coins:2");

  // The same recording under the same name is the entry kept, its first time unchanged; under
  // another name it is another entry.
  const board::AddedRun again = store->Add(Run("coins", "all-coins", 66000, 9, "b"));
  EXPECT_TRUE(again.existed);
  EXPECT_EQ(again.run.submittedUs, 2);
  EXPECT_EQ(again.run.rank, 1);
  EXPECT_EQ(again.run.rankAny, 2);
  EXPECT_FALSE(store->Add(Run("other", "all-coins", 66000, 10, "b")).existed);
  EXPECT_EQ(Listed(store->List("all-coins", 10)), "coins:1 tie:2 other:3");

  const std::optional<ListedRun> got = store->Get(fast.run.id);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->name, "fast");
  EXPECT_EQ(got->rank, 1);
  EXPECT_EQ(got->splitsMs, (std::vector<int64_t>{16250, 32500, 64900, 65000}));
  EXPECT_FALSE(store->Get(123456).has_value());
}

TYPED_TEST(BoardStore, HiddenRunsLeaveTheBoardAndComeBack) {
  OPEN_OR_SKIP(store);
  const int64_t first = store->Add(Run("first", "any", 60000, 1, "a")).run.id;
  store->Add(Run("second", "any", 61000, 2, "b"));
  // Every change moves the version on (the lists kept rendered go with it); a run sent again or
  // a run that is not there changes nothing.
  const int64_t before = store->Version();
  store->Add(Run("second", "any", 61000, 3, "b"));
  EXPECT_FALSE(store->SetHidden(first + 100, true));
  EXPECT_EQ(store->Version(), before);
  ASSERT_TRUE(store->SetHidden(first, true));
  EXPECT_GT(store->Version(), before);
  EXPECT_EQ(Listed(store->List("", 10)), "second:1");
  EXPECT_FALSE(store->Get(first).has_value());
  EXPECT_FALSE(store->Recording(first).has_value());
  ASSERT_TRUE(store->Get(first, true).has_value());
  EXPECT_TRUE(store->Get(first, true)->hidden);
  EXPECT_EQ(store->Get(first, true)->rank, 0);
  ASSERT_TRUE(store->SetHidden(first, false));
  EXPECT_EQ(Listed(store->List("", 10)), "first:1 second:2");
}

TYPED_TEST(BoardStore, RecordingBytesComeBackWholeAfterAReopen) {
  OPEN_OR_SKIP(store);
  constexpr char kOddBytes[] = "recording 1\n# \0\xff\x80 bytes\r\n";
  const std::string bytes = std::string(kOddBytes, sizeof kOddBytes - 1) + board_rig::Playthrough();
  const int64_t id = store->Add(Run("bytes", "any", 60000, 1, bytes)).run.id;
  store.reset();
  std::unique_ptr<board::RunStore> reopened = board::OpenStore(this->backend_.Database());
  const std::optional<std::string> back = reopened->Recording(id);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), bytes.size());
  EXPECT_TRUE(*back == bytes);
  EXPECT_EQ(Listed(reopened->List("", 10)), "bytes:1");
  EXPECT_NO_THROW(reopened->Ping());
}

TEST(BoardStoreOpen, UnknownOrUnreachableDatabasesSayWhy) {
  struct Case {
    std::string database;
    std::string error;  // a part of the one line
  };
  const std::vector<Case> cases = {
      {"mysql://x", "unknown database 'mysql://x'"},
      {"sqlite:", "sqlite: needs a file"},
      {"sqlite:/nonexistent-folder/x/board.sqlite", "cannot open the SQLite file"},
      {"postgresql://postgres@127.0.0.1:" + std::to_string(board_rig::FreeLoopbackPort()) + "/x",
       "cannot reach the PostgreSQL database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    try {
      board::OpenStore(c.database);
      ADD_FAILURE() << "opened";
    } catch (const board::StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
}

}  // namespace
