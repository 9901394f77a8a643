# The browser build's libraries and program, included by the top-level
# CMakeLists.txt when emscripten compiles (tools/web/build.sh configures it).
# The libraries are the desktop's own, built for WebAssembly from Debian's
# sources into VELQUOR_WEB_PREFIX by tools/web/build_deps.sh; nothing is
# taken from emscripten's ports, which would download them.
set(VELQUOR_WEB_PREFIX "" CACHE PATH "Where tools/web/build_deps.sh installed the libraries")
set(VELQUOR_WEB_OUTPUT ${CMAKE_BINARY_DIR}/page CACHE PATH "The folder the page is made in")
if(NOT IS_DIRECTORY "${VELQUOR_WEB_PREFIX}/include/SDL2")
  message(FATAL_ERROR "VELQUOR_WEB_PREFIX (${VELQUOR_WEB_PREFIX}) holds no SDL2: run tools/web/build.sh")
endif()

# The same target names as the desktop's pkg-config and FindZLIB give.
function(velquor_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(archives)
  foreach(name IN LISTS ARGN)
    list(APPEND archives ${VELQUOR_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${VELQUOR_WEB_PREFIX}/include;${VELQUOR_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()
velquor_web_library(PkgConfig::SDL2 SDL2_mixer SDL2)
velquor_web_library(PkgConfig::PNG png16 z)
velquor_web_library(ZLIB::ZLIB z)

# The game and the layer at the desktop's optimisation level (the build
# type's), with WebAssembly's 128-bit SIMD, as the desktop's compiler uses
# SSE2: the CPU canvas's compositing and the picture's conversion for the
# page are loops over pixels that the compiler vectorises. Every browser of
# the last years runs it (Chrome and Firefox since 2021, Safari 16.4).
add_compile_options(-msimd128)
add_link_options(-msimd128)

set(VELQUOR_WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
file(GLOB VELQUOR_WEB_LAYER_SOURCES CONFIGURE_DEPENDS ${VELQUOR_WEB_DIR}/*.cpp)
list(REMOVE_ITEM VELQUOR_WEB_LAYER_SOURCES ${VELQUOR_WEB_DIR}/main.cpp)

# The program as a page: velquor.js, velquor.wasm and velquor.data (the
# texture and sound folders) beside index.html, its scripts and style, its
# manifest and icons, the list of its files and its service worker
# (tools/web/finish_page.py), all named relative to the page.
set(VELQUOR_PAGE_FILES index.html page.css page.js keys.js touch.js loading.js share.js
  manifest.webmanifest)
function(velquor_web_program)
  set(page ${CMAKE_SOURCE_DIR}/tools/web/page)
  add_executable(velquor ${VELQUOR_WEB_DIR}/main.cpp)
  target_compile_definitions(velquor PRIVATE VELQUOR_LAYER_BUILD)
  target_link_libraries(velquor PRIVATE velquor_game velquor_layer PkgConfig::SDL2)
  # The data file is made when the program links: a changed asset links anew.
  file(GLOB assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/texture/*
    ${CMAKE_SOURCE_DIR}/assets/sound/*)
  set_target_properties(velquor PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VELQUOR_WEB_OUTPUT}
    LINK_DEPENDS "${page}/library.js;${page}/picture.js;${assets}")
  # The page hands a replay to show to the game's file system, and reads
  # the game's recording from it.
  target_link_options(velquor PRIVATE
    -sUSE_SDL=0 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=0 -sEXPORTED_RUNTIME_METHODS=FS --js-library=${page}/library.js
    --js-library=${page}/picture.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/texture@/texture"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/sound@/sound"
    "SHELL:--exclude-file *.gitkeep")
  list(TRANSFORM VELQUOR_PAGE_FILES PREPEND ${page}/ OUTPUT_VARIABLE page_files)
  add_custom_target(velquor_page ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELQUOR_WEB_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${VELQUOR_WEB_OUTPUT}
    COMMENT "Placing the page beside the program")
  add_dependencies(velquor velquor_page)
  # Made anew at every build, after the program and the page's own files:
  # a change to either is a new version of the page.
  add_custom_target(velquor_page_list ALL
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py ${VELQUOR_WEB_OUTPUT}
      ${CMAKE_SOURCE_DIR}/assets/texture/icon.png ${page}/service_worker.js
    COMMENT "Listing the page's files for its loading bar and its service worker")
  add_dependencies(velquor_page_list velquor velquor_page)
  velquor_node_verifier()
endfunction()

# The same program for Node.js, reading the machine's files under /host: it checks
# replays frame by frame (--verify-replay) as the desktop does, so that CI
# proves the page plays the desktop's games (tools/web/verify_replays.sh).
function(velquor_node_verifier)
  add_executable(velquor_node ${VELQUOR_WEB_DIR}/main.cpp)
  target_compile_definitions(velquor_node PRIVATE VELQUOR_LAYER_BUILD)
  target_link_libraries(velquor_node PRIVATE velquor_game velquor_layer PkgConfig::SDL2)
  set_target_properties(velquor_node PROPERTIES SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/page/library.js;${CMAKE_SOURCE_DIR}/tools/web/page/picture.js;${CMAKE_SOURCE_DIR}/tools/web/node_page.js")
  target_link_options(velquor_node PRIVATE
    -sUSE_SDL=0 -sENVIRONMENT=node -lnodefs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sEXIT_RUNTIME=1 --js-library=${CMAKE_SOURCE_DIR}/tools/web/page/library.js
    --js-library=${CMAKE_SOURCE_DIR}/tools/web/page/picture.js
    --pre-js=${CMAKE_SOURCE_DIR}/tools/web/node_page.js
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/texture@/texture"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/assets/sound@/sound"
    "SHELL:--exclude-file *.gitkeep")
endfunction()
