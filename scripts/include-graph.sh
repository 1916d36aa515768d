#!/usr/bin/env bash
# The include graph of src/'s folders: how many #include lines of each folder name a file of
# another, and whether each edge goes down the layers.
#   scripts/include-graph.sh           print the graph
#   scripts/include-graph.sh --check   print only the edges against the layers; exit 1 if any
#
# The layers, lowest first; a folder may include its own files and those of lower layers only:
#   runtime (platform/, platform/raster/)
#   frontend (platform/frontend/), art (art/)
#   desktop (platform/desktop/), web (platform/web/): like the runtime, nothing of art or the game
#   core < field < fx < hud < levels < menus < root   (the game; each may use the runtime and art)
#   bot (a player of the levels, through the game's kinds)
#   app (the command line, the driver, the mains)
#   check (the invariant checker and the soak's monkey: test and soak builds only)
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}

grep -rHn '^#include "' src --include='*.cpp' --include='*.hpp' |
  awk -v mode="$mode" '
    function rank(folder) {
      if (folder == "platform" || folder == "platform/raster") return 0
      if (folder == "platform/frontend" || folder == "art") return 1
      if (folder == "platform/desktop" || folder == "platform/web") return 2
      if (folder == "core") return 3
      if (folder == "field") return 4
      if (folder == "fx") return 5
      if (folder == "hud") return 6
      if (folder == "levels") return 7
      if (folder == "menus") return 8
      if (folder == "root") return 9
      if (folder == "bot") return 10
      if (folder == "app") return 11
      if (folder == "check") return 12
      return -1
    }
    function layer(folder) { return folder == "platform/raster" ? "platform" : folder }
    {
      file = $0; sub(/:.*/, "", file); sub(/^src\//, "", file)
      from = file; sub(/\/[^\/]*$/, "", from)
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
      to = inc; sub(/\/[^\/]*$/, "", to)
      if (from == to) next
      edges[from " -> " to]++
      ok = layer(from) == layer(to) || (rank(to) >= 0 && rank(from) > rank(to))
      if (rank(from) < 0 || rank(to) < 0) ok = 0
      # The runtime and the frontends include nothing but the runtime and the frontends.
      if (from ~ /^platform/ && to !~ /^platform/) ok = 0
      if (!ok) bad[from " -> " to] = bad[from " -> " to] " " file
    }
    END {
      n = 0
      for (e in edges) {
        if (mode == "--check" && !(e in bad)) continue
        printf "%4d  %s%s\n", edges[e], e, (e in bad) ? "   AGAINST THE LAYERS:" bad[e] : ""
      }
      for (e in bad) n++
      if (mode == "--check" && n > 0) exit 1
    }' | sort -k2
