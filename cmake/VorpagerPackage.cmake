# The system-wide install and its Debian package:
#
#     cmake --build build --target package      # build/vorpager_<version>_<arch>.deb
#
#   /usr/bin/vorpager                 the programmer
#   /usr/bin/vorpager-cpg             the command-line archive tool
#   /usr/bin/vorpager-pagersim        the pager simulator
#   /usr/share/vorpager/              Vorpager.ini, vorpager.sys, Vorpager.hlp (read-only)
#   /usr/share/man/man1/*.1.gz        a manual page for each program
#   /usr/share/doc/vorpager/          copyright, changelog.gz
#   /usr/share/doc/vorpager/examples/ a udev rule for a nest's USB adapter, not active there
#
# Run from /usr/bin the programmer finds its companions in ../share/vorpager and writes to
# the user's XDG directories (programmer/shell/data/TRunPlaces.h). Included after every folder,
# so that the targets of the files exist.
include(GNUInstallDirs)

set(run ${CMAKE_BINARY_DIR}/bin)
set(share ${CMAKE_INSTALL_DATADIR}/vorpager)
set(doc ${CMAKE_INSTALL_DATADIR}/doc/vorpager)

install(TARGETS vorpager vorpager-cpg vorpager-pagersim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${run}/Vorpager.ini ${run}/vorpager.sys ${run}/Vorpager.hlp DESTINATION ${share})
set(man_pages vorpager vorpager-cpg vorpager-pagersim)

# Manual pages and the changelog, compressed as Debian wants them (no time stamp, best).
set(compressed)
function(vorpager_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9 -n -c ${source} > ${output}
        DEPENDS ${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
    set(compressed ${compressed} ${output} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
foreach(page IN LISTS man_pages)
    vorpager_gzip(${CMAKE_SOURCE_DIR}/docs/man/${page}.1 ${CMAKE_BINARY_DIR}/package/${page}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/package/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
vorpager_gzip(${CMAKE_SOURCE_DIR}/packaging/deb/changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz packaging/deb/copyright DESTINATION ${doc})
# An example only: a rule installed in udev's folders would change every adapter of that make.
install(FILES packaging/examples/60-vorpager-adapter.rules DESTINATION ${doc}/examples)
add_custom_target(package_files ALL DEPENDS ${compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorpager)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR TELVANE)
set(CPACK_PACKAGE_CONTACT "VORPAGER maintainers <vorpager@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programmer for VORELLA pagers in a serial programming nest")
# The extended description; CPack indents each line and marks the empty one as the break
# between paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VORPAGER edits the personality (codeplug) of a VORELLA pager in five option
windows on a text terminal, reads, programs and verifies pagers in a
hard-contact programming nest on a serial port, programs them sequentially
and keeps codeplugs in S-record archive files.

The package holds the full-screen programmer, vorpager-cpg for codeplug
archives on the command line, and vorpager-pagersim, a simulated pager on a
pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the libraries the programs link: the terminfo library of ncurses (libtinfo6),
# libcrypt1, the C and C++ run-time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# lp and lpstat print the data sheet.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
include(CPack)
