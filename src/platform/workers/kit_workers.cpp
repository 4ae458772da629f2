// Background threads of the kit: decoding music while it plays and pictures
// while the game boots. The game itself stays on one thread; only the kit's
// own decoding runs here, and its results are handed over under a lock.
#include "platform/workers/kit_workers.hpp"

#ifdef __EMSCRIPTEN__
namespace kit::detail {

// The browser build has one thread: a job runs at once, where it is handed
// over, to the same result it has on a worker.
void RunInBackground(std::function<void()> job) { job(); }
void StopBackgroundWork() {}

}  // namespace kit::detail
#else
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace kit::detail {
namespace {

struct Workers {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    std::vector<std::thread> threads;
    bool stopping = false;
};

// Never destroyed: a process that ends without EndPlatform (std::exit from a
// forked test child, say) must not run the destructor of threads still joinable,
// which would end it with std::terminate instead of its exit code.
Workers& Pool() {
    static Workers* pool = new Workers;
    return *pool;
}

// Runs jobs until told to stop; jobs still queued then are run too, so every
// job that was handed over finishes (a cancelled one returns at once).
void WorkerLoop() {
    // Below the frame thread: decoding is always ahead of need, frames are not.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 5);
    Workers& pool = Pool();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(pool.mutex);
            pool.wake.wait(lock, [&] { return pool.stopping || !pool.jobs.empty(); });
            if (pool.jobs.empty()) return;
            job = std::move(pool.jobs.front());
            pool.jobs.pop_front();
        }
        job();
    }
}

}  // namespace

void RunInBackground(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
    // A page has one thread: the job runs here, to the same result.
    job();
    return;
#endif
    Workers& pool = Pool();
    std::lock_guard lock(pool.mutex);
    if (pool.threads.empty()) {
        pool.stopping = false;
        unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) pool.threads.emplace_back(WorkerLoop);
    }
    pool.jobs.push_back(std::move(job));
    pool.wake.notify_one();
}

void StopBackgroundWork() {
    Workers& pool = Pool();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(pool.mutex);
        pool.stopping = true;
        threads.swap(pool.threads);
    }
    pool.wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

}  // namespace kit::detail
#endif
