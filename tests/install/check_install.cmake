# Installs the build into a fresh prefix and checks what a desktop and a person need there: both
# programs, the shipped data, the menu entry and the icon; then runs the installed command-line
# program to show that it reads the data of its own prefix.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -DSUPPRESSIONS=<lsan.supp> -P check_install.cmake

function(fail)
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc})")
endif()

foreach(file bin/stridekeeper bin/stridekeeper-cli
    share/applications/stridekeeper.desktop
    share/icons/hicolor/scalable/apps/stridekeeper.svg
    share/stridekeeper/icons/stridekeeper.svg
    share/stridekeeper/reports/TFCodes.rpt
    share/stridekeeper/strings/de/desktop.tsv
    share/stridekeeper/Country.txt
    share/stridekeeper/help/user-guide.md)
  if(NOT EXISTS "${PREFIX}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/stridekeeper.desktop" entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=stridekeeper" "Icon=stridekeeper")
  string(FIND "${entry}" "${line}\n" at)
  if(at EQUAL -1)
    fail("the desktop entry lacks the line ${line}")
  endif()
endforeach()

# The installed program, run with a home of its own, prints the codes report through the template
# it finds in its prefix; once that template is gone from the prefix, it names the prefix's file.
set(cli env "STRIDEKEEPER_HOME=${PREFIX}/home" "LSAN_OPTIONS=suppressions=${SUPPRESSIONS}"
  "${PREFIX}/bin/stridekeeper-cli")
execute_process(COMMAND ${cli} db create "${PREFIX}/Check.mdb" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  fail("the installed program could not create a database: ${err}")
endif()
execute_process(COMMAND ${cli} report codes "${PREFIX}/Check.mdb" --csv "${PREFIX}/codes.csv"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS "${PREFIX}/codes.csv")
  fail("the installed program printed no codes report: ${err}")
endif()
file(REMOVE "${PREFIX}/share/stridekeeper/reports/TFCodes.rpt")
execute_process(COMMAND ${cli} report codes "${PREFIX}/Check.mdb" --csv "${PREFIX}/again.csv"
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
string(FIND "${err}" "${PREFIX}/share/stridekeeper/reports" named)
if(rc EQUAL 0 OR named EQUAL -1)
  fail("the installed program did not read its templates from its prefix: ${err}")
endif()
