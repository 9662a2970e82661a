#!/bin/sh
# Prepares a data folder for watching Lokarion against fake-kestrelink (see the README's
# testing section): the settings file "lokarion.ini" that selects the Kestrelink bridge on
# 127.0.0.1:47812 and turns the start-up version check off, the assignment file "locos.cfg"
# (the example's loco and the scripted locos of the README's later sections) and the example
# configuration for the loco of tests/tools/example.loco.
#
#   tests/tools/prepare-walkthrough.sh [folder]      (default: build/walkthrough)
#
# The folder stands in for "~/.local/share": start the program with XDG_DATA_HOME set to it,
# so that your own settings and work folder are never touched. Running it again puts the
# three files back as they were; everything else in the folder stays.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
target=${1:-$repo/build/walkthrough}
mkdir -p "$target"
target=$(cd "$target" && pwd)
data="$target/Lokarion"   # the program's data folder, and by default its work folder

mkdir -p "$data/lococonfig"
cp "$here/walkthrough/BR101.cfg" "$data/lococonfig/BR101.cfg"

cat > "$data/lokarion.ini" <<'INI'
[interface]
type=1

[ethernet]
ip=127.0.0.1
port=47812

[main]
checkversion=false
INI

# The loco name holds ":" and blanks, which need no quotes; a name with ";" or "," would.
# The README's later sections drive other scripted locos: their assignments follow, as
# tests/tools/locos.cfg has them, so that no section has to replace this file. The example's
# BR 101 keeps this walkthrough's configuration.
{
    cat <<'CFG'
[BR101]
filename=BR101.cfg
locos\size=1
locos\1\loco=DB BR 101:Expert

CFG
    awk '/^\[/ { skip = ($0 == "[example_br101]") } !skip' "$here/locos.cfg"
} > "$data/locos.cfg"

echo "Prepared $data"
echo "Start the fake bridge:  $repo/build/fake-kestrelink --verbose $repo/tests/tools/example.loco"
echo "Start the program:      XDG_DATA_HOME=\"$target\" $repo/build/lokarion"
