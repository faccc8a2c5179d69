/*
 * Sleeps a random 2 to 10 × Attempt milliseconds, with Attempt clamped to 1..10, so the longest
 * range is 2–100 ms. Each thread seeds its own generator.
 */
#include "catalog/conflict_retry.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace catalog {

void BackOffAfterConflict(int Attempt) {
    static thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> milliseconds(2, 10 * std::clamp(Attempt, 1, 10));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

}  // namespace catalog
