# Simulated radios for trying Device > Read, Write and Clone without a radio.
# Sourced by scripts/run (bash, set -euo pipefail safe).
#
#   keltra_start_simulators BUILD_DIR SAMPLE_FILE
#       starts two keltra-radio-sim processes of the sample's model: the radio
#       the sample came from, and a second radio with another serial number and
#       radio ID; exports KELTRA_CPS_PORTS with their device nodes.
#   keltra_stop_simulators
#       stops them.

KELTRA_SIM_PIDS=()
KELTRA_SIM_DIR=""
KELTRA_SIM_DEVICE=""

# Starts one simulator and sets KELTRA_SIM_DEVICE to its device node (not
# through command substitution: the simulator must be a child of this shell).
_keltra_start_one_simulator() {
  local sim="$1" out="$2"
  shift 2
  "$sim" "$@" --no-stdin >"$out" 2>"$out.log" </dev/null &
  KELTRA_SIM_PIDS+=("$!")
  local i
  for i in $(seq 1 50); do
    if [ -s "$out" ]; then
      KELTRA_SIM_DEVICE="$(head -n 1 "$out")"
      return 0
    fi
    sleep 0.1
  done
  echo "keltra-radio-sim did not start (see $out.log)" >&2
  return 1
}

keltra_start_simulators() {
  local build="$1" sample="$2"
  local sim="$build/src/tools/radio-sim/keltra-radio-sim"
  local cli="$build/src/cli/keltra-cli"
  if [ ! -x "$sim" ] || [ ! -f "$sample" ]; then
    echo "Simulated radios not started: $sim or $sample is missing." >&2
    return 0
  fi
  KELTRA_SIM_DIR="$(mktemp -d "${TMPDIR:-/tmp}/keltra-sim.XXXXXX")"

  # The second radio: the same model, another serial number and radio ID.
  local serial="" other
  if [ -x "$cli" ]; then
    serial="$("$cli" info "$sample" 2>/dev/null | sed -n 's/^serial-number: //p' || true)"
  fi
  if [ -n "$serial" ]; then
    case "$serial" in
      *9) other="${serial%?}8" ;;
      *) other="${serial%?}9" ;;
    esac
  else
    other="SIM0000002"
  fi

  local first second
  _keltra_start_one_simulator "$sim" "$KELTRA_SIM_DIR/radio-1" "$sample" || return 1
  first="$KELTRA_SIM_DEVICE"
  _keltra_start_one_simulator "$sim" "$KELTRA_SIM_DIR/radio-2" "$sample" \
    --serial "$other" --radio-id 7654321 || return 1
  second="$KELTRA_SIM_DEVICE"
  export KELTRA_CPS_PORTS="$first:$second"
  echo "Simulated radios: $first (the sample's radio${serial:+, serial $serial})," \
    "$second (serial $other, radio ID 7654321)" >&2
}

keltra_stop_simulators() {
  local pid
  for pid in "${KELTRA_SIM_PIDS[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${KELTRA_SIM_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  KELTRA_SIM_PIDS=()
  if [ -n "$KELTRA_SIM_DIR" ]; then
    rm -rf "$KELTRA_SIM_DIR"
    KELTRA_SIM_DIR=""
  fi
}
