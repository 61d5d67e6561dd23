#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tavex on the bundled seasons.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
tavex_install_packages
tavex_build
exec build/tavex "$@"
