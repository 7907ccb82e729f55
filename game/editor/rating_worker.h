// Rates the board being edited away from the frame: on a worker thread where the platform has
// threads, else in slices of each frame (the browser build has no threads). A new board cancels the
// rating under way and starts again; the frame only ever reads the latest figures.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "game/editor/board_draft.h"
#include "game/editor/board_rating.h"

namespace game::editor {

class RatingWorker {
public:
    /// True where the worker runs on a thread of its own (every build but the browser's).
    static const bool kThreaded;

    /// `threaded` false (always so without threads): the rating advances only in Pump, within the frame.
    explicit RatingWorker(bool threaded = kThreaded);
    ~RatingWorker();
    RatingWorker(const RatingWorker&) = delete;
    RatingWorker& operator=(const RatingWorker&) = delete;

    /// Starts rating `board` (copied), dropping the rating under way. `revision` names the board
    /// (BoardDraft::revision), so a reader can tell which board the figures belong to. A board of no
    /// rows stops the rating and leaves no figures.
    void Rate(const DraftBoard& board, unsigned revision);

    /// Without a thread: plays shots while one more, as dear as the last, fits in `seconds` of real
    /// time (at least one shot). With one: nothing.
    void Pump(double seconds);

    struct Snapshot {
        unsigned revision = 0;
        bool started = false;  ///< a board was given
        BoardRating rating;
    };
    /// The figures so far of the latest board (a copy).
    Snapshot Latest() const;

private:
    void Run();

    const bool threaded_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    // The latest request, taken by the worker; `generation_` moves on with each one and tells the
    // worker its run is stale.
    std::atomic<unsigned> generation_{0};
    DraftBoard pending_;
    unsigned pendingRevision_ = 0;
    bool hasPending_ = false;
    Snapshot latest_;
    std::unique_ptr<RatingRun> sliced_;  ///< the run of Pump, without a thread
    std::thread thread_;
};

}  // namespace game::editor
