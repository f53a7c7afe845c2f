// The page server's file work runs on a thread of its own, one job at a time,
// so that opening, checking and reading signal files never holds up the
// thread that writes events, however slow the disk or the network share.
#pragma once

#include <functional>

// Queues job for the disk thread, which starts with the first job and stays
// for the life of the process: stopping a server never waits on a disk. An
// exception from a job ends that job only. False when it could not be queued.
bool run_on_disk_thread(std::function<void()> job);
