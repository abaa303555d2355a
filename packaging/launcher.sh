#!/bin/sh
# Starts an Ordelin program from its program folder, PREFIX/lib/ordelin, where
# its data set, font and sounds lie beside it.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/ordelin/$(basename "$0")" "$@"
