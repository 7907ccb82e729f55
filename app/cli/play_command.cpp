#include "app/cli/play_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/shared/command_line.h"
#include "app/shared/layout_file.h"
#include "engine/core/file_io.h"
#include "engine/core/status.h"
#include "engine/host/null_host.h"
#include "engine/platform/engine_loop.h"
#include "engine/platform/script.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "game/data/level_text.h"
#include "game/data/saved_values.h"
#include "game/frontend/keyboard_controls.h"
#include "game/progress/save_merge.h"
#include "game/scenes/scene_registry.h"
#include "game/scenes/state_dump.h"

namespace app {

namespace {

/// Whether standard input can be read as a script; if not, why (closed, a folder).
engine::Status CheckStandardInput() {
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0)
        return engine::Status::Failed(errno == EBADF ? "it is closed" : std::strerror(errno));
    if (S_ISDIR(info.st_mode))
        return engine::Status::Failed("it is a folder");
    return engine::Status::Ok();
}

}  // namespace

int RunPlay(const PlayOptions& options, std::istream& in) {
    // "-" streams the script from `in`, a line at a time; a file is read whole before the first frame.
    const bool streamed = options.scriptFile == "-";
    const std::string scriptName = streamed ? "stdin" : options.scriptFile;
    std::optional<std::vector<engine::ScriptLine>> script;
    // Checked before any file is opened: a closed standard input would hand its number to the next file.
    const bool fromStdin = streamed && &in == &std::cin;
    if (fromStdin) {
        if (const engine::Status stdinState = CheckStandardInput(); !stdinState.ok()) {
            std::cerr << "play: cannot read the script from standard input: " << stdinState.error << "\n";
            return 2;
        }
    }
    if (!streamed) {
        const engine::FileRead scriptText = engine::ReadScriptFile(options.scriptFile);
        if (!scriptText.ok()) {
            std::cerr << "play: " << engine::CannotRead("script", options.scriptFile, scriptText) << "\n";
            return 2;
        }
        std::istringstream scriptFile(scriptText.content);
        engine::ParsedScript parsed = engine::ParseScript(scriptFile);
        if (!parsed.ok()) {
            std::cerr << scriptName << ": " << parsed.error << "\n";
            return 1;
        }
        script = std::move(parsed.lines);
    }
    if (!options.prefsFile.empty()) {
        if (const engine::Status prefs = CheckPrefsPath(options.prefsFile); !prefs.ok()) {
            std::cerr << "play: --prefs " << options.prefsFile << " " << prefs.error << "\n";
            return 2;
        }
    }
    if (options.level && (*options.level < 1 || *options.level > game::kLastLevel)) {
        std::cerr << "play: --level must lie in 1.." << game::kLastLevel << "\n";
        return 2;
    }

    game::scenes::SceneSetup setup;
    setup.art = options.art ? options.art : std::make_shared<game::art::ArtLibrary>();
    if (!options.layoutFile.empty()) {
        app::LayoutRead read = app::ReadLayoutFile(options.layoutFile);
        if (!read.ok()) {
            std::cerr << (read.unreadable ? "play: " : "") << read.error << "\n";
            return read.unreadable ? 2 : 1;
        }
        setup.layoutOverride = std::move(read.layout);
    }

    std::unique_ptr<engine::PreferenceStore> store;
    if (options.prefsFile.empty()) {
        store = std::make_unique<engine::MemoryStore>();
    } else {
        auto fileStore = std::make_unique<engine::FileStore>(options.prefsFile);
        fileStore->SetMerge(game::MergeSaves);
        store = std::move(fileStore);
    }
    engine::NullHost host;
    engine::EngineLoop loop;
    loop.SetStore(store.get());
    loop.SetHost(&host);
    loop.rng().Seed(options.seed);
    loop.SetScreenSize({static_cast<float>(options.screenWidth), static_cast<float>(options.screenHeight)});

    // The game starts once the script's own start values are stored; --set and --set-text come
    // after them, so the command line has the last word.
    auto begin = [&] {
        for (const auto& [key, value] : options.setInts) store->SetInt(key, value);
        for (const auto& [key, value] : options.setTexts) store->SetString(key, value);
        // The level played first is the one the layout replaces.
        if (options.level)
            store->SetInt("SavedLevelIndex", *options.level);
        if (setup.layoutOverride) {
            // A run without --level opens on the title scene, which forgets any earlier choice.
            const int saved = options.level ? game::ClampSavedLevel(store->GetInt("SavedLevelIndex", 0)) : 0;
            auto layout = std::make_shared<game::LevelLayoutOverride>(*setup.layoutOverride);
            layout->level = saved != 0 ? saved : game::ClampLevel(store->GetInt("LevelIndex", 1));
            setup.layoutOverride = layout;
        }
        game::scenes::RegisterScenes(loop.scenes(), setup);
        game::scenes::InstallHostPump(loop);
        // A run for a given level starts in the game scene; otherwise the game opens as a player sees it.
        loop.Boot(options.level ? game::scenes::kGameScene : game::scenes::kTitleScene);
    };

    engine::ScriptHooks hooks;
    game::KeyboardControls keyboard;
    hooks.stepFrame = [&](const engine::PointerState& p, const engine::KeyState& keys) {
        loop.Frame(engine::kHeadlessStep, keyboard.Apply(loop, keys, p, engine::kHeadlessStep));
        if (options.afterFrame)
            options.afterFrame(loop);
    };
    hooks.dump = [&] { return game::DumpState(loop); };
    hooks.startValue = [&](const engine::PreferenceEntry& entry) { engine::StoreStartValue(*store, entry); };
    hooks.begin = begin;
    engine::ScriptRunner runner(loop, hooks, std::cout);
    if (const engine::Status ran = streamed ? runner.RunStream(in) : runner.Run(*script); !ran.ok()) {
        std::cerr << scriptName << ": " << ran.error << "\n";
        return 1;
    }
    // Standard input's stream takes a failed read for its end; the C stream it reads through knows.
    if (fromStdin && std::ferror(stdin)) {
        std::cerr << "play: cannot read the script from standard input: a read failed\n";
        return 1;
    }
    if (!std::cout.flush()) {
        std::cerr << "play: cannot write standard output\n";
        return 1;
    }
    // The store reported the failure on stderr when it happened.
    if (!store->FirstSaveFailure().empty())
        return kSaveFailedStatus;
    return 0;
}

}  // namespace app
