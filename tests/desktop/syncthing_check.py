#!/usr/bin/env python3
"""Two computers of one household, each with its own Tavimor data folder,
shared through two real Syncthing instances on this machine (loopback only:
no discovery, relays or NAT traversal; the devices introduced by their IDs
and the folder made through the REST API, so it keeps Syncthing's default
conflict copies).

- A dose logged on one computer reaches the other, whose guard then finds it.
- With syncing paused on both, each side logs a dose and a reading and edits
  the profile; once resumed, Syncthing leaves conflict copies, each side's
  Tavimor merges them, and both folders end with the same rows: every row of
  both sides, and the profile question told.

syncthing_check.py HOUSEHOLD_TOOL. Exits 77 (skipped) when Syncthing is not
installed. Every wait is bounded; both instances are stopped by their
process ids."""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request
import xml.etree.ElementTree as ET

TOOL = sys.argv[1]
COPY = re.compile(r"^[^.].*\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7}\.csv$")
if not shutil.which("syncthing"):
    print("skip: syncthing is not installed")
    sys.exit(77)

work = tempfile.mkdtemp(prefix="tavimor-household-")
procs, failures = [], []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


_held = []


def free_port():
    """A port no other is using; the socket is held until every port is
    chosen, so no two of them are the same."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    _held.append(s)
    return s.getsockname()[1]


def wait_for(what, test, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if test():
                return True
        except Exception:  # noqa: BLE001 - an instance still starting
            pass
        time.sleep(0.5)
    print("timed out waiting for", what)
    return False


class Computer:
    def __init__(self, name):
        self.name = name
        self.home = os.path.join(work, name, "syncthing")
        self.app = os.path.join(work, name, "Tavimor")
        self.data = os.path.join(self.app, "data")
        os.makedirs(self.data)
        self.gui, self.listen = free_port(), free_port()
        self.key = "tavimor-test-" + name
        out = subprocess.run(["syncthing", "generate", "--home=" + self.home,
                              "--no-default-folder", "--skip-port-probing"],
                             capture_output=True, text=True, timeout=60)
        self.id = re.search(r"Device ID: ([A-Z0-9-]{63})", out.stdout + out.stderr).group(1)
        # Loopback only, found by address alone, reconnecting within seconds.
        conf = os.path.join(self.home, "config.xml")
        tree = ET.parse(conf)
        options = tree.getroot().find("options")
        for tag, value in [("globalAnnounceEnabled", "false"), ("localAnnounceEnabled", "false"),
                           ("relaysEnabled", "false"), ("natEnabled", "false"),
                           ("reconnectionIntervalS", "2"), ("urAccepted", "-1"),
                           ("autoUpgradeIntervalH", "0"), ("startBrowser", "false"),
                           ("crashReportingEnabled", "false")]:
            el = options.find(tag)
            if el is None:
                el = ET.SubElement(options, tag)
            el.text = value
        for el in options.findall("listenAddress"):
            options.remove(el)
        ET.SubElement(options, "listenAddress").text = "tcp://127.0.0.1:%d" % self.listen
        tree.write(conf)

    def start(self):
        env = dict(os.environ, STNOUPGRADE="1", STNORESTART="1", HOME=os.path.join(work, self.name))
        self.proc = subprocess.Popen(
            ["syncthing", "serve", "--home=" + self.home, "--no-browser", "--no-restart",
             "--gui-address=127.0.0.1:%d" % self.gui, "--gui-apikey=" + self.key],
            env=env, stdout=open(os.path.join(work, self.name + ".log"), "w"),
            stderr=subprocess.STDOUT)
        procs.append(self.proc)
        return wait_for(self.name + "'s REST API", lambda: self.rest("GET", "/rest/system/ping"), 60)

    def rest(self, method, path, body=None):
        req = urllib.request.Request("http://127.0.0.1:%d%s" % (self.gui, path), method=method,
                                     headers={"X-API-Key": self.key,
                                              "Content-Type": "application/json"},
                                     data=None if body is None else json.dumps(body).encode())
        with urllib.request.urlopen(req, timeout=10) as r:
            text = r.read().decode()
            return json.loads(text) if text.strip() else True

    def share_with(self, other):
        self.rest("POST", "/rest/config/devices",
                  {"deviceID": other.id, "name": other.name,
                   "addresses": ["tcp://127.0.0.1:%d" % other.listen]})
        self.rest("POST", "/rest/config/folders",
                  {"id": "tavimor", "label": "Tavimor", "path": self.data,
                   "devices": [{"deviceID": self.id}, {"deviceID": other.id}],
                   "fsWatcherEnabled": True, "fsWatcherDelayS": 1, "rescanIntervalS": 5})

    def connected(self, other):
        return self.rest("GET", "/rest/system/connections")["connections"][other.id]["connected"]

    def scan(self):
        self.rest("POST", "/rest/db/scan?folder=tavimor")

    def tavimor(self, *args):
        r = subprocess.run([TOOL, self.app] + list(args), capture_output=True, text=True,
                           timeout=60)
        if r.returncode != 0:
            raise SystemExit("%s: %s failed: %s" % (self.name, args, r.stderr))
        return r.stdout.strip()

    def read(self, name):
        path = os.path.join(self.data, name)
        return open(path, "rb").read() if os.path.exists(path) else b""

    def copies(self):
        # The conflict copies the program merges. A copy merged away on one
        # side while the other was fetching it leaves that side's Syncthing
        # with a hidden partial download (".syncthing.NAME.tmp"), which
        # Syncthing keeps to itself: that is not a copy waiting.
        return sorted(n for n in os.listdir(self.data) if COPY.match(n))


def lines(data):
    return [l for l in data.decode().splitlines() if l]


try:
    one, two = Computer("one"), Computer("two")
    computers = [one, two]
    profile = "name,Pelko\r\ninsulin_type,Twice a day, with meals\r\n".replace(
        "Twice a day, with meals", '"Twice a day, with meals (Caninsulin, Vetsulin, and similar)"')
    profile += "dose,4.5\r\nfrequency,Twice daily\r\ntime_am,07:30\r\ntime_pm,19:30\r\n"
    with open(os.path.join(one.data, "dog_profile.csv"), "w", newline="") as f:
        f.write(profile)
    # Each computer keeps its lock and unfinished saves to itself.
    for c in (one, two):
        os.makedirs(os.path.join(c.data, ".stfolder"), exist_ok=True)
        told = c.tavimor("keep-private")
        check("folder Syncthing shares" in told, "%s: the sharing told: %r" % (c.name, told))
        check("/.tavimor.lock" in open(os.path.join(c.data, ".stignore")).read(),
              "%s: the lock kept out of the sharing" % c.name)
    for s in _held:
        s.close()
    check(one.start() and two.start(), "both instances answer")
    one.share_with(two)
    two.share_with(one)
    check(wait_for("the two devices to connect", lambda: one.connected(two) and two.connected(one),
                   90), "the devices connect on loopback")
    check(wait_for("the profile to reach two", lambda: two.read("dog_profile.csv") == profile.encode(),
                   60), "the profile reaches the second computer")

    # A dose logged on one: the other's guard finds it.
    check(one.tavimor("log-dose", "2027-01-04", "07:31", "Sam") == "logged", "one logs a dose")
    check(wait_for("the dose to reach two", lambda: b"07:31" in two.read("doses_given.csv"), 60),
          "the dose reaches the second computer")
    check(two.tavimor("already-given", "2027-01-04", "07:45") == "already given 2027-01-04 07:31 Sam",
          "the second computer's guard finds the first computer's dose")

    # Both paused: each side changes the same files.
    for c in (one, two):
        c.rest("POST", "/rest/system/pause")
    time.sleep(1)
    one.tavimor("log-dose", "2027-01-04", "19:30", "Sam")
    one.tavimor("add-reading", "2027-01-04", "12:00", "6.1")
    one.tavimor("set-profile", "dose", "5")
    time.sleep(1.2)  # the second computer's profile is the newer one
    two.tavimor("log-dose", "2027-01-04", "19:34", "Alex")
    two.tavimor("add-reading", "2027-01-04", "13:00", "7.2")
    two.tavimor("set-profile", "time_pm", "20:00")
    for c in (one, two):
        c.scan()
    time.sleep(2)
    for c in (one, two):
        c.rest("POST", "/rest/system/resume")

    # Syncthing keeps the losing sides as conflict copies; each Tavimor merges
    # what it finds, until nothing is left to merge and both folders agree.
    told = []
    names = ["doses_given.csv", "glucose_readings.csv", "dog_profile.csv"]

    def settled():
        for c in (one, two):
            if c.copies():
                told.append(c.tavimor("merge"))
        return (not one.copies() and not two.copies()
                and all(one.read(n) == two.read(n) for n in names)
                and b"19:34" in one.read("doses_given.csv")
                and b"19:30" in two.read("doses_given.csv")
                and b"13:00" in one.read("glucose_readings.csv")
                and b"12:00" in two.read("glucose_readings.csv"))

    check(wait_for("both folders to converge", settled, 180), "both folders converge")
    doses = lines(one.read("doses_given.csv"))
    check(doses[1:] == ["2027-01-04,07:31,4.5,Sam,", "2027-01-04,19:30,4.5,Sam,",
                        "2027-01-04,19:34,4.5,Alex,"], "every dose of both sides: %s" % doses)
    readings = lines(one.read("glucose_readings.csv"))
    check(len(readings) == 3, "both readings: %s" % readings)
    prof = one.read("dog_profile.csv").decode()
    check("time_pm,20:00" in prof and "dose,4.5" in prof, "the newer profile kept: %r" % prof)
    all_told = "\n".join(told)
    check("Dose (units): the other said \u201c5\u201d" in all_told,
          "the profile question told: %r" % all_told)
    check(not any(os.path.exists(os.path.join(c.data, ".tavimor.lock")) for c in (one, two)),
          "no lock file was shared")
    kept = [n for c in (one, two) if os.path.isdir(os.path.join(c.data, "merged"))
            for n in os.listdir(os.path.join(c.data, "merged"))]
    check(kept, "the merged copies are kept")
except BaseException:
    failures.append("stopped by an error")
    raise
finally:
    for p in procs:
        if p.poll() is None:
            p.terminate()
            try:
                p.wait(15)
            except subprocess.TimeoutExpired:
                p.kill()
    if failures:
        for c in [c for c in globals().get("computers", [])]:
            print("== %s's data folder:" % c.name, sorted(os.listdir(c.data)))
            for n in ("doses_given.csv", "glucose_readings.csv", "dog_profile.csv"):
                print("   %s: %r" % (n, c.read(n)))
        for name in ("one", "two"):
            log = os.path.join(work, name + ".log")
            if os.path.exists(log):
                print("== the last of %s's Syncthing log:" % name)
                print("".join(open(log, errors="replace").readlines()[-15:]))
    if failures and os.environ.get("TAVIMOR_KEEP_HOUSEHOLD"):
        print("kept:", work)
    else:
        shutil.rmtree(work, ignore_errors=True)

if failures:
    sys.exit(1)
print("the household's two computers agree")
