#include "game/art/music.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/art/synth.h"

namespace game::art {

namespace {

using namespace synth;

constexpr double kBeat = 60.0 / kMusicTempo;
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kStepsPerBar = 8;

// A section: one chord a bar, and the melody on a grid of eighth notes, eight a bar. On the grid a
// note name starts a note, "-" holds the note before it, "." is a rest; "|" marks bars for the reader.
struct Section {
    const char* chords;
    const char* melody;
    bool steadyBass;  ///< a moving bass line; otherwise two long notes a bar
    bool shaker;      ///< soft off-beat ticks
    bool arpeggio;    ///< broken chords in eighths under the melody
};

// F major: A states the tune, B climbs and gets busier, A' returns to the tune with a new ending, and
// the bridge C thins out to let the loop breathe before A comes round again. Every section ends on C,
// which pulls on to the next section's first chord and, at the end, back round to F.
const Section kSections[] = {
    {"F Dm Bb C F Dm Bb C",
     "C5 - A4 - C5 - F5 - | E5 - D5 - - - A4 - | Bb4 - D5 - F5 - D5 - | E5 - - - C5 - - - | "
     "C5 - A4 - C5 - F5 - | A5 - G5 - F5 - D5 - | F5 - D5 - Bb4 - D5 - | C5 - - - - - . . ",
     true, false, false},
    {"Bb C Am Dm Bb C F C",
     "D5 C5 D5 F5 - - D5 - | E5 D5 E5 G5 - - E5 - | C5 - E5 - A5 - G5 E5 | F5 - - - D5 - . . | "
     "D5 C5 D5 F5 - - Bb5 - | A5 G5 - E5 - - C5 - | F5 - A5 - G5 - F5 - | E5 - - - G5 - - - ",
     true, true, false},
    {"F Dm Bb C F Dm Gm C",
     "C5 - A4 C5 F5 - A5 - | G5 F5 E5 D5 - - A4 - | Bb4 - D5 F5 Bb5 - A5 - | G5 - E5 - C5 - - - | "
     "C5 - A4 C5 F5 - A5 - | A5 G5 F5 E5 F5 - D5 - | D5 - Bb4 - G4 - Bb4 - | C5 - - - - - . . ",
     true, true, true},
    {"Dm Bb F C Gm Bb C C",
     "F5 - - - E5 - D5 - | D5 - - - - - . . | C5 - - - A4 - C5 - | E5 - - - - - . . | "
     "D5 - - - Bb4 - D5 - | F5 - - - D5 - F5 - | G5 - - - E5 - - - | G5 - F5 - E5 - D5 - ",
     false, false, true},
};

// Tone colours. The pad's fundamental has a slightly sharp twin whose slow beating keeps it alive.
const std::vector<Partial> kPad = {{1.0f, 1.0f, 1.0f}, {1.004f, 0.6f, 1.0f}, {2.0f, 0.15f, 1.0f}};
const std::vector<Partial> kBass = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 1.5f}, {3.0f, 0.2f, 2.0f}};
const std::vector<Partial> kMallet = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.25f, 2.0f}, {3.0f, 0.08f, 3.0f}};

// Peak level of each part before the whole track is scaled: the melody leads, the pad and the bass
// sit just under it, the arpeggio and the shaker are there to be felt more than heard.
constexpr float kPadLevel = 0.12f;
constexpr float kBassLevel = 0.36f;
constexpr float kMelodyLevel = 0.45f;
constexpr float kArpeggioLevel = 0.14f;
constexpr float kShakerLevel = 0.3f;

int PitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

struct Chord {
    int root = 0;  ///< pitch class, 0 = C
    bool minor = false;
};

// "Bb", "Dm", "F#m": a root, an optional flat or sharp, an optional m for minor.
Chord ParseChord(const std::string& name) {
    Chord chord{PitchClass(name[0]), false};
    size_t i = 1;
    if (i < name.size() && (name[i] == 'b' || name[i] == '#'))
        chord.root += name[i++] == 'b' ? 11 : 1;
    chord.root %= 12;
    chord.minor = i < name.size() && name[i] == 'm';
    return chord;
}

// "Bb4" as a MIDI note number (C4 = 60).
int ParseNote(const std::string& name) {
    assert(name.size() >= 2 && PitchClass(name[0]) >= 0);
    int pitch = PitchClass(name[0]);
    size_t i = 1;
    if (name[i] == 'b')
        pitch -= 1, ++i;
    if (name[i] == '#')
        pitch += 1, ++i;
    return (std::stoi(name.substr(i)) + 1) * 12 + pitch;
}

// The MIDI note of pitch class `pc` within [low, low + 12).
int InOctaveFrom(int low, int pc) {
    return low + ((pc - low) % 12 + 12) % 12;
}

// Root, third and fifth, each in the same octave window, so that moving between chords the voices
// move by small steps instead of jumping with the root.
std::vector<int> PadVoicing(const Chord& chord) {
    const int low = 55;  // G3
    return {InOctaveFrom(low, chord.root), InOctaveFrom(low, chord.root + (chord.minor ? 3 : 4)),
            InOctaveFrom(low, chord.root + 7)};
}

void AddPad(Score& score, double barStart, const Chord& chord) {
    for (const int note : PadVoicing(chord)) {
        // Each chord swells in and holds a little past the bar line, so it crossfades into the next.
        score.Add(Note{.start = barStart,
                       .length = kBar + 0.45,
                       .frequency = MidiHz(static_cast<float>(note)),
                       .amplitude = kPadLevel,
                       .attack = 0.35f,
                       .release = 0.6f,
                       .partials = kPad});
    }
}

void AddBass(Score& score, double barStart, const Chord& chord, bool steady) {
    const int root = InOctaveFrom(36, chord.root);  // C2..B2
    struct Hit {
        double beat, beats;
        int note;
    };
    const std::vector<Hit> steadyLine = {
        {0.0, 1.5, root}, {1.5, 0.5, root}, {2.0, 1.5, root + 7}, {3.5, 0.5, root}};
    const std::vector<Hit> longNotes = {{0.0, 2.0, root}, {2.0, 2.0, root + 7}};
    for (const Hit& hit : steady ? steadyLine : longNotes) {
        score.Add(Note{.start = barStart + hit.beat * kBeat,
                       .length = hit.beats * kBeat + 0.05,
                       .frequency = MidiHz(static_cast<float>(hit.note)),
                       .amplitude = kBassLevel,
                       .attack = 0.01f,
                       .decay = 0.5f,
                       .release = 0.08f,
                       .partials = kBass});
    }
}

void AddArpeggio(Score& score, double barStart, const Chord& chord) {
    std::vector<int> tones = PadVoicing(chord);
    std::sort(tones.begin(), tones.end());
    const int up[kStepsPerBar] = {tones[0], tones[1], tones[2], tones[0] + 12,
                                  tones[2], tones[1], tones[0], tones[1]};
    for (int step = 0; step < kStepsPerBar; ++step) {
        score.Add(Note{.start = barStart + step * kEighth,
                       .length = 0.5,
                       .frequency = MidiHz(static_cast<float>(up[step] + 12)),
                       .amplitude = step % 2 == 0 ? kArpeggioLevel : 0.8f * kArpeggioLevel,
                       .attack = 0.004f,
                       .decay = 0.25f,
                       .release = 0.2f,
                       .partials = kMallet});
    }
}

void AddShaker(Score& score, double barStart, engine::Rng& rng) {
    for (int step = 1; step < kStepsPerBar; step += 2) {
        score.AddNoise(NoiseBurst{.start = barStart + step * kEighth,
                                  .length = 0.06,
                                  .amplitude = step % 4 == 3 ? kShakerLevel : 0.65f * kShakerLevel,
                                  .attack = 0.004f,
                                  .decay = 0.018f,
                                  .release = 0.03f,
                                  .filter = FilterKind::kHighPass,
                                  .fromHz = 5000.0f},
                       rng);
    }
}

void AddMelody(Score& score, double sectionStart, const std::string& grid) {
    std::istringstream in(grid);
    std::string token;
    int step = 0;
    int noteStep = -1, note = 0;
    auto play = [&](int endStep) {
        if (noteStep < 0)
            return;
        const double held = (endStep - noteStep) * kEighth;
        // Notes on the beat a touch louder than those between, as a player would.
        score.Add(Note{.start = sectionStart + noteStep * kEighth,
                       .length = held + 0.2,
                       .frequency = MidiHz(static_cast<float>(note)),
                       .amplitude = noteStep % 2 == 0 ? kMelodyLevel : 0.85f * kMelodyLevel,
                       .attack = 0.006f,
                       .decay = 0.45f,
                       .release = 0.2f,
                       .partials = kMallet});
        noteStep = -1;
    };
    while (in >> token) {
        if (token == "|")
            continue;
        if (token == ".") {
            play(step);
        } else if (token != "-") {
            play(step);
            noteStep = step;
            note = ParseNote(token);
        }
        ++step;
    }
    play(step);
    assert(step % kStepsPerBar == 0);
}

}  // namespace

std::shared_ptr<const engine::AudioClip> MakeMusic() {
    std::vector<std::vector<Chord>> chords;
    int bars = 0;
    for (const Section& section : kSections) {
        std::istringstream in(section.chords);
        std::vector<Chord> list;
        for (std::string name; in >> name;) list.push_back(ParseChord(name));
        bars += static_cast<int>(list.size());
        chords.push_back(std::move(list));
    }

    // The length is known from the chords alone; the notes are written down on first need and
    // played as the music is heard.
    auto compose = [chords](Score& score) {
        engine::Rng rng(201);
        double sectionStart = 0.0;
        for (size_t s = 0; s < std::size(kSections); ++s) {
            const Section& section = kSections[s];
            for (size_t b = 0; b < chords[s].size(); ++b) {
                const double barStart = sectionStart + static_cast<double>(b) * kBar;
                AddPad(score, barStart, chords[s][b]);
                AddBass(score, barStart, chords[s][b], section.steadyBass);
                if (section.arpeggio)
                    AddArpeggio(score, barStart, chords[s][b]);
                if (section.shaker)
                    AddShaker(score, barStart, rng);
            }
            AddMelody(score, sectionStart, section.melody);
            sectionStart += static_cast<double>(chords[s].size()) * kBar;
        }
    };
    return StreamedLoop("music", kMusicSampleRate, bars * kBar, compose, 0.25f);
}

}  // namespace game::art
