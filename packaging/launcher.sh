#!/bin/sh
# Starts an Ordelin program from its program folder, PREFIX/lib/ordelin, where
# its data set, font and sounds lie beside it. Installed as PREFIX/bin/ordelin
# and PREFIX/bin/ordelin-check; the name of the launcher itself (after
# following any links to it) says which program to start.
self=$(readlink -f "$0")
exec "$(dirname "$self")/../lib/ordelin/$(basename "$self")" "$@"
