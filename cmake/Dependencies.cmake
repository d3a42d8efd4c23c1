# Third-party code installed by scripts/setup, built here for the target.
set(SKINKIT_DEPS_DIR "${CMAKE_CURRENT_LIST_DIR}/../.deps" CACHE PATH "Where scripts/setup leaves fetched sources")

find_path(SKINKIT_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(SKINKIT_ZLIB_INCLUDE zlib.h REQUIRED)
find_library(SKINKIT_ZLIB_LIBRARY NAMES libz.a z REQUIRED)

if(NOT TARGET skinkit_zlib)
  add_library(skinkit_zlib STATIC IMPORTED GLOBAL)
  set_target_properties(skinkit_zlib PROPERTIES IMPORTED_LOCATION "${SKINKIT_ZLIB_LIBRARY}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${SKINKIT_ZLIB_INCLUDE}")
endif()

set(_minizip "${SKINKIT_DEPS_DIR}/minizip")
if(NOT EXISTS "${_minizip}/unzip.c")
  message(FATAL_ERROR "minizip sources missing in ${_minizip}: run scripts/setup first")
endif()
if(NOT TARGET skinkit_minizip)
  add_library(skinkit_minizip STATIC "${_minizip}/unzip.c" "${_minizip}/ioapi.c" "${_minizip}/iowin32.c")
  target_include_directories(skinkit_minizip SYSTEM PUBLIC "${_minizip}")
  target_compile_definitions(skinkit_minizip PRIVATE NOCRYPT NOUNCRYPT)
  target_compile_options(skinkit_minizip PRIVATE -w)
  target_link_libraries(skinkit_minizip PUBLIC skinkit_zlib)
endif()
