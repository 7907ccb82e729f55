// The physics module: queries over the scene's enabled box colliders, and falling bodies.
//
// Every query is one call with plain values in and out; the scene passes the world boxes of its
// enabled colliders in registration order, and results keep that order (or sort by distance).
#pragma once

#include "engine/physics/circle_cast.h"
#include "engine/physics/falling_body.h"
#include "engine/physics/overlap.h"
#include "engine/physics/ray_cast.h"
#include "engine/physics/world_box.h"
