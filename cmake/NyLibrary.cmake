# ny_add_library(<name> BUILDING <macro> SOURCES <files...>
#                [LINKS <libs...>] [PRIVATE_LINKS <libs...>] [EXPORT_MAP <file>])
# Compiles the sources once into <name>_obj and makes two libraries of them:
# - <name>, the shared library: it publishes include/ and LINKS, and exports
#   what is not hidden (and, with EXPORT_MAP, only what the version script
#   lists);
# - <name>_static, the form that tests and benchmarks link: it publishes src/
#   and every library as well, so that the internals stay reachable.
# <macro> is defined while the library's own sources compile. Other project
# libraries are linked in their shared form by both, so that a process never
# holds two copies of one library's state.
function(ny_add_library name)
    cmake_parse_arguments(ARG "" "BUILDING;EXPORT_MAP" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    set(include_dir ${CMAKE_CURRENT_SOURCE_DIR}/include)
    set(src_dir ${CMAKE_CURRENT_SOURCE_DIR}/src)

    add_library(${name}_obj OBJECT ${ARG_SOURCES})
    target_include_directories(${name}_obj PUBLIC ${include_dir} PRIVATE ${src_dir})
    target_compile_definitions(${name}_obj PRIVATE ${ARG_BUILDING})
    target_link_libraries(${name}_obj PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})

    add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_obj>)
    target_include_directories(${name}_static PUBLIC ${include_dir} ${src_dir})
    target_link_libraries(${name}_static PUBLIC ${ARG_LINKS} ${ARG_PRIVATE_LINKS})

    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_obj>)
    set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION 1)
    target_include_directories(${name} PUBLIC ${include_dir})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
    if(ARG_EXPORT_MAP)
        target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORT_MAP})
        set_target_properties(${name} PROPERTIES LINK_DEPENDS ${ARG_EXPORT_MAP})
    endif()
endfunction()

# ny_add_area(<folder>)
# Adds a folder of the build. A folder that does not exist is an error, as is
# (checked by ny_check_areas) a folder with a CMakeLists.txt that no
# ny_add_area names.
function(ny_add_area dir)
    get_filename_component(path ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT EXISTS ${path}/CMakeLists.txt)
        message(FATAL_ERROR "ny_add_area: ${path} has no CMakeLists.txt")
    endif()
    set_property(GLOBAL APPEND PROPERTY NY_AREAS ${path})
    add_subdirectory(${dir})
endfunction()

# ny_check_areas(<pattern...>)
# Fails when a folder matching one of the glob patterns (relative to the
# source root) holds a CMakeLists.txt but was never added.
function(ny_check_areas)
    get_property(added GLOBAL PROPERTY NY_AREAS)
    foreach(pattern IN LISTS ARGN)
        file(GLOB lists ${CMAKE_SOURCE_DIR}/${pattern}/CMakeLists.txt)
        foreach(list IN LISTS lists)
            get_filename_component(folder ${list} DIRECTORY)
            if(NOT folder IN_LIST added)
                message(FATAL_ERROR "${folder} is not part of the build: add it with ny_add_area")
            endif()
        endforeach()
    endforeach()
endfunction()
