// The spawn pass: each empty cell may get a block, more often as the countdown falls.
#include "game/game_state.h"
#include "play/play_internal.h"

namespace {

// A cell gets a block when RandomInt(10000) is at least the threshold of its countdown band.
struct SpawnBand {
    int32_t lowestTimeLeft;
    int32_t threshold;
};

constexpr SpawnBand NormalBands[] = {{130, 9800}, {100, 9650}, {31, 9550}, {0, 9500}};
constexpr SpawnBand LongBands[] = {{900, 9500}, {800, 9300}, {700, 9100}, {600, 8900}, {500, 8700},
                                   {400, 8500}, {300, 8300}, {200, 8100}, {0, 8000}};

template <int32_t N>
int32_t ThresholdIn(const SpawnBand (&bands)[N]) {
    for (const SpawnBand& band : bands) {
        if (game.timeLeft >= band.lowestTimeLeft) return band.threshold;
    }
    return bands[N - 1].threshold;
}

int32_t SpawnThreshold() {
    return game.mode == ModeLong ? ThresholdIn(LongBands) : ThresholdIn(NormalBands);
}

// k runs 1..101; each kind takes the draws up to its upper bound. The long game knows only
// kinds 1 and 5, and its draw of 101 spawns nothing (kind 0).
struct KindBand {
    int32_t highestDraw;
    int32_t kind;
};

constexpr KindBand NormalKinds[] = {{42, 1}, {67, 2}, {87, 3}, {97, 4}, {101, 5}};
constexpr KindBand LongKinds[] = {{96, 1}, {100, 5}, {101, 0}};
constexpr int32_t HitPointsOfKind[6] = {0, 1, 2, 4, 6, 10};

template <int32_t N>
int32_t KindIn(const KindBand (&bands)[N], int32_t draw) {
    for (const KindBand& band : bands) {
        if (draw <= band.highestDraw) return band.kind;
    }
    return 0;
}

int32_t ChooseKind() {
    int32_t draw = RandomInt(100) + 1;
    return game.mode == ModeLong ? KindIn(LongKinds, draw) : KindIn(NormalKinds, draw);
}

// A new block starts 360 px above its cell; its other arrays are already 0.
void SpawnBlock(int32_t cell, int32_t kind) {
    game.cellKind[cell] = kind;
    game.cellHp[cell] = HitPointsOfKind[kind];
    game.cellY[cell] = CellPixels * CellRow(cell) - 360;
}

}  // namespace

// Each empty cell in turn draws RandomInt(10000) and, when that passes, RandomInt(100) for its
// kind, before the next cell draws.
void RunSpawnPass() {
    int32_t threshold = SpawnThreshold();
    for (int32_t cell = 0; cell < CellCount; ++cell) {
        if (game.cellKind[cell] != 0) continue;
        if (RandomInt(10000) < threshold) continue;
        int32_t kind = ChooseKind();
        if (kind != 0) SpawnBlock(cell, kind);
    }
}
