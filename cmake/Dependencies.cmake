# Third-party code installed by scripts/setup, built here for the target.
set(SKINKIT_DEPS_DIR "${CMAKE_CURRENT_LIST_DIR}/../.deps" CACHE PATH "Where scripts/setup leaves fetched sources")

find_path(SKINKIT_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
include("${CMAKE_CURRENT_LIST_DIR}/SkinKitZlib.cmake")

set(_minizip "${SKINKIT_DEPS_DIR}/minizip")
if(NOT EXISTS "${_minizip}/unzip.c")
  message(FATAL_ERROR "minizip sources missing in ${_minizip}: run scripts/setup first")
endif()
if(NOT TARGET skinkit_minizip)
  add_library(skinkit_minizip STATIC "${_minizip}/unzip.c" "${_minizip}/ioapi.c" "${_minizip}/iowin32.c")
  target_include_directories(skinkit_minizip SYSTEM PUBLIC "$<BUILD_INTERFACE:${_minizip}>")
  target_compile_definitions(skinkit_minizip PRIVATE NOCRYPT NOUNCRYPT)
  target_compile_options(skinkit_minizip PRIVATE -w)
  target_link_libraries(skinkit_minizip PUBLIC skinkit_zlib)
endif()
