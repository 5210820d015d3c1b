# Installs the build into a scratch prefix and checks what a user's machine receives: both
# programs, their desktop entries and icons, the resources, and none of the build's leftovers.
# Run as: cmake -DBUILD_DIR=<build> -DPREFIX=<scratch folder> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(missing)
foreach(edition IN ITEMS interessi vadez)
  foreach(f IN ITEMS bin/velsor_${edition} share/applications/velsor-${edition}.desktop
                     share/icons/hicolor/64x64/apps/velsor-${edition}.png)
    if(NOT EXISTS "${PREFIX}/${f}")
      list(APPEND missing ${f})
    endif()
  endforeach()
  if(EXISTS "${PREFIX}/share/applications/velsor-${edition}.desktop")
    file(READ "${PREFIX}/share/applications/velsor-${edition}.desktop" entry)
    foreach(line IN ITEMS "Exec=${PREFIX}/bin/velsor_${edition}" "Icon=velsor-${edition}" "Type=Application")
      string(FIND "${entry}" "${line}" at)
      if(at LESS 0)
        message(FATAL_ERROR "velsor-${edition}.desktop lacks \"${line}\":\n${entry}")
      endif()
    endforeach()
  endif()
endforeach()
foreach(f IN ITEMS share/velsor/Modelli share/velsor/data/legal_rate.csv share/velsor/images
    share/velsor/Guida/Manuale_Velsor_Interessi.pdf share/velsor/Guida/Manuale_Velsor_Vadez.pdf)
  if(NOT EXISTS "${PREFIX}/${f}")
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()

file(GLOB_RECURSE leftovers "${PREFIX}/share/velsor/*.cpp" "${PREFIX}/share/velsor/*.dot.txt"
  "${PREFIX}/share/velsor/*.doc.txt" "${PREFIX}/share/velsor/Modelli/.built")
if(EXISTS "${PREFIX}/share/velsor/templates")
  list(APPEND leftovers "${PREFIX}/share/velsor/templates")
endif()
if(leftovers)
  message(FATAL_ERROR "build leftovers installed: ${leftovers}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
