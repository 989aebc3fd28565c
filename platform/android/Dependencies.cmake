# The game's libraries for the Android build, compiled from their sources by the NDK.
#
# The desktop build takes SDL2, SDL2_mixer, SDL2_ttf, SQLCipher, pugixml, libpng and zlib from
# Debian packages through pkg-config. Here the same libraries are built from the sources of those
# very packages (docs/android.md: "Building the APK" says how to lay them out) and handed to the rooms
# under the names they already link, PkgConfig::SDL2 and so on, so no room's CMake file changes.
#
# QM_ANDROID_DEPS holds one folder per library:
#   SDL2/        the SDL2 source tree (its android-project/ also gives the Java side of SDL)
#   SDL2_mixer/  the SDL2_mixer source tree
#   SDL2_ttf/    the SDL2_ttf source tree, with the FreeType source tree in external/freetype
#   sqlcipher/   sqlite3.c and sqlite3.h, the amalgamation made from the SQLCipher source
#   openssl/<abi>/include, openssl/<abi>/lib/libcrypto.a   OpenSSL's libcrypto for each ABI
#   pugixml/     the pugixml source tree
#   libpng/      the libpng source tree
#   zstd/        the zstd source tree
# zlib is the NDK's own.

set(QM_ANDROID_DEPS "" CACHE PATH "Folder holding the sources of the Android build's libraries")
if(NOT IS_DIRECTORY "${QM_ANDROID_DEPS}")
    message(FATAL_ERROR "QM_ANDROID_DEPS must name the folder of the library sources (see docs/android.md: Building the APK)")
endif()
foreach(dep SDL2 SDL2_mixer SDL2_ttf sqlcipher openssl/${ANDROID_ABI} pugixml libpng zstd)
    if(NOT IS_DIRECTORY "${QM_ANDROID_DEPS}/${dep}")
        message(FATAL_ERROR "missing ${QM_ANDROID_DEPS}/${dep} (see docs/android.md: Building the APK)")
    endif()
endforeach()

# A library of the rooms' name that forwards to what was built here.
function(qm_provide name)
    add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

# Only what the game's libraries need; no tests, samples or installs of anyone else's.
set(BUILD_SHARED_LIBS OFF)
set(SKIP_INSTALL_ALL ON)

# SDL2 stays a shared library of its own: its Java side loads it by name, and its JNI_OnLoad
# must not meet the game's in one library.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${QM_ANDROID_DEPS}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2)
if(TARGET SDL2::SDL2)
    set(qm_sdl2 SDL2::SDL2)
else()
    set(qm_sdl2 SDL2)
endif()
qm_provide(SDL2 ${qm_sdl2})

# The mixer and the fonts are shared libraries too, loaded by name before the game's, as SDL's
# own Android template does. The game plays mp3 only, which the mixer's bundled decoder handles;
# every decoder that needs an outside library is off.
set(BUILD_SHARED_LIBS ON)
set(SDL2MIXER_VENDORED OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_CMD OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_WAVE ON CACHE BOOL "" FORCE)
foreach(codec FLAC MOD MIDI OPUS VORBIS)
    set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${QM_ANDROID_DEPS}/SDL2_mixer ${CMAKE_BINARY_DIR}/deps/SDL2_mixer)
qm_provide(SDL2_MIXER SDL2_mixer)

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE) # FreeType from external/freetype
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${QM_ANDROID_DEPS}/SDL2_ttf ${CMAKE_BINARY_DIR}/deps/SDL2_ttf)
qm_provide(SDL2_TTF SDL2_ttf)
set(BUILD_SHARED_LIBS OFF)

# SQLCipher: the amalgamation with OpenSSL's libcrypto under it, built with the same options as
# the desktop's package, so the database made by the desktop's tools opens here unchanged.
set(qm_openssl ${QM_ANDROID_DEPS}/openssl/${ANDROID_ABI})
add_library(qm_android_crypto STATIC IMPORTED)
set_target_properties(qm_android_crypto PROPERTIES
    IMPORTED_LOCATION ${qm_openssl}/lib/libcrypto.a
    INTERFACE_INCLUDE_DIRECTORIES ${qm_openssl}/include)
add_library(qm_android_sqlcipher STATIC ${QM_ANDROID_DEPS}/sqlcipher/sqlite3.c)
target_include_directories(qm_android_sqlcipher PUBLIC ${QM_ANDROID_DEPS}/sqlcipher)
target_compile_definitions(qm_android_sqlcipher
    PUBLIC SQLITE_HAS_CODEC
    PRIVATE SQLCIPHER_CRYPTO_OPENSSL SQLITE_TEMP_STORE=2 SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
target_link_libraries(qm_android_sqlcipher PRIVATE qm_android_crypto)
qm_provide(SQLCIPHER qm_android_sqlcipher)

add_library(qm_android_pugixml STATIC ${QM_ANDROID_DEPS}/pugixml/src/pugixml.cpp)
target_include_directories(qm_android_pugixml PUBLIC ${QM_ANDROID_DEPS}/pugixml/src)
qm_provide(PUGIXML qm_android_pugixml)

find_package(ZLIB REQUIRED)
qm_provide(ZLIB ZLIB::ZLIB)

set(PNG_SHARED OFF CACHE BOOL "" FORCE)
set(PNG_STATIC ON CACHE BOOL "" FORCE)
set(PNG_TESTS OFF CACHE BOOL "" FORCE)
set(PNG_EXECUTABLES OFF CACHE BOOL "" FORCE)
add_subdirectory(${QM_ANDROID_DEPS}/libpng ${CMAKE_BINARY_DIR}/deps/libpng)
target_include_directories(png_static INTERFACE ${QM_ANDROID_DEPS}/libpng ${CMAKE_BINARY_DIR}/deps/libpng)
qm_provide(PNG png_static)

# zstd: the decoder is all the maps need.
set(ZSTD_BUILD_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_SHARED OFF CACHE BOOL "" FORCE)
set(ZSTD_BUILD_STATIC ON CACHE BOOL "" FORCE)
add_subdirectory(${QM_ANDROID_DEPS}/zstd/build/cmake ${CMAKE_BINARY_DIR}/deps/zstd)
target_include_directories(libzstd_static INTERFACE ${QM_ANDROID_DEPS}/zstd/lib)
qm_provide(ZSTD libzstd_static)
