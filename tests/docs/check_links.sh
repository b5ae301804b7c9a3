#!/usr/bin/env bash
# The README and the texts under docs/ link to each other and to files of the tree: every
# relative link must lead to a file or folder that exists, and every #anchor to a heading of
# the text it names, so that a moved file or a renamed section leaves no dead link. The README's
# lines, code blocks aside, stay at most 200 characters long.
#
# Anchors follow GitHub's rule: the heading's text lower-cased, links and code marks reduced to
# their text, punctuation dropped, each space a hyphen, and -1, -2... after a repeated one.
# Letters beyond ASCII are dropped here too, where GitHub keeps them: a link to a heading that
# holds one fails here rather than passing wrongly.
#
# Usage: check_links.sh SOURCE
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 SOURCE" >&2
  exit 2
fi
top=$(cd "$1" && pwd)
cd "$top"
export LC_ALL=C
shopt -s nullglob

texts=(README.md docs/*.md)
readme_line_limit=200
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The anchors of one Markdown text, one a line.
anchors() {
  awk '
    /^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
    fenced || !/^ ? ? ?##?#?#?#?#?( |$)/ { next }
    {
      text = $0
      sub(/^ *#+ */, "", text)
      sub(/ +#+ *$/, "", text)
      while (match(text, /!?\[[^]]*\]\([^)]*\)/)) {
        link = substr(text, RSTART, RLENGTH)
        sub(/^!?\[/, "", link)
        sub(/\]\(.*$/, "", link)
        text = substr(text, 1, RSTART - 1) link substr(text, RSTART + RLENGTH)
      }
      slug = tolower(text)
      gsub(/[^a-z0-9 _-]/, "", slug)
      gsub(/ /, "-", slug)
      if (slug in seen) print slug "-" seen[slug]
      else print slug
      seen[slug]++
    }' "$1"
}

# The links of one Markdown text, outside code, as LINE<tab>TARGET.
links() {
  awk '
    /^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
    fenced { next }
    {
      line = $0
      gsub(/`[^`]*`/, "", line)
      if (match(line, /^ ? ? ?\[[^]]+\]: */)) {
        target = substr(line, RSTART + RLENGTH)
        sub(/ .*$/, "", target)
        print NR "\t" target
        next
      }
      while (match(line, /\]\([^)]*\)/)) {
        target = substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
        sub(/^ *</, "", target)
        sub(/>? *("[^"]*")? *$/, "", target)
        print NR "\t" target
      }
    }' "$1"
}

for text in "${texts[@]}"; do
  dir=$(dirname "$text")
  found=0
  while IFS=$'\t' read -r line target; do
    found=$((found + 1))
    # Other sites are not this check's business.
    [[ $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue
    path=${target%%#*}
    anchor=
    [[ $target == *"#"* ]] && anchor=${target#*#}
    if [[ -z $path ]]; then
      file=$text
    elif [[ $path == /* ]]; then
      file=${path#/}
    else
      file=$dir/$path
    fi
    resolved=$(realpath -m "$file")
    if [[ $resolved != "$top" && $resolved != "$top"/* ]]; then
      fail "$text:$line: $target leads out of the tree"
      continue
    fi
    if [[ ! -e $resolved ]]; then
      fail "$text:$line: $target: no such file"
      continue
    fi
    [[ -z $anchor ]] && continue
    if [[ $resolved != *.md ]]; then
      fail "$text:$line: $target: an anchor into a file that is not Markdown"
    elif ! anchors "$resolved" | grep -qxF -- "$anchor"; then
      fail "$text:$line: $target: no heading with the anchor #$anchor"
    fi
  done < <(links "$text")
  # A text that links nothing would pass whatever the links are worth: the README always has
  # some, so finding none there means the search above has stopped seeing them.
  if [[ $text == README.md && $found == 0 ]]; then
    fail "README.md: no links found"
  fi
done

# Characters, not bytes: UTF-8's continuation bytes are not counted.
while IFS=: read -r line length; do
  fail "README.md:$line: $length characters, more than $readme_line_limit"
done < <(awk -v limit="$readme_line_limit" '
  /^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
  fenced { next }
  { text = $0; gsub(/[\200-\277]/, "", text); if (length(text) > limit) print NR ":" length(text) }
' README.md)

if ((failures > 0)); then
  echo "$failures problem(s) in the links of README.md and docs/"
  exit 1
fi
echo "links of README.md and docs/*.md: all lead somewhere"
