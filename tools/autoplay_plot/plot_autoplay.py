#!/usr/bin/env python3
"""Plots autoplay reports: win rate and shots used over the levels, one line per policy.

    python3 tools/autoplay_plot/plot_autoplay.py greedy.csv lookahead.csv ... --out docs/levels.png
        [--curve tools/level_generator/curve.txt]

It needs matplotlib (Debian's python3-matplotlib); scripts/plot_autoplay.sh installs it and runs this.

Each report is what `bubblewall-cli autoplay` writes (CSV, or JSON with --format json); a report may
hold several policies. Levels are grouped in bands (--band, 20 levels by default) so that the
lines show the curve rather than every level's noise. With --curve, the level curve's target for
the average persona is drawn over them, banded the same way.
"""
import argparse
import csv
import json
import os
import statistics
import sys
from collections import defaultdict

try:
    import matplotlib
except ImportError:
    sys.exit("plot_autoplay.py needs matplotlib: run scripts/plot_autoplay.sh (or scripts/deps.sh plot) instead")

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_report(path):
    with open(path, newline="") as f:
        text = f.read()
    if text.lstrip().startswith("["):
        rows = json.loads(text)
    else:
        rows = list(csv.DictReader(text.splitlines()))
    games = []
    for r in rows:
        won = r["won"]
        games.append({
            "policy": r["policy"],
            "level": int(r["level"]),
            "won": won is True or str(won) in ("1", "true", "True"),
            "shots_used": int(r["shots_used"]),
            "shots_given": int(r["shots_given"]),
        })
    return games


def bands(games, width):
    """policy -> sorted list of (band centre, win rate, mean shots used, mean shots given)."""
    grouped = defaultdict(lambda: defaultdict(list))
    for g in games:
        grouped[g["policy"]][(g["level"] - 1) // width].append(g)
    out = {}
    for policy, by_band in grouped.items():
        points = []
        for band in sorted(by_band):
            gs = by_band[band]
            points.append((band * width + (width + 1) / 2,
                           sum(g["won"] for g in gs) / len(gs),
                           statistics.mean(g["shots_used"] for g in gs),
                           statistics.mean(g["shots_given"] for g in gs)))
        out[policy] = points
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("reports", nargs="+", help="autoplay reports (CSV or JSON)")
    parser.add_argument("--out", required=True, help="the PNG to write")
    parser.add_argument("--band", type=int, default=20, help="levels per point (default 20)")
    parser.add_argument("--curve", help="the level curve (curve.txt): its target for the average persona")
    args = parser.parse_args()
    if args.band < 1:
        sys.exit("--band needs 1 or more levels")

    games = [g for path in args.reports for g in read_report(path)]
    if not games:
        sys.exit("the reports hold no games")
    per_policy = bands(games, args.band)
    order = ["planner", "careful", "average", "casual", "lookahead", "greedy", "human", "random"]
    policies = sorted(per_policy, key=lambda p: (order.index(p) if p in order else len(order), p))

    fig, (wins, shots) = plt.subplots(2, 1, figsize=(12, 8), sharex=True)
    for policy in policies:
        pts = per_policy[policy]
        xs = [p[0] for p in pts]
        wins.plot(xs, [100 * p[1] for p in pts], ".-", label=policy, linewidth=1.2, markersize=3)
        shots.plot(xs, [p[2] for p in pts], ".-", label=f"{policy}: used", linewidth=1.2, markersize=3)
    # The shots given are the levels' own: taken over every report's games, whatever their policy.
    given = bands([dict(g, policy="given") for g in games], args.band)["given"]
    shots.plot([p[0] for p in given], [p[3] for p in given], "k--", label="given", linewidth=1.0)
    if args.curve:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "level_generator"))
        from curve import LEVELS, Curve
        curve = Curve(args.curve)
        xs, ys = [], []
        for start in range(1, LEVELS + 1, args.band):
            levels = range(start, min(LEVELS, start + args.band - 1) + 1)
            xs.append(start - 1 + (args.band + 1) / 2)
            ys.append(100 * sum(curve.target(l) for l in levels) / len(levels))
        wins.plot(xs, ys, "k--", label="curve: average's target", linewidth=1.3)

    wins.set_ylabel("games won (%)")
    wins.set_ylim(0, 102)
    wins.set_title(f"Autoplay: win rate and shots used per band of {args.band} levels")
    wins.legend(loc="lower left")
    wins.grid(alpha=0.3)
    shots.set_ylabel("shots a game (mean)")
    shots.set_xlabel("level")
    shots.legend(loc="upper left")
    shots.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(args.out, dpi=110)


if __name__ == "__main__":
    main()
