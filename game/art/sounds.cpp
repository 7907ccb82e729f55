/*
 * Synthesizes the game scene's sound effects from short recipes instead of loading recordings.
 * Each composer layers pitched notes and filtered noise bursts into a Mix, using the tone colours
 * shared at the top, and MakeEffectSounds pairs each composer with a slot, a name, a length in
 * seconds and a target loudness. Nothing is mixed while that table is walked: ComposedClip
 * receives the function and runs it when the samples are first needed. Composers share no changing
 * state, so they can run in whatever order the clips are first used. Times inside a composer are
 * seconds from the clip's start and have to fit the length given in the table.
 */
#include "game/art/sounds.h"

#include <string>
#include <vector>

#include "engine/core/rng.h"
#include "game/art/synth.h"

namespace game::art {

namespace {

using namespace synth;

constexpr int kRate = kEffectSampleRate;

// The pitched effects keep to the notes of F major, the music's key, so they never clash with it.

// Tone colours. The bell's partials are those of a struck bar: inharmonic, and the higher ones die
// first, which is what makes it ring rather than beep.
const std::vector<Partial> kBell = {
    {1.0f, 1.0f, 1.0f}, {2.76f, 0.35f, 2.0f}, {5.40f, 0.15f, 3.5f}, {8.93f, 0.06f, 5.0f}};
// In each Partial the numbers are the frequency as a multiple of the note's, the level, and how
// fast it fades compared with the fundamental. The last one here sits at 4.2 rather than 4, which
// adds a trace of metal to an otherwise harmonic tone. These vectors are filled during static
// initialization, so a composer must not run from another source file's static initializer, where
// they could still be empty.
const std::vector<Partial> kChime = {
    {1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 1.8f}, {3.0f, 0.12f, 2.5f}, {4.2f, 0.05f, 4.0f}};
// Odd multiples only; leaving out the even ones is what gives the hollow, woody colour.
const std::vector<Partial> kHollow = {{1.0f, 1.0f, 1.0f}, {3.0f, 0.3f, 1.5f}, {5.0f, 0.12f, 2.0f}};
const std::vector<Partial> kReed = {
    {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 1.2f}, {3.0f, 0.25f, 1.5f}, {4.0f, 0.1f, 2.0f}};
const std::vector<Partial> kBrass = {{1.0f, 1.0f, 1.0f},  {2.0f, 0.6f, 1.3f},  {3.0f, 0.4f, 1.6f},
                                     {4.0f, 0.25f, 2.0f}, {5.0f, 0.15f, 2.4f}, {6.0f, 0.08f, 2.8f}};
// Nearly a pure tone: one weak octave that fades twice as fast, so the pitch slides and beating it
// is used for stay clear.
const std::vector<Partial> kRound = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 2.0f}};

// Loudness of the loudest 50 ms (RMS, full scale 1). Most effects share one level so none jumps out;
// the click and the thud, heard on nearly every touch and shot, sit a little below it.
constexpr float kLoud = 0.18f;
// About 2.8 dB under kLoud (0.13 / 0.18 = 0.72). The launch and the wall tick use it as well.
constexpr float kSoft = 0.13f;

// A buzzy tone: the first `count` harmonics of a sawtooth, the higher ones fading faster.
std::vector<Partial> Saw(int count) {
    // Harmonic k has level 1/k, as in the Fourier series of a sawtooth, and a fade rate that grows
    // by 0.2 a step: k = 1 gives {1, 1, 1} and k = 10 gives {10, 0.1, 2.8}. A larger count adds
    // brightness but also pushes the top partial towards half the sample rate: a 1500 Hz note with
    // ten harmonics already reaches 15 kHz.
    std::vector<Partial> partials;
    for (int k = 1; k <= count; ++k) {
        partials.push_back(Partial{static_cast<float>(k), 1.0f / static_cast<float>(k),
                                   1.0f + 0.2f * static_cast<float>(k - 1)});
    }
    return partials;
}

void Bomb(Mix& mix) {
    // A fixed seed local to the composer makes the effect come out the same on each run and
    // independent of the other effects. All the layers below draw from this one generator, so
    // adding, removing or reordering a draw changes the random values that come after it.
    engine::Rng rng(101);
    // A falling low boom for the weight, the second and third partials so small speakers carry it.
    AddNote(mix, Note{.length = 0.68,
                      .frequency = 110.0f,
                      .endFrequency = 40.0f,
                      .amplitude = 0.9f,
                      .attack = 0.004f,
                      .decay = 0.18f,
                      .release = 0.2f,
                      .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.5f, 1.5f}, {3.0f, 0.2f, 2.0f}}});
    // The blast itself: the low-pass filter closes from 3000 to 180 Hz, so the noise opens as a
    // sharp crack and darkens into a rumble under the boom.
    AddNoise(mix,
             NoiseBurst{.length = 0.6,
                        .amplitude = 0.8f,
                        .attack = 0.002f,
                        .decay = 0.12f,
                        .release = 0.25f,
                        .filter = FilterKind::kLowPass,
                        .fromHz = 3000.0f,
                        .toHz = 180.0f,
                        .q = 0.8f},
             rng);
    for (int i = 0; i < 6; ++i) {  // bits of debris pattering after the blast
        // The latest start is 0.4 s and each bit lasts 0.03 s, so the debris is over by 0.43 s,
        // well inside the 0.7 s clip and under the boom's tail. The random band centre makes each
        // bit sound like a different piece.
        AddNoise(mix,
                 NoiseBurst{.start = rng.Range(0.08f, 0.4f),
                            .length = 0.03,
                            .amplitude = rng.Range(0.1f, 0.25f),
                            .attack = 0.001f,
                            .decay = 0.01f,
                            .release = 0.01f,
                            .filter = FilterKind::kBandPass,
                            .fromHz = rng.Range(800.0f, 2500.0f),
                            .q = 3.0f},
                 rng);
    }
}

void Burst(Mix& mix) {
    engine::Rng rng(102);
    // A quick run of bubbles: each pop a short rising blip, like an air bubble breaking in water.
    for (int i = 0; i < 5; ++i) {
        // Drawn before the note because both ends of the slide need the same value: the pitch
        // rises by a factor of 2.4 whatever the start, for example from 500 to 1200 Hz.
        const float hz = rng.Range(380.0f, 620.0f);
        // The jitter of up to 0.012 s is smaller than the 0.045 s spacing, so pops keep their
        // order and start 0.033 to 0.057 s apart. As each lasts 0.07 s, neighbours overlap and the
        // run has no gaps. The last one ends by 0.262 s at the latest.
        AddNote(mix, Note{.start = 0.045 * i + rng.Range(0.0f, 0.012f),
                          .length = 0.07,
                          .frequency = hz,
                          .endFrequency = hz * 2.4f,
                          .amplitude = rng.Range(0.6f, 1.0f),
                          .attack = 0.002f,
                          .decay = 0.018f,
                          .release = 0.02f,
                          .partials = kRound});
    }
}

void Fire(Mix& mix) {
    engine::Rng rng(103);
    // The whoosh: a band of noise climbing from 300 to 3200 Hz. The slow 0.15 s attack makes it
    // flare up instead of striking, unlike the bomb's 0.002 s.
    AddNoise(mix,
             NoiseBurst{.length = 0.58,
                        .amplitude = 0.9f,
                        .attack = 0.15f,
                        .release = 0.35f,
                        .filter = FilterKind::kBandPass,
                        .fromHz = 300.0f,
                        .toHz = 3200.0f,
                        .q = 2.2f},
             rng);
    // A darker layer under the sweep gives the flame body, since the band-pass above thins out the
    // lows as it rises. It ends at 0.52 s, a little before the sweep.
    AddNoise(mix,
             NoiseBurst{.length = 0.52,
                        .amplitude = 0.5f,
                        .attack = 0.1f,
                        .release = 0.3f,
                        .filter = FilterKind::kLowPass,
                        .fromHz = 500.0f,
                        .toHz = 1200.0f},
             rng);
}

void Star(Mix& mix) {
    // Two bell notes a fourth apart, C6 and then F6 (MIDI 84 and 89). The second enters 0.09 s
    // later but is shorter by the same amount, so both finish at 0.78 s, inside the 0.8 s clip.
    // Moving one start means adjusting its length too.
    AddNote(mix, Note{.length = 0.78,
                      .frequency = MidiHz(84),
                      .amplitude = 0.6f,
                      .attack = 0.002f,
                      .decay = 0.22f,
                      .release = 0.25f,
                      .partials = kBell});
    AddNote(mix, Note{.start = 0.09,
                      .length = 0.69,
                      .frequency = MidiHz(89),
                      .amplitude = 0.45f,
                      .attack = 0.002f,
                      .decay = 0.22f,
                      .release = 0.25f,
                      .partials = kBell});
}

void Lightning(Mix& mix) {
    engine::Rng rng(105);
    // The zap: a buzzing tone falling fast, its wobble giving the electric edge.
    AddNote(mix, Note{.length = 0.4,
                      .frequency = 1500.0f,
                      .endFrequency = 110.0f,
                      .amplitude = 0.5f,
                      .attack = 0.003f,
                      .decay = 0.15f,
                      .release = 0.1f,
                      .vibratoHz = 38.0f,
                      .vibratoDepth = 0.12f,
                      .partials = Saw(10)});
    // A noise layer under the zap, its band sliding down from 4000 to 1500 Hz along with the
    // falling tone. The low q keeps the band wide, so it reads as a hiss and not as a second
    // pitch.
    AddNoise(mix,
             NoiseBurst{.length = 0.5,
                        .amplitude = 0.35f,
                        .attack = 0.003f,
                        .decay = 0.12f,
                        .release = 0.1f,
                        .filter = FilterKind::kBandPass,
                        .fromHz = 4000.0f,
                        .toHz = 1500.0f,
                        .q = 0.9f},
             rng);
    // Crackle: sparks crowded at the strike and thinning out after it.
    for (int i = 0; i < 24; ++i) {
        // Squaring a value from 0 to 1 crowds the starts towards zero: u = 0.5 gives 0.45 * 0.25 =
        // 0.11 s, so about half the sparks fall in the first quarter of the 0.45 s span. Even the
        // shortest spark, 0.004 s, has room for its 0.0005 s attack and 0.002 s release.
        const float u = rng.Value();
        AddNoise(mix,
                 NoiseBurst{.start = 0.45 * u * u,
                            .length = rng.Range(0.004f, 0.012f),
                            .amplitude = rng.Range(0.2f, 0.6f),
                            .attack = 0.0005f,
                            .release = 0.002f,
                            .filter = FilterKind::kHighPass,
                            .fromHz = rng.Range(2000.0f, 5000.0f)},
                 rng);
    }
}

void OutOfShots(Mix& mix) {
    // Three falling half steps and a longer, sinking last note: sad, but gentle.
    const float steps[3] = {67.0f, 66.0f, 65.0f};
    for (int i = 0; i < 3; ++i) {
        // Notes start every 0.24 s but last 0.26 s, so each overlaps the next by 0.02 s and the
        // line sounds joined. The third runs to 0.74 s, just past the start of the final note at
        // 0.72 s; a change of spacing has to move that start as well.
        AddNote(mix, Note{.start = 0.24 * i,
                          .length = 0.26,
                          .frequency = MidiHz(steps[i]),
                          .amplitude = 0.5f,
                          .attack = 0.02f,
                          .decay = 0.8f,
                          .release = 0.06f,
                          .partials = kReed});
    }
    // The end pitch of 0.97 times the start is a sag of about half a semitone, and the slow
    // vibrato gives the held note a voice-like waver. It ends at 1.32 s of the 1.35 s clip.
    AddNote(mix, Note{.start = 0.72,
                      .length = 0.6,
                      .frequency = MidiHz(64),
                      .endFrequency = MidiHz(64) * 0.97f,
                      .amplitude = 0.5f,
                      .attack = 0.02f,
                      .decay = 0.8f,
                      .release = 0.3f,
                      .vibratoHz = 5.5f,
                      .vibratoDepth = 0.012f,
                      .partials = kReed});
}

void Coins(Mix& mix) {
    // A short G6 that leaps a fourth to a longer C7, the second starting 0.01 s before the first
    // ends. The two sparkle pings below are the same two notes an octave up (91 + 12 = 103, 96 +
    // 12 = 108), so they colour the sound without adding new harmony.
    AddNote(mix, Note{.length = 0.09,
                      .frequency = MidiHz(91),
                      .amplitude = 0.5f,
                      .attack = 0.002f,
                      .decay = 0.2f,
                      .release = 0.02f,
                      .partials = kHollow});
    AddNote(mix, Note{.start = 0.08,
                      .length = 0.4,
                      .frequency = MidiHz(96),
                      .amplitude = 0.5f,
                      .attack = 0.002f,
                      .decay = 0.14f,
                      .release = 0.15f,
                      .partials = kHollow});
    // Sparkle: two faint high pings over the second note.
    AddNote(mix, Note{.start = 0.1,
                      .length = 0.25,
                      .frequency = MidiHz(103),
                      .amplitude = 0.15f,
                      .attack = 0.002f,
                      .decay = 0.06f,
                      .release = 0.1f});
    AddNote(mix, Note{.start = 0.14,
                      .length = 0.25,
                      .frequency = MidiHz(108),
                      .amplitude = 0.1f,
                      .attack = 0.002f,
                      .decay = 0.06f,
                      .release = 0.1f});
}

void Universal(Mix& mix) {
    // A rising major arpeggio; each note has a slightly sharp twin, and their beating is the shimmer.
    const float notes[5] = {81.0f, 84.0f, 89.0f, 93.0f, 96.0f};
    for (int i = 0; i < 5; ++i) {
        // Later notes start later but get shorter, so the whole chord stops together at 0.64 s:
        // the fifth starts at 0.2 s and lasts 0.44 s. More notes or wider spacing eat into that
        // remaining length, which must stay positive.
        const double start = 0.05 * i;
        // The beat rate is 0.6% of the pitch, so it quickens as the arpeggio climbs: about 5 Hz on
        // the first note (880 Hz) and about 13 Hz on the last (2093 Hz).
        for (const float detune : {1.0f, 1.006f}) {
            AddNote(mix, Note{.start = start,
                              .length = 0.64 - start,
                              .frequency = MidiHz(notes[i]) * detune,
                              .amplitude = detune == 1.0f ? 0.45f : 0.3f,
                              .attack = 0.003f,
                              .decay = 0.16f,
                              .release = 0.12f,
                              .partials = kRound});
        }
    }
}

void Thud(Mix& mix) {
    engine::Rng rng(109);
    // The body of the knock: a quick drop from 160 to 70 Hz. The 3.2 partial is off the harmonic
    // series and fades three times as fast, so it only roughens the first instant.
    AddNote(mix, Note{.length = 0.22,
                      .frequency = 160.0f,
                      .endFrequency = 70.0f,
                      .amplitude = 0.9f,
                      .attack = 0.002f,
                      .decay = 0.05f,
                      .release = 0.08f,
                      .partials = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 1.5f}, {3.2f, 0.1f, 3.0f}}});
    // A very short, dull noise burst marks the moment of contact, which the low tone alone would
    // leave soft.
    AddNoise(mix,
             NoiseBurst{.length = 0.05,
                        .amplitude = 0.4f,
                        .attack = 0.001f,
                        .decay = 0.012f,
                        .release = 0.02f,
                        .filter = FilterKind::kLowPass,
                        .fromHz = 900.0f,
                        .toHz = 250.0f},
             rng);
}

void Cleared(Mix& mix) {
    // Three quick pick-up notes up the F major chord into a held high C over the full chord.
    const float pickup[3] = {72.0f, 77.0f, 81.0f};
    for (int i = 0; i < 3; ++i) {
        // Starts are 0.13 s apart and each note lasts 0.16 s, so they overlap slightly; the third
        // runs to 0.42 s, just over the chord's entry at 0.4 s, leaving no hole before it.
        AddNote(mix, Note{.start = 0.13 * i,
                          .length = 0.16,
                          .frequency = MidiHz(pickup[i]),
                          .amplitude = 0.45f,
                          .attack = 0.012f,
                          .decay = 0.3f,
                          .release = 0.04f,
                          .partials = kBrass});
    }
    // Shared by the high C, the chord and the bass so that they enter as one. The longest of them
    // last 1.45 s and end at 1.85 s of the 1.9 s clip, so a later hold needs shorter notes or a
    // longer clip.
    const double hold = 0.4;
    AddNote(mix, Note{.start = hold,
                      .length = 1.45,
                      .frequency = MidiHz(84),
                      .amplitude = 0.45f,
                      .attack = 0.015f,
                      .decay = 0.9f,
                      .release = 0.4f,
                      .vibratoHz = 5.0f,
                      .vibratoDepth = 0.006f,
                      .partials = kBrass});
    // F4, A4 and F5: the chord's C is left to the held note above. Each voice has about half that
    // note's level, so the three support it without covering it.
    for (const float chordNote : {65.0f, 69.0f, 77.0f}) {
        AddNote(mix, Note{.start = hold,
                          .length = 1.45,
                          .frequency = MidiHz(chordNote),
                          .amplitude = 0.22f,
                          .attack = 0.02f,
                          .decay = 0.9f,
                          .release = 0.4f,
                          .partials = kBrass});
    }
    AddNote(mix, Note{.start = hold,
                      .length = 1.4,
                      .frequency = MidiHz(53),
                      .amplitude = 0.4f,
                      .attack = 0.01f,
                      .decay = 0.6f,
                      .release = 0.4f,
                      .partials = kReed});
    const float twinkles[3] = {96.0f, 101.0f, 105.0f};
    // High C, F and A of the same chord, rung on the bell colour once the chord has settled. They
    // are quiet and end by 1.35 s, leaving the brass to finish alone.
    for (int i = 0; i < 3; ++i) {
        AddNote(mix, Note{.start = 0.45 + 0.15 * i,
                          .length = 0.6,
                          .frequency = MidiHz(twinkles[i]),
                          .amplitude = 0.12f,
                          .attack = 0.002f,
                          .decay = 0.18f,
                          .release = 0.2f,
                          .partials = kBell});
    }
}

void Store(Mix& mix) {
    // F5 followed by C6, a rising fifth. The first note still rings for 0.3 s after the second
    // begins, so they blend, and the pair ends at 0.54 s of a 0.55 s clip: there is almost no room
    // to lengthen either.
    AddNote(mix, Note{.length = 0.42,
                      .frequency = MidiHz(77),
                      .amplitude = 0.5f,
                      .attack = 0.002f,
                      .decay = 0.16f,
                      .release = 0.12f,
                      .partials = kChime});
    AddNote(mix, Note{.start = 0.12,
                      .length = 0.42,
                      .frequency = MidiHz(84),
                      .amplitude = 0.5f,
                      .attack = 0.002f,
                      .decay = 0.16f,
                      .release = 0.12f,
                      .partials = kChime});
}

void Click(Mix& mix) {
    // A single tiny downward chirp; the fall from 1400 to 800 Hz within 0.05 s is heard as a tap
    // and not as a note. With no noise layer it needs no generator.
    AddNote(mix, Note{.length = 0.05,
                      .frequency = 1400.0f,
                      .endFrequency = 800.0f,
                      .amplitude = 0.7f,
                      .attack = 0.0008f,
                      .decay = 0.008f,
                      .release = 0.01f,
                      .partials = {{1.0f, 1.0f, 1.0f}, {2.3f, 0.15f, 2.0f}}});
}

void Launch(Mix& mix) {
    engine::Rng rng(113);
    // Air rushing past: noise swept upwards, with a faint rising tone under it for body.
    AddNoise(mix,
             NoiseBurst{.length = 0.26,
                        .amplitude = 0.8f,
                        .attack = 0.03f,
                        .decay = 0.1f,
                        .release = 0.12f,
                        .filter = FilterKind::kBandPass,
                        .fromHz = 500.0f,
                        .toHz = 2600.0f,
                        .q = 1.2f},
             rng);
    // Rises exactly one octave, F4 to F5, and ends at 0.2 s, before the air noise does, so the
    // effect trails off as breath and not as a pitch.
    AddNote(mix, Note{.length = 0.2,
                      .frequency = MidiHz(65),
                      .endFrequency = MidiHz(77),
                      .amplitude = 0.25f,
                      .attack = 0.02f,
                      .decay = 0.08f,
                      .release = 0.08f,
                      .partials = kRound});
}

void WallTick(Mix& mix) {
    engine::Rng rng(127);
    // A light knock of a bubble on the wall: a short wooden tick, softer and duller than the click.
    AddNote(mix, Note{.length = 0.07,
                      .frequency = 620.0f,
                      .endFrequency = 480.0f,
                      .amplitude = 0.7f,
                      .attack = 0.001f,
                      .decay = 0.012f,
                      .release = 0.02f,
                      .partials = kHollow});
    // The contact noise, less than half as long as the tone and centred well above it, gives the
    // tick its edge.
    AddNoise(mix,
             NoiseBurst{.length = 0.03,
                        .amplitude = 0.3f,
                        .attack = 0.001f,
                        .decay = 0.006f,
                        .release = 0.01f,
                        .filter = FilterKind::kBandPass,
                        .fromHz = 1800.0f,
                        .toHz = 1200.0f},
             rng);
}

}  // namespace

std::array<std::shared_ptr<const engine::AudioClip>, kEffectCount> MakeEffectSounds() {
    // Each effect's length is known up front; its samples are composed the first time they are needed.
    struct Recipe {
        // Position in the result. The rows are placed by this value, so their order in the table
        // does not matter, but a slot with no row would be left as a null pointer.
        SoundSlot slot;
        const char* name;
        // Must cover the latest end among the composer's notes and bursts; update it together with
        // the composer.
        double seconds;
        // A plain function with no captured state: all it needs beyond the Mix is constant or
        // created inside it, so it can still be called long after this function has returned.
        void (*compose)(Mix&);
        // Target level for the finished mix, so the amplitudes inside a composer set only the
        // balance between its layers. Make an effect louder or softer here, not there.
        float loudness;
    };
    static const Recipe kRecipes[] = {
        {kBombSound, "bomb", 0.7, Bomb, kLoud},
        {kBurstSound, "burst", 0.42, Burst, kLoud},
        {kFireSound, "fire", 0.6, Fire, kLoud},
        {kStarSound, "star", 0.8, Star, kLoud},
        {kLightningSound, "lightning", 0.55, Lightning, kLoud},
        {kOutOfShotsSound, "out_of_shots", 1.35, OutOfShots, kLoud},
        {kCoinsSound, "coins", 0.5, Coins, kLoud},
        {kUniversalSound, "universal", 0.65, Universal, kLoud},
        {kThudSound, "thud", 0.25, Thud, kSoft},
        {kClearedSound, "cleared", 1.9, Cleared, kLoud},
        {kStoreSound, "store", 0.55, Store, kLoud},
        {kClickSound, "click", 0.06, Click, kSoft},
        {kLaunchSound, "launch", 0.3, Launch, kSoft},
        {kWallSound, "wall", 0.09, WallTick, kSoft},
    };
    std::array<std::shared_ptr<const engine::AudioClip>, kEffectCount> effects;
    for (const Recipe& r : kRecipes) {
        // The false marks a clip that plays once, where the music passes true to loop. A new
        // effect needs its SoundSlot, a row above and an array large enough for the slot's index.
        effects[r.slot] =
            ComposedClip(r.name, kRate, r.seconds, false, r.compose, Level{.loudness = r.loudness});
    }
    return effects;
}

}  // namespace game::art
