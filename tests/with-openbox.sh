#!/bin/sh
# Runs a command on the current X display with openbox managing its windows, as a desktop
# would: frames with captions, stacking, focus. The window manager is stopped afterwards and the
# command's exit status returned; the command itself waits for the frames to appear.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
