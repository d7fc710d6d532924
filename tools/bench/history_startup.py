#!/usr/bin/env python3
"""Start-up of the real tukej to its menu with the learner's history off, empty, and of 10,000
records: exec until "KONEC programu" of the menu arrives on a pseudo-terminal (pty_session.py),
the three kinds started in turn so that the machine's drift falls on all alike; median, min, max.

    tools/bench/history_startup.py --tukej build/release/bin/tukej [--starts 40] [--records 10000]
"""

import argparse
import os
import signal
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession  # noqa: E402

RECORD = "2026-03-01T18:40:05+01:00\tqwertz\tlesson\t{lesson}\t312\t1500\t1620\t33\t182\t9780\tř:5:r,ů:3:u,ě:2:e\n"


def write_history(state, records):
    folder = os.path.join(state, "tukej")
    os.makedirs(folder, mode=0o700)
    with open(os.path.join(folder, "history.tsv"), "w", encoding="utf-8") as f:
        f.write("# tukej historie, verze 2\n")
        for i in range(records):
            f.write(RECORD.format(lesson=i % 44 + 1))


def start_up_ms(tukej, env):
    session = PtySession([tukej], env={"TUKEJ_SOUND": "off", **env})
    arrived = session.wait_for("KONEC programu", 10)
    os.kill(session.pid, signal.SIGTERM)
    os.waitpid(session.pid, 0)
    return (arrived - session.exec_time) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tukej", default="build/release/bin/tukej")
    parser.add_argument("--starts", type=int, default=40)
    parser.add_argument("--records", type=int, default=10000)
    args = parser.parse_args()
    tukej = os.path.abspath(args.tukej)
    with tempfile.TemporaryDirectory(prefix="tukej-history-startup-") as directory:
        empty, full = os.path.join(directory, "empty"), os.path.join(directory, "full")
        os.makedirs(empty)
        write_history(full, args.records)
        kinds = {
            "history off": {"TUKEJ_HISTORY": "off", "XDG_STATE_HOME": empty},
            "history empty": {"XDG_STATE_HOME": empty},
            f"{args.records} records": {"XDG_STATE_HOME": full},
        }
        times = {name: [] for name in kinds}
        for _ in range(args.starts):
            for name, env in kinds.items():
                times[name].append(start_up_ms(tukej, env))
    base = statistics.median(times["history off"])
    for name, values in times.items():
        median = statistics.median(values)
        print(f"{name:16} median {median:6.2f} ms  min {min(values):6.2f}  max {max(values):6.2f}  "
              f"x{median / base:.3f} of off")


if __name__ == "__main__":
    main()
