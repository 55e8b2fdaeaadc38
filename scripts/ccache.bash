# Sourced by the scripts that configure a build folder: sets ccache_args to
# the CMake options that compile through ccache, the same in every clone.
# Paths under the checkout are hashed relative to it (CCACHE_BASEDIR) and the
# build folder's own path is left out (CCACHE_NOHASHDIR), so a fresh clone in
# another folder finds what an earlier clone compiled. Empty without ccache.
ccache_args=()
if command -v ccache >/dev/null; then
  ccache_launcher="env;CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd);CCACHE_NOHASHDIR=1;ccache"
  ccache_args=(-DCMAKE_C_COMPILER_LAUNCHER="$ccache_launcher" -DCMAKE_CXX_COMPILER_LAUNCHER="$ccache_launcher")
fi
