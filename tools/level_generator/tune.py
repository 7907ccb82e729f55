#!/usr/bin/env python3
"""Tunes the catalogue's shot counts with the bot: see docs/levels.md.

    tune.py trial CATALOGUE OUT [--shots N]
        writes CATALOGUE with every level given N shots (default 77, one past the most a level
        may get), to be compiled in (-DBUBBLEWALL_LEVELS=OUT) and played by autoplay.

    tune.py shots --tuning tuning.txt \
                  --lookahead la.csv --human human.csv --random random.csv [--final]
        reads the autoplay reports of the trial and writes the tuning afresh: each generated
        level's shots, and one more redraw for a board the bot could not clear in time.

The bot's players never look at the shots left, so a game played with many shots goes shot for
shot as it would with fewer: a game won in n shots is won with any count of n or more. One trial
with many shots therefore tells, for every level and seed, the least count each player wins with.
"""
import argparse
import csv
import math
import sys
from collections import defaultdict

LEVELS = 2160
MIN_SHOTS, MAX_SHOTS, MEDIAN_SHOTS = 15, 76, 38
# The catalogue's fixed facts, as tools/level_generator/catalogue_rules.cpp keeps them.
HAND_MADE = {1, 37, 1050}
FIXED_SHOTS = {1: 27, 2: 25, 3: 27, 4: 30, 5: 45, 6: 37, 7: 33, 8: 32, 9: 29, 10: 43, 37: 24, 51: 47,
               58: 35, 104: 62, 1050: 43, 2117: 30, 2124: 34, 2160: 45}
REPEAT_OFFSET = 2066
REPEATED = [51, 55, 57, 58, 63, 64, 65, 66, 68, 69, 77, 78, 79, 80, 82, 83, 85, 86, 87, 89]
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


def read_needs(path):
    """Level -> sorted list of the shots each seed's game was won in (math.inf when lost)."""
    needs = defaultdict(list)
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            won = row["won"] == "1"
            needs[int(row["level"])].append(int(row["shots_used"]) if won else math.inf)
    return {level: sorted(v) for level, v in needs.items()}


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
            levels[int(line[0])] = [int(line[1]), int(line[2])]
    return seed, levels


def human_target(level):
    """The share of seeds the human player should win on `level`: all of them on the first
    levels, then a slope down to about half, with a harder level every fifth and a breather
    after it."""
    if level <= 20:
        return 1.0
    t = 0.95 - 0.5 * ((level - 20) / (LEVELS - 20)) ** 0.8
    if level > LEVELS - 60:
        t -= 0.25  # the last band shares its levels with repeats of early ones
    if level % 5 == 0:
        t -= 0.3
    elif level % 5 == 1:
        t += 0.1
    return min(1.0, max(0.1, t))


def shots(args):
    seed, tuning = read_tuning(args.tuning)
    la, human, rnd = read_needs(args.lookahead), read_needs(args.human), read_needs(args.random)
    seeds = len(next(iter(la.values())))
    keep = math.ceil(0.9 * seeds)  # lookahead must win at least 9 of 10
    chosen, floors, redrawn = {}, {}, []
    for level in range(1, LEVELS + 1):
        if level in HAND_MADE or level in REPEATS:
            continue
        floor = least_for(la[level], keep)
        fixed = FIXED_SHOTS.get(level)
        repeat_fixed = FIXED_SHOTS.get(level + REPEAT_OFFSET) if level in REPEATED else None
        if repeat_fixed is not None:
            # The repeat plays this board with fewer shots of its own: the board must fit both.
            fixed = min(fixed or repeat_fixed, repeat_fixed)
        if fixed is not None and (level in FIXED_SHOTS or floor > fixed):
            if args.final:
                continue
            # The shots are fixed: only the board can change. The first levels must be won by
            # nearly everyone, so their boards must fit the shots for the human player too.
            need = max(floor, least_for(human[level], seeds) if level <= 20 else floor)
            if need > fixed:
                tuning.setdefault(level, [0, 0])[1] += 1
                redrawn.append(level)
            if level in FIXED_SHOTS:
                continue
        if floor > MAX_SHOTS and args.final:
            floor = MAX_SHOTS
        elif floor > MAX_SHOTS:
            # Its next board gets the most shots until it is played.
            tuning.setdefault(level, [0, 0])[1] += 1
            redrawn.append(level)
            floors[level] = MAX_SHOTS
            chosen[level] = MAX_SHOTS
            continue
        # The levels the catalogue's last band repeats play there too, with the same shots: they are
        # tuned to the close of the curve rather than to its start.
        target = 0.2 if level in REPEATED else human_target(level)
        wanted = max(1, round(target * seeds))
        finite = [n for n in human[level] if n <= MAX_SHOTS]
        s = max(floor, min(least_for(human[level], wanted), finite[-1] if finite else floor))
        # From level 30 on a level is won by skill: luck (the random player) may win a few games.
        if level >= 30:
            s = min(s, max(floor, least_for(rnd[level], max(1, seeds // 2)) - 1))
        floors[level] = floor
        chosen[level] = min(MAX_SHOTS, max(MIN_SHOTS, s))
    pin_median(chosen, floors, la)
    for level, s in chosen.items():
        tuning.setdefault(level, [0, 0])[0] = s
    with open(args.tuning, "w") as f:
        f.write("# Written by tools/level_generator/tune.py from autoplay reports; see docs/levels.md.\n")
        f.write("# level shots redraws\n")
        f.write(f"seed {seed}\n")
        for level in sorted(tuning):
            f.write(f"{level} {tuning[level][0]} {tuning[level][1]}\n")
    print(f"tuned {len(chosen)} levels; redrawn {len(redrawn)}: {redrawn[:60]}", file=sys.stderr)


def all_shots(chosen):
    """Every level's shots in the catalogue once `chosen` is applied."""
    out = dict(FIXED_SHOTS)
    out.update(chosen)
    for level, original in REPEATS.items():
        if level not in FIXED_SHOTS:
            out[level] = out.get(original, MEDIAN_SHOTS)
    return out


def pin_median(chosen, floors, la):
    """Moves the fewest levels to 38 shots so that the median is 38, as the catalogue keeps it:
    raising the levels just under it, or lowering those just over it, where the bot still wins
    first and then where it loses fewest games. Then makes sure one level gets 15 shots and one 76."""
    half = LEVELS // 2
    values = sorted(all_shots(chosen).values())
    below = sum(1 for v in values if v < MEDIAN_SHOTS)
    above = sum(1 for v in values if v > MEDIAN_SHOTS)
    if below >= half:
        # Raise those nearest 38 first, the later levels first among equals.
        order = sorted((l for l, s in chosen.items() if s < MEDIAN_SHOTS),
                       key=lambda l: (MEDIAN_SHOTS - chosen[l], -l))
        for level in order[:below - (half - 1)]:
            chosen[level] = MEDIAN_SHOTS
    elif above >= half:
        order = sorted((l for l, s in chosen.items() if s > MEDIAN_SHOTS),
                       key=lambda l: (-wins(la[l], MEDIAN_SHOTS), chosen[l] - MEDIAN_SHOTS, l))
        lowered = order[:above - (half - 1)]
        lost = [l for l in lowered if floors[l] > MEDIAN_SHOTS]
        for level in lowered:
            chosen[level] = MEDIAN_SHOTS
        if lost:
            print(f"median 38 takes {len(lost)} levels below the shots lookahead needs on 9 seeds of 10",
                  file=sys.stderr)
    values = sorted(all_shots(chosen).values())
    if values[0] > MIN_SHOTS:
        level = min(chosen, key=lambda l: (floors[l], l))
        chosen[level] = MIN_SHOTS
    if values[-1] < MAX_SHOTS:
        level = max(chosen, key=lambda l: (min(floors[l], MAX_SHOTS), l))
        chosen[level] = MAX_SHOTS
    values = sorted(all_shots(chosen).values())
    print(f"shots {values[0]}..{values[-1]}, median {values[half - 1]} {values[half]}", file=sys.stderr)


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


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("trial")
    t.add_argument("catalogue")
    t.add_argument("out")
    t.add_argument("--shots", type=int, default=MAX_SHOTS + 1)
    s = sub.add_parser("shots")
    for name in ("tuning", "lookahead", "human", "random"):
        s.add_argument("--" + name, required=True)
    s.add_argument("--final", action="store_true",
                   help="redraw nothing: a level lookahead cannot clear in time gets the most shots")
    g = sub.add_parser("goals")
    g.add_argument("--catalogue", required=True)
    g.add_argument("reports", nargs="+")
    p = sub.add_parser("predict")
    p.add_argument("--catalogue", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("reports", nargs="+")
    args = parser.parse_args()
    {"trial": trial, "shots": shots, "goals": goals, "predict": predict}[args.command](args)


if __name__ == "__main__":
    main()
