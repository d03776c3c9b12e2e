// The proofs' workers: a fixed number of threads, each proving one recording at a time, so that
// a burst of submissions queues instead of taking every core the HTTP threads run on.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/proof.h"

namespace board {

class ProverPool {
 public:
  explicit ProverPool(int workers);
  ~ProverPool();  // finishes the proofs queued
  ProverPool(const ProverPool&) = delete;
  ProverPool& operator=(const ProverPool&) = delete;

  std::future<Proof> Prove(std::string recording);
  int Workers() const { return int(threads_.size()); }
  size_t Queued();

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::packaged_task<Proof()>> queue_;
  bool bStopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace board
