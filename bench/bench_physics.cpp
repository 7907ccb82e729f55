// Cost of the aim loop's physics: up to 10 ray casts per frame against a full board.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/physics/circle_cast.h"
#include "engine/physics/ray_cast.h"

namespace {

using engine::Vec2;
using engine::WorldBox;

constexpr int kBoardLayer = 5;
constexpr float kCanvasToWorld = 10.0f / 2208.0f;

// A board of about 600 bubble boxes between two walls under a ceiling, in world units, with a few
// boxes on other layers that the aim's mask skips.
std::vector<WorldBox> MakeBoard() {
    std::vector<WorldBox> boxes;
    uint32_t id = 0;
    const float inner = 571.9f * kCanvasToWorld;
    const float cell = 2.0f * inner / 11.0f;
    const float rowStep = cell * 0.866f;
    boxes.push_back({id++, kBoardLayer, {-inner - 0.5f, 10.0f}, {0.5f, 40.0f}});
    boxes.push_back({id++, kBoardLayer, {inner + 0.5f, 10.0f}, {0.5f, 40.0f}});
    for (int row = 0; row < 57; ++row) {
        const int cells = row % 2 == 0 ? 11 : 10;
        const float x0 = -inner + cell * (row % 2 == 0 ? 0.5f : 1.0f);
        for (int col = 0; col < cells; ++col) {
            boxes.push_back({id++, kBoardLayer, {x0 + cell * col, -1.5f + rowStep * row}, {0.2f, 0.2f}});
        }
    }
    boxes.push_back({id++, kBoardLayer, {0.0f, -1.5f + rowStep * 57}, {inner, 0.2f}});
    for (int i = 0; i < 8; ++i) boxes.push_back({id++, 8, {-2.0f + 0.5f * i, -4.5f}, {0.2f, 0.1f}});
    return boxes;
}

void BM_AimRayCasts(benchmark::State& state) {
    const std::vector<WorldBox> boxes = MakeBoard();
    const Vec2 launcher{0.0f, -680.0f * kCanvasToWorld};
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            const float angle = (-75.0f + 15.0f * i) * engine::kDegToRad;
            const Vec2 direction{std::sin(angle), std::cos(angle)};
            benchmark::DoNotOptimize(engine::RayCast(boxes, launcher, direction, 100.0f, 1u << kBoardLayer));
        }
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
}
BENCHMARK(BM_AimRayCasts)->Unit(benchmark::kMicrosecond);

// The fire bubble's preview: one unlimited circle cast through the board.
void BM_CircleCastThroughBoard(benchmark::State& state) {
    const std::vector<WorldBox> boxes = MakeBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::CircleCastAll(boxes, {0.1f, -1.0f}, 0.25f, {0.2f, 1.0f}, engine::kUnlimitedDistance));
    }
}
BENCHMARK(BM_CircleCastThroughBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
