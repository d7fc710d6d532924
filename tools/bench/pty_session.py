"""A program run on a pseudo-terminal this script owns: 80x25, keys written to the master side,
everything the program writes collected with the time it arrived (time.time(), seconds)."""

import fcntl
import os
import pty
import signal
import struct
import termios
import threading
import time


class PtySession:
    def __init__(self, argv, env=None, cwd=None, columns=80, rows=25, term="xterm-256color"):
        environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        environment.update({"TERM": term, "LANG": "C.UTF-8", "COLUMNS": str(columns), "LINES": str(rows)})
        environment.update(env or {})
        ready_read, ready_write = os.pipe()
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            # The child: the window size first, then the moment just before exec for the parent.
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            if cwd:
                os.chdir(cwd)
            os.close(ready_read)
            os.write(ready_write, repr(time.time()).encode())
            os.close(ready_write)
            try:
                os.execvpe(argv[0], argv, environment)
            finally:
                os._exit(127)
        os.close(ready_write)
        with os.fdopen(ready_read) as ready:
            self.exec_time = float(ready.read())
        self.chunks = []  # (arrival time, bytes)
        self._lock = threading.Lock()
        self._arrived = threading.Condition(self._lock)
        self._reader = threading.Thread(target=self._drain, daemon=True)
        self._reader.start()
        self.status = None

    def _drain(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            with self._arrived:
                if data:
                    self.chunks.append((time.time(), data))
                self._arrived.notify_all()
            if not data:
                return

    def output(self):
        with self._lock:
            return b"".join(data for _, data in self.chunks)

    def wait_for(self, text, timeout=20.0, since=0):
        """Waits until text (str, bytes or a compiled bytes pattern) shows in the output from byte
        offset since on; returns the arrival time of the chunk that completed it."""
        needle = text.encode() if isinstance(text, str) else text
        found = needle.search if hasattr(needle, "search") else lambda seen, since: seen.find(needle, since) >= 0
        deadline = time.time() + timeout
        with self._arrived:
            while True:
                seen = b""
                for arrived, data in self.chunks:
                    seen += data
                    if found(seen, since):
                        return arrived
                if not self._reader.is_alive() or time.time() > deadline:
                    tail = seen[-400:].decode("utf-8", "replace")
                    raise TimeoutError(f"{needle!r} did not show; last output: {tail!r}")
                self._arrived.wait(0.05)

    def send(self, data):
        os.write(self.master, data.encode() if isinstance(data, str) else data)

    def signal(self, number=signal.SIGTERM):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            pass

    def wait(self, timeout=60.0):
        """Waits for the program to end; kills it (its pid only) after timeout. Returns the status."""
        deadline = time.time() + timeout
        while True:
            done, status = os.waitpid(self.pid, os.WNOHANG)
            if done:
                self.status = os.waitstatus_to_exitcode(status)
                break
            if time.time() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
                self.status = -signal.SIGKILL
                break
            time.sleep(0.02)
        self._reader.join(2)
        os.close(self.master)
        return self.status
