// The disk thread: a queue and one detached worker. Its state is never
// destroyed, since the worker may still be reading when the process ends.
#include "net/disk_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct DiskQueue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool started = false;
};

DiskQueue& disk_queue()
{
    static DiskQueue* const queue = new DiskQueue;
    return *queue;
}

void work(DiskQueue* queue)
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(queue->mutex);
            queue->wake.wait(lock, [queue] { return !queue->jobs.empty(); });
            job = std::move(queue->jobs.front());
            queue->jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            // Out of memory or a failing read: the job's download learns it from its own timeout.
        }
    }
}

} // namespace

bool run_on_disk_thread(std::function<void()> job)
{
    DiskQueue& queue = disk_queue();
    try {
        std::lock_guard<std::mutex> lock(queue.mutex);
        if (!queue.started) {
            std::thread(work, &queue).detach();
            queue.started = true;
        }
        queue.jobs.push_back(std::move(job));
    } catch (...) {
        return false;
    }
    queue.wake.notify_one();
    return true;
}
