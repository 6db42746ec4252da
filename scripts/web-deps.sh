#!/usr/bin/env bash
# Builds, once, the libraries the web build links: SDL2, FreeType, SDL2_ttf,
# SDL2_image, SDL2_mixer and SQLite, from Debian's own source packages, compiled
# to WebAssembly with Debian's Emscripten. Everything lands in build-web/ (or in
# $ZERODUZ_WEB_CACHE, which the test command keeps across fresh clones):
#   src/     the unpacked source packages (apt-get source)
#   deps/    one build folder per library
#   sysroot/ headers, static libraries and pkg-config files
# A library whose stamp file is present is not built again, so later runs only
# check. Pictures are read by SDL2_image's bundled stb_image and sounds by
# SDL2_mixer's bundled stb_vorbis and dr_mp3, so no libpng, zlib or libvorbis
# is needed. Every object is compiled with -pthread, because the game's engine
# thread needs shared memory and wasm refuses to mix objects with and without it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${ZERODUZ_WEB_CACHE:-$PWD/build-web}
src=$root/src deps=$root/deps sysroot=$root/sysroot
mkdir -p "$src" "$deps" "$sysroot"
jobs=${ZERODUZ_WEB_JOBS:-$(nproc)}
export CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread"
# The node on PATH may not be Debian's; Emscripten's tools need Debian's JavaScript modules.
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig EM_PKG_CONFIG_PATH=$sysroot/lib/pkgconfig

# cmake_library NAME PACKAGE [cmake options...]: configures, builds and installs
# one CMake library into the sysroot unless it is already there.
cmake_library() {
  local name=$1 package=$2; shift 2
  [ -e "$deps/$name.done" ] && return 0
  local source; source=$(find_source "$package")
  echo "web: building $name from $(basename "$source")"
  emcmake cmake -S "$source" -B "$deps/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/$name" -j"$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$deps/$name" >>"$deps/$name.log" 2>&1
  touch "$deps/$name.done"
}

# The source folder of PACKAGE, fetched on first use; source folders are named
# after the upstream project (SDL2_ttf-2.20.1), not the Debian package.
find_source() {
  local package=$1 pattern
  case $package in
    libsdl2) pattern='SDL2-[0-9]*' ;;
    libsdl2-ttf) pattern='SDL2_ttf-*' ;;
    libsdl2-image) pattern='SDL2_image-*' ;;
    libsdl2-mixer) pattern='SDL2_mixer-*' ;;
    freetype) pattern='freetype-[0-9]*' ;;
    sqlite3) pattern='sqlite3-[0-9]*' ;;
  esac
  local dir; dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pattern" -print -quit)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq --download-only "$package" >/dev/null 2>&1 &&
      for tarball in "${package}"_*.orig.tar.*; do tar xf "$tarball"; done)
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pattern" -print -quit)
  fi
  [ -n "$dir" ] || { echo "web: no source for $package (is a deb-src entry configured?)" >&2; exit 1; }
  echo "$dir"
}

cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library sdl2-ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
cmake_library sdl2-image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_library sdl2-mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF

# SQLite: the amalgamation is made by the host's tools (tclsh), then compiled
# to one static library.
if [ ! -e "$deps/sqlite3.done" ]; then
  source=$(find_source sqlite3)
  echo "web: building sqlite3 from $(basename "$source")"
  mkdir -p "$deps/sqlite3"
  (cd "$deps/sqlite3" && env -u CFLAGS -u CXXFLAGS "$source/configure" --disable-tcl >/dev/null &&
    make sqlite3.c >/dev/null 2>&1 &&
    emcc -O2 -pthread -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -c sqlite3.c -o sqlite3.o &&
    emar rcs libsqlite3.a sqlite3.o) >"$deps/sqlite3.log" 2>&1
  mkdir -p "$sysroot/include" "$sysroot/lib/pkgconfig"
  cp "$deps/sqlite3/sqlite3.h" "$deps/sqlite3/libsqlite3.a" "$sysroot/include/" 2>/dev/null || true
  mv "$sysroot/include/libsqlite3.a" "$sysroot/lib/"
  cat >"$sysroot/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$sysroot
Name: sqlite3
Description: SQLite built for the web
Version: $(cat "$source/VERSION")
Libs: -L\${prefix}/lib -lsqlite3
Cflags: -I\${prefix}/include
EOF
  touch "$deps/sqlite3.done"
fi
# The SDL satellite libraries install only CMake files when built statically;
# the game finds every library through pkg-config, so each gets a .pc file.
# rapidxml is header-only: Debian's headers are copied in as they are.
for lib in SDL2_ttf:freetype2 SDL2_image: SDL2_mixer:; do
  name=${lib%%:*} requires=${lib#*:}
  cat >"$sysroot/lib/pkgconfig/$name.pc" <<EOF
prefix=$sysroot
Name: $name
Description: $name built for the web
Version: 2
Requires: sdl2 $requires
Libs: -L\${prefix}/lib -l$name
Cflags: -I\${prefix}/include/SDL2
EOF
done
mkdir -p "$sysroot/include/rapidxml"
cp /usr/include/rapidxml/*.hpp "$sysroot/include/rapidxml/"
echo "web: libraries ready in $sysroot"
