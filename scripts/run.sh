#!/usr/bin/env bash
# Installs what is needed, builds pathorama.exe for Windows and starts it
# under Wine, in Chinese (zh_CN.UTF-8, whatever the shell's locale: the
# program's texts are Chinese). Extra arguments go to pathorama.exe.
#
# Without a display it starts a virtual screen (Xvfb) of its own, prints how
# to look at it and how to start other programs on it, and leaves it running
# after Pathorama exits, until you stop it; a later run uses it again.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh

# The test command's GoogleTest is only built by it (setup.sh --tests);
# until then the tests are left out of this configuration.
tests=OFF
[ -f build/deps/gtest/lib/libgtest.a ] && tests=ON
[ -f build/windows/build.ninja ] ||
  echo "run: building pathorama.exe (the first build compiles about 170 files: about five minutes on two idle cores)"
cmake -S . -B build/windows -G Ninja --no-warn-unused-cli \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DPATHORAMA_TESTS=$tests >/dev/null
cmake --build build/windows --target pathorama

export WINEPREFIX="${WINEPREFIX:-$root/build/wineprefix}" LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
export WINEDEBUG="${WINEDEBUG:--all}"
exe="$root/build/windows/src/app/win32/pathorama.exe"
if [ -n "${DISPLAY:-}" ]; then
  exec wine "$exe" "$@"
fi

# The virtual screen: its display number, process and auth file are kept in
# build/virtual-screen, so that a later run finds it.
screen="$root/build/virtual-screen"
auth="$screen/Xauthority"
screen_runs() {
  [ -f "$screen/pid" ] && [ -s "$screen/display" ] &&
    [ "$(cat "/proc/$(cat "$screen/pid")/comm" 2>/dev/null)" = Xvfb ]
}
if screen_runs; then
  display=:$(cat "$screen/display")
  echo "run: using the virtual screen started before ($display)"
else
  echo "run: no display: starting a virtual screen (Xvfb, 1280x1024)"
  mkdir -p "$screen"
  rm -f "$screen/display" "$auth"
  (umask 077 && : >"$auth")
  cookie=$(mcookie)
  # Xvfb takes every cookie of the file, whatever display it names; the
  # clients need the entry of the number Xvfb picks (-displayfd: the first
  # free one, without a race against other servers starting).
  xauth -q -f "$auth" add :1000 . "$cookie"
  # A session of its own: the screen outlives this script and Ctrl+C.
  setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -auth "$auth" -nolisten tcp -noreset \
    3>"$screen/display" >"$screen/Xvfb.log" 2>&1 </dev/null &
  echo $! >"$screen/pid"
  for _ in $(seq 100); do
    [ -s "$screen/display" ] && break
    kill -0 "$(cat "$screen/pid")" 2>/dev/null || break
    sleep 0.1
  done
  screen_runs || { echo "run: Xvfb did not start:" >&2; cat "$screen/Xvfb.log" >&2; exit 1; }
  display=:$(head -n 1 "$screen/display")
  xauth -q -f "$auth" remove :1000
  xauth -q -f "$auth" add "$display" . "$cookie"
fi
export DISPLAY=$display XAUTHORITY=$auth

on_screen="DISPLAY=$display XAUTHORITY=$(printf %q "$auth")"
in_wine="$on_screen WINEPREFIX=$(printf %q "$WINEPREFIX") LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEDEBUG=-all"
cat <<EOF
run: Pathorama runs on the virtual screen $display (auth file $auth).
  Take a screenshot:
    $on_screen import -window root shot.png
  Start another Windows program on it (Notepad: 文件 > 打开 is an Open dialog for Ctrl+G):
    $in_wine wine notepad &
  Pop up the jump list (a second start hands it to the running program):
    $in_wine wine $(printf %q "$exe") /OpenJumpList
  The screen keeps running after Pathorama exits. Stop it and its programs with:
    WINEPREFIX=$(printf %q "$WINEPREFIX") wineserver -k; kill $(cat "$screen/pid")
EOF
status=0
wine "$exe" "$@" || status=$?
echo "run: Pathorama ended (exit code $status); the virtual screen $display still runs (kill $(cat "$screen/pid") stops it)."
exit "$status"
