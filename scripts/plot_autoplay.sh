#!/usr/bin/env bash
# Installs matplotlib if it is missing, then plots autoplay reports (tools/autoplay_plot/plot_autoplay.py):
#     scripts/plot_autoplay.sh REPORT.csv... --out FILE.png
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/deps.sh" plot
# Debian's python3, the one its matplotlib is for, whatever python3 comes first on PATH.
exec /usr/bin/python3 "$here/tools/autoplay_plot/plot_autoplay.py" "$@"
