# The document formats (PDF, OFD): qpdf writes PDF; a PDF is read by qpdf and
# drawn by poppler in a renderer process (renderer.cmake); libzip and libxml2
# make and read OFD packages.
# Loading these takes longer than a raster conversion takes to run, so the
# shared library opens them as a plugin, libTavImgFmtDocuments.so in the
# plugin folder below its own (NY_PLUGIN_SUBDIR), on the first PDF or OFD file. The plugin carries its own copy of the
# library's internals and exports one symbol.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)

# Use qpdf's shared pointers as the standard ones, without its transition warning.
set_property(TARGET PkgConfig::QPDF APPEND PROPERTY
    INTERFACE_COMPILE_DEFINITIONS POINTERHOLDER_TRANSITION=4)

set(IMGFMT_DOCUMENT_LIBS PkgConfig::QPDF PkgConfig::LIBZIP PkgConfig::LIBXML2)
file(GLOB IMGFMT_DOCUMENT_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/src/documents/*.cpp)
set(IMGFMT_PLUGIN_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/src/documents/plugin_entry.cpp)
list(REMOVE_ITEM IMGFMT_DOCUMENT_SOURCES ${IMGFMT_PLUGIN_ENTRY})

add_library(TavImgFmtDocuments_obj OBJECT ${IMGFMT_DOCUMENT_SOURCES})
target_include_directories(TavImgFmtDocuments_obj
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(TavImgFmtDocuments_obj PRIVATE NYIMGFMT_BUILDING)
target_link_libraries(TavImgFmtDocuments_obj PUBLIC TavBase ${IMGFMT_DOCUMENT_LIBS}
    PRIVATE TavBase_internal Threads::Threads)

target_link_libraries(TavImgFmt_static PUBLIC TavImgFmtDocuments_obj)
include(${CMAKE_CURRENT_LIST_DIR}/renderer.cmake)
add_dependencies(TavImgFmt_static ${IMGFMT_RENDERER})

add_library(TavImgFmtDocuments MODULE ${IMGFMT_PLUGIN_ENTRY})
target_include_directories(TavImgFmtDocuments PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(TavImgFmtDocuments PRIVATE TavImgFmt_obj TavImgFmtDocuments_obj TavBase_internal)
set(IMGFMT_PLUGIN_MAP ${CMAKE_CURRENT_SOURCE_DIR}/documents.map)
# Opened by path; its name carries the version of the plugin interface
# (kDocumentCodecsInterface), as a packaged shared object's name does.
target_link_options(TavImgFmtDocuments PRIVATE -Wl,--no-undefined
    -Wl,--version-script=${IMGFMT_PLUGIN_MAP} -Wl,-soname,libTavImgFmtDocuments.so.1)
file(RELATIVE_PATH IMGFMT_PLUGIN_TO_LIBDIR /${NY_INSTALL_PLUGINDIR} /${CMAKE_INSTALL_LIBDIR})
set_target_properties(TavImgFmtDocuments PROPERTIES LINK_DEPENDS ${IMGFMT_PLUGIN_MAP}
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${NY_PLUGIN_SUBDIR}
    INSTALL_RPATH "$ORIGIN/${IMGFMT_PLUGIN_TO_LIBDIR}")

target_sources(TavImgFmt PRIVATE ${IMGFMT_PLUGIN_LOADER})
target_include_directories(TavImgFmt PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(TavImgFmt PRIVATE NYIMGFMT_PLUGIN_SUBDIR="${NY_PLUGIN_SUBDIR}")
target_link_libraries(TavImgFmt PRIVATE ${CMAKE_DL_LIBS})
# Whatever runs the shared library needs the plugin built below it, and the
# plugin its renderer.
add_dependencies(TavImgFmt TavImgFmtDocuments)
add_dependencies(TavImgFmtDocuments ${IMGFMT_RENDERER})
# Installed below the library too, where it is looked for.
install(TARGETS TavImgFmtDocuments LIBRARY DESTINATION ${NY_INSTALL_PLUGINDIR} COMPONENT program)
