# Sourced by the scripts that need an X display when there is none (bash).
#
# start_xvfb: starts Xvfb on the first free display from :90 on, exports DISPLAY (and
# XENVIRONMENT, see x-resources) and sets xvfb_pid; another process may take the same number
# at the same moment, so a display that fails to come up is skipped. stop_xvfb ends it again.

xvfb_pid=""

start_xvfb() {
  local number tries
  for number in $(seq 90 189); do
    [[ ! -e /tmp/.X11-unix/X$number && ! -e /tmp/.X$number-lock ]] || continue
    Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 50); do
      if [[ -S /tmp/.X11-unix/X$number ]]; then
        export DISPLAY=:$number
        XENVIRONMENT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/x-resources
        export XENVIRONMENT
        echo "Virtual display $DISPLAY" >&2
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.2
    done
    stop_xvfb
  done
  echo "Could not start Xvfb" >&2
  return 1
}

stop_xvfb() {
  [[ -n $xvfb_pid ]] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
}
