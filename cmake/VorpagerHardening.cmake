# Debian's hardening flags for every program of the tree, as dpkg-buildflags gives them with
# hardening=+all: the stack protector, fortified string and memory functions, format checks,
# read-only relocations bound at start (relro, bind-now); PIE is the compiler's default there.
# Only the hardening features are asked for (optimisation, debug information and the build
# path's mapping stay the build type's own). _FORTIFY_SOURCE needs an optimised build, so a
# Debug tree goes without it; the sanitizer tree goes without all of it (the sanitizers
# replace the fortified functions). Without dpkg-buildflags (not a Debian system) nothing
# changes.
option(VORPAGER_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(VORPAGER_HARDENING AND DPKG_BUILDFLAGS AND NOT VORPAGER_SANITIZE)
    set(vorpager_hardening_env
        "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all qa=-all optimize=-all sanitize=-all future=-all abi=-all"
        "DEB_CFLAGS_MAINT_STRIP=-g -O2" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
    foreach(kind CPPFLAGS CXXFLAGS CFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env ${vorpager_hardening_env} ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
        endif()
        separate_arguments(VORPAGER_HARDENING_${kind} UNIX_COMMAND "${flags}")
    endforeach()
    foreach(flag IN LISTS VORPAGER_HARDENING_CPPFLAGS)
        if(flag MATCHES "^-D_FORTIFY_SOURCE")
            add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
        else()
            add_compile_options(${flag})
        endif()
    endforeach()
    foreach(flag IN LISTS VORPAGER_HARDENING_CXXFLAGS)
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:${flag}>)
    endforeach()
    foreach(flag IN LISTS VORPAGER_HARDENING_CFLAGS)
        add_compile_options($<$<COMPILE_LANGUAGE:C>:${flag}>)
    endforeach()
    add_link_options(${VORPAGER_HARDENING_LDFLAGS})
    string(JOIN " " shown ${VORPAGER_HARDENING_CPPFLAGS} ${VORPAGER_HARDENING_CXXFLAGS}
           ${VORPAGER_HARDENING_LDFLAGS})
    message(STATUS "Hardening: ${shown}")
endif()
