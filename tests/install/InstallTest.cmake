# Installs the build tree into a fresh prefix, then configures, builds and runs a tiny consumer
# that finds the package and links Lorq::lorq; also runs the installed game's --version.
# Arguments: BUILD_DIR, SOURCE_DIR (the consumer), WORK_DIR (emptied first), and the build's own
# CONSUMER_CXX_FLAGS and CONSUMER_LINK_FLAGS (a sanitizer build's libraries need them); STRIPPED
# (LORQ_INSTALL_STRIP) and READELF to check that the installed binaries carry no debug sections.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGV}\n${out}\n${err}")
  endif()
  set(LAST_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(f bin/fruit bin/lorq-tool lib/cmake/Lorq/LorqConfig.cmake include/lorq/framework/app/TovlinApp.h share/lorq/StreamingAssets/res)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# Installed as --strip leaves them: no debug sections in the programs and libraries.
if(STRIPPED AND READELF)
  file(GLOB libraries ${prefix}/lib/*.a)
  foreach(f ${prefix}/bin/fruit ${prefix}/bin/lorq-tool ${libraries})
    run(${READELF} -S -W ${f})
    if(LAST_OUTPUT MATCHES "\\.debug_info")
      message(FATAL_ERROR "installed with debug sections: ${f}")
    endif()
  endforeach()
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/consumer -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${prefix}
    "-DCMAKE_CXX_FLAGS=${CONSUMER_CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CONSUMER_LINK_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${WORK_DIR}/consumer/second-game)
if(NOT LAST_OUTPUT MATCHES "second game: 3 frames, \\[Lorq\\] -->hello")
  message(FATAL_ERROR "unexpected consumer output: ${LAST_OUTPUT}")
endif()

# The installed game finds its installed bundles on its own.
run(${prefix}/bin/fruit --headless --frames 30 --data-dir ${WORK_DIR}/data)
if(NOT LAST_OUTPUT MATCHES "map \"main\" loaded")
  message(FATAL_ERROR "the installed game did not load its map: ${LAST_OUTPUT}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
