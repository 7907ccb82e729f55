// GameExplorer's operations: each forwards to the subsystem that owns it, with the parts it may
// write and the rest read-only.
#include "game/scenes/game_explorer.h"

#include "game/aim/aim_loop.h"
#include "game/board/launcher.h"
#include "game/progress/chest.h"
#include "game/progress/level_end.h"
#include "game/progress/rewards.h"
#include "game/progress/startup.h"
#include "game/specials/prop_slots.h"

namespace game {

// A reference, not a copy: a pointer set through either name is seen through the other.
engine::HostActivity*& GameExplorer::javaClass = progress::javaClass;

// The member aim and the namespace aim can share a name because a lookup before :: considers only
// namespaces and types. The same holds for progress below.
void GameExplorer::Update() {
    aim::Update(grid, launcher, aim, resolve, progress, pendingWin, tally, props, services);
}

// The qualifier is needed: a plain Awake would find this method and not the namespace's function.
void GameExplorer::Awake() {
    progress::Awake(progress, props, grid, services);
}

void GameExplorer::Start() {
    progress::Start(grid, launcher, progress, services);
}

void GameExplorer::ButtonToStartSwappingBubbles() {
    board::ButtonToStartSwappingBubbles(launcher, grid, services);
}

void GameExplorer::ToggleSettingsPanel(engine::NodeRef button) {
    scenes::ToggleSettingsPanel(pauseMenu, aim, pendingWin, services, button);
}

void GameExplorer::OFForON(engine::NodeRef button) {
    scenes::OFForON(services, button);
}

bool GameExplorer::Pause() {
    return scenes::Pause(pauseMenu, aim, pendingWin, services);
}

// Resume is given neither aim nor pendingWin, though Pause is, so it has no direct hold on
// whatever Pause did to them.
void GameExplorer::Resume() {
    scenes::Resume(pauseMenu, services);
}

// Works from the same grid, launcher, resolve and pendingWin that AskBeforeLeaving passes on.
bool GameExplorer::LevelInProgress() const {
    return scenes::LevelInProgress(grid, launcher, resolve, pendingWin, services);
}

void GameExplorer::AskBeforeLeaving(bool retry) {
    scenes::AskBeforeLeaving(pauseMenu, aim, progress, pendingWin, grid, launcher, resolve, services, retry);
}

// No retry flag comes with the answer, so anything it needs to know of the question has to come
// through the state both calls receive, or from the button.
void GameExplorer::AnswerLeave(engine::NodeRef button) {
    scenes::AnswerLeave(pauseMenu, progress, pendingWin, services, button);
}

void GameExplorer::ReloadScene() {
    progress::ReloadScene(progress, pendingWin, services);
}

void GameExplorer::LoadLastScene() {
    progress::LoadLastScene(progress, pendingWin, services);
}

void GameExplorer::NoBallsAddedAndClosed() {
    progress::NoBallsAddedAndClosed(services);
}

void GameExplorer::ReopenTheGetBallPanel() {
    progress::ReopenTheGetBallPanel(services);
}

void GameExplorer::DisableBootScreen() {
    progress::DisableBootScreen(services);
}

// This and the next three operations pass the same four parts; Get goes without the launcher.
void GameExplorer::GetGold() {
    progress::GetGold(progress, tally, launcher, services);
}

void GameExplorer::GetDouble() {
    progress::GetDouble(progress, tally, launcher, services);
}

void GameExplorer::GetTenBalls() {
    progress::GetTenBalls(progress, tally, launcher, services);
}

void GameExplorer::GouSucceed() {
    progress::GouSucceed(progress, tally, launcher, services);
}

void GameExplorer::Get() {
    progress::Get(progress, tally, services);
}

void GameExplorer::OpenTreasureChest() {
    progress::OpenTreasureChest(progress, services);
}

// The flag is passed on unchanged; which way it switches is settled in progress.
void GameExplorer::StoreOpenOrCLose(bool OFForON) {
    progress::StoreOpenOrCLose(services, OFForON);
}

void GameExplorer::SpecialBubbleButton(engine::NodeRef button) {
    specials::SpecialBubbleButton(launcher, props, services, button);
}

// Unlike SpecialBubbleButton, this also passes progress.
void GameExplorer::Purchase(engine::NodeRef button) {
    specials::Purchase(launcher, props, progress, services, button);
}

// Gets no board, launcher or progress state, only the services and the button pressed.
void GameExplorer::Close(engine::NodeRef button) {
    specials::Close(services, button);
}

void GameExplorer::TurnOffPropGuidance(engine::NodeRef button) {
    specials::TurnOffPropGuidance(services, button);
}

}  // namespace game
