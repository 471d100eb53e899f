#!/usr/bin/env python3
"""The game sheet beside the plain-Qt anchor, in one run.

Runs vellacor_plainqtanchor and vellacor_plainqtprogram (bench/PlainQtSpeed.h) of one build directory in
turn, on one database that the program's side prepares, and prints the table of medians:

    work | plain Qt | this program | ratio

Both programs read the same game: every run prints what its first load brought (the players of both
line-ups, goals, penalties, goalie changes, shots-on-goal rows), and the runner stops with an error when a
run's counts differ from those the program shows for the game, or when the game shows no players or no
events. An anchor that reads nothing, or not the same game, thus fails instead of printing a ratio.

Usage: bench/plainqt_speed.py [BUILD_DIR] [--starts N] [--loads N]
(BUILD_DIR defaults to build-rel; build it with -DCMAKE_BUILD_TYPE=Release -DVELLACOR_BUILD_BENCH=ON.)
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(binary, args, env, timed=False):
    """Runs one program; returns its "name value" lines as a dict of lists and, when timed, the seconds from
    its start to its "painted" line."""
    # Its error output goes to a file, so that a full pipe never holds it up.
    with tempfile.TemporaryFile(mode="w+") as stderr:
        start = time.perf_counter()
        proc = subprocess.Popen([binary] + args, stdout=subprocess.PIPE, stderr=stderr, env=env, text=True)
        painted = None
        values = {}
        for line in proc.stdout:
            line = line.strip()
            if line == "painted" and painted is None:
                painted = time.perf_counter() - start
                continue
            parts = line.split()
            if len(parts) == 2:
                values.setdefault(parts[0], []).append(parts[1])
        if proc.wait() != 0:
            stderr.seek(0)
            errors = stderr.read()[-4000:]
            sys.exit(f"{os.path.basename(binary)} {' '.join(args)} failed ({proc.returncode})\n{errors}")
    if timed and painted is None:
        sys.exit(f"{os.path.basename(binary)} {' '.join(args)} never painted")
    return values, painted


COUNTS = ("players", "goals", "penalties", "goalies", "shots")


def counts(values, binary, args):
    """The "count_" lines of one run; ends the runner when the run printed none."""
    try:
        return {name: int(values["count_" + name][0]) for name in COUNTS}
    except (KeyError, ValueError):
        sys.exit(f"{os.path.basename(binary)} {' '.join(args)} printed no counts of the game it loaded")


def check_counts(expected, values, binary, args):
    """Ends the runner when one run loaded other rows than the program shows for the game."""
    got = counts(values, binary, args)
    if got != expected:
        wrong = ", ".join(f"{name} {got[name]} (the program shows {expected[name]})" for name in COUNTS
                          if got[name] != expected[name])
        sys.exit(f"{os.path.basename(binary)} {' '.join(args)} read another game: {wrong}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build-rel")
    parser.add_argument("--starts", type=int, default=7, help="program starts per figure and side")
    parser.add_argument("--loads", type=int, default=10, help="loads per figure in each of three programs a side")
    opts = parser.parse_args()
    anchor = os.path.join(opts.build, "bench", "vellacor_plainqtanchor")
    program = os.path.join(opts.build, "bench", "vellacor_plainqtprogram")
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    with tempfile.TemporaryDirectory() as folder:
        values, _ = run(program, ["prepare", folder], env)
        code = values["code"][0]
        # The anchor's window takes the main window's size.
        values, _ = run(program, ["start", folder, code], env, timed=True)
        env["VELLACOR_PLAINQT_SIZE"] = values["window"][0]
        # What the program shows for the game: every run of either side must have loaded the same.
        expected = counts(values, program, ["start", folder, code])
        if expected["players"] == 0 or expected["goals"] + expected["penalties"] == 0:
            sys.exit(f"the benchmarks' game shows no players or no events: {expected}")
        sides = {"anchor": anchor, "program": program}
        results = {side: {"start": [], "hwm": [], "fresh": [], "enter": [], "tabs": []} for side in sides}
        # The two sides take turns, so that the machine's load falls on both alike.
        for _ in range(opts.starts):
            for side, binary in sides.items():
                values, painted = run(binary, ["start", folder, code], env, timed=True)
                check_counts(expected, values, binary, ["start", folder, code])
                results[side]["start"].append(painted * 1000)
                results[side]["hwm"].append(float(values["hwm_kib"][0]) / 1024)
                values, _ = run(binary, ["fresh", folder, code], env)
                check_counts(expected, values, binary, ["fresh", folder, code])
                results[side]["fresh"].append(float(values["enter_ms"][0]))
        # The loads in a running program: in three programs a side, taking turns as well.
        for _ in range(3):
            for side, binary in sides.items():
                values, _ = run(binary, ["warm", folder, code, str(opts.loads)], env)
                check_counts(expected, values, binary, ["warm", folder, code])
                results[side]["enter"] += [float(v) for v in values["enter_ms"]]
                results[side]["tabs"] += [float(v) for v in values["tabs_ms"]]
    rows = [
        ("program start → first paint with a game loaded", "start", "ms"),
        ("Enter on the game number → window painted", "enter", "ms"),
        ("the same, first load of a fresh program", "fresh", "ms"),
        ("Enter → all six grid tabs painted", "tabs", "ms"),
        ("peak memory after loading a game", "hwm", "MiB"),
    ]
    print("the game: " + ", ".join(f"{expected[name]} {name}" for name in COUNTS))
    print("| work | plain Qt | this program | ratio |")
    print("|---|---|---|---|")
    for title, key, unit in rows:
        a = statistics.median(results["anchor"][key])
        p = statistics.median(results["program"][key])
        print(f"| {title} | {a:.1f} {unit} | {p:.1f} {unit} | {p / a:.2f} × |")


if __name__ == "__main__":
    main()
