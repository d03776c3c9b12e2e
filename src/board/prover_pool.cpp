/*
 * Runs proofs on a fixed set of threads fed by one queue. A submitted recording becomes a task
 * whose future goes back to the caller, and a worker runs it with the mutex released, so proofs go
 * on side by side while the queue and stop flag stay guarded.
 */
#include "board/prover_pool.h"

#include <utility>

namespace board {

ProverPool::ProverPool(int workers) {
  for (int i = 0; i < (workers > 0 ? workers : 1); ++i) threads_.emplace_back([this] { Work(); });
}

ProverPool::~ProverPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bStopping_ = true;
  }
  ready_.notify_all();
  for (std::thread& t : threads_) t.join();
}

std::future<Proof> ProverPool::Prove(std::string recording) {
  std::packaged_task<Proof()> task([text = std::move(recording)] { return ProveRecording(text); });
  std::future<Proof> proof = task.get_future();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(task));
  }
  ready_.notify_one();
  return proof;
}

size_t ProverPool::Queued() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

void ProverPool::Work() {
  for (;;) {
    std::packaged_task<Proof()> task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      ready_.wait(lock, [this] { return bStopping_ || !queue_.empty(); });
      // Only an empty queue ends a worker, so futures handed out before the stop are still
      // fulfilled.
      if (queue_.empty()) return;
      task = std::move(queue_.front());
      queue_.pop_front();
    }
    task();
  }
}

}  // namespace board
