#!/usr/bin/env python3
"""Measures the tukej binary and Debian's gtypist in the same run, by the same methods, on a
pseudo-terminal this script owns (80x25, TERM=xterm-256color, LANG=C.UTF-8), and prints each
figure with its ratio to gtypist's and the goal it is held to. Run by hand, not by CI:

    tools/bench/measure.py --tukej /tmp/build-bench/bin/tukej [--only startup,writes,...]

What is measured (see bench/README.md for the method behind each figure):
  startup       exec until the last menu line arrives on the pty, median of --runs starts
  memory        peak resident set (VmHWM) at the menu and after an idle lesson
  writes        write calls and bytes for one correct key in mid-line (strace -e trace=write)
  instructions  instructions per correct key in mid-line (callgrind, with keys minus without)
  idle          CPU (schedstat, ns) and wake-ups (voluntary context switches) while waiting in a
                lesson with the clock running, for --seconds
Both programs type the same 67-character line: tukej as a learner's file, gtypist as a drill."""

import argparse
import json
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession  # noqa: E402

LINE = "fff jjj ddd kkk fjfj dkdk jfjf kdkd fff jjj ddd kkk fjfj dkdk jfjfk"
WARM_KEYS = 10  # keys typed before any measured key: the cursor is then in mid-line
MEASURED_KEYS = 50  # columns 11-60

GOALS = {  # figure: (goal, unit); a figure is met when it is at most its goal
    "idle CPU": (0.05, "% of one core"),
    "instructions per key": (50_000, "instructions"),
    "bytes per key": (100, "bytes"),  # and in one write; 150 with tukej's keyboard map shown
    "write calls per key": (1, "writes"),
    "start-up to the menu": (15.0, "ms"),
    "peak memory": (5.0, "MB"),
}


class Program:
    """How to start one of the two programs and bring it to the state a measurement needs."""

    def __init__(self, name, lesson_argv, menu_argv, menu_text, env, answer=None, rows=25, lesson_keys=""):
        self.name = name
        self.lesson_argv = lesson_argv  # starts it on the way to the drill line
        self.menu_argv = menu_argv  # starts it at its menu
        self.menu_text = menu_text  # the last text of the menu to arrive
        self.env = env
        self.answer = answer  # typed at the menu to reach the drill line, if it starts at the menu
        self.rows = rows  # the terminal's height: tukej shows its keyboard map from 32 rows on
        self.lesson_keys = lesson_keys  # sent once the drill line is there, before any measured key

    def start(self, argv, wrapper=(), cwd=None):
        return PtySession(list(wrapper) + argv, env=self.env, cwd=cwd, rows=self.rows)

    def open_lesson(self, session, timeout):
        """From start-up to the drill line on the screen, the cursor at its first character."""
        since = 0
        if self.answer:
            session.wait_for(self.menu_text, timeout)
            since = len(session.output())
            session.send(self.answer + "\r")
        session.wait_for("jfjfk", timeout, since)
        if self.lesson_keys:
            session.send(self.lesson_keys)
        time.sleep(0.3)

    def lesson_session(self, wrapper=(), timeout=20.0):
        session = self.start(self.lesson_argv, wrapper)
        self.open_lesson(session, timeout)
        return session


def type_keys(session, first, count, spacing):
    for column in range(first, first + count):
        session.send(LINE[column])
        time.sleep(spacing)


def end(session, pid=None, timeout=30.0):
    """SIGTERM to the program (or to pid, the program under a tracer), then its exit."""
    if pid is not None:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    else:
        session.signal(signal.SIGTERM)
    return session.wait(timeout)


# ----------------------------------------------------------------------------------------------
def measure_startup(program, runs):
    times = []
    for _ in range(runs):
        session = program.start(program.menu_argv)
        arrived = session.wait_for(program.menu_text, 10)
        times.append((arrived - session.exec_time) * 1000)
        end(session)
    return {"median ms": statistics.median(times), "min ms": min(times), "max ms": max(times)}


def startup_floor(runs):
    """The same method on /bin/echo: what exec and the pty path cost by themselves."""
    times = []
    for _ in range(runs):
        session = PtySession(["/bin/echo", "MENU"])
        arrived = session.wait_for("MENU", 10)
        times.append((arrived - session.exec_time) * 1000)
        session.wait(5)
    return statistics.median(times)


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def measure_memory(program):
    session = program.start(program.menu_argv)
    session.wait_for(program.menu_text, 10)
    time.sleep(0.5)
    at_menu = status_kb(session.pid, "VmHWM")
    end(session)
    session = program.lesson_session()
    type_keys(session, 0, WARM_KEYS, 0.15)
    time.sleep(1.5)
    in_lesson = status_kb(session.pid, "VmHWM")
    end(session)
    return {"VmHWM menu MB": at_menu / 1024, "VmHWM lesson MB": in_lesson / 1024, "peak MB": max(at_menu, in_lesson) / 1024}


# ----------------------------------------------------------------------------------------------
WRITE_LINE = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(write|writev)\((\d+),(.*)$")
RESUMED = re.compile(r"^(\d+)\s+\d+\.\d+\s+<\.\.\. (write|writev) resumed>.*=\s+(-?\d+)")
RESULT = re.compile(r"=\s+(-?\d+)(\s+\w+.*)?$")


def parse_writes(path):
    """(time, fd, bytes) of every finished write and writev in an strace -f -ttt log."""
    writes, pending = [], {}
    with open(path, errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            match = WRITE_LINE.match(line)
            if match:
                pid, stamp, fd = match.group(1), float(match.group(2)), int(match.group(4))
                if line.endswith("<unfinished ...>"):
                    pending[pid] = (stamp, fd)
                    continue
                result = RESULT.search(line)
                if result:
                    writes.append((stamp, fd, int(result.group(1))))
                continue
            match = RESUMED.match(line)
            if match and match.group(1) in pending:
                stamp, fd = pending.pop(match.group(1))
                writes.append((stamp, fd, int(match.group(3))))
    return writes


def first_pid(path, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open(path, errors="replace") as log:
            line = log.readline()
        if line.strip():
            return int(line.split()[0])
        time.sleep(0.05)
    raise TimeoutError("strace logged nothing")


def measure_writes(program, keys=20):
    """Keys sent at .30 and .65 of a wall-clock second, each given 250 ms: the clock field, which
    changes on whole seconds, never falls into a key's window."""
    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        log = os.path.join(directory, "strace.log")
        wrapper = ["strace", "-f", "-qq", "-ttt", "-e", "trace=write,writev", "-o", log]
        session = program.lesson_session(wrapper)
        pid = first_pid(log)
        type_keys(session, 0, WARM_KEYS, 0.15)
        windows = []
        for column in range(WARM_KEYS, WARM_KEYS + keys):
            now = time.time()
            fraction = now % 1
            target = now - fraction + (0.30 if fraction < 0.30 else 0.65 if fraction < 0.65 else 1.30)
            time.sleep(target - time.time())
            since = len(session.output())
            sent = time.time()
            session.send(LINE[column])
            time.sleep(0.25)
            pty_bytes = len(session.output()) - since
            windows.append((sent, sent + 0.25, pty_bytes))
        end(session, pid)
        writes = parse_writes(log)
    per_key = []
    for begin, finish, pty_bytes in windows:
        mine = [(fd, n) for stamp, fd, n in writes if begin <= stamp < finish]
        terminal = [n for fd, n in mine if fd <= 2]
        per_key.append({"writes": len(terminal), "bytes": sum(terminal), "largest": max(terminal, default=0),
                        "other writes": len(mine) - len(terminal), "pty bytes": pty_bytes})

    def median(key):
        return statistics.median(k[key] for k in per_key)

    return {"writes per key": median("writes"), "bytes per key": median("bytes"), "largest write": median("largest"),
            "largest write max": max(k["largest"] for k in per_key), "bytes min..max":
            f'{min(k["bytes"] for k in per_key)}..{max(k["bytes"] for k in per_key)}',
            "other writes per key": median("other writes"), "pty bytes per key": median("pty bytes")}


# ----------------------------------------------------------------------------------------------
def callgrind_total(path):
    with open(path, errors="replace") as out:
        for line in out:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError(f"no totals in {path}")


def callgrind_run(program, measured_keys, spacing, directory, index):
    """One lesson under callgrind on a fixed timeline; measured_keys of the keys are typed in the
    measured phase (0 for the run to subtract). Returns the instructions of the whole process."""
    out = os.path.join(directory, f"callgrind.{index}")
    wrapper = ["valgrind", "--tool=callgrind", "--quiet", f"--callgrind-out-file={out}"]
    session = program.lesson_session(wrapper, timeout=90)
    type_keys(session, 0, WARM_KEYS, 0.2)
    time.sleep(1.0)
    phase_end = time.time() + MEASURED_KEYS * spacing
    type_keys(session, WARM_KEYS, measured_keys, spacing)
    time.sleep(max(0.0, phase_end - time.time()) + 1.0)
    end(session, timeout=60)
    return callgrind_total(out)


def measure_instructions(program, pairs, spacing=0.1):
    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        per_key, totals = [], []
        for pair in range(pairs):
            without = callgrind_run(program, 0, spacing, directory, 2 * pair)
            with_keys = callgrind_run(program, MEASURED_KEYS, spacing, directory, 2 * pair + 1)
            per_key.append((with_keys - without) / MEASURED_KEYS)
            totals.append((without, with_keys))
    return {"instructions per key": statistics.median(per_key), "pairs": [round(x) for x in per_key],
            "totals (without, with keys)": totals}


# ----------------------------------------------------------------------------------------------
def task_figures(pid):
    """Per thread: name, CPU ns, voluntary and involuntary context switches."""
    figures = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as s:
                cpu = int(s.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as c:
                name = c.read().strip()
            voluntary = status_kb(f"{pid}/task/{tid}", "voluntary_ctxt_switches")
            involuntary = status_kb(f"{pid}/task/{tid}", "nonvoluntary_ctxt_switches")
        except (FileNotFoundError, ProcessLookupError):
            continue
        figures[tid] = (name, cpu, voluntary, involuntary)
    return figures


def measure_idle(program, seconds):
    session = program.lesson_session()
    session.send(LINE[0])  # the first key starts the lesson clock
    time.sleep(1.5)
    before, begin = task_figures(session.pid), time.monotonic()
    time.sleep(seconds)
    after, wall = task_figures(session.pid), time.monotonic() - begin
    end(session)
    threads = []
    cpu = wakes = preempted = 0
    for tid, (name, cpu_after, vol_after, invol_after) in sorted(after.items(), key=lambda t: int(t[0])):
        _, cpu_before, vol_before, invol_before = before.get(tid, (name, 0, 0, 0))
        cpu += cpu_after - cpu_before
        wakes += vol_after - vol_before
        preempted += invol_after - invol_before
        threads.append(f"{name}[{tid}] {(vol_after - vol_before) / wall:.1f} wakes/s "
                       f"{(cpu_after - cpu_before) / 1e3 / wall:.0f} us/s")
    return {"CPU %": cpu / 1e9 / wall * 100, "CPU ms": cpu / 1e6, "wake-ups per s": wakes / wall,
            "preemptions per s": preempted / wall, "us per wake-up": cpu / 1e3 / max(wakes, 1),
            "threads": ", ".join(threads), "seconds": round(wall, 1)}


# ----------------------------------------------------------------------------------------------
def install_packages():
    """The peer, the tracer and the instruction counter, from Debian, through tools/bench/setup."""
    subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "setup")], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tukej", default="build/release/bin/tukej", help="the tukej binary")
    parser.add_argument("--only", default="startup,memory,writes,instructions,idle")
    parser.add_argument("--runs", type=int, default=20, help="starts for the start-up time")
    parser.add_argument("--pairs", type=int, default=2, help="callgrind run pairs (with and without keys)")
    parser.add_argument("--seconds", type=float, default=10, help="idle time in a lesson")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--rows", type=int, default=25, help="terminal rows: 33 shows tukej's keyboard map")
    parser.add_argument("--hide-map", action="store_true", help="press F9 in the lesson: the map hidden")
    args = parser.parse_args()
    install_packages()
    wanted = args.only.split(",")
    tukej = os.path.abspath(args.tukej)

    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        line_txt = os.path.join(directory, "line.txt")
        line_typ = os.path.join(directory, "line.typ")
        with open(line_txt, "w") as f:
            f.write(LINE + "\n")
        with open(line_typ, "w") as f:
            f.write(f"*:START\nD:{LINE}\nX:\n")
        quiet = {"ALSA_CONFIG_PATH": "/dev/null"}  # a machine without a sound device
        shape = {"rows": args.rows}
        tukej_shape = {**shape, "lesson_keys": "\x1b[20~" if args.hide_map else ""}  # F9 as xterm sends it
        programs = [
            Program("tukej (TUKEJ_SOUND=off)", [tukej], [tukej], "KONEC programu", {**quiet, "TUKEJ_SOUND": "off"},
                    answer=line_txt, **tukej_shape),
            Program("tukej (no sound device)", [tukej], [tukej], "KONEC programu", quiet, answer=line_txt,
                    **tukej_shape),
            Program("gtypist", ["gtypist", line_typ], ["gtypist"], "Help...", quiet, **shape),
        ]
        figures = {p.name: {} for p in programs}
        for what in wanted:
            for program in programs:
                if what in ("writes", "instructions") and program.name == "tukej (no sound device)":
                    continue  # the key path does not depend on the sound: measured once
                print(f"measuring {what} of {program.name} ...", file=sys.stderr, flush=True)
                if what == "startup":
                    figures[program.name]["startup"] = measure_startup(program, args.runs)
                elif what == "memory":
                    figures[program.name]["memory"] = measure_memory(program)
                elif what == "writes":
                    figures[program.name]["writes"] = measure_writes(program)
                elif what == "instructions":
                    figures[program.name]["instructions"] = measure_instructions(program, args.pairs)
                elif what == "idle":
                    figures[program.name]["idle"] = measure_idle(program, args.seconds)
        if "startup" in wanted:
            figures["floor"] = {"startup": {"median ms": startup_floor(args.runs)}}

    report(figures, map_shown=args.rows >= 32 and not args.hide_map)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(figures, f, indent=2)


def report(figures, map_shown=False):
    peer = figures["gtypist"]
    goals = {**GOALS, "bytes per key": (150, "bytes")} if map_shown else GOALS
    rows = [
        ("idle CPU", "idle", "CPU %", "%.4f %%"),
        ("wake-ups per second", "idle", "wake-ups per s", "%.1f"),
        ("instructions per key", "instructions", "instructions per key", "%.0f"),
        ("write calls per key", "writes", "writes per key", "%.1f"),
        ("bytes per key", "writes", "bytes per key", "%.0f"),
        ("largest write per key", "writes", "largest write", "%.0f"),
        ("start-up to the menu", "startup", "median ms", "%.2f ms"),
        ("peak memory", "memory", "peak MB", "%.2f MB"),
    ]
    print(f"{'figure':24} {'program':26} {'value':>14} {'gtypist':>14} {'ratio':>7}  goal")
    for label, section, key, form in rows:
        for name, figure in figures.items():
            if name in ("gtypist", "floor") or section not in figure or section not in peer:
                continue
            value, base = figure[section][key], peer[section][key]
            ratio = f"{value / base:.2f}" if base else "-"
            goal = ""
            if label in goals:
                limit, _ = goals[label]
                goal = f"<= {limit:g} {'met' if value <= limit else 'MISSED'}"
            print(f"{label:24} {name:26} {form % value:>14} {form % base:>14} {ratio:>7}  {goal}")
    print()
    for name, figure in figures.items():
        for section, values in figure.items():
            print(f"{name} / {section}: " + ", ".join(f"{k} {v:.4g}" if isinstance(v, float) else f"{k} {v}"
                                                    for k, v in values.items()))


if __name__ == "__main__":
    main()
