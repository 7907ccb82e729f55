// Colours moved to engine/core/color.h (the scene uses them and comes before the renderer); this
// header stays so that code written against the old place still builds.
#pragma once

#include "engine/core/color.h"
