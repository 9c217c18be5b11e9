# `cmake --install` puts the libraries, their headers under include/tamsel/, the
# Tamsel program and the packer into the prefix, with a CMake package
# (find_package(Tamsel), targets Tamsel::*), the pkg-config file tamsel.pc and
# the sanitizers' suppression lists.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAMSEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tamsel)
set(TAMSEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/tamsel)

# A program linking instrumented libraries must link the same runtime.
set(TAMSEL_CONSUMER_LINK_FLAGS)
if(TAMSEL_SANITIZE OR TAMSEL_FUZZ)
  list(APPEND TAMSEL_CONSUMER_LINK_FLAGS -fsanitize=address,undefined)
endif()
if(TAMSEL_TSAN)
  list(APPEND TAMSEL_CONSUMER_LINK_FLAGS -fsanitize=thread)
endif()
foreach(_flag ${TAMSEL_CONSUMER_LINK_FLAGS})
  string(REPLACE "," "$<COMMA>" _flag "${_flag}")
  target_link_options(tamsel_zt INTERFACE "$<INSTALL_INTERFACE:${_flag}>")
endforeach()

set_target_properties(tamsel_zt PROPERTIES EXPORT_NAME zt)
set_target_properties(tamsel_graphics PROPERTIES EXPORT_NAME graphics)
set(_libraries tamsel_zt tamsel_graphics)
if(TARGET tamsel_framework)
  set_target_properties(tamsel_framework PROPERTIES EXPORT_NAME framework)
  # The runtime's objects again as an archive, for programs of their own that
  # start the runtime (main.cpp stays out).
  add_library(tamsel_runtime_archive STATIC $<TARGET_OBJECTS:tamsel_runtime>)
  target_link_libraries(tamsel_runtime_archive PUBLIC tamsel_framework)
  set_target_properties(tamsel_runtime_archive PROPERTIES OUTPUT_NAME tamsel_runtime EXPORT_NAME runtime)
  set_target_properties(Tamsel PROPERTIES EXPORT_NAME Tamsel)
  # A tree with the program installs whole, however little was asked of the build
  # (./scripts/run.sh builds only the program and the gallery).
  add_dependencies(Tamsel tamsel_runtime_archive tamsel_pack)
  list(APPEND _libraries tamsel_framework tamsel_runtime_archive Tamsel)
endif()
set_target_properties(tamsel_pack PROPERTIES EXPORT_NAME tamsel_pack)
list(APPEND _libraries tamsel_pack)

install(TARGETS ${_libraries} EXPORT TamselTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${TAMSEL_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/ DESTINATION ${TAMSEL_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(EXPORT TamselTargets NAMESPACE Tamsel:: DESTINATION ${TAMSEL_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TamselConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TamselConfig.cmake INSTALL_DESTINATION ${TAMSEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TamselConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TamselConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TamselConfigVersion.cmake
  DESTINATION ${TAMSEL_INSTALL_CMAKEDIR})

# LeakSanitizer's list of the leaks the system libraries leave (D-Bus under X), and
# ThreadSanitizer's of the races it sees in Mesa's software driver, for programs built against a
# sanitizer build: LSAN_OPTIONS (TSAN_OPTIONS)=suppressions=<prefix>/share/tamsel/lsan.supp (tsan.supp).
install(FILES ${PROJECT_SOURCE_DIR}/tests/lsan.supp ${PROJECT_SOURCE_DIR}/tests/tsan.supp
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tamsel)

# tamsel.pc finds the prefix from its own place, so the prefix can move.
set(_pcdir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH TAMSEL_PC_TO_PREFIX /${_pcdir} /)
string(REGEX REPLACE "/$" "" TAMSEL_PC_TO_PREFIX "${TAMSEL_PC_TO_PREFIX}")
string(REPLACE ";" " " TAMSEL_PC_LINK_FLAGS "${TAMSEL_CONSUMER_LINK_FLAGS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tamsel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tamsel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tamsel.pc DESTINATION ${_pcdir})
