// The four prop slots: load, unload, purchase dialogs, the coins notice and the guidance. What the
// launcher holds changes through board/'s operations, the wallet through progress/'s.
#pragma once

#include "engine/scene/node_ref.h"
#include "engine/tasks/task.h"
#include "game/board/controller_parts.h"
#include "game/board/services.h"

namespace game::specials {

/// A slot's button: loads its special bubble, puts the plain one back, or opens its purchase dialog.
void SpecialBubbleButton(LauncherPart& launcher, PropsPart& props, const Services& sv,
                         engine::NodeRef button);
/// The purchase dialog's "Buy": pays, adds the prop and loads it; the coins notice when short.
void Purchase(LauncherPart& launcher, PropsPart& props, ProgressPart& progress, const Services& sv,
              engine::NodeRef button);
void Close(const Services& sv, engine::NodeRef button);
void TurnOffPropGuidance(const Services& sv, engine::NodeRef button);
/// Grows the newly loaded bubble in, then shows slot `index`'s guidance the first time.
engine::Task ScaleOverTime(const LauncherPart& launcher, PropsPart& props, const Services& sv, int index);
/// The not-enough-coins notice, shown for a while through progress/'s ActivateAndDeactivateObject.
engine::Task InsufficientCoinsCoroutine(ProgressPart& progress, const Services& sv);

}  // namespace game::specials
