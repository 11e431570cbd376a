#!/usr/bin/env bash
# Checks the shipped sample database as the viewer would read it: systems,
# games, entry kinds, archive contents and the side modules.
set -u
tool=$1
db=$2
# shellcheck source=tests/support/failures.sh
source "$(dirname "$0")/../support/failures.sh"

# The catalogue: every system with its module gets a tab; Dreamcast's module
# does not ship, so it is only offered for updates.
systems=$("$tool" systems "$db")
[ "$(grep -c $'\ttab' <<<"$systems")" -ge 5 ] || fail "fewer than five system tabs: $systems"
grep -qx $'Dreamcast\t-\t-\ton' <<<"$systems" || fail "Dreamcast should be listed without a tab"

# Games and entries of the system modules named by the catalogue.
modules=$("$tool" block "$db/systems.qvm" systems | awk 'toupper($0) == "ADD" { n = NR + 4 } NR == n')
games=0
entries=
for module in $modules; do
    [ -f "$db/$module" ] || continue
    games=$((games + $("$tool" games "$db/$module" | grep -vc '^!')))
    entries+=$("$tool" dump "$db/$module" | grep '^entry')$'\n'
done
[ "$games" -ge 150 ] || fail "only $games games over the systems"
for type in 1 2 3 4 5 6 7; do
    cut -f7 <<<"$entries" | grep -qx "$type" || fail "no entry of type $type"
done
for language in E G B M; do
    cut -f9 <<<"$entries" | grep -qx "$language" || fail "no entry in language $language"
done

# The file of an entry's module line as the viewer finds it: ".QVM" added to a
# name without extension, any case, in the program or the alternate folder.
module_file() {
    local name=$1
    [[ $name == *.* ]] || name=$name.qvm
    find "$db" "$db/../altdir" -maxdepth 1 -iname "$name" -print -quit
}

# Every text entry finds its block; ff7_missing shows the fallback on purpose,
# and SATCD is the module the sample leaves missing.
fallback=$("$tool" block "$db/psx.qvm" ff7_missing)
while IFS=$'\t' read -r _ game module link _ _ type _; do
    [ "$module" = satcd ] && continue
    file=$(module_file "$module")
    [ -n "$file" ] || { fail "$game: no module $module"; continue; }
    case $type in
    1 | 5 | 6 | 7)
        [ "$link" = ff7_missing ] && continue
        [ "$("$tool" block "$file" "$link")" != "$fallback" ] ||
            fail "$game: no block $link in $module"
        ;;
    2 | 3)
        listing=$("$tool" rar list "$file")
        grep -q "^$link/" <<<"$listing" || fail "$game: no folder $link in $module"
        [ "$type" = 2 ] || grep -q "^$link/index.html"$'\t' <<<"$listing" ||
            fail "$game: no $link/index.html in $module"
        ;;
    esac
done < <(grep . <<<"$entries")

# Blocks kept in an archive unpack and read like any other.
archived=0
for module in "$db"/*.qvm; do
    case $module in */lang_*) continue ;; esac # plain text, not modules
    for link in $("$tool" dump "$module" | sed -n 's/^dir\tß\([^\t]*\)\t-2\t.*/\1/p'); do
        archived=$((archived + 1))
        text=$("$tool" block "$module" "$link")
        [ -n "$text" ] && [ "$text" != "$fallback" ] || fail "archived block $link of $module"
    done
done
[ "$archived" -gt 0 ] || fail "no block kept in an archive"

# User games: USER1 names PC, USER2 names no system and so belongs to PC.
users=$("$tool" gamelist "$db" PC --filter '!USR' | grep -o 'U[12]   $' | sort -u | tr -d ' \n')
[ "$users" = U1U2 ] || fail "user games under PC come from '$users', not U1U2"

# News and support: each topic of the menu has its block; patches have four fields.
for module in NEWS.QVM SUPPORT.QVM; do
    while IFS='|' read -r caption link; do
        [ "$("$tool" block "$db/$module" "$link")" != "$fallback" ] ||
            fail "$module: topic $caption has no block $link"
    done < <("$tool" block "$db/$module" MenuIndex)
done
# The module statistics of Saturn show a module in every place: SATURN in the
# program folder, SATEXTRA in the alternate folder, SATCD missing.
places=$("$tool" stats "$db" Saturn --altmoddir "$db/../altdir" | cut -f1,2 | head -3 | tr '\t\n' ':,')
[ "$places" = " SATCD.QVM:missing, SATEXTRA.QVM:alt. dir, SATURN.QVM:yes," ] ||
    fail "Saturn's modules are not in three places: $places"
"$tool" block "$db/patchlst.qvm" Index | tail -n +2 | awk -F'|' 'NF != 4 { exit 1 }' ||
    fail "a patch line without name|file|size|date"

[ "$failures" -eq 0 ] && echo "sample database ok"
exit $((failures > 0))
