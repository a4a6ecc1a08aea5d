#!/usr/bin/env python3
"""The timer's run of the reminders (`tavimor --remind`) against a real
notification server: dunst on a session bus of the test's own, under Xvfb,
with the calls read back by dbus-monitor and the clock fixed by faketime.

reminders_check.py PROGRAM. Exits 77 (skipped) when dunst, dbus-daemon,
dbus-monitor, faketime or Xvfb is missing."""
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM = sys.argv[1]
TOOLS = ["dunst", "dunstctl", "dbus-daemon", "dbus-monitor", "Xvfb"]
missing = [t for t in TOOLS if not shutil.which(t)]
if not os.path.exists("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"):
    missing.append("libfaketime")
if missing:
    print("skip: not installed:", " ".join(missing))
    sys.exit(77)

work = tempfile.mkdtemp(prefix="tavimor-remind-")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


# A bus that starts no service by itself: the notification server is there
# only while the test runs it.
bus_conf = os.path.join(work, "bus.conf")
with open(bus_conf, "w") as f:
    f.write("""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%s</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
""" % work)
dunstrc = os.path.join(work, "dunstrc")
with open(dunstrc, "w") as f:
    f.write("[global]\n    monitor = 0\n    idle_threshold = 0\n[urgency_normal]\n    timeout = 3\n")

procs = []


def start(args, **kw):
    p = subprocess.Popen(args, **kw)
    procs.append(p)
    return p


# Xvfb picks a display no other test holds, and says which.
read_end, write_end = os.pipe()
xvfb = start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
              "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=[write_end])
os.close(write_end)
display = ":" + os.fdopen(read_end).readline().strip()
bus = start(["dbus-daemon", "--config-file=" + bus_conf, "--nofork", "--print-address"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
address = bus.stdout.readline().strip()
env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address, DISPLAY=display, TZ="Europe/London",
           QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(work, "config"),
           XDG_RUNTIME_DIR=work)
env.pop("TAVIMOR_SHOTS_NOW", None)
monitor_log = os.path.join(work, "monitor.log")
monitor = start(["dbus-monitor", "--address", address,
                 "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
                stdout=open(monitor_log, "w"), stderr=subprocess.DEVNULL)
dunst = None


def start_dunst():
    global dunst
    dunst = start(["dunst", "-config", dunstrc], env=env,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if subprocess.run(["dunstctl", "is-paused"], env=env, capture_output=True).returncode == 0:
            return
        time.sleep(0.05)
    raise SystemExit("dunst did not come up")


def stop_dunst():
    dunst.terminate()
    dunst.wait(10)


app = os.path.join(work, "app")
data = os.path.join(app, "data")
os.makedirs(data)
shutil.copy(PROGRAM, os.path.join(app, "tavimor"))

PROFILE = ("key,value\nname,Pelko\ndose,4.5\nsyringe,U-40 (recommended)\n"
           "frequency,Twice daily\ntime_am,07:30\ntime_pm,19:30\n")
SETTINGS = "key,value\nremind_before_minutes,10\nremind_missed_minutes,30\n"
DOSES_HEAD = "date,time,units,given_by,note\n"


def write(name, text):
    with open(os.path.join(data, name), "w") as f:
        f.write(text)


def folder_state():
    out = {}
    for name in sorted(os.listdir(data)):
        p = os.path.join(data, name)
        out[name] = open(p, "rb").read() if os.path.isfile(p) else None
    return out


def notifications():
    """The Notify calls so far: each a list of its strings, in order."""
    time.sleep(0.3)  # dbus-monitor writes as it reads
    calls, current = [], None
    for line in open(monitor_log, encoding="utf-8"):
        if "member=Notify" in line:
            current = []
            calls.append(current)
        elif current is not None:
            word = line.strip()
            if word.startswith("variant"):
                word = word[len("variant"):].strip()
            if word.startswith("string "):
                current.append(word[len("string "):].strip('"'))
    return calls


# The clock fixed by libfaketime itself: the faketime wrapper would wait for
# a window the run starts, too.
FAKETIME_LIB = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"


def at_time(moment):
    # A sanitized build wants its runtime first; libfaketime comes first here.
    options = os.environ.get("ASAN_OPTIONS", "")
    return dict(env, LD_PRELOAD=FAKETIME_LIB, FAKETIME="@" + moment,
                ASAN_OPTIONS=(options + ":" if options else "") + "verify_asan_link_order=0")


def remind(at, timeout=30):
    started = time.monotonic()
    r = subprocess.run([os.path.join(app, "tavimor"), "--remind"], env=at_time(at),
                       capture_output=True, text=True, timeout=timeout, cwd=work)
    return r.returncode, r.stderr, time.monotonic() - started


try:
    write("dog_profile.csv", PROFILE)
    write("app_settings.csv", SETTINGS)
    start_dunst()
    before = folder_state()

    # Ten minutes before 07:30: "due", with the dose line's words and the actions.
    rc, err, _ = remind("2027-01-04 07:22:00")
    calls = notifications()
    check(rc == 0, "due: exit status 0, got %d (%s)" % (rc, err))
    check(len(calls) == 1, "due: one notification, got %d" % len(calls))
    if calls:
        c = calls[0]
        check(c[:2] == ["Tavimor", "tavimor"], "due: the program's name and icon, got %s" % c[:2])
        check("Pelko's insulin is due at 07:30" in c, "due: the title, got %s" % c)
        check("4.5 units on a U-40 syringe, after the meal." in c, "due: the body, got %s" % c)
        check("Log dose\u2026" in c and "Open Tavimor" in c, "due: the actions, got %s" % c)
        check("desktop-entry" in c and c[c.index("desktop-entry") + 1] == "tavimor",
              "due: the desktop entry hint, got %s" % c)
    # The timer's run reads only: nothing made, nothing changed, no lock.
    check(folder_state() == before, "the run changed the data folder")

    # Thirty-five minutes after, the dose logged at 07:40: nothing.
    write("doses_given.csv", DOSES_HEAD + "2027-01-04,07:40,4.5,Sam,\n")
    rc, err, _ = remind("2027-01-04 08:05:00")
    check(rc == 0 and len(notifications()) == 1, "logged: no reminder (exit %d)" % rc)

    # Nothing logged for the morning: "not logged", and yesterday's evening
    # dose doesn't count for it.
    write("doses_given.csv", DOSES_HEAD + "2027-01-03,19:35,4.5,Sam,\n")
    rc, err, _ = remind("2027-01-04 08:05:00")
    calls = notifications()
    check(rc == 0 and len(calls) == 2, "not logged: one more notification (exit %d)" % rc)
    if len(calls) == 2:
        check("Pelko's 07:30 dose isn't logged yet" in calls[1], "not logged: title %s" % calls[1])
        check("If you aren't sure it was given, don't give another \u2014 ask your vet."
              in calls[1], "not logged: body %s" % calls[1])

    # A click on the notification opens Tavimor: the run starts the window,
    # which takes the folder's lock.
    lock = os.path.join(data, ".tavimor.lock")
    run = subprocess.Popen([os.path.join(app, "tavimor"), "--remind"],
                           env=at_time("2027-01-04 08:05:00"), cwd=work,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if len(notifications()) == 3:
            break
    subprocess.run(["dunstctl", "action", "0"], env=env, capture_output=True, timeout=10)
    check(run.wait(20) == 0, "action: the run ends with status 0")
    opened = None
    for _ in range(200):
        try:
            with open(lock) as f:
                fcntl.flock(f, fcntl.LOCK_SH | fcntl.LOCK_NB)
                fcntl.flock(f, fcntl.LOCK_UN)
        except BlockingIOError:
            opened = True
            break
        except FileNotFoundError:
            pass
        time.sleep(0.05)
    check(opened, "action: the window was opened (it holds the lock)")
    if opened:
        pid = int(open(lock).read().split()[0])
        # The window doesn't show again what the run has shown, and while
        # it is open the timer's run leaves the reminding to it.
        time.sleep(2)
        check(len(notifications()) == 3, "window: the reminder shown once, got %d"
              % len(notifications()))
        rc, err, _ = remind("2027-01-04 08:05:00")
        check(rc == 0 and len(notifications()) == 3,
              "window open: the run sends nothing (exit %d)" % rc)
        os.kill(pid, 15)
        # The window gone, the runs below are the timer's own again.
        for _ in range(400):
            try:
                with open(lock) as f:
                    fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
                    fcntl.flock(f, fcntl.LOCK_UN)
                break
            except BlockingIOError:
                time.sleep(0.05)

    # An unreadable profile: nothing sent, the reason on stderr.
    os.remove(os.path.join(data, "dog_profile.csv"))
    os.mkdir(os.path.join(data, "dog_profile.csv"))
    rc, err, _ = remind("2027-01-04 07:22:00")
    check(rc == 1 and "no reminder sent" in err and "dog_profile.csv" in err,
          "unreadable: exit 1 with the reason, got %d %r" % (rc, err))
    os.rmdir(os.path.join(data, "dog_profile.csv"))
    write("dog_profile.csv", PROFILE)

    # No notification server on the bus: told on stderr, and soon.
    stop_dunst()
    rc, err, took = remind("2027-01-04 07:22:00")
    check(rc == 1 and "couldn't be shown" in err, "no server: exit 1, got %d %r" % (rc, err))
    check(took < 10, "no server: the run ended in %.1f s" % took)

    # No data folder at all: nothing to remind of, and nothing made.
    shutil.rmtree(data)
    rc, err, _ = remind("2027-01-04 07:22:00")
    check(rc == 0 and not os.path.exists(data), "no folder: exit 0 and none made (%d)" % rc)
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
print("all reminder runs as expected")
