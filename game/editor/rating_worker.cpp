/*
 * Rates a draft board shot by shot and keeps the newest figures in latest_, which Latest copies
 * out under the mutex. With a thread, Rate puts the board in a single pending slot and wakes Run;
 * without one, Rate builds the run itself and Pump steps it. In the threaded case each request
 * also raises generation_, by which Run learns that its board is stale.
 */
#include "game/editor/rating_worker.h"

#include <chrono>
#include <utility>

namespace game::editor {

#ifdef __EMSCRIPTEN__
const bool RatingWorker::kThreaded = false;
#else
const bool RatingWorker::kThreaded = true;
#endif

RatingWorker::RatingWorker(bool threaded) : threaded_(threaded && kThreaded) {
    // Started in the body, when the members that Run uses are already built.
    if (threaded_)
        thread_ = std::thread([this] { Run(); });
}

RatingWorker::~RatingWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        // Makes the run under way stale, so the join waits for no more than the step being played.
        generation_.fetch_add(1);
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void RatingWorker::Rate(const DraftBoard& board, unsigned revision) {
    std::lock_guard lock(mutex_);
    latest_ = {};
    latest_.revision = revision;
    latest_.started = true;
    if (board.rows == 0) {
        // Nothing to rate: the run under way stops, and the figures stay empty.
        sliced_.reset();
        hasPending_ = false;
        generation_.fetch_add(1);
        return;
    }
    if (!threaded_) {
        sliced_ = std::make_unique<RatingRun>(board.view(), board.shots);
        latest_.rating = sliced_->rating();
        return;
    }
    // One slot is enough: a board that comes before the worker took the last one replaces it.
    pending_ = board;
    pendingRevision_ = revision;
    hasPending_ = true;
    generation_.fetch_add(1);
    wake_.notify_all();
}

void RatingWorker::Pump(double seconds) {
    if (threaded_ || !sliced_)
        return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::duration<double>(seconds);
    // A shot cannot be cut short: the next one starts only if one as dear as the last still fits.
    Clock::duration lastShot{};
    // With a budget of 10 ms and shots of 3 ms, another starts at 6 ms (6 + 3 < 10) but not at 9
    // ms.
    do {
        const auto before = Clock::now();
        const int done = sliced_->rating().done;
        sliced_->Step();
        lastShot = Clock::now() - before;
        if (sliced_->rating().done != done) {
            std::lock_guard lock(mutex_);
            latest_.rating = sliced_->rating();
        }
    } while (!sliced_->Done() && Clock::now() - start + lastShot < budget);
    if (sliced_->Done())
        sliced_.reset();
}

RatingWorker::Snapshot RatingWorker::Latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

void RatingWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || hasPending_; });
        if (stop_)
            return;
        const DraftBoard board = std::move(pending_);
        const unsigned revision = pendingRevision_;
        hasPending_ = false;
        // Read under the same lock as the board, so the two belong together.
        const unsigned generation = generation_.load();
        lock.unlock();
        RatingRun run(board.view(), board.shots);
        {
            std::lock_guard published(mutex_);
            if (generation_.load() == generation)
                latest_.rating = run.rating();
        }
        // This unlocked look only ends a stale run early; the test under the mutex decides what is
        // published.
        while (!run.Done() && generation_.load(std::memory_order_relaxed) == generation) {
            const int done = run.rating().done;
            run.Step();
            if (run.rating().done != done) {
                std::lock_guard published(mutex_);
                // A newer board may have come while the shot was played: its figures are not these.
                if (generation_.load() == generation && latest_.revision == revision)
                    latest_.rating = run.rating();
            }
        }
        lock.lock();
    }
}

}  // namespace game::editor
