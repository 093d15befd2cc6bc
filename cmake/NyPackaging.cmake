# Debian packages (cpack -G DEB in the build folder), one per component:
# PelmorScan_<version>_<arch>.deb with the program and its libraries,
# PelmorScan-sanesim_... with the simulated scanner, PelmorScan-dev_... with
# the public headers. Dependencies come from the binaries (dpkg-shlibdeps).
find_program(NY_DPKG dpkg)
if(NY_DPKG)
    execute_process(COMMAND ${NY_DPKG} --print-architecture
        OUTPUT_VARIABLE NY_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
    set(NY_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pelmor Imaging Ltd.")
set(CPACK_PACKAGE_CONTACT "Pelmor Imaging Ltd. <support@pelmor.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.pelmor.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Install under the real prefix into a staging folder, so that the rules
# that tell /usr apart (the SANE configuration in /etc) see it.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program sanesim development)

# A summary line, then the long description (CPack indents it).
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "Document scanning suite
PelmorScan scans documents from SANE scanners, shows and edits the pages
and saves them as image files or multi-page PDF, OFD, TIFF and GIF
documents. It ships its libraries libTavBase, libTavTwainUI and
libTavSaneUser.")
set(CPACK_COMPONENT_SANESIM_DESCRIPTION "simulated scanner for PelmorScan
A SANE backend, tavsanesim, that offers a simulated document scanner, so
that PelmorScan can be tried on a machine without a scanner.")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "development files of the PelmorScan libraries
Public headers and development links of libTavBase, libTavTwainUI and
libTavSaneUser.")

set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME pelmorscan)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME ${PROJECT_NAME}_${PROJECT_VERSION}_${NY_DEB_ARCH}.deb)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS pelmorscan-sanesim)
# The window starts in simplified Chinese: without a font that has Chinese
# glyphs (simplified and traditional) its menus are empty boxes and the
# language menu cannot be found, so the font is a dependency, not a
# recommendation that a minimal installation leaves out. The libraries'
# dependencies (dpkg-shlibdeps) are added to this.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
# Help opens the manual with the desktop's PDF viewer (xdg-open).
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS xdg-utils)
# The libraries are in the loader's folder: its cache is renewed through
# the ldconfig trigger alone (CPack's own ldconfig calls are taken out).
set(NY_PROGRAM_TRIGGERS ${CMAKE_BINARY_DIR}/packaging/program/triggers)
file(WRITE ${NY_PROGRAM_TRIGGERS} "activate-noawait ldconfig\n")
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packaging/drop_ldconfig_scripts.cmake)
# first.cfg is the administrator's: an upgrade keeps an edited one, and
# purge removes it.
set(NY_PROGRAM_CONFFILES ${CMAKE_BINARY_DIR}/packaging/program/conffiles)
file(WRITE ${NY_PROGRAM_CONFFILES} "/etc/${PROJECT_NAME}/first.cfg\n")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_EXTRA ${NY_PROGRAM_TRIGGERS} ${NY_PROGRAM_CONFFILES})

set(CPACK_DEBIAN_SANESIM_PACKAGE_NAME pelmorscan-sanesim)
set(CPACK_DEBIAN_SANESIM_FILE_NAME ${PROJECT_NAME}-sanesim_${PROJECT_VERSION}_${NY_DEB_ARCH}.deb)
# Its dll.d entry is a configuration file that an administrator may edit.
set(NY_SANESIM_CONFFILES ${CMAKE_BINARY_DIR}/packaging/sanesim/conffiles)
file(WRITE ${NY_SANESIM_CONFFILES} "/etc/sane.d/dll.d/tavsanesim\n")
set(CPACK_DEBIAN_SANESIM_PACKAGE_CONTROL_EXTRA ${NY_SANESIM_CONFFILES})

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME pelmorscan-dev)
set(CPACK_DEBIAN_DEVELOPMENT_FILE_NAME ${PROJECT_NAME}-dev_${PROJECT_VERSION}_${NY_DEB_ARCH}.deb)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "pelmorscan (= ${PROJECT_VERSION}), libsane-dev, qtbase5-dev")

set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

# Every package carries its copyright and its changelog (compressed as
# Debian's are) in share/doc/<package>.
foreach(component program sanesim development)
    string(TOUPPER ${component} upper)
    set(NY_DEB_PACKAGE ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${NY_DEB_PACKAGE})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/packaging/copyright DESTINATION ${doc_dir}
        COMPONENT ${component})
    ny_install_compressed(${CMAKE_CURRENT_LIST_DIR}/packaging/changelog.in
        ${CMAKE_BINARY_DIR}/packaging/${component}/changelog
        DESTINATION ${doc_dir} COMPONENT ${component})
endforeach()

include(CPack)
