#!/usr/bin/env bash
# Builds the game (installing what a fresh machine lacks) and plays every level that can be played,
# headless, printing the timeline. Extra arguments go to the player (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
gen=()
command -v ninja >/dev/null && gen=(-G Ninja)
cmake -S . -B build/play "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DTARMACLET_TESTS=OFF >/dev/null
cmake --build build/play --target tarmaclet_player -j "$(nproc)"
exec build/play/tarmaclet_player "$@"
