#!/usr/bin/env bash
# The maintainer's map in src/README.md names files that exist: every `folder/file` it names
# (a pattern such as `plot/grid.*` too) is a file of src/ or of the repository.
#   bash tests/setup/map_test.sh SOURCE_DIR
set -uo pipefail
root=$1
failures=0
tick='`'
names=$(grep -oE "${tick}[a-z_]+/[A-Za-z0-9_./*-]+${tick}" "$root/src/README.md" | tr -d "$tick" | sort -u)
for name in $names; do
  name=${name%/}
  found=0
  for base in "$root/src" "$root"; do
    # The name may be a pattern: the shell expands it here.
    # shellcheck disable=SC2086
    for f in $base/$name; do [ -e "$f" ] && found=1; done
  done
  [ "$found" -eq 1 ] || { echo "FAIL: src/README.md names $name, which does not exist"; failures=$((failures + 1)); }
done
echo "map: $(wc -w <<<"$names") names, $failures failed"
[ "$failures" -eq 0 ]
