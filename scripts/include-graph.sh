#!/usr/bin/env bash
# The include graph of src/'s folders: how many #include lines of each folder name a file of
# another, and whether each edge goes down the layers.
#   scripts/include-graph.sh           print the graph
#   scripts/include-graph.sh --check   print only the edges against the layers and the cycles
#                                      inside one_way_folders; exit 1 if any
#
# The layers, lowest first; a folder may include its own files and those of lower layers only:
#   runtime (platform/, platform/raster/)
#   frontend (platform/frontend/), art (art/)
#   desktop (platform/desktop/), web (platform/web/): like the runtime, nothing of art or the game
#   core < field < fx < hud < levels < menus < root   (the game; each may use the runtime and art)
#   bot (a player of the levels, through the game's kinds)
#   app (the command line, the driver, the mains)
#   check (the invariant checker and the soak's monkey: test and soak builds only)
#
# Inside the folders of one_way_folders the files are one-way too: a kind's header and source
# count as one (field/player.hpp and field/player.cpp are "player"), and no two of them may
# reach each other through their includes. A lower file that must reach a higher one does it
# through a small header of its own (field/falling_piece.hpp), defined by the higher file.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-}
one_way_folders="core field fx hud levels menus"
status=0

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
    }' | sort -k2 || status=1

# The files of one folder: an edge from each file's name (without .hpp or .cpp) to each file of
# the same folder it includes; a cycle is a pair of names that reach each other.
for folder in $one_way_folders; do
  grep -rHn "^#include \"$folder/" "src/$folder" --include='*.cpp' --include='*.hpp' |
    awk -v mode="$mode" -v folder="$folder" '
      function stem(path) { sub(/^.*\//, "", path); sub(/\.(cpp|hpp)$/, "", path); return path }
      {
        file = $0; sub(/:.*/, "", file)
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
        from = stem(file); to = stem(inc)
        if (from == to) next
        nodes[from] = 1; nodes[to] = 1
        if (!((from, to) in reach)) { reach[from, to] = 1; by[from, to] = file }
      }
      END {
        for (k in nodes) for (i in nodes) if ((i, k) in reach) for (j in nodes)
          if ((k, j) in reach) reach[i, j] = 1
        n = 0
        for (a in nodes) {
          if (a in seen) continue
          members = ""; links = ""
          for (b in nodes) {
            if (a == b || !((a, b) in reach) || !((b, a) in reach)) continue
            members = members " " b; seen[b] = 1
          }
          if (members == "") continue
          seen[a] = 1; members = a members; n++
          split(members, m, " ")
          for (i in m) for (j in m) if ((m[i], m[j]) in by) links = links "\n      " m[i] " -> " m[j] " (" by[m[i], m[j]] ")"
          printf "  src/%s: THESE FILES USE EACH OTHER: %s%s\n", folder, members, links
        }
        if (mode != "--check" && n == 0) printf "  src/%s: its files include one another one way\n", folder
        if (n > 0) exit 1
      }' || status=1
done
exit $status
