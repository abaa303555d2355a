#!/usr/bin/env bash
# Finishes the web page's folder once everything else is in it: puts the
# manifest's icons into icons/ (the maskable one made here with ImageMagick),
# names the program (ordelin-core.js and .wasm as linked) after a digest of
# it, in index.html too, writes into index.html the style sheet and the
# scripts it marks data-written-in, and (into its element #site-files) the
# names of every file of the folder (the page takes them for the program's
# files before it fetches them, with no request of its own), then
# the service worker sw.js from app/web/site/sw.js with the files
# it keeps at install (FILES), those it keeps once first fetched (ON_DEMAND:
# the data sets and glyph fonts of the kanji sets other than the one every
# start begins with, KanjiData*-*.txt and OrdelinKyokasho-*.ttf) and a digest
# of every name and content as its version (a new digest, a new cache).
#   scripts/web/finish-site.sh SITE_DIR
# Run it after every build of the folder (scripts/build-web.sh does); running
# it again on a finished folder writes the same index.html and sw.js.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -ne 1 ] || [ ! -f "$1/index.html" ]; then
  echo "usage: scripts/web/finish-site.sh SITE_DIR (a folder holding index.html)" >&2
  exit 2
fi
site=$(cd "$1" && pwd)

mkdir -p "$site/icons"
for size in 32 192 512; do
  cp "$repo/assets/icons/ordelin-$size.png" "$site/icons/"
done
# The maskable icon (home screens that cut icons to a circle or a rounded
# square): the icon at 352 of 512 pixels on its frame's colour, so that the
# paper and its kanji lie within the middle 80 %, which every mask keeps.
convert -size 512x512 xc:'#2b3440' \( "$repo/assets/icons/ordelin-512.png" -resize 352x352 \) \
  -gravity center -composite -strip -define png:exclude-chunks=date,time \
  "PNG32:$site/icons/.ordelin-maskable-512.png.new"
mv "$site/icons/.ordelin-maskable-512.png.new" "$site/icons/ordelin-maskable-512.png"

exec /usr/bin/python3 - "$site" "$repo/app/web/site/sw.js" <<'PY'
import fnmatch, glob, hashlib, json, os, re, sys

site, template = sys.argv[1], sys.argv[2]
# The kanji sets' files, named with the set's suffix; the folder's top only.
ON_DEMAND = ("KanjiData*-*.txt", "OrdelinKyokasho-*.ttf")


def write(name, text):
    # Written beside and then renamed, so that a server never sends half of it.
    with open(os.path.join(site, "." + name + ".new"), "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(os.path.join(site, "." + name + ".new"), os.path.join(site, name))


# The program as linked (ordelin-core.js and .wasm) takes the name
# ordelin-core-<digest of both>, in the script's own name for its .wasm as
# well; index.html names the program the folder holds.
CORE = "ordelin-core"
if os.path.exists(os.path.join(site, CORE + ".js")) and os.path.exists(os.path.join(site, CORE + ".wasm")):
    with open(os.path.join(site, CORE + ".js"), encoding="utf-8") as f:
        script = f.read()
    with open(os.path.join(site, CORE + ".wasm"), "rb") as f:
        wasm = f.read()
    if script.count(CORE + ".wasm") == 0:
        sys.exit("finish-site.sh: %s.js does not name %s.wasm" % (CORE, CORE))
    named = "%s-%s" % (CORE, hashlib.sha256(script.encode() + b"\0" + wasm).hexdigest()[:16])
    for old in glob.glob(os.path.join(site, CORE + "-*.js")) + glob.glob(os.path.join(site, CORE + "-*.wasm")):
        os.remove(old)
    write(named + ".js", script.replace(CORE + ".wasm", named + ".wasm"))
    os.replace(os.path.join(site, CORE + ".wasm"), os.path.join(site, named + ".wasm"))
    os.remove(os.path.join(site, CORE + ".js"))
cores = sorted(os.path.basename(p)[:-3] for p in glob.glob(os.path.join(site, CORE + "-*.js")))
if cores:
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        page = f.read()
    renamed = re.sub(re.escape(CORE) + r"(-[0-9a-f]{16})?\.(js|wasm)", lambda m: cores[-1] + "." + m.group(2), page)
    if renamed != page:
        write("index.html", renamed)

# The style sheet and the scripts that index.html marks data-written-in,
# written into it from their files as they now are, each keeping its file's
# name (data-href, data-src) for app/web/site/inline-refused.js: the page
# then waits for no request of theirs. Their files stay in the folder. A
# text that would end or upset its element early in the page is refused.
with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
    page = f.read()
WRITTEN = re.compile(r'<link rel="stylesheet" (?:href|data-href)="([^"]+)" data-written-in>'
                     r'|<style data-href="([^"]+)" data-written-in>.*?</style>'
                     r'|<script (?:src|data-src)="([^"]+)" data-written-in>.*?</script>', re.S)


def written_in(match):
    style, script = match.group(1) or match.group(2), match.group(3)
    name = style or script
    with open(os.path.join(site, name), encoding="utf-8") as f:
        text = f.read()
    for bad in ("</style", "</script", "<!--", "<script"):
        if bad in text.lower():
            sys.exit("finish-site.sh: %s holds %s, which would upset it in index.html" % (name, bad))
    if style:
        return '<style data-href="%s" data-written-in>\n%s</style>' % (name, text)
    return '<script data-src="%s" data-written-in>\n%s</script>' % (name, text)


with_texts = WRITTEN.sub(written_in, page)
if with_texts != page:
    write("index.html", with_texts)

# Every file but the worker itself, which the browser keeps on its own,
# written into the page as its list of the folder's files (which earlier
# builds wrote beside it as files.json: gone from a folder built anew).
if os.path.exists(os.path.join(site, "files.json")):
    os.remove(os.path.join(site, "files.json"))
files = sorted(
    os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
    for folder, _, names in os.walk(site) for name in names)
files = [name for name in files if name not in ("sw.js", ".sw.js.new")]
with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
    page = f.read()
LIST = re.compile(r'(<script type="application/json" id="site-files">)(.*?)(</script>)', re.S)
if len(LIST.findall(page)) != 1:
    sys.exit('finish-site.sh: %s/index.html has no <script type="application/json" id="site-files"> to fill in' % site)
names = json.dumps(files, ensure_ascii=False).replace("</", "<\\/")
listed = LIST.sub(lambda m: m.group(1) + names + m.group(3), page)
if listed != page:
    write("index.html", listed)
digest = hashlib.sha256()
for name in files:
    with open(os.path.join(site, name), "rb") as f:
        digest.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
version = digest.hexdigest()[:16]
later = [name for name in files if "/" not in name and any(fnmatch.fnmatchcase(name, p) for p in ON_DEMAND)]
first = [name for name in files if name not in later]

lines = {"const VERSION = 'unfinished';": "const VERSION = %s;" % json.dumps(version),
         "const FILES = [];": "const FILES = %s;" % json.dumps(first, indent=2),
         "const ON_DEMAND = [];": "const ON_DEMAND = %s;" % json.dumps(later, indent=2)}
with open(template, encoding="utf-8") as f:
    text = f.read()
for old, new in lines.items():
    if text.count(old) != 1:
        sys.exit("finish-site.sh: %s has no line %r to fill in" % (template, old))
    text = text.replace(old, new)
write("sw.js", text)
print("%s/sw.js: version %s, %d files, %d of them kept once fetched" % (site, version, len(files), len(later)))
PY
