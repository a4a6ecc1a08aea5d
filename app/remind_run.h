// `tavimor --remind`: the reminders' timer run. Reads the profile, the
// settings and the dose log without taking the data folder's lock and
// without writing anything, shows the reminders that stand at that moment
// and exits. Needs no display. When a running copy holds the folder it
// leaves the reminding to that copy.
#pragma once

namespace remind_run {

// The exit status: 0 when everything standing was shown (or nothing
// stood), 1 when the records couldn't be read or the desktop couldn't
// show a reminder; the reason goes to stderr, which the journal keeps.
int run(int argc, char** argv);

} // namespace remind_run
