#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# every test. The exit status is the tests'.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
sk_install_missing
sk_build build/test -DCMAKE_BUILD_TYPE=Debug -DSK_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DSK_BUILD_BENCH_PROGRAMS=OFF -DSK_PCH=ON
cd build/test
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
