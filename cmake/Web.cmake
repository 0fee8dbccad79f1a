# The browser build (Emscripten): the same targets that the desktop build finds on the system,
# made from the static libraries that scripts/web-deps.sh builds into WEB_DEPS_PREFIX.
set(WEB_DEPS_PREFIX "" CACHE PATH "Prefix of the libraries built for the browser (scripts/web-deps.sh)")
if(NOT EXISTS "${WEB_DEPS_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "WEB_DEPS_PREFIX ('${WEB_DEPS_PREFIX}') holds no libraries built for the browser; "
                      "bash scripts/web.sh builds them")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${WEB_DEPS_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${WEB_DEPS_PREFIX}")

# This CMake knows no whole-archive link for Emscripten; its linker takes the usual flags.
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "-Wl,--whole-archive" "<LINK_ITEM>" "-Wl,--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# The engine reports failures as exceptions; the browser build catches none unless asked.
add_compile_options(-fexceptions)
# Its compiler warns on every coroutine that the pre-standard header (the only one there) will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

function(web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${arg_LIBS})
    list(APPEND files "${WEB_DEPS_PREFIX}/lib/lib${lib}.a")
  endforeach()
  set(includes)
  foreach(dir ${arg_INCLUDES})
    list(APPEND includes "${WEB_DEPS_PREFIX}/include/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

web_library(SDL2::SDL2 LIBS SDL2 INCLUDES SDL2)
web_library(FreeType::Static LIBS freetype png16 z INCLUDES freetype2)
web_library(PNG::PNG LIBS png16 z INCLUDES .)
web_library(PkgConfig::SNDFILE LIBS sndfile INCLUDES .)
web_library(OpenSSL::Crypto LIBS crypto INCLUDES .)
# OpenAL is the browser's, through Emscripten's own library and headers.
set(OPENAL_LIBRARY openal)
set(OPENAL_INCLUDE_DIR "")
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)

# Debian's fontTools belongs to the system's Python, whichever python3 comes first on PATH.
find_program(SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)

# The page: the program with its shell, the assets at /assets and the fonts cut down to what
# the assets use at /fonts, all preloaded before main runs.
function(web_package target)
  file(GLOB web_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/*.cpp")
  target_sources(${target} PRIVATE ${web_srcs})
  set(fonts "${CMAKE_BINARY_DIR}/web-fonts")
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set(tool "${CMAKE_SOURCE_DIR}/tools/make_web_fonts.py")
  add_custom_command(
    OUTPUT "${fonts}/NotoColorEmoji.ttf" "${fonts}/DejaVuSans.ttf" "${fonts}/DejaVuSans-Bold.ttf"
    COMMAND "${SYSTEM_PYTHON3}" "${tool}" "${CMAKE_SOURCE_DIR}/assets" "${fonts}"
    DEPENDS "${tool}" ${asset_files}
    COMMENT "Cutting the fonts down to the characters the assets use")
  add_custom_target(web_fonts DEPENDS "${fonts}/NotoColorEmoji.ttf")
  add_dependencies(${target} web_fonts)
  set(shell "${CMAKE_SOURCE_DIR}/app/web/shell.html")
  set(pre "${CMAKE_SOURCE_DIR}/app/web/storage.js")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site"
                                             LINK_DEPENDS "${shell};${pre};${asset_files}")
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}" "--pre-js=${pre}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${fonts}@/fonts"
    "--exclude-file=*.md"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -lidbfs.js -lopenal
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString']")
endfunction()
