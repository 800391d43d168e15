# The web build's libraries: Debian's sources built for WebAssembly by tools/setup --web
# (tools/web/build-libraries) into a prefix in the user's cache folder. They stand in for
# the packages that the desktop build finds, under the same target names.

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(tavro_web_cache "$ENV{XDG_CACHE_HOME}")
else()
    set(tavro_web_cache "$ENV{HOME}/.cache")
endif()
set(TAVRO_WEB_PREFIX "${tavro_web_cache}/tavro-web/current"
    CACHE PATH "The web build's library prefix (tools/web/build-libraries)")
if(NOT EXISTS "${TAVRO_WEB_PREFIX}/.complete")
    message(FATAL_ERROR "No web libraries in ${TAVRO_WEB_PREFIX}: run tools/setup --web")
endif()

# The JavaScript exceptions the book's code throws and catches; libc++ 14 keeps the
# coroutine types under std::experimental, which clang accepts with a warning.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(tavro_web_library target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set(libraries)
    foreach(name IN LISTS ARGN)
        list(APPEND libraries "${TAVRO_WEB_PREFIX}/lib/lib${name}.a")
    endforeach()
    # The prefix's headers come before the sysroot's (which has an SDL 1).
    set_target_properties(${target} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${TAVRO_WEB_PREFIX}/include;${TAVRO_WEB_PREFIX}/include/SDL2;${TAVRO_WEB_PREFIX}/include/libxml2"
        INTERFACE_LINK_LIBRARIES "${libraries}")
endfunction()

tavro_web_library(nlohmann_json::nlohmann_json)
tavro_web_library(OpenSSL::Crypto crypto)
tavro_web_library(Threads::Threads)
tavro_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2)
tavro_web_library(PkgConfig::SNDFILE sndfile)
tavro_web_library(PkgConfig::LIBXML2 xml2)
tavro_web_library(box2d::box2d box2d)

# emcc links with wasm-ld, which takes --whole-archive as GNU ld does.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE
    "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
