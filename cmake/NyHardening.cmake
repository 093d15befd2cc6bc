# The distribution's hardening flags (dpkg-buildflags with every hardening
# feature on): fortified libc calls, stack protector, read-only relocations
# bound at start. Only the hardening flags are taken, so that the build type
# keeps choosing optimisation and debug information; the sanitizer build
# takes none, as they do not mix with the sanitizers' own checks.
if(NY_SANITIZE OR NY_SANITIZE_THREAD)
    return()
endif()
find_program(NY_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT NY_DPKG_BUILDFLAGS)
    return()
endif()

set(hardening_flags)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${NY_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(APPEND hardening_flags ${flags})
endforeach()

foreach(flag IN LISTS hardening_flags)
    if(flag MATCHES "^-D_FORTIFY_SOURCE=")
        # Fortification needs the optimiser; without it glibc warns in every file.
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    elseif(flag MATCHES "^-f(stack-protector|stack-clash-protection|cf-protection)")
        add_compile_options(${flag})
    elseif(flag MATCHES "^-Wl,-z,")
        add_link_options(${flag})
    endif()
endforeach()
