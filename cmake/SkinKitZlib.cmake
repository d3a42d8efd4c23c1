# zlib as the toolkit links it: the build uses it, and so does a project that finds the installed
# package, which gets the same imported target.
find_path(SKINKIT_ZLIB_INCLUDE zlib.h REQUIRED)
find_library(SKINKIT_ZLIB_LIBRARY NAMES libz.a z REQUIRED)

if(NOT TARGET skinkit_zlib)
  add_library(skinkit_zlib STATIC IMPORTED GLOBAL)
  set_target_properties(skinkit_zlib PROPERTIES IMPORTED_LOCATION "${SKINKIT_ZLIB_LIBRARY}"
                                                INTERFACE_INCLUDE_DIRECTORIES "${SKINKIT_ZLIB_INCLUDE}")
endif()
