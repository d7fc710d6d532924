#!/usr/bin/env python3
"""Measures the tukej binary, Debian's gtypist and Debian's typespeed in the same run, by the same
methods, on a pseudo-terminal this script owns (80x25, TERM=xterm-256color, LANG=C.UTF-8), and
prints each figure as min/median/max of --runs interleaved runs with the ratio of tukej's median
to the best peer's. Run by hand, not by CI:

    tools/bench/measure.py --tukej /tmp/build-bench/bin/tukej [--only startup,writes,...]

What is measured (see bench/README.md for the method behind each figure):
  startup       exec until the last text of the first screen arrives on the pty, median of --starts
  memory        peak resident set (VmHWM) and Private_Dirty (smaps_rollup) at the lesson screen
  writes        write calls and bytes for one correct key in mid-line, at a rhythm that moves the
                speed figures (strace -e trace=write,writev)
  instructions  instructions per correct key: callgrind totals of N and of 2N keys typed in the
                same window, (total 2N - total N) / N
  idle          CPU (schedstat, ns) and wake-ups (voluntary context switches) while waiting in a
                lesson, for --seconds
  metronome     the same as idle, with tukej's metronome on at pace 200 (tukej only)
tukej and gtypist type the same 67-character line (tukej as a learner's file, gtypist as a drill);
typespeed types the one word its rules put on the screen, then Enter."""

import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fewest_bytes import fewest_per_key  # noqa: E402
from pty_session import PtySession  # noqa: E402

LINE = "fff jjj ddd kkk fjfj dkdk jfjf kdkd fff jjj ddd kkk fjfj dkdk jfjfk"
WARM_KEYS = 10  # keys typed before any measured key: the cursor is then in mid-line
INSTRUCTION_KEYS = 25  # N; the other run types 2N (columns 11-60) in the same window
INSTRUCTION_WINDOW = 6.0  # seconds
# Wall-clock fractions of a second the measured keys of the writes figure are sent at: the
# intervals 250, 250 and 500 ms move the average speed on every key (its window holds 11), and
# no key's 200 ms window reaches the whole second where the lesson clock changes.
WRITE_SLOTS = (0.10, 0.35, 0.60)
WRITE_WINDOW = 0.2
WRITE_KEYS = 21
F6, F8 = "\x1b[17~", "\x1b[19~"

# typespeed's word list (at least 22 different words) and a rule set that shows one word at a time
# and never ends the game.
TYPESPEED_WORDS = ["fjdk", "dkfj", "jfkd", "kdjf", "fdjk", "jkdf", "ffjj", "jjff", "ddkk", "kkdd", "fjfj",
                   "jfjf", "dkdk", "kdkd", "fkdj", "jdkf", "fkfk", "jdjd", "dfdf", "kjkj", "fddf", "jkkj"]
TYPESPEED_RULE = """#bench
misses = 1000
min word length = 1
max word length = 19
min words = 1
max words = 1
highscore = no
min score = 0
step = 175
min speed = 3
max speed = 3
smooth = yes
"""
WORD = re.compile(rb"[fjdk]{4}")


class LineTypist:
    """Types LINE from its first column on."""

    def __init__(self):
        self.column = 0

    def next_key(self, session):
        key = LINE[self.column]
        self.column += 1
        return key


class WordTypist:
    """Types the word typespeed shows, then Enter; waits for the next word to show."""

    def __init__(self):
        self.pending = ""
        self.since = 0

    def next_key(self, session):
        if not self.pending:
            deadline = time.time() + 10
            while True:
                words = [w.decode() for w in WORD.findall(session.output()[self.since:]) if w.decode() in TYPESPEED_WORDS]
                if words:
                    self.pending = words[-1] + "\r"
                    break
                if time.time() > deadline:
                    raise TimeoutError("typespeed showed no word")
                time.sleep(0.01)
        key, self.pending = self.pending[0], self.pending[1:]
        if key == "\r":
            self.since = len(session.output())  # the next word is looked for after the Enter
        return key


class Program:
    """How to start one program and bring it to the state a measurement needs."""

    def __init__(self, name, argv, first_screen, env, menu_keys=(), typist=LineTypist, ready=b"jfjfk",
                 startup=None, rows=25, lesson_keys="", measures=None):
        self.name = name
        self.measures = measures  # the figures taken of it; None: every figure that applies
        self.argv = argv
        self.first_screen = first_screen  # the last text of the first screen to arrive
        self.startup = startup or (argv, first_screen)  # what start-up is timed to: argv, last text
        self.rows = rows  # the terminal's height: tukej shows its keyboard map from 32 rows on
        self.lesson_keys = lesson_keys  # sent once the drill is there, before any measured key
        self.env = env
        self.menu_keys = menu_keys  # typed, one by one, from the first screen to the drill
        self.typist = typist
        self.ready = ready  # shows once the drill is on the screen

    def start(self, wrapper=(), argv=None):
        return PtySession(list(wrapper) + (argv or self.argv), env=self.env, rows=self.rows)

    def lesson_session(self, wrapper=(), timeout=20.0):
        """From start-up to the drill on the screen, ready for its first key."""
        session = self.start(wrapper)
        session.wait_for(self.first_screen, timeout)
        since = 0
        for key in self.menu_keys:
            time.sleep(0.3)
            # The mark before the key: a screen that answers at once is not missed.
            since = len(session.output())
            session.send(key)
        session.wait_for(self.ready, timeout, since)
        if self.lesson_keys:
            session.send(self.lesson_keys)
        time.sleep(0.3)
        session.typist = self.typist()
        if isinstance(session.typist, WordTypist):
            session.typist.since = since
        return session


def type_keys(session, count, spacing, start=None):
    """count keys, key k at start + k * spacing (later where a word has yet to show)."""
    start = time.time() if start is None else start
    for k in range(count):
        key = session.typist.next_key(session)
        delay = start + k * spacing - time.time()
        if delay > 0:
            time.sleep(delay)
        session.send(key)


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
def measure_startup(program, starts):
    times = []
    for _ in range(starts):
        argv, text = program.startup
        session = program.start(argv=argv)
        arrived = session.wait_for(text, 10)
        times.append((arrived - session.exec_time) * 1000)
        end(session)
    return {"start-up ms": statistics.median(times)}


def startup_floor(starts):
    """The same method on /bin/echo: what exec and the pty path cost by themselves."""
    times = []
    for _ in range(starts):
        session = PtySession(["/bin/echo", "MENU"])
        arrived = session.wait_for("MENU", 10)
        times.append((arrived - session.exec_time) * 1000)
        session.wait(5)
    return statistics.median(times)


def proc_kb(path, field):
    with open(path) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def measure_memory(program):
    session = program.lesson_session()
    type_keys(session, WARM_KEYS, 0.15)
    time.sleep(1.0)
    peak = proc_kb(f"/proc/{session.pid}/status", "VmHWM")
    private = proc_kb(f"/proc/{session.pid}/smaps_rollup", "Private_Dirty")
    with open(f"/proc/{session.pid}/maps") as maps:
        sound = any("libasound" in line for line in maps)
    end(session)
    return {"VmHWM kB": peak, "Private_Dirty kB": private, "libasound mapped": int(sound)}


# ----------------------------------------------------------------------------------------------
SYSCALL = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(\w+)\((\d+)?(.*)$")
RESUMED = re.compile(r"^(\d+)\s+\d+\.\d+\s+<\.\.\. (\w+) resumed>.*=\s+(-?\d+)")
RESULT = re.compile(r"=\s+(-?\d+)(\s+[^<]*)?(<(\d+\.\d+)>)?$")
DURATION = re.compile(r"<(\d+\.\d+)>$")
# A poll with a timeout of zero, or a timespec of zero: a look, not a wait.
NO_TIMEOUT = re.compile(r"(,\s*0\)\s+=|\{tv_sec=0, tv_nsec=0\})")
WAITS = ("poll", "ppoll", "select", "pselect6", "epoll_wait", "epoll_pwait", "nanosleep", "clock_nanosleep")
TRACED = "read,write,writev," + ",".join(WAITS)


def parse_calls(path):
    """(start, end, pid, call, fd, result) of every traced call in an strace -f -ttt -T log, in the
    order they began; an unfinished call's result and end come from its resumption (None if it
    never ended)."""
    calls, pending = [], {}
    with open(path, errors="replace") as log:
        for line in log:
            line = line.rstrip("\n")
            duration = DURATION.search(line)
            match = RESUMED.match(line)
            if match:
                index = pending.pop((match.group(1), match.group(2)), None)
                if index is not None:
                    start, _, pid, call, fd, _ = calls[index]
                    end = float(line.split()[1]) + (float(duration.group(1)) if duration else 0.0)
                    calls[index] = (start, end, pid, call, fd, int(match.group(3)))
                continue
            match = SYSCALL.match(line)
            if not match:
                continue
            pid, stamp, call = match.group(1), float(match.group(2)), match.group(3)
            fd = int(match.group(4)) if match.group(4) else -1
            if call in WAITS and NO_TIMEOUT.search(line):
                call = "look"
            if line.endswith("<unfinished ...>"):
                pending[(pid, match.group(3))] = len(calls)  # resumed under the call's own name
                calls.append((stamp, None, pid, call, fd, None))
                continue
            result = RESULT.search(line)
            end = stamp + (float(duration.group(1)) if duration else 0.0)
            calls.append((stamp, end, pid, call, fd, int(result.group(1)) if result else None))
    return calls


def key_output(calls, begin, finish):
    """The writes to the terminal from the read that took the key sent at begin (the first read of
    the terminal to end after it) to the program's next wait in the same thread (a wait call, or
    the next read of the terminal that is not turned away empty): (write calls, bytes). Output the
    program makes on its own meanwhile, such as typespeed's moving words, follows a wait and is not
    the key's."""
    for index, (start, end, pid, call, fd, result) in enumerate(calls):
        if call != "read" or fd != 0 or not result or result <= 0 or end is None or end < begin or start >= finish:
            continue
        count = size = 0
        for _, _, later_pid, later_call, later_fd, later_result in calls[index + 1:]:
            if later_pid != pid:
                continue
            if later_call in WAITS or (later_call == "read" and later_fd == 0 and later_result != -1):
                break
            # Any descriptor: tukej writes the terminal through one of its own, opened non-blocking.
            if later_call in ("write", "writev") and later_fd is not None and later_fd >= 0 and later_result and later_result > 0:
                count += 1
                size += later_result
        return count, size
    return 0, 0


def first_pid(path, timeout=20.0):
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open(path, errors="replace") as log:
            line = log.readline()
        if line.strip():
            return int(line.split()[0])
        time.sleep(0.05)
    raise TimeoutError("strace logged nothing")


def next_slot(now):
    second, fraction = divmod(now, 1)
    for slot in WRITE_SLOTS:
        if fraction < slot:
            return second + slot
    return second + 1 + WRITE_SLOTS[0]


def measure_writes(program):
    """Keys sent at the WRITE_SLOTS of the wall-clock second, each given WRITE_WINDOW to be read;
    a key's output runs from its read to the program's next wait. The pty's bytes are every byte
    of the window."""
    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        log = os.path.join(directory, "strace.log")
        wrapper = ["strace", "-f", "-qq", "-ttt", "-T", "-e", f"trace={TRACED}", "-o", log]
        session = program.lesson_session(wrapper)
        pid = first_pid(log)
        type_keys(session, WARM_KEYS, 0.25)
        windows = []
        for _ in range(WRITE_KEYS):
            key = session.typist.next_key(session)
            time.sleep(max(0.0, next_slot(time.time()) - time.time()))
            since = len(session.output())
            sent = time.time()
            session.send(key)
            time.sleep(WRITE_WINDOW)
            windows.append((sent, sent + WRITE_WINDOW, since, len(session.output()) - since))
        end(session, pid)
        calls = parse_calls(log)
    per_key = [key_output(calls, begin, finish) + (pty_bytes,) for begin, finish, _, pty_bytes in windows]
    # The fewest bytes that make each key's change, from the pty's bytes replayed.
    fewest = fewest_per_key(session.output(), [(since, since + size) for _, _, since, size in windows], program.rows)
    return {"writes per key": statistics.median(k[0] for k in per_key),
            "bytes per key": statistics.median(k[1] for k in per_key),
            "pty bytes per key": statistics.median(k[2] for k in per_key),
            "fewest bytes per key": statistics.median(fewest),
            "bytes over the fewest": statistics.median(k[2] / f for k, f in zip(per_key, fewest) if f)}


# ----------------------------------------------------------------------------------------------
def callgrind_total(path):
    with open(path, errors="replace") as out:
        for line in out:
            if line.startswith(("summary:", "totals:")):
                return int(line.split()[1])
    raise RuntimeError(f"no totals in {path}")


def callgrind_run(program, keys, out):
    """One lesson under callgrind: warm keys, 1 s, then a window of INSTRUCTION_WINDOW in which
    keys are typed evenly, 1 s, SIGTERM. Returns the instructions of the whole process."""
    wrapper = ["valgrind", "--tool=callgrind", "--quiet", f"--callgrind-out-file={out}"]
    session = program.lesson_session(wrapper, timeout=90)
    type_keys(session, WARM_KEYS, 0.2)
    time.sleep(1.0)
    window_end = time.time() + INSTRUCTION_WINDOW
    type_keys(session, keys, INSTRUCTION_WINDOW / keys)
    time.sleep(max(0.0, window_end - time.time()) + 1.0)
    end(session, timeout=60)
    return callgrind_total(out)


def measure_instructions(program, keep, index):
    """N keys and 2N keys in the same window: what the window holds besides the keys (clock
    redraws, ticks, cursor blinks that typing suppresses) is in both runs alike."""
    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        where = keep or directory
        single = os.path.join(where, f"callgrind.{slug(program.name)}.{index}.n")
        double = os.path.join(where, f"callgrind.{slug(program.name)}.{index}.2n")
        n = callgrind_run(program, INSTRUCTION_KEYS, single)
        n2 = callgrind_run(program, 2 * INSTRUCTION_KEYS, double)
    return {"instructions per key": (n2 - n) / INSTRUCTION_KEYS}


def slug(name):
    return re.sub(r"[^a-z0-9]+", "-", name.lower()).strip("-")


# ----------------------------------------------------------------------------------------------
def task_figures(pid):
    """Per thread: name, CPU ns, voluntary context switches."""
    figures = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as s:
                cpu = int(s.read().split()[0])
            with open(f"/proc/{pid}/task/{tid}/comm") as c:
                name = c.read().strip()
            voluntary = proc_kb(f"/proc/{pid}/task/{tid}/status", "voluntary_ctxt_switches")
        except (FileNotFoundError, ProcessLookupError):
            continue
        figures[tid] = (name, cpu, voluntary)
    return figures


def measure_idle(program, seconds, metronome=False):
    session = program.lesson_session()
    type_keys(session, 1, 0)  # the first key starts tukej's lesson clock
    if metronome:
        # F6 right after the first key gives pace 50; 30 times F8 brings it to 200.
        for key in [F6] + [F8] * 30:
            session.send(key)
            time.sleep(0.05)
    time.sleep(1.5)
    before, begin = task_figures(session.pid), time.monotonic()
    time.sleep(seconds)
    after, wall = task_figures(session.pid), time.monotonic() - begin
    end(session)
    cpu = wakes = 0
    for tid, (name, cpu_after, vol_after) in after.items():
        _, cpu_before, vol_before = before.get(tid, (name, 0, 0))
        cpu += cpu_after - cpu_before
        wakes += vol_after - vol_before
    return {"CPU %": cpu / 1e9 / wall * 100, "wake-ups per s": wakes / wall, "us per wake-up": cpu / 1e3 / max(wakes, 1)}


# ----------------------------------------------------------------------------------------------
def function_split(single, double, keys, top=25):
    """Per function, its own instructions per key (callees not included, which recursion and the
    threads would count twice): the 2N run's minus the N run's, over N."""
    def inclusive(path):
        text = subprocess.run(["callgrind_annotate", "--inclusive=no", "--threshold=100", "--auto=no", path],
                              capture_output=True, text=True, check=True).stdout
        costs = {}
        for line in text.splitlines():
            match = re.match(r"^\s*([\d,]+) \([^)]*\)\s+[^:]*:(.*?)( \[.*\])?$", line)
            if match:
                costs[match.group(2)] = costs.get(match.group(2), 0) + int(match.group(1).replace(",", ""))
        return costs

    one, two = inclusive(single), inclusive(double)
    split = {name: (two.get(name, 0) - one.get(name, 0)) / keys for name in set(one) | set(two)}
    return sorted(split.items(), key=lambda item: -item[1])[:top]


# ----------------------------------------------------------------------------------------------
def install_packages():
    """The peers, the tracer and the instruction counter, from Debian, through tools/bench/setup."""
    subprocess.run([os.path.join(os.path.dirname(os.path.abspath(__file__)), "setup")], check=True)


def set_up_programs(tukej, directory, rows=25, hide_map=False, map_rows=33):
    line_txt = os.path.join(directory, "line.txt")
    line_typ = os.path.join(directory, "line.typ")
    with open(line_txt, "w") as f:
        f.write(LINE + "\n")
    with open(line_typ, "w") as f:
        f.write(f"*:START\nD:{LINE}\nX:\n")
    null_device = os.path.join(directory, "null-device.conf")
    with open(null_device, "w") as f:
        f.write("pcm.!default { type null }\n")

    # typespeed: a copy without the setgid bit (valgrind runs none), its own home with the word
    # list and the rule set.
    typespeed = os.path.join(directory, "typespeed")
    shutil.copyfile("/usr/games/typespeed", typespeed)
    os.chmod(typespeed, 0o755)
    home = os.path.join(directory, "home")
    for sub in ("home/.typespeed", "words", "rules"):
        os.makedirs(os.path.join(directory, sub), exist_ok=True)
    with open(os.path.join(home, ".typespeed", "config"), "w") as f:
        f.write(f"cheat = no\nruledir = {directory}/rules\nworddir = {directory}/words\n")
    open(os.path.join(home, ".typespeed", "score"), "w").close()
    with open(os.path.join(directory, "words", "words.bench"), "w") as f:
        f.write("bench words\n" + "\n".join(TYPESPEED_WORDS) + "\n")
    with open(os.path.join(directory, "rules", "rule.bench"), "w") as f:
        f.write(TYPESPEED_RULE)

    # A learner's file of 10 MB: the line, then more lines than the lesson keeps.
    big_txt = os.path.join(directory, "big.txt")
    with open(big_txt, "w") as f:
        f.write(LINE + "\n")
        filler = ("fff jjj ddd kkk " * 4).strip() + "\n"
        f.write(filler * (10 * 1024 * 1024 // len(filler)))

    # A learner's history of 10,000 records (1.2 MB), which the menu reads the tail of.
    kept = os.path.join(directory, "kept")
    os.makedirs(os.path.join(kept, "tukej"))
    with open(os.path.join(kept, "tukej", "history.tsv"), "w") as f:
        f.write("# tukej historie, verze 2\n")
        for n in range(10000):
            f.write(f"2026-03-02T10:{n // 600 % 60:02d}:{n // 10 % 60:02d}+01:00\tqwertz\tlesson\t{n % 44 + 1}"
                    f"\t3\t13\t13\t1\t60\t9231\t :1:x\n")

    # The floor: tukej's shared libraries, terminfo, raw mode and the same cells a key changes.
    floor = os.path.join(directory, "floor")
    subprocess.run(["g++", "-std=c++20", "-O2", "-o", floor, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                    "floor.cpp"), "-ltinfo"], check=True)

    quiet = {"ALSA_CONFIG_PATH": "/dev/null"}  # a machine without a sound device
    state = {"XDG_STATE_HOME": os.path.join(directory, "state")}  # tukej's history, not the learner's
    tukej_menu = [line_txt + "\r"]
    shape = {"rows": rows}
    tukej_shape = {**shape, "lesson_keys": "\x1b[20~" if hide_map else ""}  # F9 as xterm sends it
    off = {**quiet, **state, "TUKEJ_SOUND": "off"}
    key_path = ("writes", "instructions")
    floor_startup = ([floor, "menu"], "KONEC programu")
    return [
        Program(f"floor {map_rows}", [floor, "lesson", "--map", LINE], "jfjfk", quiet, rows=map_rows,
                measures=key_path),
        Program(f"tukej (TUKEJ_SOUND=off) {map_rows}", [tukej], "KONEC programu", off, tukej_menu, rows=map_rows,
                measures=key_path),
        Program("floor", [floor, "lesson", LINE], "jfjfk", quiet, startup=floor_startup, **shape,
                measures=key_path + ("startup", "memory")),
        Program("tukej (TUKEJ_SOUND=off), 10 MB file", [tukej], "KONEC programu", off, [big_txt + "\r"],
                **tukej_shape, measures=("memory",)),
        Program("tukej (TUKEJ_SOUND=off), 10,000 records", [tukej], "KONEC programu",
                {**off, "XDG_STATE_HOME": kept}, tukej_menu, **tukej_shape, measures=("memory",)),
        # The progress screen (F3 as xterm sends it) and back (Esc) before the lesson.
        Program("tukej (TUKEJ_SOUND=off), 10,000 records, F3", [tukej], "KONEC programu",
                {**off, "XDG_STATE_HOME": kept}, ["\x1bOR", "\x1b"] + tukej_menu, **tukej_shape, measures=("memory",)),
        Program("tukej (TUKEJ_SOUND=off)", [tukej], "KONEC programu", off, tukej_menu, **tukej_shape),
        Program("tukej (sound device)", [tukej], "KONEC programu", {"ALSA_CONFIG_PATH": null_device, **state}, tukej_menu,
                **tukej_shape),
        Program("tukej (no sound device)", [tukej], "KONEC programu", {**quiet, **state}, tukej_menu, **tukej_shape),
        Program("tukej (TUKEJ_SOUND=bell)", [tukej], "KONEC programu", {**quiet, **state, "TUKEJ_SOUND": "bell"}, tukej_menu,
                **tukej_shape, measures=("metronome",)),
        Program("gtypist", ["gtypist", line_typ], "jfjfk", quiet, startup=(["gtypist"], "Help..."), **shape),
        # Game Rules, Load Another Rule Set, the second (ours), Return, Test Your Speed, the word list.
        Program("typespeed", [typespeed], "Misses:", {**quiet, "HOME": home},
                ["6", "1", "\x1b[B", "\r", "9", "1", "\r"], WordTypist, WORD, **shape),
    ]


PEERS = ("gtypist", "typespeed")
METRONOME = ("tukej (TUKEJ_SOUND=off)", "tukej (TUKEJ_SOUND=bell)")
# Figures measured once for tukej, on the variant whose sound cannot change them.
KEY_PATH = ("writes", "instructions", "startup")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tukej", default="build/release/bin/tukej", help="the tukej binary")
    parser.add_argument("--only", default="startup,memory,writes,instructions,idle,metronome")
    parser.add_argument("--programs", help="comma-separated names (prefixes) of the programs to measure")
    parser.add_argument("--runs", type=int, default=5, help="interleaved runs of every figure")
    parser.add_argument("--starts", type=int, default=10, help="starts in one run of the start-up time")
    parser.add_argument("--seconds", type=float, default=10, help="idle time in a lesson")
    parser.add_argument("--keep", help="keep the callgrind outputs in this directory")
    parser.add_argument("--split", action="store_true", help="print tukej's per-function split of a key")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--rows", type=int, default=25, help="terminal rows: 33 shows tukej's keyboard map")
    parser.add_argument("--hide-map", action="store_true", help="press F9 in the lesson: the map hidden")
    parser.add_argument("--map-rows", type=int, default=33,
                        help="terminal rows of the second tukej and floor measured on the key path (the map shown)")
    args = parser.parse_args()
    install_packages()
    wanted = args.only.split(",")
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="tukej-bench-") as directory:
        programs = set_up_programs(os.path.abspath(args.tukej), directory, args.rows, args.hide_map, args.map_rows)
        # A binary just built or copied (tukej, typespeed's copy, the floor) is dirty in the page
        # cache, which smaps counts as private: written out first, its pages are the file's like
        # any library's.
        os.sync()
        if args.programs:
            prefixes = args.programs.split(",")
            programs = [p for p in programs if any(p.name.startswith(prefix) for prefix in prefixes)]
        figures = {p.name: {} for p in programs}
        floors = []
        for run in range(args.runs):
            for what in wanted:
                for program in programs:
                    if program.measures is not None and what not in program.measures:
                        continue
                    if what in KEY_PATH and program.name.startswith("tukej") and "SOUND=off" not in program.name:
                        continue
                    if what == "metronome" and program.name not in METRONOME:
                        continue  # the peers have none; the tick thread's work is the same with sound
                    print(f"run {run + 1}: {what} of {program.name} ...", file=sys.stderr, flush=True)
                    if what == "startup":
                        result = measure_startup(program, args.starts)
                    elif what == "memory":
                        result = measure_memory(program)
                    elif what == "writes":
                        result = measure_writes(program)
                    elif what == "instructions":
                        result = measure_instructions(program, args.keep, run)
                    elif what == "idle":
                        result = measure_idle(program, args.seconds)
                    else:
                        result = measure_idle(program, args.seconds, metronome=True)
                    for key, value in result.items():
                        figures[program.name].setdefault(f"{what}: {key}", []).append(value)
            if "startup" in wanted:
                floors.append(startup_floor(args.starts))

    report(figures, floors)
    if args.split and args.keep:
        for program in ("tukej (TUKEJ_SOUND=off)", f"tukej (TUKEJ_SOUND=off) {args.map_rows}"):
            name = slug(program)
            single, double = (os.path.join(args.keep, f"callgrind.{name}.0.{x}") for x in ("n", "2n"))
            if not os.path.exists(double):
                continue
            print(f"\nper-function split of one key of {program} (each function's own instructions, first run):")
            for function, cost in function_split(single, double, INSTRUCTION_KEYS):
                print(f"{cost:10.0f}  {function}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"figures": figures, "startup floor ms": floors}, f, indent=2)


def floor_of(name):
    """The floor program a tukej figure is held against: the one on the same terminal's height."""
    suffix = name.rsplit(" ", 1)[-1]
    return f"floor {suffix}" if suffix.isdigit() else "floor"


def report(figures, floors):
    print(f"{'figure':42} {'program':38} {'min':>10} {'median':>10} {'max':>10} {'peer':>6} {'floor':>6}")
    keys = []
    for values in figures.values():
        keys += [k for k in values if k not in keys]
    for key in keys:
        peers = [statistics.median(figures[p][key]) for p in PEERS if key in figures.get(p, {})]
        best = min(peers) if peers else None
        for name, values in figures.items():
            if key not in values:
                continue
            series = values[key]
            middle = statistics.median(series)
            tukej = name.startswith("tukej")
            ratio = f"{middle / best:.2f}" if best and tukej else ""
            floor = figures.get(floor_of(name), {}).get(key)
            floor_ratio = f"{middle / statistics.median(floor):.2f}" if tukej and floor and statistics.median(floor) else ""
            print(f"{key:42} {name:38} {min(series):10.4g} {middle:10.4g} {max(series):10.4g} {ratio:>6} {floor_ratio:>6}")
    if floors:
        print(f"start-up floor of the method (/bin/echo by the same method): {statistics.median(floors):.2f} ms")


if __name__ == "__main__":
    main()
