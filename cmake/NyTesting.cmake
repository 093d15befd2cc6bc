# Test registration: every test process runs under tests/run_with_private_home.sh,
# which gives it a fresh home through nss_wrapper and a private TMPDIR.

set(NY_TEST_WRAPPER ${CMAKE_SOURCE_DIR}/tests/run_with_private_home.sh)

# In the sanitizer build, tests that run Qt unwind their allocations whole, so
# that what Qt keeps until the process ends can be told from our own leaks.
if(NY_SANITIZE)
    set(NY_QT_SANITIZER_ENVIRONMENT ASAN_OPTIONS=fast_unwind_on_malloc=0
        LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/qt_leaks.supp)
endif()

# In the ThreadSanitizer build what happens inside Qt, which is built without
# it, is left out by the suppressions; a program the tests run on a library of
# the build (scanimage on the simulated backend) is started with the runtime
# that NY_TSAN_RUNTIME names. Each thread's history is kept at its longest
# (history_size=7, 4M accesses rather than 128K), so that a report names the
# earlier access's stack, and the suppressions can match it, even when that
# thread went on decoding pages on a loaded machine. The checker runs our
# code several times slower: a test has twice the time there, and Qt Test's
# own limit is lifted to it (its watchdog misses the start of a test function
# on a loaded machine and counts on from an earlier one).
set(NY_TEST_TIMEOUT 600)
if(NY_SANITIZE_THREAD)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libtsan.so
        OUTPUT_VARIABLE tsan_link OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(tsan_runtime ${tsan_link} REALPATH)
    set(NY_TSAN_ENVIRONMENT
        TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitizer/qt_threads.supp:second_deadlock_stack=1:history_size=7
        NY_TSAN_RUNTIME=${tsan_runtime}
        QTEST_FUNCTION_TIMEOUT=1200000)
    set(NY_TEST_TIMEOUT 1200)
endif()

# Every test starts in the C locale: the simulated scanner speaks the locale's
# language, and tests choose one for themselves.
set(NY_TEST_LOCALE LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8)

# ny_register_test(<target> [QT] [LABELS l...] [ENVIRONMENT k=v...])
function(ny_register_test target)
    cmake_parse_arguments(ARG "QT" "" "LABELS;ENVIRONMENT" ${ARGN})
    if(ARG_QT)
        list(APPEND ARG_ENVIRONMENT ${NY_QT_SANITIZER_ENVIRONMENT})
    endif()
    add_test(NAME ${target} COMMAND ${NY_TEST_WRAPPER} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES
        LABELS "${ARG_LABELS}"
        TIMEOUT ${NY_TEST_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${NY_TEST_LOCALE};${NY_TSAN_ENVIRONMENT};${ARG_ENVIRONMENT}")
endfunction()

# ny_add_gtest_dir(PREFIX <p> LIBS <libs...> [QT] [LABELS ...] [ENVIRONMENT ...])
# One GoogleTest executable per *_test.cpp file of the calling directory; QT
# for those that run Qt.
function(ny_add_gtest_dir)
    cmake_parse_arguments(ARG "QT" "PREFIX" "LIBS;LABELS;ENVIRONMENT;SOURCES" ${ARGN})
    set(qt)
    if(ARG_QT)
        set(qt QT)
    endif()
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
    foreach(src IN LISTS test_sources)
        get_filename_component(name ${src} NAME_WE)
        set(target ${ARG_PREFIX}_${name})
        add_executable(${target} ${src} ${ARG_SOURCES})
        target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
        ny_register_test(${target} ${qt} LABELS ${ARG_LABELS} ENVIRONMENT ${ARG_ENVIRONMENT})
    endforeach()
endfunction()

# ny_add_qtest(<target> SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...])
function(ny_add_qtest target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt5::Test Qt5::Widgets)
    ny_register_test(${target} QT LABELS gui ${ARG_LABELS} ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()
