#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR (prefix /usr, as the package
# does) and checks what a desktop and a shell get from it: the file list,
# the help guide's pictures, the desktop entry, the AppStream metadata, the
# MIME type, the man pages against what the programs know, the udev rule,
# and the installed programs run from the installed tree.
# usage: check-install.sh CMAKE BUILD_DIR SOURCE_DIR
set -uo pipefail
cmake=$1 build=$2 source=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$tmp/root
prefix=$root/usr
DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install"; exit 1; }

# --- The file list, exactly.
(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/files"
LC_ALL=C sort >"$tmp/expected" <<'LIST'
usr/bin/keltra-cli
usr/bin/keltra-cps
usr/bin/keltra-radio-sim
usr/lib/udev/rules.d/60-keltra-cps.rules
usr/share/applications/keltra-cps.desktop
usr/share/bash-completion/completions/keltra-cli
usr/share/doc/keltra-cps/changelog.gz
usr/share/doc/keltra-cps/copyright
usr/share/icons/hicolor/128x128/apps/keltra-cps.png
usr/share/icons/hicolor/16x16/apps/keltra-cps.png
usr/share/icons/hicolor/22x22/apps/keltra-cps.png
usr/share/icons/hicolor/24x24/apps/keltra-cps.png
usr/share/icons/hicolor/256x256/apps/keltra-cps.png
usr/share/icons/hicolor/32x32/apps/keltra-cps.png
usr/share/icons/hicolor/48x48/apps/keltra-cps.png
usr/share/icons/hicolor/64x64/apps/keltra-cps.png
usr/share/icons/hicolor/scalable/apps/keltra-cps.svg
usr/share/keltra-cps/help/help.css
usr/share/keltra-cps/help/help_en-cn.html
usr/share/keltra-cps/help/help_en-us.html
usr/share/keltra-cps/help/images/backups-en.png
usr/share/keltra-cps/help/images/backups-zh.png
usr/share/keltra-cps/help/images/check-connection-en.png
usr/share/keltra-cps/help/images/check-connection-zh.png
usr/share/keltra-cps/help/images/compare-en.png
usr/share/keltra-cps/help/images/compare-zh.png
usr/share/keltra-cps/help/images/compare-before-write-en.png
usr/share/keltra-cps/help/images/compare-before-write-zh.png
usr/share/keltra-cps/help/images/connected-devices-en.png
usr/share/keltra-cps/help/images/connected-devices-zh.png
usr/share/keltra-cps/help/images/program-radios-en.png
usr/share/keltra-cps/help/images/program-radios-zh.png
usr/share/keltra-cps/help/images/system-configuration-en.png
usr/share/keltra-cps/help/images/system-configuration-zh.png
usr/share/keltra-cps/help/images/table-channels-en.png
usr/share/keltra-cps/help/images/table-channels-zh.png
usr/share/keltra-cps/help/images/write-failed-midway-en.png
usr/share/keltra-cps/help/images/write-failed-midway-zh.png
usr/share/keltra-cps/samples/keltra-v6k-demo.dpg
usr/share/keltra-cps/samples/keltra-v6m-demo.dpg
usr/share/man/man1/keltra-cli.1.gz
usr/share/man/man1/keltra-cps.1.gz
usr/share/man/man1/keltra-radio-sim.1.gz
usr/share/metainfo/com.keltra.KeltraCps.metainfo.xml
usr/share/mime/packages/keltra-cps.xml
LIST
diff -u "$tmp/expected" "$tmp/files" || fail "installed files differ from the list (- expected, + installed)"
for size in 16 22 24 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/keltra-cps.png" | grep -q "PNG image data, $size x $size," ||
    fail "icon ${size}x$size is not a $size x $size PNG"
done

# --- The help guide: every picture a page shows is installed beside it, in
# the page's language, at the width and height the page gives it, with a
# text for a reader who cannot see it; every installed picture is shown.
out=$(python3 - "$prefix/share/keltra-cps/help" <<'PY'
import html.parser, os, struct, sys
help_dir = sys.argv[1]
pages = {"help_en-us.html": "-en.png", "help_en-cn.html": "-zh.png"}
class Images(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags = []
    def handle_starttag(self, tag, attrs):
        if tag == "img":
            self.tags.append(dict(attrs))
shown = set()
for page, ending in pages.items():
    parser = Images()
    with open(os.path.join(help_dir, page), encoding="utf-8") as f:
        parser.feed(f.read())
    for img in parser.tags:
        src = img.get("src", "")
        path = os.path.join(help_dir, src)
        shown.add(os.path.normpath(path))
        if not src.endswith(ending):
            print(f"{page}: {src} is not a picture in the page's language (*{ending})")
        if not (img.get("alt") or "").strip():
            print(f"{page}: {src} has no alt text")
        if not os.path.isfile(path):
            print(f"{page}: {src} is not installed")
            continue
        with open(path, "rb") as f:
            head = f.read(24)
        if head[:8] != b"\x89PNG\r\n\x1a\n":
            print(f"{page}: {src} is not a PNG")
            continue
        width, height = struct.unpack(">II", head[16:24])
        if (img.get("width"), img.get("height")) != (str(width), str(height)):
            print(f"{page}: {src} is {width}x{height}, the page says {img.get('width')}x{img.get('height')}")
for folder, _, files in os.walk(help_dir):
    for name in files:
        path = os.path.normpath(os.path.join(folder, name))
        if name.endswith(".png") and path not in shown:
            print(f"{os.path.relpath(path, help_dir)} is installed but no page shows it")
PY
) || fail "help guide check: python3 failed"
[ -z "$out" ] || fail "help guide pictures: $out"

# --- Desktop entry and AppStream metadata: the validators say nothing.
desktop=$prefix/share/applications/keltra-cps.desktop
out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=keltra-cps %f' "$desktop" || fail "desktop entry: Exec is not 'keltra-cps %f'"
grep -qx 'MimeType=application/x-keltra-codeplug;' "$desktop" || fail "desktop entry: no codeplug MIME type"
for key in Name GenericName Comment; do
  grep -q "^$key\[zh_CN\]=" "$desktop" || fail "desktop entry: no $key[zh_CN]"
done
out=$(appstreamcli validate --no-net "$prefix/share/metainfo/com.keltra.KeltraCps.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $out"
grep -q '<release version="1.30"' "$prefix/share/metainfo/com.keltra.KeltraCps.metainfo.xml" ||
  fail "metainfo: release is not the project version 1.30"

# --- MIME type: the database built from the definition knows the glob and
# the header's fixed bytes.
mkdir -p "$tmp/mimedb/mime/packages"
cp "$prefix/share/mime/packages/keltra-cps.xml" "$tmp/mimedb/mime/packages/"
out=$(XDG_DATA_DIRS=$tmp/mimedb update-mime-database "$tmp/mimedb/mime" 2>&1) && [ -z "$out" ] || fail "update-mime-database: $out"
grep -q '^[0-9]*:application/x-keltra-codeplug:\*\.dpg$' "$tmp/mimedb/mime/globs2" || fail "MIME glob *.dpg missing"
grep -aq ' 2015 Digital Vorne-K CP File 0x1FFF VER:0' "$tmp/mimedb/mime/magic" || fail "MIME magic missing"
head -c 42 "$prefix/share/keltra-cps/samples/keltra-v6k-demo.dpg" | grep -q '^ 2015 Digital Vorne-K CP File 0x1FFF VER:0$' ||
  fail "the demo codeplug does not start with the MIME magic"

# --- Man pages: no warnings, and every command and option the programs
# know, and every environment variable the sources read, is described.
for page in keltra-cps keltra-cli keltra-radio-sim; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$out" ] || fail "man --warnings $page: $out"
  zcat "$prefix/share/man/man1/$page.1.gz" >"$tmp/$page.1"
done
export ASAN_OPTIONS=detect_leaks=0
"$prefix/bin/keltra-cli" >/dev/null 2>"$tmp/cli-usage"
grep -Eo '^ *(usage: *)?keltra-cli +[a-z]+' "$tmp/cli-usage" | awk '{print $NF}' | sort -u >"$tmp/cli-commands"
[ -s "$tmp/cli-commands" ] || fail "keltra-cli printed no usage"
while read -r command; do
  grep -qx "\.B $command" "$tmp/keltra-cli.1" || fail "keltra-cli.1 does not describe the command $command"
done <"$tmp/cli-commands"
options_of() { grep -Eo '(^|[][ |])--?[a-z][a-z-]*' "$1" | sed 's/^[][ |]//' | sort -u; }
check_options() {   # PAGE USAGE-FILE
  while read -r option; do
    grep -qF -- "${option//-/\\-}" "$tmp/$1.1" || fail "$1.1 does not describe the option $option"
  done < <(options_of "$2")
}
check_options keltra-cli "$tmp/cli-usage"
"$prefix/bin/keltra-radio-sim" --help >"$tmp/sim-usage" 2>&1
check_options keltra-radio-sim "$tmp/sim-usage"
grep -rhoE '"(KELTRA_CPS_[A-Z_]+|XDG_[A-Z_]+|TMPDIR)"' "$source/src" --include=*.cpp --include=*.h | tr -d '"' | sort -u >"$tmp/env-vars"
while read -r variable; do
  grep -q "^\.B[RI]* $variable\b" "$tmp/keltra-cps.1" "$tmp/keltra-cli.1" ||
    fail "no man page describes the environment variable $variable"
done <"$tmp/env-vars"

# --- The udev rule: the seat's user gets the cable, ModemManager stays off.
rules=$prefix/lib/udev/rules.d/60-keltra-cps.rules
grep -q 'SUBSYSTEM=="tty".*TAG+="uaccess".*ENV{ID_MM_DEVICE_IGNORE}="1"' "$rules" || fail "udev rule: no uaccess tag with ModemManager off"
if udevadm verify --help >/dev/null 2>&1; then
  out=$(udevadm verify "$rules" 2>&1) || fail "udevadm verify: $out"
else
  echo "note: udevadm verify skipped: this udev ($(udevadm --version 2>/dev/null)) has no verify"
fi

# --- The installed programs, run from the installed tree.
demo=$prefix/share/keltra-cps/samples/keltra-v6k-demo.dpg
version=$("$prefix/bin/keltra-cli" --version) || fail "keltra-cli --version failed"
[ "$version" = "keltra-cli 1.30" ] || fail "keltra-cli --version printed: $version"
out=$("$prefix/bin/keltra-cli" info "$demo" 2>&1) || fail "keltra-cli info on the installed demo: $out"
grep -qx 'model: Keltra V6k' <<<"$out" || fail "keltra-cli info: no 'model: Keltra V6k' line in: $out"

# keltra-cps from the desktop entry's Exec line, with the installed demo.
mkdir -m 0700 -p "$tmp/home" "$tmp/run"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"${exec_line//%f/$demo}"
(cd "$tmp/home" && HOME=$tmp/home XDG_CONFIG_HOME=$tmp/home/.config XDG_RUNTIME_DIR=$tmp/run \
  KELTRA_CPS_LANGUAGE=en KELTRA_CPS_SCREENSHOT=$tmp/window.png QT_QPA_PLATFORM=offscreen \
  timeout 120 "$prefix/bin/${command[0]}" "${command[@]:1}") >"$tmp/cps.log" 2>&1 ||
  fail "keltra-cps from the Exec line: $(cat "$tmp/cps.log")"
file "$tmp/window.png" 2>/dev/null | grep -q 'PNG image data' || fail "keltra-cps saved no window picture"

if [ "$failures" -eq 0 ]; then echo "install tree: all checks passed"; fi
exit $((failures > 0))
