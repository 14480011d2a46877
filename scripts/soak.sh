#!/usr/bin/env bash
# Runs the quality gates (soak, durability, bad input) against the sanitizer build of the game.
# Without options it is the CI run; --minutes M soaks for M minutes of wall time instead.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  cat <<'TEXT'
usage: scripts/soak.sh [options]
  --minutes M        soak for M wall minutes, shared among the seeds, as much game time as fits
  --seeds A,B,...    seeds of the soak (default 1,2,3,4; with --minutes 1..8)
  --game-minutes G   game minutes per seed when --minutes is not given (default 60)
  --kills N          SIGKILLs of the durability gate (default 200)
  --only GATE        soak, durability or bad_input
  --keep             write every soak run's commands to the log folder, failed or not
  --logs DIR         where replay files go (default build/soak-logs)
  --no-build         use the binaries as they are
TEXT
}

minutes="" seeds="" game_minutes="" kills="" only="" keep="" build=1 logs="build/soak-logs"
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --game-minutes) game_minutes="$2"; shift 2 ;;
    --kills) kills="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --logs) logs="$2"; shift 2 ;;
    --no-build) build=0; shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "soak.sh: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
done

jobs="$(nproc)"
if [ "$build" = 1 ]; then
  # The game under the sanitizers; the harness itself needs none and comes from the release tree.
  cmake --preset asan -DMANDATE_TESTS=OFF >/dev/null
  cmake --build build/asan -j "$jobs" --target mandate
  cmake --preset release -DMANDATE_TESTS=ON >/dev/null
  cmake --build build/release -j "$jobs" --target mandate mandate_tests
fi

case "$only" in
  "") filter='Soak*:Durability*:*BadSave*:BadInput*' ;;
  soak) filter='Soak*' ;;
  durability) filter='Durability*' ;;
  bad_input) filter='*BadSave*:BadInput*' ;;
  *) echo "soak.sh: --only takes soak, durability or bad_input" >&2; exit 2 ;;
esac

mkdir -p "$logs"
export MANDATE_SOAK_BINARY="$PWD/build/asan/app/mandate"
export MANDATE_SOAK_LOG_DIR="$(cd "$logs" && pwd)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_AUDIODRIVER=dummy
if [ -n "$minutes" ]; then
  export MANDATE_SOAK_WALL_SECONDS="$((minutes * 60))"
  export MANDATE_SOAK_UNTIL_WALL=1
  export MANDATE_SOAK_SEEDS="${seeds:-1,2,3,4,5,6,7,8}"
else
  [ -n "$seeds" ] && export MANDATE_SOAK_SEEDS="$seeds"
  [ -n "$game_minutes" ] && export MANDATE_SOAK_GAME_MINUTES="$game_minutes"
fi
[ -n "$kills" ] && export MANDATE_DURABILITY_KILLS="$kills"
[ -n "$keep" ] && export MANDATE_SOAK_KEEP_COMMANDS=1
exec build/release/tests/mandate_tests --gtest_filter="$filter"
