#!/bin/bash
# The game's folders stand on floors (README.md's layout table, whose first column
# is the floor): a library links only libraries of lower floors, a source file
# includes only headers of its own folder or of lower floors, and neither graph has
# a cycle. Also: one library per folder, each library's sources in its own folder.
# Usage: check_layers.sh SOURCE_DIR LIBRARY_GRAPH (the graph CMake writes at configure time).
set -u
src=$1
graph=$2
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# floor and library by folder, from README's table rows "| N | `folder/` | `library` | ... |".
declare -A floor_of library_of folder_of_library
while IFS='|' read -r _ floor folder library _; do
    floor=$(echo "$floor" | tr -d ' ')
    folder=$(echo "$folder" | tr -d ' `' | sed 's#/$##')
    library=$(echo "$library" | tr -d ' `')
    [[ $floor =~ ^[0-9]+$ ]] || continue
    floor_of[$folder]=$floor
    library_of[$folder]=$library
    folder_of_library[$library]=$folder
done < "$src/README.md"
[ ${#floor_of[@]} -gt 0 ] || { echo "FAIL: no floors in README.md's layout table"; exit 1; }

# The library graph: folders, sources and links.
declare -A graph_folder_of library_count
link_edges=()
while read -r kind name value; do
    case $kind in
    library)
        graph_folder_of[$name]=$value
        library_count[$value]=$((${library_count[$value]:-0} + 1))
        [ "${library_of[$value]:-}" = "$name" ] ||
            fail "library $name of $value is not the one README.md's layout table names (${library_of[$value]:-none})"
        ;;
    source)
        folder=${graph_folder_of[$name]}
        [ "$(dirname "$value")" = "$folder" ] || fail "$name builds $value, which is not in its folder $folder"
        ;;
    link)
        link_edges+=("$name $value")
        ;;
    esac
done < "$graph"
for folder in "${!floor_of[@]}"; do
    [ "${library_count[$folder]:-0}" = 1 ] ||
        fail "$folder has ${library_count[$folder]:-0} libraries instead of one"
done

for edge in "${link_edges[@]}"; do
    read -r from to <<< "$edge"
    from_folder=${graph_folder_of[$from]:-}
    to_folder=${graph_folder_of[$to]:-}
    [ -n "$from_folder" ] && [ -n "$to_folder" ] || continue
    [ "${floor_of[$to_folder]}" -lt "${floor_of[$from_folder]}" ] ||
        fail "$from (floor ${floor_of[$from_folder]}) links $to (floor ${floor_of[$to_folder]})"
done
if ! printf '%s\n' "${link_edges[@]}" | tsort > /dev/null 2> /tmp/layers.$$; then
    fail "the library graph has a cycle: $(tr '\n' ' ' < /tmp/layers.$$)"
fi

# The include graph, folder by folder.
folder_of_file() {
    case $1 in
    Platform/*) echo Platform ;;
    Classes/*/*) echo "$1" | cut -d/ -f1-2 ;;
    esac
}
include_edges=()
for folder in "${!floor_of[@]}"; do
    for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
        [ -e "$file" ] || continue
        while read -r header; do
            if [ -e "$src/$folder/$header" ]; then continue
            elif [ -e "$src/Classes/$header" ]; then target=Classes/$header
            elif [ -e "$src/$header" ]; then target=$header
            else continue
            fi
            to=$(folder_of_file "$target")
            [ -n "$to" ] && [ "$to" != "$folder" ] && [ -n "${floor_of[$to]:-}" ] || continue
            include_edges+=("$folder $to")
            [ "${floor_of[$to]}" -lt "${floor_of[$folder]}" ] ||
                fail "${file#"$src"/} (floor ${floor_of[$folder]}) includes $header (floor ${floor_of[$to]})"
        done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    done
done
if ! printf '%s\n' "${include_edges[@]}" | sort -u | tsort > /dev/null 2> /tmp/layers.$$; then
    fail "the include graph has a cycle: $(tr '\n' ' ' < /tmp/layers.$$)"
fi
rm -f /tmp/layers.$$

if [ $failures -gt 0 ]; then
    echo "$failures layer rule(s) broken"
    exit 1
fi
echo "layers: ${#floor_of[@]} folders on their floors, ${#link_edges[@]} links and $(printf '%s\n' "${include_edges[@]}" | sort -u | wc -l) folder includes downwards, no cycle"
