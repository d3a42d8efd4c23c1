# Installs the toolkit's package into a fresh folder, configures and builds the consumer project
# against it alone, and runs the consumer.
#   -DBUILD=<build tree> -DWORK=<scratch folder> -DTOOLCHAIN=<toolchain file> -DWINE_RUN=<wrapper>
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
endfunction()

run("installing the package" "${CMAKE_COMMAND}" --install "${BUILD}" --component SkinKit --prefix "${prefix}")
foreach(installed include/toolkit/SkinKit.h lib/libskinkit.a lib/cmake/SkinKit/SkinKitConfig.cmake)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "${installed} is missing from the package")
  endif()
endforeach()
# The toolchain searches only the cross root for packages: the package is named by its folder.
run("configuring the consumer" "${CMAKE_COMMAND}" -S "${CMAKE_CURRENT_LIST_DIR}/consumer" -B "${WORK}/build"
    "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN}" -DCMAKE_BUILD_TYPE=Release "-DSkinKit_DIR=${prefix}/lib/cmake/SkinKit")
run("building the consumer" "${CMAKE_COMMAND}" --build "${WORK}/build")
run("running the consumer" "${WINE_RUN}" "${WORK}/build/skinkit_consumer.exe")
