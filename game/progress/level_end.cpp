// Level end and retry: the next level, retry, the way back, the more-shots offer and the tutorial.
#include "game/progress/level_end.h"

#include <algorithm>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_tree.h"
#include "engine/store/preference_store.h"
#include "engine/tasks/awaitables.h"
#include "game/data/saved_values.h"
#include "game/frontend/loading.h"
#include "game/frontend/scene_numbers.h"
#include "game/progress/grants.h"
#include "game/progress/rewards.h"

namespace game::progress {

namespace {

/// Real seconds between the win and the next sv.scene.
constexpr double kNextScenePause = 2.0;
/// Seconds the more-shots reminder takes to grow in.
constexpr float kZoomSeconds = 1.0f;

/// The level record, ready to take a win. The title scene loads it at process start; a game
/// scene started on its own (a designer's run) loads it here, completed as the title scene would.
void PrepareLevelRecord(engine::PreferenceStore& store) {
    if (!Loading::levelPassed)
        Loading::LoadLevelPassedArray(store);
    Loading::CompleteLevelRecord();
}

/// Another game on the same save may have won levels since this one read the record: the win is
/// added to the store's copy, which every save merges with the file, and the merged record read back.
void RecordWin(engine::PreferenceStore& store, int level, int stars) {
    Loading::LoadLevelPassedArray(store);
    PrepareLevelRecord(store);
    (*Loading::levelPassed)[static_cast<size_t>(level)] = true;
    int& best = (*Loading::additionalIntArray)[static_cast<size_t>(level)];
    best = std::max(best, stars);
    Loading::SaveLevelPassedArray(store);
    Loading::LoadLevelPassedArray(store);
    Loading::CompleteLevelRecord();
}

/// The store key of a level's best score: the highest score a win of it reached.
std::string BestScoreKey(int level) {
    return "best_" + std::to_string(level);
}

void SetShown(engine::SceneTree& tree, const std::vector<engine::NodeRef>& nodes, size_t index, bool shown) {
    if (index < nodes.size())
        tree.SetActive(nodes[index], shown);
}

}  // namespace

engine::Task LoadNextSceneWithDelay(ProgressPart& progress, PendingWin& pendingWin, LevelTally& tally,
                                    const Services& sv) {
    if (sv.LayoutOverride() && sv.LayoutOverride()->fromEditor) {
        // An author's board is no level of the catalogue: its win goes to no level's record.
        co_await engine::WaitRealSeconds(kNextScenePause);
        sv.Context().scenes->RequestLoad(scenes::kEditorScene);
        co_return;
    }
    engine::PreferenceStore& store = sv.Store();
    int nextScene = scenes::kGameScene;
    SaveStarTotal(progress, sv);
    int recordedLevel = 0;

    // A level chosen on the map that is the next one in order counts as won in order.
    const int chosen = ClampSavedLevel(store.GetInt("SavedLevelIndex", 0));
    const bool inOrder = chosen == 0 || chosen == progress.LevelIndex;
    const int played = chosen != 0 ? chosen : progress.LevelIndex;
    if (progress.LevelIndex >= kLastLevel) {
        // After the last level the map follows, and the level reached stays where it is.
        nextScene = scenes::kMapScene;
        if (inOrder) {
            RecordWin(store, progress.LevelIndex, progress.levelStarCount);
            recordedLevel = progress.LevelIndex;
        }
    } else {
        if (chosen != 0)
            store.DeleteKey("SavedLevelIndex");
        if (inOrder) {
            RecordWin(store, progress.LevelIndex, progress.levelStarCount);
            recordedLevel = progress.LevelIndex;
            ++progress.LevelIndex;
            // Another game may have gone further meanwhile: the level reached never goes back.
            store.SetInt("LevelIndex", std::max(progress.LevelIndex, store.GetInt("LevelIndex", 1)));
            progress.LevelIndex = std::max(progress.LevelIndex, ClampLevel(store.GetInt("LevelIndex", 1)));
        }
    }
    pendingWin = {true, progress.starTotal, progress.levelStarCount, recordedLevel, played};
    tally.bestBefore = store.GetInt(BestScoreKey(played), 0);
    RecordBestScore(progress, pendingWin, sv);

    co_await engine::WaitRealSeconds(kNextScenePause);

    RecordFinalStars(progress, pendingWin, sv);
    pendingWin.active = false;
    sv.Context().scenes->RequestLoad(nextScene);
}

void RecordBestScore(const ProgressPart& progress, const PendingWin& pendingWin, const Services& sv) {
    if (!pendingWin.active || pendingWin.playedLevel < 1)
        return;
    engine::PreferenceStore& store = sv.Store();
    const std::string key = BestScoreKey(pendingWin.playedLevel);
    if (progress.scoreCounter > store.GetInt(key, 0))
        store.SetInt(key, progress.scoreCounter);
}

void RecordFinalStars(ProgressPart& progress, PendingWin& pendingWin, const Services& sv) {
    if (!pendingWin.active)
        return;
    // The last shot's score may still have been counting up when the win was first recorded.
    RecordBestScore(progress, pendingWin, sv);
    // The closing fill of a win may still have been winning stars; keep what the player saw.
    if (progress.starTotal > pendingWin.recordedTotal || progress.levelStarCount > pendingWin.recordedStars) {
        engine::PreferenceStore& store = sv.Store();
        SaveStarTotal(progress, sv);
        if (pendingWin.recordedLevel != 0)
            RecordWin(store, pendingWin.recordedLevel, progress.levelStarCount);
        pendingWin.recordedTotal = progress.starTotal;
        pendingWin.recordedStars = progress.levelStarCount;
    }
}

void ReloadScene(ProgressPart& progress, PendingWin& pendingWin, const Services& sv) {
    sv.PlayAudioIfAllow(kClickSound);
    if (pendingWin.active) {
        // The win has already moved "LevelIndex" on: a retry now replays the level just won, as
        // a level chosen on the map would be.
        RecordFinalStars(progress, pendingWin, sv);
        sv.Store().SetInt("SavedLevelIndex", pendingWin.playedLevel);
    }
    sv.Context().scenes->RequestLoad(scenes::kGameScene);
    DisplayInsertAds();
}

void LoadLastScene(ProgressPart& progress, PendingWin& pendingWin, const Services& sv) {
    sv.PlayAudioIfAllow(kClickSound);
    RecordFinalStars(progress, pendingWin, sv);
    sv.Context().scenes->RequestLoad(
        sv.LayoutOverride() && sv.LayoutOverride()->fromEditor ? scenes::kEditorScene : scenes::kMapScene);
    DisplayInsertAds();
}

void NoBallsAddedAndClosed(const Services& sv) {
    engine::SceneTree& tree = sv.Tree();
    sv.PlayAudioIfAllow(kClickSound);
    SetShown(tree, sv.scene.CanvasUI, kMoreShotsPanel, false);
    // The reminder grows in once; after that its scale is no longer zero.
    if (sv.scene.PointPrefab.size() > kMoreShotsReminder) {
        const engine::Node* reminder = tree.Get(sv.scene.PointPrefab[kMoreShotsReminder]);
        if (reminder && reminder->localScale == engine::Vec3{0.0f, 0.0f, 0.0f}) {
            tree.SetActive(sv.scene.PointPrefab[kMoreShotsReminder], true);
            sv.StartCoroutine(ZoomToTargetValue(sv));
        }
    }
    sv.SetHandling(true);
}

void ReopenTheGetBallPanel(const Services& sv) {
    // Closing or accepting the offer gives play back; reopened during a shot or after the win, it
    // would do so too early.
    if (!sv.Handling())
        return;
    sv.SetHandling(false);
    sv.PlayAudioIfAllow(kClickSound);
    SetShown(sv.Tree(), sv.scene.CanvasUI, kMoreShotsPanel, true);
}

engine::Task ZoomToTargetValue(const Services& sv) {
    const engine::Vec3 target{1.5f, 1.5f, 1.5f};
    float time = 0.0f;
    while (true) {
        engine::Node* reminder = sv.scene.PointPrefab.size() > kMoreShotsReminder
                                     ? sv.Tree().Get(sv.scene.PointPrefab[kMoreShotsReminder])
                                     : nullptr;
        if (time >= kZoomSeconds) {
            if (reminder)
                reminder->localScale = target;
            co_return;
        }
        if (reminder)
            reminder->localScale = target * engine::Clamp01(time / kZoomSeconds);
        time += sv.Context().time.deltaTime;
        co_await engine::NextFrame();
    }
}

void DisableBootScreen(const Services& sv) {
    sv.PlayAudioIfAllow(kClickSound);
    SetShown(sv.Tree(), sv.scene.CanvasUI, kTutorialPanel, false);
    sv.SetHandling(true);
}

}  // namespace game::progress
