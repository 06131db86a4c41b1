# The tests of a Windows cross build, included from tests/CMakeLists.txt: GoogleTest built
# from source, and checks of the game executable itself. CTest runs the Windows programs
# under CMAKE_CROSSCOMPILING_EMULATOR (a private wine, see the toolchain file).
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSource.cmake)

# The game must run alone: it may import only DLLs that come with Windows.
add_test(NAME tumblebet_imports_only_system_dlls
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/check-imports.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:tumblebet>)

# Its version resource and manifest, with the project's one version.
add_test(NAME tumblebet_resources_carry_the_version
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/check-resources.sh ${CMAKE_RC_COMPILER}
                 $<TARGET_FILE:tumblebet> ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR}/LICENSE)

# Options that only print do so without a console: the version, and an unknown option.
add_test(NAME tumblebet_command_line_prints_without_a_console
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/command-line-test.sh
                 ${CMAKE_BINARY_DIR}/wine $<TARGET_FILE:tumblebet> ${PROJECT_VERSION})

# Without a console the first key read fails for good: the run must end, not spin.
add_test(NAME tumblebet_without_a_console_ends_cleanly
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/no-console-test.sh
                 ${CMAKE_BINARY_DIR}/wine $<TARGET_FILE:tumblebet>)

set_tests_properties(tumblebet_imports_only_system_dlls tumblebet_resources_carry_the_version
                     tumblebet_command_line_prints_without_a_console
                     tumblebet_without_a_console_ends_cleanly PROPERTIES LABELS platform)

# The Windows console's own paths with redirected input and output.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows ${CMAKE_BINARY_DIR}/tests/windows)
