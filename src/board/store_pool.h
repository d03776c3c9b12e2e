// A few connections to one database, each lent to one call at a time.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace board {

template <class Connection>
class ConnectionPool {
 public:
  using Close = std::function<void(Connection*)>;
  explicit ConnectionPool(Close close) : close_(std::move(close)) {}
  ~ConnectionPool() {
    for (Connection* c : all_) close_(c);
  }
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  void Add(Connection* c) {
    std::lock_guard<std::mutex> lock(mutex_);
    all_.push_back(c);
    free_.push_back(c);
  }

  // A connection for the scope: waits while every one is lent.
  class Lease {
   public:
    explicit Lease(ConnectionPool& pool) : pool_(pool) {
      std::unique_lock<std::mutex> lock(pool_.mutex_);
      pool_.freed_.wait(lock, [this] { return !pool_.free_.empty(); });
      c_ = pool_.free_.back();
      pool_.free_.pop_back();
    }
    ~Lease() {
      {
        std::lock_guard<std::mutex> lock(pool_.mutex_);
        pool_.free_.push_back(c_);
      }
      pool_.freed_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* get() const { return c_; }

   private:
    ConnectionPool& pool_;
    Connection* c_ = nullptr;
  };

 private:
  Close close_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Connection*> all_;
  std::vector<Connection*> free_;
};

// Connections per store: a reader each for many HTTP threads that list at once, so that they
// seldom queue for one; writes take one as well. PostgreSQL's default of 100 connections holds
// several boards of 16.
constexpr int kSqliteConnections = 32;
constexpr int kPostgresConnections = 16;

}  // namespace board
