#!/usr/bin/env bash
# Installs what is missing, builds, and starts the StrideKeeper desktop program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
sk_install_missing
sk_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSK_BUILD_TESTS=OFF -DSK_PCH=ON
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "No display found: the desktop program needs one. Use the command-line tool instead: build/release/src/cli/stridekeeper-cli --help"
  exit 1
fi
exec build/release/src/gui/stridekeeper "$@"
