// The game scene's interface sprites, drawn in code: panels with a title band, bars, buttons,
// notices, insets, the progress bar, the settings switches, the walls and the win banner.
//
// Sizes are canvas units (the reference screen is 1242 x 2208 units). Each sprite is painted for
// the size it is drawn, so its corners and rims stay crisp instead of stretching: large pictures
// at half a texel per unit (the reference window shows 0.43 pixels per unit), small ones (under
// 300 units) at one texel per unit. Pictures whose middle is uniform along an axis (panels, buttons,
// notices, insets, bars, tracks and the ribbon across their width, the walls down their height)
// are kept sliced: only their edges and a narrow middle are painted, and the UI image stretches
// the middle (a 900 x 700 panel is 64 x 350 texels instead of 450 x 350).
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "game/art/sprites.h"
#include "game/art/ui_icons.h"

namespace game::art::ui {

/// Title band colours: one per kind of panel, so a player tells them apart at a glance.
inline constexpr engine::Color kBandBlue = engine::Color::FromRgba8(64, 118, 232);
inline constexpr engine::Color kBandRed = engine::Color::FromRgba8(222, 62, 74);
inline constexpr engine::Color kBandGold = engine::Color::FromRgba8(236, 164, 34);
inline constexpr engine::Color kBandGreen = engine::Color::FromRgba8(52, 170, 86);
inline constexpr engine::Color kBandPurple = engine::Color::FromRgba8(150, 78, 220);
inline constexpr engine::Color kBandTeal = engine::Color::FromRgba8(30, 160, 176);

/// Soft text on the panels' bodies, and the drop shadow under titles and captions.
inline constexpr engine::Color kTextSoft = engine::Color::FromRgba8(200, 210, 255);
inline constexpr engine::Color kTextShadow = engine::Color::FromRgba8(10, 12, 36, 170);

/// The colours a settings switch's track is tinted with: on and off.
inline constexpr engine::Color kSwitchOn = engine::Color::FromRgba8(70, 200, 96);
inline constexpr engine::Color kSwitchOff = engine::Color::FromRgba8(104, 110, 146);

/// Whether a picture whose middle is uniform is kept sliced (what the game draws) or painted whole
/// (to compare the two).
enum class Slicing { kSliced, kWhole };

enum class ButtonLook {
    kGo,    ///< green: the main choice (play, buy, take)
    kWarm,  ///< orange: video rewards and the store
    kCool,  ///< blue: close, back and the top bar's icons
};

/// Height of a panel's title band, units: the title is centred in it.
inline constexpr float kTitleBand = 150.0f;

/// A panel box: a dark outline, a light rim, a deep body and, when `band` is above zero, a
/// title band `band` units tall across the top in `bandColour`.
SpritePtr PanelSprite(engine::Vec2 size, engine::Color bandColour, float band,
                      Slicing slicing = Slicing::kSliced);
/// A glossy button with a darker lip under its face.
SpritePtr ButtonSprite(ButtonLook look, engine::Vec2 size, Slicing slicing = Slicing::kSliced);
/// A short notice: a dark glassy pill with an `edge` coloured rim.
SpritePtr NoticeSprite(engine::Vec2 size, engine::Color edge, Slicing slicing = Slicing::kSliced);
/// A dark inset area (counters, the tutorial's animation frame) with corners of `radius` units.
SpritePtr InsetSprite(engine::Vec2 size, float radius, Slicing slicing = Slicing::kSliced);
/// The top bar (`top`: flat along its top edge, rounded below) or the bottom bar (the reverse).
SpritePtr BarSprite(engine::Vec2 size, bool top, Slicing slicing = Slicing::kSliced);
/// The progress bar's dark track and its glossy fill, drawn inset from the same rect.
SpritePtr ProgressTrackSprite(engine::Vec2 size, Slicing slicing = Slicing::kSliced);
SpritePtr ProgressFillSprite(engine::Vec2 size, Slicing slicing = Slicing::kSliced);
/// A settings switch's pill track, light grey so that a tint gives it its on or off colour.
SpritePtr SwitchTrackSprite(engine::Vec2 size, Slicing slicing = Slicing::kSliced);
/// A settings switch's white knob with a soft shadow.
SpritePtr SwitchKnobSprite(float diameter);
/// A side wall of the field: a glossy rail with round ends.
SpritePtr WallSprite(engine::Vec2 size, Slicing slicing = Slicing::kSliced);
/// The ceiling the wall of bubbles hangs from: dark rock with an icy rim along its lower edge,
/// which bulges into `columns` round knobs `spacing` units apart (one above each cell of the top
/// row). Only the lower edge varies down its height.
SpritePtr CeilingSprite(engine::Vec2 size, int columns, float spacing, Slicing slicing = Slicing::kSliced);
/// The win banner's ribbon: a red band with a gold rim and folded tails.
SpritePtr RibbonSprite(engine::Vec2 size, Slicing slicing = Slicing::kSliced);
/// Soft warm rays around a centre, for the win banner (painted coarse: it has no edges).
SpritePtr RaysSprite(float diameter);

/// The game scene's interface sprites. Sprites with a size are made the first time a scene asks
/// for that size and kept for the run (scenes are rebuilt on every load; their art is not), so each
/// is drawn at exactly the size the layout gives it. Every sprite here is painted the first time it
/// is drawn or sampled, not when it is made.
class GameUiSprites {
public:
    GameUiSprites();

    const SpritePtr& Panel(engine::Vec2 size, engine::Color bandColour, float band = kTitleBand) const;
    const SpritePtr& Button(ButtonLook look, engine::Vec2 size) const;
    const SpritePtr& Notice(engine::Vec2 size, engine::Color edge) const;
    const SpritePtr& Inset(engine::Vec2 size, float radius = 28.0f) const;
    const SpritePtr& Bar(engine::Vec2 size, bool top) const;
    const SpritePtr& ProgressTrack(engine::Vec2 size) const;
    const SpritePtr& ProgressFill(engine::Vec2 size) const;
    const SpritePtr& SwitchTrack(engine::Vec2 size) const;
    const SpritePtr& Wall(engine::Vec2 size) const;
    const SpritePtr& Ceiling(engine::Vec2 size, int columns, float spacing) const;
    const SpritePtr& Ribbon(engine::Vec2 size) const;
    /// A prop slot: the special bubble `bubble` sitting in a round socket `diameter` units wide.
    const SpritePtr& PropSlot(int slot, const SpritePtr& bubble, float diameter) const;

    /// The sprites made for a size so far, and the bytes of their pixels once painted (asking paints
    /// them).
    size_t KeptCount() const { return made_.size(); }
    size_t KeptPixelBytes() const;

    Icons icons;     ///< see ui_icons.h
    SpritePtr knob;  ///< a switch knob, 100 units
    SpritePtr rays;  ///< the win banner's rays, 1200 units

private:
    /// The sprite kept under `key`, made by `make` on first use and named `name`.
    template <typename Make>
    const SpritePtr& Kept(const char* name, const std::string& key, Make make) const;

    mutable std::map<std::string, SpritePtr> made_;  ///< by kind and size
};

}  // namespace game::art::ui
