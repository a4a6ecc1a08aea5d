#!/usr/bin/env python3
"""The program started on one processor, where a thread it starts before the
application object (the folder's early reads) can run before the main thread
goes on. Qt takes the first thread that uses it for the program's main thread;
the application object must still be made on the thread that runs main, or
Qt says so and events meant for the window go astray.

main_thread_check.py PROGRAM. Exits 77 (skipped) where a process can't be held
to one processor."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
STARTS = 20
if not hasattr(os, "sched_setaffinity"):
    print("skip: a process can't be held to one processor here")
    sys.exit(77)
one = {min(os.sched_getaffinity(0))}

work = tempfile.mkdtemp(prefix="tavimor-main-thread-")
failures = []
try:
    app = os.path.join(work, "app")
    data = os.path.join(app, "data")
    os.makedirs(data)
    shutil.copy(PROGRAM, os.path.join(app, "tavimor"))
    # Records for the early reads, as the program writes them.
    with open(os.path.join(data, "dog_profile.csv"), "wb") as f:
        f.write(b"name,Biscuit\r\nbreed,Labrador\r\n")
    with open(os.path.join(data, "glucose_readings.csv"), "wb") as f:
        f.write(b"date,time,value,unit,context,note,curve\r\n"
                b"2026-01-05,07:30,6.0,mmol/L,Pre-injection (fasting),,\r\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=work, XDG_RUNTIME_DIR=work,
               XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_DATA_HOME=os.path.join(work, "share"))
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    for start in range(STARTS):
        # As at a first start, the lock file made afresh: the threads' race
        # was lost most often so.
        lock = os.path.join(data, ".tavimor.lock")
        if os.path.exists(lock):
            os.remove(lock)
        p = subprocess.Popen([os.path.join(app, "tavimor")], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, preexec_fn=lambda: os.sched_setaffinity(0, one))
        time.sleep(1.0)
        running = p.poll() is None
        p.terminate()
        try:
            _, err = p.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            p.kill()
            _, err = p.communicate()
        said = err.decode("utf-8", "replace")
        if not running:
            failures.append(f"start {start + 1}: the program ended by itself:\n{said}")
        if "not created in the main() thread" in said:
            failures.append(f"start {start + 1}: {said.strip()}")
finally:
    shutil.rmtree(work, ignore_errors=True)

for f in failures:
    print("FAIL:", f)
print(f"{STARTS} starts on one processor, {len(failures)} failed")
sys.exit(1 if failures else 0)
