/*
 * Steps one body in place, so this step's gravity already affects its position.
 */
#include "engine/physics/falling_body.h"

namespace engine {

void IntegrateBody(Vec2& position, Vec2& velocity, float gravityScale, float dt) {
    velocity += kGravity * (gravityScale * dt);
    position += velocity * dt;
}

}  // namespace engine
