# The PDF renderer: the executable in which qpdf reads and poppler draws the
# documents and pages that the documents code asks for
# (src/documents/pdf_renderer.h). It sits beside the code that starts it: in
# the plugin folder, where it is installed too, and, for the programs of the
# build tree that link the codecs in (tests, benchmarks), as a link in the
# build's bin/.
pkg_check_modules(POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)

set(IMGFMT_RENDERER tavimgfmt-pdf-renderer)
set(IMGFMT_RENDERER_DIR ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${NY_PLUGIN_SUBDIR})
file(GLOB IMGFMT_RENDERER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/renderer/*.cpp)
add_executable(${IMGFMT_RENDERER} ${IMGFMT_RENDERER_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/src/documents/message_channel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/documents/pixel_file.cpp)
target_include_directories(${IMGFMT_RENDERER} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/src/documents
    ${CMAKE_CURRENT_LIST_DIR}/include $<TARGET_PROPERTY:TavBase,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(${IMGFMT_RENDERER} PRIVATE PkgConfig::POPPLER_CPP PkgConfig::QPDF)
set_target_properties(${IMGFMT_RENDERER} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${IMGFMT_RENDERER_DIR})
# A renderer bounds its heap with RLIMIT_DATA, which the sanitizers' shadow
# memory would fill at once: it is built without them in their builds too.
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${IMGFMT_RENDERER} ${property})
    if(options)
        list(FILTER options EXCLUDE REGEX "^-fsanitize")
        set_target_properties(${IMGFMT_RENDERER} PROPERTIES ${property} "${options}")
    endif()
endforeach()
file(RELATIVE_PATH IMGFMT_RENDERER_FROM_BIN ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    ${IMGFMT_RENDERER_DIR}/${IMGFMT_RENDERER})
add_custom_command(TARGET ${IMGFMT_RENDERER} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${IMGFMT_RENDERER_FROM_BIN}
        ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${IMGFMT_RENDERER})
install(TARGETS ${IMGFMT_RENDERER} RUNTIME DESTINATION ${NY_INSTALL_PLUGINDIR} COMPONENT program)
