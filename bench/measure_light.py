#!/usr/bin/env python3
"""How light the game runs, measured from outside against the floor and an earlier build, in one run.

    python3 bench/measure_light.py [--build build/release] [--before DIR] [--runs 5] [--only idle,aim,...]

--build is a build folder with bubblewall, bubblewall-cli and bubblewall-floor (bench/floor); --before
holds the bubblewall and bubblewall-cli of the build to compare with (say, main's). Everything runs
under one Xvfb with software GL (llvmpipe); the programs take turns (this build, the one before, the
floor) in every round, so a drift of the shared machine's speed touches all alike. Each figure is
printed as min / median / max over the rounds.

Figures:
  idle title CPU        CPU-s per s of the title left alone (after a settling second), 4 s
  aim CPU at 60 Hz      CPU-s of one frame while aiming on level 648 (the pointer moving), times 60
                        (the cost of 600 frames less that of 120, so start-up and the way in
                        cancel out); the floor's figure is one frame of clear, quad and swap
  peak RSS              at the title (with and without a sound device) and aiming, MiB
  launch to first frame the wall time of a run that draws one frame and quits, ms (also with
                        a sound device)

A sound device is SDL's dummy driver (SDL_AUDIODRIVER=dummy) for a build that plays through SDL's
audio, and OpenAL Soft's null driver (ALSOFT_DRIVERS=null) for one that plays through OpenAL: both
are set, so builds of either kind get one.
  headless frame        bubblewall-cli play --level 648 with `frames 1`, wall ms
  stripped size         of bubblewall and bubblewall-cli, bytes
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SCREEN = "540x960"
# Window pixels: a press above the launcher, then the pointer sweeps from side to side, one move a
# frame, so that every frame has a new guide line to draw (a player aiming).
AIM_IN = ["click PlayGame", "until handling max 20", "press 270 500"]


def sweep(frames):
    return [f"move {100 + abs((i * 7) % 680 - 340)} 450" for i in range(frames)]


def clock_ticks():
    return os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User plus system CPU of a live process, all its threads, in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / clock_ticks()


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


class Run:
    """One program run in the Xvfb display; its CPU and peak memory are read from /proc."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def timed(argv, env, tries=3):
    """Wall seconds, CPU seconds and peak RSS (MiB) of a run to its end. On a loaded machine the X
    server now and then turns a client away; such a run is tried again."""
    for _ in range(tries - 1):
        try:
            return timed_once(argv, env)
        except RuntimeError as error:
            if "cannot open a window" not in str(error):
                raise
    return timed_once(argv, env)


def timed_once(argv, env):
    start = time.monotonic()
    proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    proc.stderr.close()
    if proc.returncode != 0:
        # The sound libraries' complaints about a missing card come first and say nothing of why.
        said = "\n".join(line for line in err.splitlines() if not line.startswith(("ALSA lib", "AL lib")))
        raise RuntimeError(f"{' '.join(argv)} exited {proc.returncode}: {said.strip()[-400:]}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


class Bench:
    def __init__(self, args, display, scratch):
        self.args = args
        self.scratch = scratch
        self.env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", GALLIUM_DRIVER="llvmpipe",
                        SDL_VIDEODRIVER="x11", XDG_DATA_HOME=os.path.join(scratch, "data"))
        self.env.pop("ALSOFT_DRIVERS", None)
        self.env.pop("SDL_AUDIODRIVER", None)
        self.prefs = os.path.join(scratch, "prefs.txt")
        self.programs = {"this": os.path.abspath(args.build)}
        if args.before:
            self.programs["before"] = os.path.abspath(args.before)
        self.floor = os.path.join(os.path.abspath(args.build), "bubblewall-floor")

    def game(self, build, *extra):
        with open(self.prefs, "w") as f:
            f.write("bubblewall-prefs 1\ni LevelIndex 648\n")
        return [os.path.join(build, "bubblewall"), "--window", SCREEN, "--prefs", self.prefs, "--seed", "1", *extra]

    def script(self, name, lines):
        path = os.path.join(self.scratch, name)
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return path

    def idle(self, argv, env, tries=3):
        for _ in range(tries - 1):
            try:
                return self.idle_once(argv, env)
            except RuntimeError as error:
                if "cannot open a window" not in str(error):
                    raise
        return self.idle_once(argv, env)

    def idle_once(self, argv, env):
        run = Run(argv, env)
        try:
            time.sleep(1.5)
            if run.proc.poll() is not None:
                err = run.proc.stderr.read().decode(errors="replace")
                said = "\n".join(line for line in err.splitlines() if not line.startswith(("ALSA lib", "AL lib")))
                raise RuntimeError(f"{argv[0]} ended early: {said.strip()[-400:]}")
            before = cpu_seconds(run.proc.pid)
            time.sleep(4.0)
            used = cpu_seconds(run.proc.pid) - before
            return used / 4.0, peak_rss_mib(run.proc.pid)
        finally:
            run.stop()

    def round(self, figures, only):
        def add(key, value):
            figures.setdefault(key, []).append(value)

        sound = dict(self.env, ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy")
        short = self.script("aim_short.txt", AIM_IN + sweep(120))
        long = self.script("aim_long.txt", AIM_IN + sweep(600))
        first = self.script("first.txt", ["frames 1"])
        for name, build in self.programs.items():
            if "idle" in only:
                cpu, rss = self.idle(self.game(build), self.env)
                add(f"idle title CPU-s/s [{name}]", cpu)
                add(f"peak RSS title MiB [{name}]", rss)
                _, rss = self.idle(self.game(build), sound)
                add(f"peak RSS title, sound device, MiB [{name}]", rss)
            if "aim" in only:
                _, cpu_short, _ = timed(self.game(build, "--script", short), self.env)
                _, cpu_long, rss = timed(self.game(build, "--script", long), self.env)
                add(f"aim CPU-s/s at 60 Hz [{name}]", (cpu_long - cpu_short) / 480 * 60)
                add(f"peak RSS aiming MiB [{name}]", rss)
            if "launch" in only:
                wall, _, _ = timed(self.game(build, "--script", first), self.env)
                add(f"launch to first frame ms [{name}]", wall * 1000)
                wall, _, _ = timed(self.game(build, "--script", first), sound)
                add(f"launch to first frame, sound device, ms [{name}]", wall * 1000)
                cli = [os.path.join(build, "bubblewall-cli"), "play", "--level", "648", "--seed", "1", "--script",
                       first]
                wall, _, _ = timed(cli, self.env)
                add(f"headless play --level 648, frames 1, ms [{name}]", wall * 1000)
        if "idle" in only:
            cpu, rss = self.idle([self.floor, "--seconds", "60"], self.env)
            add("idle CPU-s/s at 60 Hz [floor]", cpu)
            add("peak RSS MiB [floor]", rss)
            cpu, _ = self.idle([self.floor, "--static", "--seconds", "60"], self.env)
            add("idle CPU-s/s static [floor]", cpu)
        if "aim" in only:
            _, cpu_short, _ = timed([self.floor, "--frames", "120"], self.env)
            _, cpu_long, _ = timed([self.floor, "--frames", "600"], self.env)
            add("frame CPU-s/s at 60 Hz [floor]", (cpu_long - cpu_short) / 480 * 60)
        if "launch" in only:
            wall, _, _ = timed([self.floor, "--frames", "1"], self.env)
            add("launch to first frame ms [floor]", wall * 1000)


def stripped_size(path, scratch):
    out = os.path.join(scratch, "stripped")
    subprocess.run(["strip", "-o", out, path], check=True)
    return os.path.getsize(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--before", help="a folder with the bubblewall and bubblewall-cli to compare with")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--only", default="idle,aim,launch,size",
                        help="which groups of figures, of idle, aim, launch and size (default: all)")
    args = parser.parse_args()
    for tool in ("Xvfb", "strip"):
        if not shutil.which(tool):
            sys.exit(f"needs {tool}")
    with tempfile.TemporaryDirectory(prefix="measure_light.") as scratch:
        # Xvfb picks a free display itself and writes its number to the pipe once it is ready, so
        # runs beside other X servers on the machine never meet them.
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write_end,))
        os.close(write_end)
        try:
            with os.fdopen(read_end) as ready:
                display = ":" + ready.readline().strip()
            if display == ":":
                sys.exit("Xvfb did not start")
            bench = Bench(args, display, scratch)
            figures = {}
            # The machine may be shared: its load beside the figures says how far to trust them.
            load_before = os.getloadavg()[0]
            for i in range(args.runs):
                print(f"round {i + 1} of {args.runs}", file=sys.stderr)
                bench.round(figures, args.only.split(","))
            for name, build in bench.programs.items() if "size" in args.only else []:
                for program in ("bubblewall", "bubblewall-cli"):
                    size = stripped_size(os.path.join(build, program), scratch)
                    figures[f"stripped {program} bytes [{name}]"] = [size]
        finally:
            xvfb.terminate()
            xvfb.wait()
    print(f"load average (1 min): {load_before:.1f} at the start, {os.getloadavg()[0]:.1f} at the end")
    width = max(len(k) for k in figures)
    print(f"{'figure':<{width}}  {'min':>10} {'median':>10} {'max':>10}")
    for key in sorted(figures, key=lambda k: (k.split("[")[0], k)):
        values = figures[key]
        print(f"{key:<{width}}  {min(values):>10.4g} {statistics.median(values):>10.4g} {max(values):>10.4g}")


if __name__ == "__main__":
    main()
