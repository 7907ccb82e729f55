/*
 * Collects the clips of a freshly made art library into one list and writes each distinct one to
 * disk. A failed write is reported and the loop goes on to the next clip.
 */
#include "app/cli/sounds_command.h"

#include <filesystem>
#include <ostream>
#include <set>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "game/art/art_library.h"

namespace app {

int RunSounds(const std::string& outDir, std::ostream& out, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    // The return value would not do: it is also false when the folder already exists.
    if (error) {
        err << "sounds: cannot create " << outDir << ": " << error.message() << "\n";
        return 1;
    }

    const game::art::ArtLibrary art;
    std::vector<game::art::ClipPtr> clips(art.effects.begin(), art.effects.end());
    clips.push_back(art.click);
    clips.push_back(art.music);

    // Clips are told apart by address, not by name.
    std::set<const engine::AudioClip*> written;
    int status = 0;
    for (const game::art::ClipPtr& clip : clips) {
        // The null test comes first, so the set holds only real clips.
        if (!clip || !written.insert(clip.get()).second)
            continue;
        const std::string path = (std::filesystem::path(outDir) / (clip->name + ".wav")).string();
        if (const engine::Status written = engine::WriteWav(*clip, path); !written.ok()) {
            err << "sounds: " << written.error << "\n";
            status = 1;
            continue;
        }
        out << path << "  " << clip->Seconds() << " s\n";
    }
    return status;
}

}  // namespace app
