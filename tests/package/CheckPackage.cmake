# Installs the toolkit's package into a fresh folder, configures and builds two projects against
# it alone, found through CMAKE_PREFIX_PATH as a developer's own project would find it: the
# consumer project here, and the developer guide's hello window, taken from the guide itself so
# that the guide's code cannot rot. STEP=run then runs the consumer; it shows a window, so it is a
# step of its own that can wait for the desktop while the build does not.
#   -DSTEP=build|run -DBUILD=<build tree> -DSOURCE=<source tree> -DWORK=<scratch folder>
#   -DTOOLCHAIN=<toolchain file> -DWINE_RUN=<wrapper>
if(STEP STREQUAL "run")
  execute_process(COMMAND "${WINE_RUN}" "${WORK}/build/skinkit_consumer.exe" RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "running the consumer failed (${result}):\n${output}")
  endif()
  return()
endif()
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

# Writes the fenced block that follows "<!-- hello-window NAME -->" in the guide to folder/NAME.
function(extract_from_guide guide name folder)
  string(FIND "${guide}" "<!-- hello-window ${name} -->" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the developer guide has no hello-window block ${name}")
  endif()
  string(SUBSTRING "${guide}" ${at} -1 rest)
  string(FIND "${rest}" "```" fence)
  string(SUBSTRING "${rest}" ${fence} -1 rest)
  string(FIND "${rest}" "\n" line_end)
  math(EXPR body_start "${line_end} + 1")
  string(SUBSTRING "${rest}" ${body_start} -1 rest)
  string(FIND "${rest}" "```" fence_end)
  string(SUBSTRING "${rest}" 0 ${fence_end} body)
  file(WRITE "${folder}/${name}" "${body}")
endfunction()

run("installing the package" "${CMAKE_COMMAND}" --install "${BUILD}" --component SkinKit --prefix "${prefix}")
set(expected include/toolkit/SkinKit.h include/toolkit/frame/FrameWindowUI.h lib/libskinkit.a
             lib/cmake/SkinKit/SkinKitConfig.cmake bin/skinview.exe share/SkinKit/wine-cjk-fonts)
if(EXISTS "${SOURCE}/tools/skincheck/CMakeLists.txt")
  list(APPEND expected bin/skincheck.exe)
endif()
foreach(installed IN LISTS expected)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "${installed} is missing from the package")
  endif()
endforeach()

set(configure_options "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_PREFIX_PATH=${prefix}")
run("configuring the consumer" "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/consumer" -B "${WORK}/build"
    ${configure_options})
run("building the consumer" "${CMAKE_COMMAND}" --build "${WORK}/build")

file(READ "${SOURCE}/docs/developer-guide.md" guide)
set(hello "${WORK}/hello")
extract_from_guide("${guide}" CMakeLists.txt "${hello}")
extract_from_guide("${guide}" HelloWindow.cpp "${hello}")
run("configuring the guide's hello window" "${CMAKE_COMMAND}" -S "${hello}" -B "${hello}/build" ${configure_options})
run("building the guide's hello window" "${CMAKE_COMMAND}" --build "${hello}/build")
