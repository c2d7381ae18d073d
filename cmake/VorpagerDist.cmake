# The distribution directory ${CMAKE_BINARY_DIR}/dist: what the installer installs from, to
# be copied to a USB stick or packed into a tarball as it is.
#
#   INSTALL.EXE   the installer            RUNIT.EXE   starts the installed programmer
#   ZYRA1.DAT     the programmer           ZYRA2.DAT   the help file Vorpager.hlp
#   ZYRA3.DAT     the default codeplug     ZYRA4.DAT   the EXEC image vorpager.sys
#
# Included after every folder, so that the targets of the files exist. The target `dist`
# is part of the default build.
set(dist ${VORPAGER_DIST_DIR})
set(run ${CMAKE_BINARY_DIR}/bin)

# Each companion file: its target, where the build puts it, and its name on the diskette.
set(dist_files)
function(vorpager_dist_file target source name)
    add_custom_command(OUTPUT ${dist}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${dist}/${name}
        DEPENDS ${target} ${source}
        COMMENT "Distribution directory: ${name}"
        VERBATIM)
    set(dist_files ${dist_files} ${dist}/${name} PARENT_SCOPE)
endfunction()

vorpager_dist_file(vorpager $<TARGET_FILE:vorpager> ZYRA1.DAT)
vorpager_dist_file(help_file ${run}/Vorpager.hlp ZYRA2.DAT)
vorpager_dist_file(default_codeplug ${run}/Vorpager.ini ZYRA3.DAT)
vorpager_dist_file(exec_image ${run}/vorpager.sys ZYRA4.DAT)

add_custom_target(dist ALL DEPENDS ${dist_files})
add_dependencies(dist vorpager_installer vorpager_runit)
