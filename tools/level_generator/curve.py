"""The level curve (curve.txt): each level's target pass rate for the average persona on a first
try, the random aimer's cap, and the hard marks. tune.py and the report read it through here."""
import math

LEVELS = 2160
REPEAT_OFFSET = 2066
REPEATED = [51, 55, 57, 58, 63, 64, 65, 66, 68, 69, 77, 78, 79, 80, 82, 83, 85, 86, 87, 89]


def _points(words):
    pts = []
    for w in words:
        level, rate = w.split(":")
        pts.append((int(level), float(rate)))
    return sorted(pts)


def _at(pts, level):
    """Straight between the points, flat beyond the ends."""
    if level <= pts[0][0]:
        return pts[0][1]
    for (l0, r0), (l1, r1) in zip(pts, pts[1:]):
        if level <= l1:
            return r0 + (r1 - r0) * (level - l0) / (l1 - l0)
    return pts[-1][1]


class Curve:
    def __init__(self, path):
        self.hard = set()
        self.kinds = {}
        self.episode = None
        self.breather = 0.0
        for number, line in enumerate(open(path), 1):
            words = line.split("#")[0].split()
            if not words:
                continue
            kind, rest = words[0], words[1:]
            if kind == "hard":
                first, last, every = map(int, rest)
                self.hard.update(range(first, last + 1, every))
            elif kind == "not-hard":
                self.hard.difference_update(map(int, rest))
            elif kind == "episode":
                self.episode = int(rest[0])
                self.kinds["episode"] = _points(rest[1:])
            elif kind == "breather":
                self.breather = float(rest[0])
            elif kind in ("ordinary", "fifth", "hard-rate", "random"):
                self.kinds[kind] = _points(rest)
            else:
                raise SystemExit(f"{path}:{number}: unknown line `{kind}`")

    def kind(self, level):
        """What the level is on the curve: episode, hard, fifth, breather or ordinary."""
        if level in self.hard:
            return "episode" if self.episode and level % self.episode == 0 else "hard"
        if level >= 15 and level % 5 == 0:
            return "fifth"
        before = level - 1
        if before in self.hard or (before >= 15 and before % 5 == 0):
            return "breather"
        return "ordinary"

    def _own(self, level):
        k = self.kind(level)
        ordinary = _at(self.kinds["ordinary"], level)
        if k == "episode":
            return _at(self.kinds["episode"], level)
        if k == "hard":
            return _at(self.kinds["hard-rate"], level)
        if k == "fifth":
            return min(ordinary, _at(self.kinds["fifth"], level))
        if k == "breather":
            return min(0.97, ordinary + self.breather)
        return ordinary

    def target(self, level):
        """The average persona's target pass rate; a level and its repeat share the mean of both."""
        if level in REPEATED:
            return (self._own(level) + self._own(level + REPEAT_OFFSET)) / 2
        if level - REPEAT_OFFSET in REPEATED:
            return self.target(level - REPEAT_OFFSET)
        return self._own(level)

    def random_cap(self, level):
        return _at(self.kinds["random"], level)
