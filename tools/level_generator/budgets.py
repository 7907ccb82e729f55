"""Shot budgets for the whole catalogue at once, against the curve: see docs/levels.md.

Each level's count is chosen with its neighbours, by dynamic programming along the level order, so
that three wishes are weighed together:
- the average persona's pass rate at that count near the curve's target for the level;
- counts that change little from one level to the next, but where the curve marks a step (a
  spike, a hard level and the breather after it);
- the catalogue's median of 38, through one price per shot that is raised or lowered until the
  median sits there;
- the catalogue's growth: its last levels get fewer shots per bubble than its first, through a
  second price that leans each level's count by its part in that comparison (`lean`).
Two limits are never crossed: never fewer shots than the planner's floor, and never more than the
random aimer is allowed to win with (unless the floor asks for more).

The pass rate at a count is read from the trial's shots-needed lists, each game's need blurred by a
few shots: twenty seeds tell a level's spread, not its exact order statistics, and a count fitted to
the exact twenty is fitted to their noise (held-out seeds then disagree).
"""
import math

MIN_SHOTS, MAX_SHOTS, MEDIAN_SHOTS = 15, 76, 38
COUNTS = list(range(MIN_SHOTS, MAX_SHOTS + 1))

# How much a shot of change between neighbours costs, against a squared miss of the target rate
# (a change of 10 shots past the free 2 costs as much as missing the target by about 0.3). At a
# third of this the median change between neighbours was 8 shots; here it is 4.
SMOOTH_PRICE = 0.01
# Beside a marked step the change is nearly free.
STEP_PRICE = 0.0004
FREE_CHANGE = 2
# Above the random aimer's limit: far dearer than any miss of the target.
LUCK_PRICE = 1.0


def blurred_rate(needs, shots):
    """The share of games won with `shots`, each game's need blurred by a logistic of width about
    6% of the need (at least half a shot)."""
    total = 0.0
    for n in needs:
        if n == math.inf:
            continue
        width = max(0.5, 0.06 * n)
        total += 1.0 / (1.0 + math.exp(-(shots - n + 0.5) / width))
    return total / len(needs) if needs else 0.0


class Level:
    """One level's part in the choice: `fixed` when its count cannot change."""

    def __init__(self, number, floor=MIN_SHOTS, ceiling=MAX_SHOTS, target=None, needs=None, fixed=None,
                 step=False, hard=False, lean=0.0):
        self.number = number
        # What one more shot here adds to the late levels' shots per bubble beyond the early ones'
        # (positive late, negative early, 0 elsewhere); priced by `choose_growing`.
        self.lean = lean
        self.hard = hard
        self.fixed = fixed
        self.floor = min(MAX_SHOTS, max(MIN_SHOTS, floor))
        self.ceiling = ceiling  # the random aimer's limit; may lie under the floor
        self.target = target
        self.rates = {s: blurred_rate(needs, s) for s in COUNTS} if needs is not None and target is not None \
            else None
        self.step = step  # the curve marks a step between this level and the one before

    def allowed(self):
        if self.fixed is not None:
            return [self.fixed]
        return [s for s in COUNTS if s >= self.floor]

    def rate(self, s):
        return self.rates[s] if self.rates is not None else None

    def cost(self, s, price, lean_price=0.0):
        c = (price + lean_price * self.lean) * s
        if self.fixed is not None:
            return c
        if self.rates is not None:
            c += (self.rates[s] - self.target) ** 2
        if s > self.ceiling and s > self.floor:
            c += LUCK_PRICE * (s - max(self.ceiling, self.floor))
        return c


def _spread(prev, price):
    """For every count s, the least of prev[p] + price * max(0, |p - s| - FREE_CHANGE), and its p."""
    n = len(prev)
    near = []
    for s in range(n):
        window = range(max(0, s - FREE_CHANGE), min(n, s + FREE_CHANGE + 1))
        p = min(window, key=lambda k: prev[k])
        near.append((prev[p], p))
    best = list(near)
    for s in range(1, n):  # the cheapest coming from below, a shot further each step
        if best[s - 1][0] + price < best[s][0]:
            best[s] = (best[s - 1][0] + price, best[s - 1][1])
    for s in range(n - 2, -1, -1):  # and from above
        if best[s + 1][0] + price < best[s][0]:
            best[s] = (best[s + 1][0] + price, best[s + 1][1])
    return best


def best_path(levels, price, lean_price=0.0):
    """The counts, in level order, of least total cost at this price per shot."""
    cost, back = None, []
    for level in levels:
        allowed = set(level.allowed())
        own = [level.cost(s, price, lean_price) if s in allowed else math.inf for s in COUNTS]
        if cost is None:
            cost = own
            back.append(None)
            continue
        spread = _spread(cost, STEP_PRICE if level.step else SMOOTH_PRICE)
        cost = [c + b for c, (b, _) in zip(own, spread)]
        back.append([p for _, p in spread])
    j = min(range(len(cost)), key=lambda k: cost[k])
    out = [0] * len(levels)
    for i in range(len(levels) - 1, -1, -1):
        out[i] = COUNTS[j]
        if back[i] is not None:
            j = back[i][j]
    return out


def median_pair(values):
    v = sorted(values)
    half = len(v) // 2
    return v[half - 1], v[half]


def choose(levels, extra=lambda counts: [], lean_price=0.0):
    """The counts of `levels` (in level order) with the median at 38: the price per shot is found by
    bisection. `extra(counts)` gives the counts of levels outside the chain that the median counts
    too (a repeat shares its original's count)."""
    lo, hi = -0.02, 0.02
    best, best_miss = None, math.inf
    for _ in range(18):
        mid = (lo + hi) / 2
        counts = best_path(levels, mid, lean_price)
        a, b = median_pair(counts + extra(counts))
        miss = abs(a + b - 2 * MEDIAN_SHOTS)
        if miss < best_miss:
            best, best_miss = counts, miss
        if a + b > 2 * MEDIAN_SHOTS:
            lo = mid  # too many shots: dearer shots
        elif a + b < 2 * MEDIAN_SHOTS:
            hi = mid
        else:
            break
    return best


BAND = 100
# How far a level's aim may move from the curve to bring its band's mean onto the curve.
MOST_SHIFT = 0.25


def choose_in_bands(levels, extra=lambda counts: [], rounds=3, lean_price=0.0):
    """As choose, then the levels whose count is free aim a little off the curve, the same for a
    whole band of 100 levels, so that the band's mean meets the curve's: where the planner's floor
    keeps some levels easier than their target, the others of the band make up for it."""
    declared = {l.number: l.target for l in levels if l.target is not None}
    shift = {}
    counts = choose(levels, extra, lean_price)
    for _ in range(rounds):
        by_band = {}
        for level, s in zip(levels, counts):
            if level.number in declared and level.rates is not None:
                by_band.setdefault((level.number - 1) // BAND, []).append((level.rates[s], declared[level.number]))
        moved = False
        for band, pairs in by_band.items():
            gap = sum(r for r, _ in pairs) / len(pairs) - sum(t for _, t in pairs) / len(pairs)
            if abs(gap) > 0.01:
                shift[band] = max(-MOST_SHIFT, min(MOST_SHIFT, shift.get(band, 0.0) - gap))
                moved = True
        if not moved:
            break
        for level in levels:
            if level.fixed is None and level.number in declared:
                # Never so low that an unmarked level becomes a wall.
                low = 0.15 if level.hard else 0.3
                level.target = max(low, min(1.0, declared[level.number] + shift.get((level.number - 1) // BAND, 0.0)))
        counts = choose(levels, extra, lean_price)
    for level in levels:
        if level.number in declared:
            level.target = declared[level.number]
    return counts


def choose_growing(levels, growth, least, extra=lambda counts: []):
    """As choose_in_bands, with the counts leaned by each level's `lean` at the lowest price that
    brings `growth(counts)` to `least` or more (found by bisection): the curve alone may give late
    boards, which hold more bubbles, more shots per bubble than the first ones, and a catalogue
    that grows harder must not."""
    counts = choose_in_bands(levels, extra)
    if growth(counts) >= least:
        return counts
    lo, hi = 0.0, 1.0
    best = choose_in_bands(levels, extra, lean_price=hi)
    while growth(best) < least and hi < 1000.0:
        lo, hi = hi, hi * 4
        best = choose_in_bands(levels, extra, lean_price=hi)
    for _ in range(7):
        mid = (lo + hi) / 2
        counts = choose_in_bands(levels, extra, lean_price=mid)
        if growth(counts) >= least:
            hi, best = mid, counts
        else:
            lo = mid
    return best


# A hard level's pass rate stays at least this far under the mean of the levels around it, so that
# it still reads as harder on seeds the tuner never saw.
HARD_GAP = 0.10
AROUND = 3
# The most shots a neighbour gains to let a hard level stand out.
MOST_RAISE = 5


def separate_hard_levels(levels, counts):
    """Counts where every hard level is harder than the levels within three of it: the hard level
    gives up shots first (down to its floor), then those of its neighbours that are nearly as hard
    get a few more (up to the random aimer's limit). Where a few would not do, the neighbours keep
    their counts."""
    counts = list(counts)
    at = {l.number: i for i, l in enumerate(levels)}

    def free(i):
        return levels[i].fixed is None and levels[i].rates is not None

    for i, level in enumerate(levels):
        if not level.hard or not free(i):
            continue
        near = [at[n] for n in range(level.number - AROUND, level.number + AROUND + 1)
                if n != level.number and n in at and levels[at[n]].rates is not None and not levels[at[n]].hard]
        if not near:
            continue

        def short():
            around = sum(levels[j].rate(counts[j]) for j in near) / len(near)
            return level.rate(counts[i]) > around - HARD_GAP

        while short() and counts[i] > level.floor:
            counts[i] -= 1
        if not short():
            continue
        before = list(counts)
        for j in sorted(near, key=lambda j: levels[j].rate(counts[j])):
            top = min(MAX_SHOTS, max(levels[j].ceiling, levels[j].floor), counts[j] + MOST_RAISE)
            while short() and free(j) and counts[j] < top:
                counts[j] += 1
        if short():
            counts = before  # a few shots more around it would not do: the board needs redrawing
    return counts
