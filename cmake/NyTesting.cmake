# Test registration: every test process runs under tests/run_with_private_home.sh,
# which gives it a fresh home through nss_wrapper and a private TMPDIR.

set(NY_TEST_WRAPPER ${CMAKE_SOURCE_DIR}/tests/run_with_private_home.sh)

# ny_register_test(<target> [LABELS l...] [ENVIRONMENT k=v...])
function(ny_register_test target)
    cmake_parse_arguments(ARG "" "" "LABELS;ENVIRONMENT" ${ARGN})
    add_test(NAME ${target} COMMAND ${NY_TEST_WRAPPER} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
endfunction()

# ny_add_gtest_dir(PREFIX <p> LIBS <libs...> [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable per *_test.cpp file of the calling directory.
function(ny_add_gtest_dir)
    cmake_parse_arguments(ARG "" "PREFIX" "LIBS;LABELS;ENVIRONMENT;SOURCES" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(src IN LISTS test_sources)
        get_filename_component(name ${src} NAME_WE)
        set(target ${ARG_PREFIX}_${name})
        add_executable(${target} ${src} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
        ny_register_test(${target} LABELS ${ARG_LABELS} ENVIRONMENT ${ARG_ENVIRONMENT})
    endforeach()
endfunction()

# ny_add_qtest(<target> SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...])
function(ny_add_qtest target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt5::Test Qt5::Widgets)
    ny_register_test(${target} LABELS gui ${ARG_LABELS} ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()
