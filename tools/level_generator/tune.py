#!/usr/bin/env python3
"""Tunes the catalogue's shot counts with the bot: see docs/levels.md.

    tune.py trial CATALOGUE OUT [--shots N]
        writes CATALOGUE with every level given N shots (default 77, one past the most a level
        may get), to be compiled in (-DBUBBLEWALL_LEVELS=OUT) and played by autoplay.

    tune.py loop [--jobs 8] [--seeds 1-20] [--held-out 1001-1020] [--rounds 3]
        the designer's loop, one command: trial, tune, regenerate, held-out report, plot.

    tune.py shots --tuning tuning.txt --curve curve.txt REPORTS... [--final]
        reads the trial's reports (planner, average and random at least) and writes the tuning
        afresh: each generated level's shots against the curve, and one more redraw for a board
        the planner could not clear in time.

    tune.py report --catalogue levels.txt --curve curve.txt --held-out R... --tuning-reports R...
        measures the goals on the held-out seeds' games.

The bot's players never look at the shots left, so a game played with many shots goes shot for
shot as it would with fewer: a game won in n shots is won with any count of n or more. One trial
with many shots therefore tells, for every level and seed, the least count each player wins with.
"""
import argparse
import csv
import math
import os
import shutil
import subprocess
import sys
import time
from collections import defaultdict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import budgets  # noqa: E402
from curve import REPEAT_OFFSET, REPEATED, Curve  # noqa: E402

LEVELS = 2160
MIN_SHOTS, MAX_SHOTS, MEDIAN_SHOTS = 15, 76, 38
# The catalogue's fixed facts, as tools/level_generator/catalogue_rules.cpp keeps them.
HAND_MADE = {1, 37, 1050}
FIXED_SHOTS = {1: 27, 2: 25, 3: 27, 4: 30, 5: 45, 6: 37, 7: 33, 8: 32, 9: 29, 10: 43, 37: 24, 51: 47,
               58: 35, 104: 62, 1050: 43, 2117: 30, 2124: 34, 2160: 45}
REPEATS = {n + REPEAT_OFFSET: n for n in REPEATED}


def read_catalogue(path):
    """Level -> (shots, header line index) and the lines themselves."""
    lines = open(path).read().split("\n")
    return lines


def trial(args):
    out = []
    for line in read_catalogue(args.catalogue):
        words = line.split()
        if words and words[0] == "level":
            words[3] = str(args.shots)
            line = " ".join(words)
        out.append(line)
    open(args.out, "w").write("\n".join(out))


def read_needs_by_policy(paths):
    """Policy -> level -> sorted list of the shots each seed's game was won in (math.inf when lost)."""
    needs = defaultdict(lambda: defaultdict(list))
    for path in paths:
        with open(path, newline="") as f:
            for row in csv.DictReader(f):
                won = row["won"] == "1"
                needs[row["policy"]][int(row["level"])].append(int(row["shots_used"]) if won else math.inf)
    return {p: {level: sorted(v) for level, v in by.items()} for p, by in needs.items()}


def wins(needs, shots):
    return sum(1 for n in needs if n <= shots)


def least_for(needs, count):
    """The fewest shots that win `count` of the games (math.inf when fewer are ever won)."""
    return needs[count - 1] if count >= 1 else 0


def read_tuning(path):
    seed, levels = None, {}
    for line in open(path):
        line = line.split("#")[0].split()
        if not line:
            continue
        if line[0] == "seed":
            seed = int(line[1])
        else:
            levels[int(line[0])] = [int(line[1]), int(line[2]), int(line[3]) if len(line) > 3 else 0]
    return seed, levels


def compared(tuned):
    """How many boards the generator compares for a level under its tuning line `tuned` (its
    CHOICES), keeping the one whose first shots can bring down the fewest bubbles; 1 unless asked."""
    return tuned[2] if len(tuned) > 2 and tuned[2] else 1


def redraw(tuning, level):
    """The level's next board: a board of its own the next time the generator draws it."""
    tuning.setdefault(level, [0, 0, 0])[1] += 1


def draw_plainly(tuning, level):
    """A chosen board the planner cannot clear in time: the next board is the first of a fresh
    draw, compared with none (past every board the last choice looked at)."""
    tuned = tuning.setdefault(level, [0, 0, 0])
    while len(tuned) < 3:
        tuned.append(0)
    tuned[1] = (tuned[1] + 1) * compared(tuned)
    tuned[2] = 1


# The planner's floor: its need on every tuning seed (on 19 of 20 when it lost one), and a margin on
# top, so that it also wins 19 of 20 seeds it never played. Its need spreads widely with the draws
# (the most of twenty seeds is about 1.6 times the median, and a few draws in a hundred need twice
# the median), so the 19th of twenty alone left it under 19 of 20 held-out seeds on two levels in
# five. On a full trial's games a margin of 15% left 57 of 2121 levels under 19 of 20 held-out
# seeds, 25% 39 and 50% 17, at 5 more shots a level.
PLANNER_MARGIN = 0.25
PLANNER_MARGIN_SHOTS = 3


def planner_floor(needs, keep):
    need = least_for(needs, len(needs)) if needs[-1] != math.inf else least_for(needs, keep)
    if need == math.inf:
        return need
    return need + max(PLANNER_MARGIN_SHOTS, math.ceil(PLANNER_MARGIN * need))


# A hard level is drawn again when the average persona wins it this much more often than its
# target at the planner's floor; at most this many times.
TOO_EASY = 0.25
MOST_HARD_REDRAWS = 4


def too_easy(planner_needs, average_needs, target):
    return easiness(planner_needs, average_needs, target) > TOO_EASY


def easiness(planner_needs, average_needs, target):
    """How much more often than its target the average persona wins a board at the planner's floor."""
    floor = planner_floor(planner_needs, len(planner_needs) - len(planner_needs) // 20)
    if floor == math.inf:
        return 1.0
    return wins(average_needs, min(floor, MAX_SHOTS)) / len(average_needs) - target


def write_tuning(path, seed, tuning):
    with open(path, "w") as f:
        f.write("# Written by tools/level_generator/tune.py from autoplay reports; see docs/levels.md.\n")
        f.write("# level shots redraws [choices]\n")
        f.write(f"seed {seed}\n")
        for level in sorted(tuning):
            tuned = tuning[level]
            choices = f" {tuned[2]}" if len(tuned) > 2 and tuned[2] else ""
            f.write(f"{level} {tuned[0]} {tuned[1]}{choices}\n")


def shots(args):
    """Each generated level's shots from the trial's shots-needed lists, against the curve."""
    curve = Curve(args.curve)
    seed, tuning = read_tuning(args.tuning)
    needs = read_needs_by_policy(args.reports)
    planner, average, rnd = needs["planner"], needs["average"], needs["random"]
    seeds = len(next(iter(planner.values())))
    keep = seeds - seeds // 20  # the planner must win 19 of 20
    floors, redrawn, chain = {}, [], []
    current = catalogue_shots(args.catalogue) if getattr(args, "catalogue", None) else {}

    def spike(level):
        return curve.kind(level) in ("fifth", "hard", "episode")

    for level in range(1, LEVELS + 1):
        if level in REPEATS:
            continue
        step = spike(level) or spike(level - 1)
        if level in HAND_MADE or level not in planner:
            # Not played in this trial: it keeps the shots it has.
            chain.append(budgets.Level(level, fixed=FIXED_SHOTS.get(level, current.get(level, MEDIAN_SHOTS)),
                                       step=step))
            continue
        floor = planner_floor(planner[level], keep)
        fixed = FIXED_SHOTS.get(level)
        repeat_fixed = FIXED_SHOTS.get(level + REPEAT_OFFSET) if level in REPEATED else None
        if repeat_fixed is not None:
            # The repeat plays this board with shots of its own: the board must fit both.
            fixed = min(fixed or repeat_fixed, repeat_fixed)
        if fixed is not None and (level in FIXED_SHOTS or floor > fixed):
            # The shots are fixed: only the board can change. The first levels teach: the average
            # persona must win them, and from level 4 on they must need aiming.
            need = least_for(planner[level], keep)
            if level <= 10:
                need = max(need, least_for(average[level], keep))
            lucky = level >= 4 and wins(rnd[level], fixed) > curve.random_cap(level) * seeds
            if not args.final and (need > fixed or (level <= 10 and lucky)):
                redraw(tuning, level)
                redrawn.append(level)
            if level in FIXED_SHOTS:
                chain.append(budgets.Level(level, fixed=FIXED_SHOTS[level], step=step, target=curve.target(level),
                                           needs=average[level]))
                continue
        if floor > MAX_SHOTS and not args.final:
            # Its next board gets the most shots until it is played. A board chosen for its hard
            # start gives way to a plain one: the choice must not make a board the planner cannot
            # clear in time.
            if compared(tuning.get(level, [0, 0, 0])) > 1:
                draw_plainly(tuning, level)
            else:
                redraw(tuning, level)
            redrawn.append(level)
            chain.append(budgets.Level(level, fixed=MAX_SHOTS, step=step))
            floors[level] = MAX_SHOTS
            continue
        floors[level] = min(floor, MAX_SHOTS)
        if not args.final and level in curve.hard and too_easy(planner[level], average[level], curve.target(level)) \
                and tuning.get(level, [0, 0])[1] < MOST_HARD_REDRAWS and level not in getattr(args, "settled", ()):
            # A hard level the average persona wins far too often even at the planner's floor: only
            # another board can make it hard. The loop keeps the new board only if it is harder.
            redraw(tuning, level)
            redrawn.append(level)
        # No luck: fewer shots than the random aimer needs to win more than its cap.
        allowed = math.floor(curve.random_cap(level) * seeds + 1e-9)
        ceiling = least_for(rnd[level], allowed + 1) - 1
        chain.append(budgets.Level(level, floor=floors[level], ceiling=ceiling, target=curve.target(level),
                                   needs=average[level], step=step, hard=level in curve.hard))

    def repeats_of(counts):
        by = {l.number: c for l, c in zip(chain, counts)}
        return [by[original] for original in REPEATS.values()]

    # Only the final counts are kept: a round that redraws boards needs no growth (its boards change).
    bubbles = catalogue_bubbles(args.catalogue) if args.final and getattr(args, "catalogue", None) else {}
    if bubbles:
        for level in chain:
            level.lean = growth_lean(level.number, bubbles)

        def growth(counts):
            # Measured after the hard levels are set apart, which may give their neighbours shots.
            counts = budgets.separate_hard_levels(chain, counts)
            return shots_per_bubble_growth(all_shots({l.number: c for l, c in zip(chain, counts)}), bubbles)

        counts = budgets.choose_growing(chain, growth, LEAST_GROWTH, repeats_of)
    else:
        counts = budgets.choose_in_bands(chain, repeats_of)
    counts = budgets.separate_hard_levels(chain, counts)
    chosen = {l.number: c for l, c in zip(chain, counts) if l.number not in FIXED_SHOTS and l.number in planner}
    for level, s in current.items():
        if level not in FIXED_SHOTS and level not in planner and level not in REPEATS:
            chosen[level] = s
    hold_range_and_median(chosen, floors)
    cap_counts(chosen, floors)
    for level, s in chosen.items():
        tuning.setdefault(level, [0, 0, 0])[0] = s
    write_tuning(args.tuning, seed, tuning)
    values = sorted(all_shots(chosen).values())
    changes = sorted(abs(a - b) for a, b in zip(counts, counts[1:]))
    if bubbles:
        grown = shots_per_bubble_growth(all_shots(chosen), bubbles)
        print(f"the first {GROWTH_SPAN} levels get {grown:.3f} times the shots per bubble of the last "
              f"{GROWTH_SPAN}" + ("" if grown > GROWTH else f": NOT more than {GROWTH}"), file=sys.stderr)
    print(f"tuned {len(chosen)} levels: shots {values[0]}..{values[-1]}, median {values[LEVELS // 2 - 1]} "
          f"{values[LEVELS // 2]}, median change {changes[len(changes) // 2]}; redrawn {len(redrawn)}: "
          f"{redrawn[:60]}", file=sys.stderr)
    return redrawn


# The catalogue grows harder: its first 200 levels give more than 1.15 times the shots per bubble
# of its last 200 (tests/game/data/catalogue_test.cpp). The budgets aim a little over that, as the
# median and crowding fix-ups that follow them move a few counts.
GROWTH_SPAN = 200
GROWTH = 1.15
LEAST_GROWTH = 1.16


def catalogue_bubbles(path):
    """Level -> the bubbles on its board in a catalogue."""
    bubbles, level = {}, None
    for line in read_catalogue(path):
        words = line.split()
        if words and words[0] == "level":
            level = int(words[1])
            bubbles[level] = 0
        elif level is not None and words:
            bubbles[level] += sum(1 for w in words if w != "0")
    return bubbles


def shots_per_bubble_growth(shots_by_level, bubbles):
    """The first levels' mean shots per bubble over the last levels'."""
    def mean(levels):
        return sum(shots_by_level[l] / bubbles[l] for l in levels) / len(levels)
    return mean(range(1, GROWTH_SPAN + 1)) / mean(range(LEVELS - GROWTH_SPAN + 1, LEVELS + 1))


def growth_lean(level, bubbles):
    """What a shot more on `level` (and on its repeat, which shares its count) does to the growth
    comparison, linearised: positive where it adds late shots per bubble, negative early."""
    lean = 0.0
    for played in (level, level + REPEAT_OFFSET if level in REPEATED else None):
        if played is None or played in FIXED_SHOTS and played != level:
            continue
        if played <= GROWTH_SPAN:
            lean -= 1.0 / bubbles[level]
        if played > LEVELS - GROWTH_SPAN:
            lean += LEAST_GROWTH / bubbles[level]
    return lean


def all_shots(chosen):
    """Every level's shots in the catalogue once `chosen` is applied."""
    out = dict(FIXED_SHOTS)
    out.update(chosen)
    for level, original in REPEATS.items():
        if level not in FIXED_SHOTS:
            out[level] = out.get(original, MEDIAN_SHOTS)
    return out


def hold_range_and_median(chosen, floors):
    """Makes both middle values 38 by setting the fewest levels next to the median to 38 (the
    budgets' price per shot has brought it near), then gives one level 15 shots and one 76 if none
    has them."""
    half = LEVELS // 2
    values = all_shots(chosen)
    below = sorted((l for l, s in chosen.items() if s < MEDIAN_SHOTS), key=lambda l: (-chosen[l], -l))
    above = sorted((l for l, s in chosen.items() if s > MEDIAN_SHOTS and floors.get(l, 0) <= MEDIAN_SHOTS),
                   key=lambda l: (chosen[l], l))
    n_below = sum(1 for v in values.values() if v < MEDIAN_SHOTS)
    n_above = sum(1 for v in values.values() if v > MEDIAN_SHOTS)
    for level in below[:max(0, n_below - (half - 1))]:
        chosen[level] = MEDIAN_SHOTS
    for level in above[:max(0, n_above - (half - 1))]:
        chosen[level] = MEDIAN_SHOTS
    values = sorted(all_shots(chosen).values())
    if values[0] > MIN_SHOTS:
        level = min(chosen, key=lambda l: (floors.get(l, MAX_SHOTS), l))
        if floors.get(level, MAX_SHOTS) > MIN_SHOTS:
            print(f"level {level} gets 15 shots, under the planner's {floors.get(level)}", file=sys.stderr)
        chosen[level] = MIN_SHOTS
    if values[-1] < MAX_SHOTS:
        level = max(chosen, key=lambda l: (min(floors.get(l, 0), MAX_SHOTS), chosen[l], l))
        chosen[level] = MAX_SHOTS


MOST_ON_ONE_COUNT = 90


def spill_toward_median(chosen, floors):
    """The surplus of a crowded count other than 38 moves a shot toward the median (never under the
    planner's floor), levels whose neighbours lie that way first; swept from the ends inwards, so a
    crowd at the top (many late boards near 76) spreads down over the counts below it rather than
    swapping levels between two crowded neighbours."""
    def neighbours_pull(l, values):
        near = [values[n] for n in (l - 1, l + 1) if n in values]
        return sum(near) / len(near) - values[l] if near else 0.0

    # Never into 38 itself: the middle values hold there, and its crowd has no room to spill.
    for sweep, step in ((range(MAX_SHOTS, MEDIAN_SHOTS + 1, -1), -1), (range(MIN_SHOTS, MEDIAN_SHOTS - 1), 1)):
        for v in sweep:
            values = all_shots(chosen)
            crowd = sum(1 for x in values.values() if x == v)
            movable = [l for l, s in chosen.items() if s == v and (step > 0 or floors.get(l, 0) <= v - 1)]
            movable.sort(key=lambda l: -step * neighbours_pull(l, values))
            for level in movable:
                if crowd <= MOST_ON_ONE_COUNT:
                    break
                chosen[level] = v + step
                crowd -= 1 + sum(1 for r, o in REPEATS.items() if o == level and r not in FIXED_SHOTS)


def cap_counts(chosen, floors):
    """No count on more than 90 levels: first spilled toward the median, then the surplus of a count
    still crowded (38 itself) moves one shot, up or down by turns (up only at 15, down only at 76,
    never under the planner's floor), levels whose neighbours lie that way first; the middle values
    stay 38."""
    spill_toward_median(chosen, floors)
    half = LEVELS // 2
    for _ in range(200):
        values = all_shots(chosen)
        counts = defaultdict(int)
        for v in values.values():
            counts[v] += 1
        crowded = [v for v, n in counts.items() if n > MOST_ON_ONE_COUNT]
        if not crowded:
            return
        v = max(crowded, key=lambda c: counts[c])
        surplus = counts[v] - MOST_ON_ONE_COUNT
        n_below = sum(1 for x in values.values() if x < MEDIAN_SHOTS)
        n_above = sum(1 for x in values.values() if x > MEDIAN_SHOTS)

        def pull(l):
            near = [values[n] for n in (l - 1, l + 1) if n in values]
            return sum(near) / len(near) - v if near else 0.0

        levels = [l for l, s in chosen.items() if s == v]
        ups = sorted((l for l in levels if v < MAX_SHOTS), key=lambda l: -pull(l))
        downs = sorted((l for l in levels if v > MIN_SHOTS and floors.get(l, 0) <= v - 1), key=pull)
        # Only a move off the median itself can shift the middle values.
        room_up, room_down = (half - 1 - n_above, half - 1 - n_below) if v == MEDIAN_SHOTS else (surplus, surplus)
        moved = set()
        for i in range(surplus):
            order = (ups, downs) if i % 2 == 0 else (downs, ups)
            for side in order:
                if side is ups and room_up <= 0 or side is downs and room_down <= 0:
                    continue
                pick = next((l for l in side if l not in moved), None)
                if pick is None:
                    continue
                moved.add(pick)
                chosen[pick] = v + 1 if side is ups else v - 1
                if side is ups:
                    room_up -= 1
                else:
                    room_down -= 1
                break
        if not moved:
            print(f"{counts[v]} levels keep {v} shots: none can move", file=sys.stderr)
            return


def read_games(paths):
    games = []
    for path in paths:
        with open(path, newline="") as f:
            games += list(csv.DictReader(f))
    return games


def rate(games, policy, first, last):
    gs = [g for g in games if g["policy"] == policy and first <= int(g["level"]) <= last]
    return sum(g["won"] == "1" for g in gs) / len(gs) if gs else math.nan


def goals(args):
    games = read_games(args.reports)
    policies = sorted({g["policy"] for g in games})
    lines = read_catalogue(args.catalogue)
    one_colour = 0
    for i, line in enumerate(lines):
        words = line.split()
        if words and words[0] == "level":
            codes = {c for c in lines[i + 1].split() if c != "0"}
            one_colour += len(codes) == 1
    print(f"one-colour row 0: {one_colour} levels ({one_colour / LEVELS:.1%}; at most 10%)")
    fixed_layout = HAND_MADE | {l for l in FIXED_SHOTS if l in HAND_MADE}
    if "lookahead" in policies:
        by_level = defaultdict(list)
        for g in games:
            if g["policy"] == "lookahead":
                by_level[int(g["level"])].append(g["won"] == "1")
        short = {l: f"{sum(w)}/{len(w)}" for l, w in by_level.items() if sum(w) < 0.9 * len(w)}
        print(f"lookahead below 9 of 10 seeds: {len(short)} levels {sorted(short.items())[:40]}")
    for policy in policies:
        print(f"{policy:9s} 1-20 {rate(games, policy, 1, 20):.3f}  1800-2160 {rate(games, policy, 1800, 2160):.3f}"
              f"  all {rate(games, policy, 1, LEVELS):.3f}")
    if "human" in policies:
        bands = [rate(games, "human", b * 100 + 1, min(LEVELS, b * 100 + 100)) for b in range(22)]
        print("human per band of 100: " + " ".join(f"{r:.2f}" for r in bands))
        worse = [(b * 100 + 1, round(bands[b], 2), round(bands[b - 3], 2)) for b in range(3, 22)
                 if bands[b] > bands[b - 3]]
        print(f"bands easier than the band 300 before: {worse}")
    if "lookahead" in policies and "random" in policies:
        gaps = []
        for b in range(22):
            first = max(30, b * 100 + 1)
            last = min(LEVELS, b * 100 + 100)
            gaps.append(rate(games, "lookahead", first, last) - rate(games, "random", first, last))
        print("lookahead - random per band (from level 30): " + " ".join(f"{g:.2f}" for g in gaps)
              + f"; below 0.3: {sum(g < 0.3 for g in gaps)}")
    early = {int(g["level"]) for g in games if 2 * int(g["early_drop"]) > int(g["bubbles"])}
    early -= fixed_layout
    print(f"levels where one of the first three shots removed more than half the board (any policy,"
          f" any seed; hand-made aside): {len(early)} ({len(early) / LEVELS:.1%}; at most 5%)")


def catalogue_shots(path):
    shots = {}
    for line in read_catalogue(path):
        words = line.split()
        if words and words[0] == "level":
            shots[int(words[1])] = int(words[3])
    return shots


def predict(args):
    shots = catalogue_shots(args.catalogue)
    by_policy = defaultdict(list)
    for g in read_games(args.reports):
        given = shots[int(g["level"])]
        won = g["won"] == "1" and int(g["shots_used"]) <= given
        g = dict(g, won="1" if won else "0", shots_given=str(given),
                 shots_used=str(int(g["shots_used"]) if won else given))
        by_policy[g["policy"]].append(g)
    for policy, games in by_policy.items():
        with open(f"{args.out}{policy}.csv", "w", newline="") as f:
            w = csv.DictWriter(f, fieldnames=list(games[0].keys()))
            w.writeheader()
            w.writerows(games)


def predicted(paths, shots):
    """Games of trial reports (or of the catalogue itself) as they go with the catalogue's shots:
    a game won in n shots is won with any count of n or more."""
    out = []
    for path in paths:
        with open(path, newline="") as f:
            for g in csv.DictReader(f):
                given = shots[int(g["level"])]
                won = g["won"] == "1" and int(g["shots_used"]) <= given
                used = int(g["shots_used"]) if won else given
                out.append(dict(g, won="1" if won else "0", shots_given=str(given), shots_used=str(used),
                                shots_spare=str(given - used if won else 0)))
    return out


def per_level(games, policy):
    by = defaultdict(list)
    for g in games:
        if g["policy"] == policy:
            by[int(g["level"])].append(g["won"] == "1")
    return by


def band_rates(by_level, levels, width=100):
    out = []
    for start in range(1, LEVELS + 1, width):
        games = [w for l in range(start, start + width) if l in levels for w in by_level.get(l, [])]
        out.append(sum(games) / len(games) if games else math.nan)
    return out


def report(args):
    """Measures the goals on the held-out games, against the curve and the tuning seeds' games,
    writes the held-out games into --out-dir and the table into --markdown."""
    curve = Curve(args.curve)
    shots = catalogue_shots(args.catalogue)
    held = predicted(args.held_out, shots)
    tuned = predicted(args.tuning_reports, shots)
    policies = sorted({g["policy"] for g in held})
    generated = [l for l in range(1, LEVELS + 1) if l not in HAND_MADE]
    lines = []

    def say(goal, measured, met):
        lines.append(f"| {goal} | {measured} | {'met' if met else 'NOT met'} |")

    def missing(goal, policy):
        lines.append(f"| {goal} | not measured: no held-out games of `{policy}` | NOT met |")

    pl = per_level(held, "planner")
    played = [l for l in generated if l in pl]
    if pl:
        seeds = max(len(v) for v in pl.values())
        below19 = [l for l in played if sum(pl[l]) < seeds - seeds // 20]
        below17 = [l for l in played if sum(pl[l]) < seeds - 3 * seeds // 20]
        say("planner wins every generated level on 19 of 20 held-out seeds, none below 17",
            f"of {len(played)} levels played: {len(below19)} below 19/20 {below19[:12]}; "
            f"{len(below17)} below 17/20 {below17[:12]}", not below19 and not below17)
    else:
        missing("planner wins every generated level on 19 of 20 held-out seeds", "planner")

    avg = per_level(held, "average")
    everything = set(range(1, LEVELS + 1))
    bands = band_rates(avg, everything)
    # The curve over the levels played, so a sample of the levels is held to its own targets.
    declared = []
    for start in range(1, LEVELS + 1, 100):
        levels = [l for l in range(start, min(LEVELS, start + 99) + 1) if l in avg]
        declared.append(sum(curve.target(l) for l in levels) / len(levels) if levels else math.nan)
    gaps = [b - d for b, d in zip(bands, declared)]
    worst = max((abs(g) for g in gaps if not math.isnan(g)), default=math.nan)
    say("average persona per band of 100 within 0.08 of the curve",
        "bands " + " ".join(f"{b:.2f}" for b in bands) + "; curve " + " ".join(f"{d:.2f}" for d in declared)
        + f"; worst gap {worst:.2f}", worst <= 0.08)

    def rate_of(l):
        return sum(avg[l]) / len(avg[l]) if avg.get(l) else math.nan
    hard = sorted(curve.hard)
    def around(l):
        rates = [rate_of(n) for n in range(l - 3, l + 4) if n != l and 1 <= n <= LEVELS]
        rates = [r for r in rates if not math.isnan(r)]
        return sum(rates) / len(rates) if rates else math.nan
    hard = [l for l in hard if l in avg]
    not_harder = [l for l in hard if not rate_of(l) < around(l)]
    say("every marked hard level harder than the levels around it (those played of the three before and after)",
        f"{len(hard) - len(not_harder)} of {len(hard)}; not: {not_harder[:15]}", not not_harder)
    unmarked_low = [l for l in avg if l not in curve.hard and rate_of(l) < 0.10]
    say("no unmarked level below 0.10 for the average persona", f"{len(unmarked_low)} {unmarked_low[:15]}",
        not unmarked_low)

    def pooled(policy, first, last):
        by = per_level(held, policy)
        ws = [w for l in range(first, last + 1) for w in by.get(l, [])]
        return sum(ws) / len(ws) if ws else math.nan
    c = pooled("careful", 1, 20)
    if math.isnan(c):
        missing("careful persona wins levels 1-20 on 0.97 or more", "careful")
    else:
        say("careful persona wins levels 1-20 on 0.97 or more", f"{c:.3f}", c >= 0.97)
    r1, r2 = pooled("random", 4, 20), pooled("random", 201, LEVELS)
    say("random aimer wins 0.35 or less of levels 4-20 and 0.05 or less beyond 200", f"{r1:.3f}; {r2:.3f}",
        r1 <= 0.35 and r2 <= 0.05)

    tunable = [l for l in range(1, LEVELS + 1) if l not in HAND_MADE and l not in FIXED_SHOTS]
    changes = sorted(abs(shots[l] - shots[l - 1]) for l in tunable if l - 1 in shots and l > 1)
    med = changes[len(changes) // 2]
    counts = defaultdict(int)
    for l in range(1, LEVELS + 1):
        counts[shots[l]] += 1
    most, held_by = max(counts.items(), key=lambda kv: kv[1])
    say("median shot change between neighbouring generated levels 6 or less; no count on more than 90 levels",
        f"median change {med}; most levels on one count: {held_by} at {most}", med <= 6 and held_by <= 90)

    worst_gap = 0.0
    per_persona = []
    for policy in policies:
        mine = per_level(held, policy)
        hb = band_rates(mine, set(mine))
        tb = band_rates(per_level(tuned, policy), set(mine))
        g = max((abs(h - t) for h, t in zip(hb, tb) if not math.isnan(h) and not math.isnan(t)), default=math.nan)
        worst_gap = max(worst_gap, g) if not math.isnan(g) else worst_gap
        per_persona.append(f"{policy} {g:.3f}")
    measured = set(policies) >= set(PERSONAS)
    say("held-out and tuning pass rates agree per band of 100 within 0.05, every persona",
        "; ".join(per_persona) + ("" if measured else " (not every persona measured)"),
        worst_gap <= 0.05 and measured)

    rates = []
    for policy in policies:
        by = per_level(held, policy)
        ws = [w for v in by.values() for w in v]
        rates.append(f"{policy} {sum(ws) / len(ws):.3f}")
    table = ["| Goal | Measured (held-out seeds) | |", "|---|---|---|"] + lines
    text = "\n".join(table) + "\n\nAll levels, held-out games won: " + ", ".join(rates) + "\n"
    print(text)
    if args.markdown:
        open(args.markdown, "w").write(text)
    if args.out_dir:
        for policy in policies:
            games = [g for g in held if g["policy"] == policy]
            with open(os.path.join(args.out_dir, f"{policy}.csv"), "w", newline="") as f:
                w = csv.DictWriter(f, fieldnames=list(games[0].keys()), lineterminator="\n")
                w.writeheader()
                w.writerows(games)


PERSONAS = ["planner", "careful", "average", "casual", "random"]
# The players whose games set the shots.
TUNED_ON = {"planner", "average", "random"}


def parse_levels(text):
    """`all`, or a comma list of levels and ranges A-B."""
    if text == "all":
        return list(range(1, LEVELS + 1))
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return sorted(set(out))


def run(command, **kw):
    print("+ " + " ".join(command), file=sys.stderr, flush=True)
    subprocess.run(command, check=True, **kw)


class Clock:
    """The loop's time per step, said as each step ends and summed up at the end."""

    def __init__(self):
        self.start = self.last = time.monotonic()
        self.steps = defaultdict(float)

    def lap(self, step):
        now = time.monotonic()
        self.steps[step] += now - self.last
        self.last = now
        print(f"loop: {step} {now - self.start:.0f} s so far", file=sys.stderr, flush=True)

    def summary(self):
        total = time.monotonic() - self.start
        parts = ", ".join(f"{step} {seconds:.0f} s" for step, seconds in self.steps.items())
        load = os.getloadavg()[0]
        print(f"loop: {total / 60:.1f} minutes ({parts}); load average {load:.0f}", file=sys.stderr, flush=True)


def compact(levels):
    """The comma list of levels with each run of consecutive ones written A-B ("1-2160" for them
    all), in the same order and with the same repeats, so autoplay plays the very same games."""
    numbers = [int(l) for l in levels.split(",")]
    runs = []
    for n in numbers:
        if runs and n == runs[-1][1] + 1:
            runs[-1][1] = n
        else:
            runs.append([n, n])
    return ",".join(str(a) if a == b else f"{a}-{b}" for a, b in runs)


def autoplay(cli, levels, seeds, policy, jobs, out):
    run([cli, "autoplay", "--levels", compact(levels), "--seeds", seeds, "--policy", policy, "--jobs", str(jobs),
         "--out", out])


def merge_reports(old, new, levels):
    """`old` with the games of `levels` taken from `new` instead."""
    with open(old, newline="") as f:
        reader = csv.DictReader(f)
        fields = reader.fieldnames
        rows = [r for r in reader if int(r["level"]) not in levels]
    with open(new, newline="") as f:
        fresh = [r for r in csv.DictReader(f) if int(r["level"]) in levels]
    if not fresh:
        return
    rows = sorted(rows + fresh, key=lambda r: (int(r["level"]), int(r["seed"])))
    with open(old, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=fields, lineterminator="\n")
        w.writeheader()
        w.writerows(rows)


def level_blocks(path):
    """Level -> its header and rows in a catalogue, the shots left out."""
    blocks, level = {}, None
    for line in read_catalogue(path):
        words = line.split()
        if words and words[0] == "level":
            level = int(words[1])
            blocks[level] = [words[2]] + words[4:]
        elif level is not None and words:
            blocks[level].append(line)
    return blocks


def keep_harder_boards(tuning_path, curve_path, old, new, redrawn, before_round):
    """The redrawn levels whose new board to keep: all but the hard levels whose new board is no
    harder than the one before, which go back to the board before (their tuning line as it was in
    `before_round`)."""
    curve = Curve(curve_path)
    before = read_needs_by_policy(list(old.values()))
    after = read_needs_by_policy(list(new.values()))
    seed, tuning = read_tuning(tuning_path)
    kept, back = set(), []
    for level in redrawn:
        # A board redrawn because the planner could not clear it in time keeps its new board.
        if level in curve.hard and level not in FIXED_SHOTS and level in before["planner"] and \
                planner_floor(before["planner"][level], len(before["planner"][level]) - 1) <= MAX_SHOTS:
            target = curve.target(level)
            if easiness(after["planner"][level], after["average"][level], target) >= \
                    easiness(before["planner"][level], before["average"][level], target):
                tuning[level][1:] = before_round.get(level, [0, 0, 0])[1:]
                back.append(level)
                continue
        kept.add(level)
    write_tuning(tuning_path, seed, tuning)
    print(f"redrawn boards kept {len(kept)}, taken back {len(back)}: {back[:30]}", file=sys.stderr)
    return kept


def levels_in(report):
    with open(report, newline="") as f:
        return {int(r["level"]) for r in csv.DictReader(f)}


def keep_levels(report, levels):
    """Leaves only the games of `levels` in a report."""
    with open(report, newline="") as f:
        reader = csv.DictReader(f)
        fields = reader.fieldnames
        rows = [r for r in reader if int(r["level"]) in levels]
    with open(report, "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=fields, lineterminator="\n")
        w.writeheader()
        w.writerows(rows)


def play_held_out(cli, args, work, trial_cat, reports, levels_of):
    """The held-out games on the final boards. A board the last loop's held-out games were played
    on, with the same seeds, keeps its games (the players' games change only with their boards);
    the others are played (all of them with --fresh)."""
    boards = os.path.join(work, "held-boards.txt")
    seeds = os.path.join(work, "held-seeds.txt")
    same_seeds = False
    if os.path.exists(seeds):
        with open(seeds) as f:
            same_seeds = f.read() == args.held_out
    before = level_blocks(boards) if same_seeds and os.path.exists(boards) and not args.fresh else {}
    now = level_blocks(trial_cat)
    for p, report in reports.items():
        wanted = [int(l) for l in levels_of(p).split(",")]
        kept = levels_in(report) if before and os.path.exists(report) else set()
        todo = [l for l in wanted if l not in kept or before.get(l) != now.get(l)]
        if len(todo) == len(wanted):
            autoplay(cli, levels_of(p), args.held_out, p, args.jobs, report)
            continue
        print(f"held-out {p}: {len(todo)} of {len(wanted)} boards changed since the last loop: only they are "
              f"played", file=sys.stderr)
        keep_levels(report, set(wanted))
        if todo:
            fresh = os.path.join(work, f"held-changed-{p}.csv")
            autoplay(cli, ",".join(map(str, todo)), args.held_out, p, args.jobs, fresh)
            merge_reports(report, fresh, set(todo))
    shutil.copyfile(trial_cat, boards)
    with open(seeds, "w") as f:
        f.write(args.held_out)


def loop(args):
    """The designer's loop, one command: trial, tune, regenerate (and again for redrawn boards),
    held-out report, plot, winnability table."""
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    here = os.path.join(root, "tools", "level_generator")
    work = os.path.abspath(args.work)
    os.makedirs(work, exist_ok=True)
    catalogue = os.path.join(root, "game", "data", "levels.txt")
    tuning = os.path.join(here, "tuning.txt")
    curve = os.path.join(here, "curve.txt")
    release = os.path.join(root, "build", "release")
    trial_build = os.path.join(root, "build", "trial")
    trial_cat = os.path.join(work, "trial.txt")
    cli = os.path.join(trial_build, "bubblewall-cli")
    generator = os.path.join(release, "level_generator")
    clock = Clock()
    run(["cmake", "--preset", "release"], cwd=root, stdout=subprocess.DEVNULL)
    run(["cmake", "--build", "--preset", "release", "--target", "level_generator", "-j", str(args.jobs)], cwd=root)
    # The generator or its tuning may have changed since the catalogue was written: the trial plays
    # the boards they draw now.
    run([generator, "--out", catalogue], cwd=root)

    def build_trial():
        trial(argparse.Namespace(catalogue=catalogue, out=trial_cat, shots=MAX_SHOTS + 1))
        run(["cmake", "--preset", "release", "-B", trial_build, f"-DBUBBLEWALL_LEVELS={trial_cat}"], cwd=root,
            stdout=subprocess.DEVNULL)
        run(["cmake", "--build", trial_build, "--target", "bubblewall-cli", "-j", str(args.jobs)], cwd=root)

    reports = {p: os.path.join(work, f"tune-{p}.csv") for p in PERSONAS}
    played = parse_levels(args.levels)
    # The players the tuner reads play every level; the others, for the report, every n-th.
    sampled = ",".join(map(str, played[::args.report_every]))
    everything = ",".join(map(str, played))

    def levels_of(p):
        return everything if p in TUNED_ON else sampled

    before = level_blocks(trial_cat) if os.path.exists(trial_cat) else {}
    build_trial()
    clock.lap("builds")
    after = level_blocks(trial_cat)
    changed = {l for l in played if before.get(l) != after.get(l)}
    if args.fresh or not all(os.path.exists(r) for r in reports.values()) or len(changed) == len(played):
        for p in PERSONAS:
            autoplay(cli, levels_of(p), args.seeds, p, args.jobs, reports[p])
    elif changed:
        # The last trial's games stand for the boards that have not changed since.
        print(f"{len(changed)} boards changed since the last trial: only they are played", file=sys.stderr)
        sampled_set = set(played[::args.report_every])
        for p in PERSONAS:
            mine = sorted(l for l in changed if p in TUNED_ON or l in sampled_set)
            if mine:
                fresh = os.path.join(work, f"changed-{p}.csv")
                autoplay(cli, ",".join(map(str, mine)), args.seeds, p, args.jobs, fresh)
                merge_reports(reports[p], fresh, set(mine))
    clock.lap("tuning games")
    sampled_set = set(played[::args.report_every])

    def play_again(levels, name):
        """Plays `levels` on the tuning seeds into work/NAME-P.csv, one report per player."""
        fresh = {p: os.path.join(work, f"{name}-{p}.csv") for p in PERSONAS}
        for p in PERSONAS:
            mine = [l for l in levels if p in TUNED_ON or l in sampled_set]
            if mine:
                autoplay(cli, ",".join(map(str, mine)), args.seeds, p, args.jobs, fresh[p])
            else:
                open(fresh[p], "w").write("level,seed,policy,won,shots_used\n")
        return fresh

    # The board each level's tuning games were played on.
    played_on = level_blocks(trial_cat)
    settled = set()  # hard levels whose board a redraw did not make harder
    for round_ in range(args.rounds + 1):
        final = round_ == args.rounds
        before_round = read_tuning(tuning)[1]
        redrawn = shots(argparse.Namespace(tuning=tuning, curve=curve, reports=list(reports.values()),
                                           final=final, settled=settled, catalogue=catalogue))
        run([generator, "--out", catalogue], cwd=root)
        if final or not redrawn:
            if not final:
                shots(argparse.Namespace(tuning=tuning, curve=curve, reports=list(reports.values()), final=True,
                                         settled=settled, catalogue=catalogue))
                run([generator, "--out", catalogue], cwd=root)
            clock.lap("tuning and regenerating")
            break
        clock.lap("tuning and regenerating")
        # Only the redrawn boards are played again here; the boards the fit moved wait for the end.
        build_trial()
        clock.lap("builds")
        redrawn = list(dict.fromkeys(redrawn))
        fresh = play_again(redrawn, "redrawn")
        clock.lap("redrawn boards' games")
        kept = keep_harder_boards(tuning, curve, reports, fresh, redrawn, before_round)
        settled |= set(redrawn) - kept
        now = level_blocks(trial_cat)
        for level in kept:
            played_on[level] = now.get(level)
        for p in PERSONAS:
            merge_reports(reports[p], fresh[p], kept)
    # A changed board changes the catalogue's totals, and the fit that lands them again moves cells on
    # other boards; a board taken back is drawn again as it was. So every final board that differs
    # from the one its games were played on is played now, and the shots are set once more (shots
    # alone move no board).
    build_trial()
    clock.lap("builds")
    now = level_blocks(trial_cat)
    moved = [l for l in played if now.get(l) != played_on.get(l)]
    if moved:
        print(f"{len(moved)} final boards differ from the boards they were played on: they are played again",
              file=sys.stderr)
        fresh = play_again(moved, "final")
        for p in PERSONAS:
            merge_reports(reports[p], fresh[p], set(moved))
        shots(argparse.Namespace(tuning=tuning, curve=curve, reports=list(reports.values()), final=True,
                                 settled=settled, catalogue=catalogue))
        run([generator, "--out", catalogue], cwd=root)
        clock.lap("moved boards' games and tuning")
    # The held-out seeds, never read by the tuner, on the final boards.
    held = [os.path.join(work, f"held-{p}.csv") for p in PERSONAS]
    held_levels = ",".join(map(str, played[::args.held_out_every]))
    play_held_out(cli, args, work, trial_cat, dict(zip(PERSONAS, held)),
                  (lambda p: held_levels) if args.held_out_every > 1 else levels_of)
    clock.lap("held-out games")
    docs = os.path.join(root, "docs")
    report(argparse.Namespace(catalogue=catalogue, curve=curve, held_out=held,
                              tuning_reports=list(reports.values()),
                              markdown=os.path.join(docs, "autoplay", "goals.md"),
                              out_dir=os.path.join(docs, "autoplay")))
    run([os.path.join(root, "scripts", "plot_autoplay.sh")] +
        [os.path.join(docs, "autoplay", f"{p}.csv") for p in PERSONAS] +
        ["--curve", curve, "--out", os.path.join(docs, "levels.png")], cwd=root)
    clock.lap("report and plot")
    # It builds the release program it plays with; the rest of the build is the designer's next step.
    run([os.path.join(root, "scripts", "refresh_winnability.sh")], cwd=root)
    clock.lap("winnability table")
    clock.summary()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("trial")
    t.add_argument("catalogue")
    t.add_argument("out")
    t.add_argument("--shots", type=int, default=MAX_SHOTS + 1)
    s = sub.add_parser("shots")
    s.add_argument("--tuning", required=True)
    s.add_argument("--curve", required=True)
    s.add_argument("reports", nargs="+", help="trial reports of planner, average and random (and others)")
    s.add_argument("--catalogue", help="levels not in the reports keep this catalogue's shots")
    s.add_argument("--final", action="store_true",
                   help="redraw nothing: a level the planner cannot clear in time gets the most shots")
    g = sub.add_parser("goals")
    g.add_argument("--catalogue", required=True)
    g.add_argument("reports", nargs="+")
    p = sub.add_parser("predict")
    p.add_argument("--catalogue", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("reports", nargs="+")
    r = sub.add_parser("report")
    r.add_argument("--catalogue", required=True)
    r.add_argument("--curve", required=True)
    r.add_argument("--held-out", nargs="+", required=True, help="reports of the held-out seeds")
    r.add_argument("--tuning-reports", nargs="+", required=True, help="reports of the tuning seeds")
    r.add_argument("--markdown", help="write the goals table here")
    r.add_argument("--out-dir", help="write the held-out games here, one CSV per policy")
    lp = sub.add_parser("loop")
    lp.add_argument("--jobs", type=int, default=8)
    lp.add_argument("--seeds", default="1-20", help="the tuning seeds")
    lp.add_argument("--held-out", default="1001-1020", help="the seeds the tuner never reads")
    lp.add_argument("--rounds", type=int, default=3, help="rounds of redrawn boards played again")
    lp.add_argument("--work", default="build/level_loop", help="where the trial reports go")
    lp.add_argument("--fresh", action="store_true",
                    help="play every level afresh (otherwise the last trial's games stand for the boards "
                         "that have not changed since)")
    lp.add_argument("--levels", default="all", help="the levels played (a sample while trying a change)")
    lp.add_argument("--report-every", type=int, default=1,
                    help="careful and casual, read only by the report, play every n-th of the levels")
    lp.add_argument("--held-out-every", type=int, default=1,
                    help="every player plays every n-th of the levels on the held-out seeds (1: as on the "
                    "tuning seeds)")
    args = parser.parse_args()
    {"loop": loop, "trial": trial, "shots": shots, "goals": goals, "predict": predict, "report": report}[args.command](args)


if __name__ == "__main__":
    main()
