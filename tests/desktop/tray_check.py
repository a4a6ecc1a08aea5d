#!/usr/bin/env python3
"""`tavimor --tray`, as the autostart entry starts it at login where there is
no systemd user session: under Xvfb with a real tray (trayer), the program
puts its icon in the tray and keeps its window hidden; with no tray, it
shows its window after all, so that the owner is never left with nothing.

tray_check.py PROGRAM. Exits 77 (skipped) when Xvfb, trayer or xwininfo is
missing."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
missing = [t for t in ["Xvfb", "trayer", "xwininfo"] if not shutil.which(t)]
if missing:
    print("skip: not installed:", " ".join(missing))
    sys.exit(77)

work = tempfile.mkdtemp(prefix="tavimor-tray-")
app = os.path.join(work, "app")
os.makedirs(os.path.join(app, "data"))
shutil.copy(PROGRAM, os.path.join(app, "tavimor"))
env = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=work,
           XDG_CONFIG_HOME=os.path.join(work, "config"))
env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # the tray as X11 has it, nothing else
procs, failures = [], []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def start(args):
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    procs.append(p)
    return p


def windows():
    """(depth, name, class, width, mapped) of every window of the display."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env, capture_output=True,
                          text=True, timeout=10).stdout
    out = []
    for line in tree.splitlines():
        m = re.match(r'^(\s*)(0x[0-9a-f]+) "([^"]*)": \(([^)]*)\)\s+(\d+)x(\d+)', line)
        if m:
            out.append((len(m.group(1)), m.group(2), m.group(3), m.group(4), int(m.group(5))))
    return out


def program_windows(wait_for):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        ours = [w for w in windows() if '"tavimor"' in w[3]]
        if wait_for(ours):
            return ours
        time.sleep(0.2)
    return [w for w in windows() if '"tavimor"' in w[3]]


def viewable(window_id):
    info = subprocess.run(["xwininfo", "-id", window_id], env=env, capture_output=True,
                          text=True, timeout=10).stdout
    return "IsViewable" in info


try:
    # Xvfb picks a display no other test holds, and says which.
    read_end, write_end = os.pipe()
    procs.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=[write_end]))
    os.close(write_end)
    env["DISPLAY"] = ":" + os.fdopen(read_end).readline().strip()
    tray = start(["trayer", "--expand", "false"])
    time.sleep(1.5)

    program = start([os.path.join(app, "tavimor"), "--tray"])
    ours = program_windows(lambda ws: any(w[4] < 64 for w in ws))
    icons = [w for w in ours if w[4] < 64]
    check(len(icons) == 1 and icons[0][0] > 5, "the icon is in the tray: %s" % ours)
    check(not any(w[4] >= 400 and viewable(w[1]) for w in ours),
          "the window stays hidden: %s" % ours)
    program.terminate()
    program.wait(10)

    # No tray on the desktop: the window shows.
    tray.terminate()
    tray.wait(10)
    time.sleep(0.5)
    program = start([os.path.join(app, "tavimor"), "--tray"])
    ours = program_windows(lambda ws: any(w[4] >= 400 and viewable(w[1]) for w in ws))
    check(any(w[4] >= 400 and viewable(w[1]) for w in ours),
          "with no tray, the window shows: %s" % ours)
    program.terminate()
    program.wait(10)
finally:
    for p in reversed(procs):
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
    shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit(1)
print("the tray start as expected")
