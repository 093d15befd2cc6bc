# The document formats (PDF, OFD): qpdf writes PDF and looks into its pages,
# poppler renders them, libzip and libxml2 make and read OFD packages.
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(POPPLER_CPP REQUIRED IMPORTED_TARGET poppler-cpp)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBXML2 REQUIRED IMPORTED_TARGET libxml-2.0)

# Use qpdf's shared pointers as the standard ones, without its transition warning.
set_property(TARGET PkgConfig::QPDF APPEND PROPERTY
    INTERFACE_COMPILE_DEFINITIONS POINTERHOLDER_TRANSITION=4)

list(APPEND IMGFMT_DOCUMENT_LIBS PkgConfig::QPDF PkgConfig::POPPLER_CPP PkgConfig::LIBZIP
    PkgConfig::LIBXML2)
