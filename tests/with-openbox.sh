#!/bin/sh
# Runs a command on the current X display with openbox managing its windows, as a desktop
# would: frames with captions, stacking, focus. The window manager is stopped afterwards and the
# command's exit status returned; the command itself waits for the frames to appear.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# A window mapped before the window manager runs is never activated by it, so the command starts
# once openbox has announced itself on the root window (bounded: 10 s at most).
i=0
while [ "$i" -lt 100 ] &&
  ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  sleep 0.1
  i=$((i + 1))
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
