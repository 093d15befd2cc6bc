# Where `cmake --install` puts things, relative to the prefix.
# - Libraries go to the multiarch folder (lib/<triplet>), SANE backends to
#   its sane/ folder, as the system's own backends are.
# - Plugins go to a folder of the program's own below it (NY_PLUGIN_SUBDIR,
#   the same below the build tree's lib/), out of the loader's search.
# - The program reads first.cfg beside its executable and its manual from
#   <executable folder>/../doc, and starts the upgrade program from beside
#   itself, so it lives in a folder of its own (NY_INSTALL_APPDIR) with bin/
#   and doc/; the prefix's bin/ holds a link to it. /proc/self/exe names the
#   real file, so the link changes no lookup. first.cfg itself is a
#   configuration file under etc/, with a link beside the executable.
# Every installed binary finds the project's libraries through a run path
# relative to itself ($ORIGIN), so any prefix works without LD_LIBRARY_PATH.
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT DEFINED CMAKE_INSTALL_LIBDIR)
    set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE} CACHE PATH
        "Object code libraries (LIBDIR)")
endif()
include(GNUInstallDirs)

set(NY_INSTALL_APPDIR lib/${PROJECT_NAME})
set(NY_INSTALL_SANE_BACKENDDIR ${CMAKE_INSTALL_LIBDIR}/sane)
set(NY_PLUGIN_SUBDIR ${PROJECT_NAME}/plugins)
set(NY_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/${NY_PLUGIN_SUBDIR})

set(CMAKE_INSTALL_RPATH "$ORIGIN")
file(RELATIVE_PATH NY_APP_TO_LIBDIR /${NY_INSTALL_APPDIR}/bin /${CMAKE_INSTALL_LIBDIR})
set(NY_APP_INSTALL_RPATH "$ORIGIN/${NY_APP_TO_LIBDIR}")
set(NY_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/${PROJECT_NAME})

# ny_install_library(<target> [PUBLIC_HEADERS <files...>] [LOADED_BY_BARE_NAME])
# Installs a shared library into the library folder (component "program").
# With public headers, its development link and the headers make the
# component "development"; a library that is opened at run time by its
# unversioned name keeps that link beside it instead.
function(ny_install_library target)
    cmake_parse_arguments(ARG "LOADED_BY_BARE_NAME" "" "PUBLIC_HEADERS" ${ARGN})
    if(ARG_LOADED_BY_BARE_NAME)
        set(namelink NAMELINK_COMPONENT program)
    elseif(ARG_PUBLIC_HEADERS)
        set(namelink NAMELINK_COMPONENT development)
        install(FILES ${ARG_PUBLIC_HEADERS} DESTINATION ${NY_INSTALL_INCLUDEDIR}
            COMPONENT development)
    else()
        set(namelink NAMELINK_SKIP)
    endif()
    install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT program ${namelink})
endfunction()

# ny_install_compressed(<template> <output> DESTINATION <dir> COMPONENT <component>)
# Fills in the template's @VARIABLES@ into <output> and installs <output>.gz,
# compressed as Debian wants documentation and manual pages: at the highest
# level, without the file's name and time, so the same text gives the same file.
find_program(NY_GZIP gzip REQUIRED)
function(ny_install_compressed template output)
    cmake_parse_arguments(ARG "" "DESTINATION;COMPONENT" "" ${ARGN})
    configure_file(${template} ${output} @ONLY)
    execute_process(COMMAND ${NY_GZIP} -9nf ${output} COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${output}.gz DESTINATION ${ARG_DESTINATION} COMPONENT ${ARG_COMPONENT})
endfunction()
