include(GoogleTest)

# vorpager_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 LABELS kind)
# One GoogleTest executable; each TEST becomes its own CTest case, labelled with the kind of
# the program, so that one kind runs alone (ctest -L unit). A program that needs the
# simulator or tmux takes that kind even when it also draws on the headless terminal.
#   unit       the model, formats, protocols and tools in-process: fast
#   screen     views on the headless terminal, or the ncurses driver on a pseudo-terminal
#   simulator  the pager link against the pager simulator as a separate program
#   tmux       the real programs under tmux
#   cups       printing through a CUPS server of the test's own (cupsd) and the real lp
#   package    the Debian package: built once (the fixture package.build), unpacked and run
#   postgres   against a PostgreSQL server of the tests' own: one for all of them, the fixture
#              postgres (tests/support), whose state file VP_POSTGRES_STATE names
# (style labels the formatting and layering checks, tests/CMakeLists.txt.)
# FIXTURES names a CTest fixture every case of the program needs; PREFIX goes before each
# case's name, for a program that runs cases of another's under their own names.
set(VORPAGER_TEST_KINDS unit screen simulator tmux cups package postgres)
set(VORPAGER_POSTGRES_STATE ${CMAKE_BINARY_DIR}/tests/postgres-server.state)
function(vorpager_add_test)
    cmake_parse_arguments(T "" "NAME;LABELS;FIXTURES;PREFIX" "SOURCES;LIBS" ${ARGN})
    if(NOT T_LABELS IN_LIST VORPAGER_TEST_KINDS)
        message(FATAL_ERROR "${T_NAME}: LABELS must be one of ${VORPAGER_TEST_KINDS}")
    endif()
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # NO_PRETTY_VALUES: the names of parameterised cases come from their name generators,
    # never from the bytes of the parameter.
    set(fixtures)
    if(T_LABELS STREQUAL "postgres")
        list(APPEND T_FIXTURES postgres)
        list(APPEND fixtures ENVIRONMENT VP_POSTGRES_STATE=${VORPAGER_POSTGRES_STATE})
    endif()
    if(T_FIXTURES)
        list(APPEND fixtures FIXTURES_REQUIRED ${T_FIXTURES})
    endif()
    set(prefix)
    if(T_PREFIX)
        set(prefix TEST_PREFIX ${T_PREFIX})
    endif()
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
        ${prefix}
        PROPERTIES LABELS ${T_LABELS} ${fixtures}
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60)
endfunction()
