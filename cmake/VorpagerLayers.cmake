# vorpager_write_layer_targets(FILE): writes every library and program of the build, with its
# sources and what it links, for the layering test (tools/layers reads it):
#
#     target vp_archive
#     dir /src/programmer/archive
#     source TArchiveFile.cpp
#     link vp_codeplug
#
# Call it at the end of the top-level CMakeLists.txt, once every folder has been added.

function(vorpager_collect_targets dir result)
    get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        vorpager_collect_targets(${sub} more)
        list(APPEND found ${more})
    endforeach()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

function(vorpager_write_layer_targets file)
    vorpager_collect_targets(${CMAKE_SOURCE_DIR} targets)
    set(content "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        string(APPEND content "target ${target}\ndir ${dir}\n"
            "source $<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,\nsource >\n"
            "link $<JOIN:$<TARGET_PROPERTY:${target},LINK_LIBRARIES>,\nlink >\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()
