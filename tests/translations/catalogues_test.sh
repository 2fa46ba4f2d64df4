#!/usr/bin/env bash
# Every catalogue named in po/LINGUAS translates every text the game marks, with nothing fuzzy,
# and the template holds every mark in the sources: a text marked since the catalogues were
# written shows up here as missing from them, not as English on a German screen.
# Usage: catalogues_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

cd "$source_dir"
mapfile -t marked < <(find Tessaly -name '*.cpp' -o -name '*.h' | sort)
# The same extraction as the pot target's, into a template of this checkout's marks.
xgettext --force-po --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr \
    --keyword=TrIn:1c,2 --keyword=TrCount:1,2 --keyword=TrFill:1 --keyword=TrMark \
    --keyword=TrMarkIn:1c,2 -o "$work/code.pot" "${marked[@]}"
xgettext --force-po --from-code=UTF-8 -o "$work/desktop.pot" \
    packaging/com.kestrow.Tessaly.desktop packaging/com.kestrow.Tessaly.metainfo.xml
msgcat --use-first -o "$work/marks.pot" "$work/code.pot" "$work/desktop.pot"
if ! msgcmp --use-untranslated po/tessaly.pot "$work/marks.pot" 2> "$work/stale"; then
    echo "po/tessaly.pot lacks texts marked in the sources (cmake --build build --target pot):"
    cat "$work/stale"
    status=1
fi

languages="$(grep -v '^#' po/LINGUAS | tr -s ' \t' '\n' | sed '/^$/d')"
if [ -z "$languages" ]; then
    echo "po/LINGUAS names no language"
    exit 1
fi
for language in $languages; do
    catalogue="po/$language.po"
    if ! statistics="$(msgfmt --check --statistics -o /dev/null "$catalogue" 2>&1)"; then
        echo "$catalogue: msgfmt --check refuses it:"
        echo "$statistics"
        status=1
        continue
    fi
    if grep -Eq 'fuzzy|untranslated' <<< "$statistics"; then
        echo "$catalogue: $statistics"
        status=1
    fi
    # Every text of the sources, not only those of an older template.
    if ! msgcmp "$catalogue" "$work/marks.pot" 2> "$work/missing"; then
        echo "$catalogue lacks texts the sources mark:"
        cat "$work/missing"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "Every catalogue translates every marked text: $(echo $languages)"
exit "$status"
