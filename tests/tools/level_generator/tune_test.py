#!/usr/bin/env python3
"""The level curve's reading and the tuner's rules: the planner's floor, the catalogue's median and
range, the fixed shots left alone."""
import argparse
import csv
import os
import random
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "..", "tools", "level_generator")
sys.path.insert(0, TOOLS)
import budgets  # noqa: E402
import tune  # noqa: E402
from curve import Curve  # noqa: E402

CURVE = os.path.join(TOOLS, "curve.txt")


class CurveTest(unittest.TestCase):
    def test_kinds_and_targets(self):
        c = Curve(CURVE)
        cases = [(5, "ordinary"), (11, "ordinary"), (15, "fifth"), (16, "breather"), (20, "episode"),
                 (21, "breather"), (30, "hard"), (1050, "fifth"), (2130, "fifth"), (2160, "episode")]
        for level, kind in cases:
            self.assertEqual(c.kind(level), kind, level)
        for level in (100, 500, 1500):
            ordinary = c.target(level + 2)
            self.assertLess(c.target(level + 10), c.target(level + 5), level)  # hard under the fifth
            self.assertLess(c.target(level + 5), ordinary, level)
            self.assertGreater(c.target(level + 11), ordinary, level)  # the breather
        self.assertGreaterEqual(min(c.target(l) for l in range(1, 11)), 0.95)
        # A level and its repeat share one target.
        self.assertEqual(c.target(64), c.target(64 + 2066))


def write_report(path, policy, need):
    with open(path, "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["level", "seed", "policy", "won", "shots_used"])
        for level in range(1, tune.LEVELS + 1):
            for seed in range(1, 21):
                n = need(level, seed)
                w.writerow([level, seed, policy, 1 if n <= 77 else 0, min(n, 77)])


class ShotsTest(unittest.TestCase):
    def test_floor_median_range_and_fixed_shots(self):
        rng = random.Random(5)
        planner = {(l, s): 8 + l // 80 + rng.randrange(6) for l in range(1, 2161) for s in range(1, 21)}
        with tempfile.TemporaryDirectory() as d:
            reports = [os.path.join(d, p + ".csv") for p in ("planner", "average", "random")]
            write_report(reports[0], "planner", lambda l, s: planner[l, s])
            write_report(reports[1], "average", lambda l, s: planner[l, s] + rng.randrange(-6, 10))
            write_report(reports[2], "random", lambda l, s: 99)
            tuning = os.path.join(d, "tuning.txt")
            with open(tuning, "w") as f:
                f.write("seed 2160\n")
            tune.shots(argparse.Namespace(tuning=tuning, curve=CURVE, reports=reports, final=True))
            _, tuned = tune.read_tuning(tuning)
        self.assertFalse(set(tuned) & set(tune.FIXED_SHOTS), "fixed shots are not tuned")
        chosen = {l: s for l, (s, *_) in tuned.items()}
        values = sorted(tune.all_shots(chosen).values())
        self.assertEqual((values[0], values[-1]), (15, 76))
        self.assertEqual((values[1079], values[1080]), (38, 38))
        under = [l for l, s in chosen.items()
                 if s < sorted(planner[l, k] for k in range(1, 21))[18] and s != 15]
        self.assertEqual(under, [], "under the planner's need on 19 of 20 seeds")
        shots = tune.all_shots(chosen)
        crowded = {v: n for v in set(shots.values()) if (n := list(shots.values()).count(v)) > 90}
        self.assertEqual(crowded, {}, "no count on more than 90 levels")
        changes = sorted(abs(shots[l] - shots[l - 1]) for l in chosen if l - 1 in shots)
        self.assertLessEqual(changes[len(changes) // 2], 6, "neighbours change little")


    def test_a_board_the_planner_cannot_clear_in_time_is_drawn_again(self):
        # Level 100 keeps the first board that meets every check, level 1500 the least lucky start
        # of four: it gives way to a plain board past all those it compared.
        with tempfile.TemporaryDirectory() as d:
            reports = [os.path.join(d, p + ".csv") for p in ("planner", "average", "random")]
            write_report(reports[0], "planner", lambda l, s: 99 if l in (100, 1500) else 20 + s % 5)
            write_report(reports[1], "average", lambda l, s: 25 + s % 7)
            write_report(reports[2], "random", lambda l, s: 99)
            tuning = os.path.join(d, "tuning.txt")
            with open(tuning, "w") as f:
                f.write("seed 2160\n100 30 2\n1500 40 1 4\n")
            with open(os.devnull, "w") as quiet:
                saved, sys.stderr = sys.stderr, quiet
                try:
                    redrawn = tune.shots(argparse.Namespace(tuning=tuning, curve=CURVE, reports=reports, final=False))
                finally:
                    sys.stderr = saved
            _, tuned = tune.read_tuning(tuning)
        self.assertIn(100, redrawn)
        self.assertIn(1500, redrawn)
        self.assertEqual(tuned[100][1:], [3, 0], "the next board")
        self.assertEqual(tuned[1500][1:], [8, 1], "the first board past the two choices of four made")
        self.assertEqual(tune.compared(tuned[1500]), 1)


class BudgetsTest(unittest.TestCase):
    """The chain of budgets on small made-up levels: the average persona needs `need` shots on every
    seed but a few more on some, so its rate climbs from 0 to 1 around `need`."""

    @staticmethod
    def level(number, need, target=0.6, **kw):
        needs = sorted(need + (k % 5) for k in range(20))
        return budgets.Level(number, target=target, needs=needs, **kw)

    def test_limits_and_steps(self):
        cases = [
            # (what, levels, check on the counts)
            ("the planner's floor holds over the target",
             [self.level(1, 20), self.level(2, 20, floor=40), self.level(3, 20)],
             lambda c: c[1] >= 40),
            ("the random aimer's limit holds over the target",
             [self.level(1, 50), self.level(2, 50, ceiling=30), self.level(3, 50)],
             lambda c: c[1] <= 30),
            ("but the floor wins over the random aimer's limit",
             [self.level(1, 50, floor=45, ceiling=30)],
             lambda c: c[0] == 45),
            ("a fixed count stays",
             [self.level(1, 30), budgets.Level(2, fixed=60), self.level(3, 30)],
             lambda c: c[1] == 60),
            ("a board won with any count follows its neighbours, not the least count",
             [self.level(1, 30), self.level(2, 5), self.level(3, 30)],
             lambda c: abs(c[1] - c[0]) <= budgets.FREE_CHANGE),
            ("a marked step jumps to its own fit",
             [self.level(1, 30), self.level(2, 50, step=True), self.level(3, 30, step=True)],
             lambda c: c[1] - c[0] >= 15),
        ]
        for what, levels, check in cases:
            counts = budgets.best_path(levels, 0.0)
            self.assertTrue(check(counts), f"{what}: {counts}")

    def test_price_holds_the_median(self):
        levels = [self.level(n, 15 + n) for n in range(1, 41)]
        counts = budgets.choose(levels)
        low, high = budgets.median_pair(counts)  # tune.py sets the last few to 38 itself
        self.assertTrue(37 <= low <= 38 <= high <= 39, (low, high))
        self.assertGreater(max(counts) - min(counts), 20, "by moving many levels a little, not all to 38")

    def test_growth_leans_the_counts(self):
        # Late levels (lean > 0) would get as many shots as early ones; the growth asks for fewer.
        levels = [self.level(n, 30, lean=-1.0 if n <= 20 else 1.0 if n > 60 else 0.0) for n in range(1, 81)]

        def growth(counts):
            return sum(counts[:20]) / sum(counts[60:])

        self.assertLess(growth(budgets.choose_in_bands(levels)), 1.05)
        counts = budgets.choose_growing(levels, growth, 1.3)
        self.assertGreaterEqual(growth(counts), 1.3, counts)

    def test_hard_levels_stay_harder_than_their_neighbours(self):
        cases = [
            # (what, the hard level's floor, whether its neighbours must give way)
            ("the hard level gives up shots", 15, False),
            ("at its floor, its neighbours get more", 34, True),
        ]
        for what, floor, neighbours_move in cases:
            levels = [self.level(n, 30, hard=n == 4, floor=floor if n == 4 else 15) for n in range(1, 8)]
            counts = budgets.separate_hard_levels(levels, [34] * 7)
            rate = [l.rate(c) for l, c in zip(levels, counts)]
            around = (sum(rate) - rate[3]) / 6
            self.assertLessEqual(rate[3], around - budgets.HARD_GAP, f"{what}: {counts}")
            self.assertGreaterEqual(counts[3], floor, what)
            self.assertEqual(any(c > 34 for c in counts), neighbours_move, f"{what}: {counts}")


# A stand-in for bubblewall-cli autoplay: one row per level and seed asked for, and a log of the
# levels each run was asked to play.
FAKE_CLI = """#!/usr/bin/env python3
import sys
args = dict(zip(sys.argv[2::2], sys.argv[3::2]))
def expand(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out
levels, seeds = expand(args["--levels"]), expand(args["--seeds"])
with open(sys.argv[0] + ".log", "a") as log:
    log.write(",".join(map(str, levels)) + "\\n")
with open(args["--out"], "w") as out:
    out.write("level,seed,policy,won,shots_used\\n")
    for level in levels:
        for seed in seeds:
            out.write(f"{level},{seed},{args['--policy']},1,{(level * seed) % 40 + 1}\\n")
"""


class LoopTest(unittest.TestCase):
    def test_level_lists_keep_their_order_and_repeats(self):
        for levels in ([1, 2, 3, 4], [5], [3, 4, 4, 5, 1, 2], [7, 9, 10, 11, 2160], list(range(1, 2161))):
            text = tune.compact(",".join(map(str, levels)))
            expanded = []
            for part in text.split(","):
                a, _, b = part.partition("-")
                expanded += list(range(int(a), int(b or a) + 1))
            self.assertEqual(expanded, levels, text)
        self.assertEqual(tune.compact(",".join(map(str, range(1, 2161)))), "1-2160")

    def test_held_out_games_are_played_again_only_for_changed_boards(self):
        with tempfile.TemporaryDirectory() as work:
            cli = os.path.join(work, "cli")
            with open(cli, "w") as f:
                f.write(FAKE_CLI)
            os.chmod(cli, 0o755)
            trial = os.path.join(work, "trial.txt")

            def catalogue(third_row):
                with open(trial, "w") as f:
                    f.write(f"level 1 a 77\n1 2 1\nlevel 2 b 77\n2 2 2\nlevel 3 c 77\n{third_row}\n")

            def play(fresh, folder):
                os.makedirs(folder, exist_ok=True)
                args = argparse.Namespace(held_out="1001-1003", fresh=fresh, jobs=1)
                report = os.path.join(folder, "held-planner.csv")
                with open(os.devnull, "w") as quiet:
                    saved, sys.stderr = sys.stderr, quiet
                    try:
                        tune.play_held_out(cli, args, folder, trial, {"planner": report}, lambda p: "1,2,3")
                    finally:
                        sys.stderr = saved
                with open(report) as f:
                    return f.read()

            def asked():
                with open(cli + ".log") as f:
                    return f.read().split()

            catalogue("3 3 3")
            play(False, os.path.join(work, "loop"))
            self.assertEqual(asked(), ["1,2,3"])
            catalogue("3 1 3")  # level 3's board changed
            again = play(False, os.path.join(work, "loop"))
            self.assertEqual(asked()[1:], ["3"])
            self.assertEqual(again, play(True, os.path.join(work, "fresh")), "as a fresh loop writes it")
            play(False, os.path.join(work, "loop"))
            self.assertEqual(asked()[3:], [], "nothing changed: nothing played")


if __name__ == "__main__":
    unittest.main()
