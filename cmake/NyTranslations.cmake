# ny_add_translations(<out_var> NAME <resource name> TS_FILES <files...>
#                     TRANSLATED_TARGETS <targets...> [TRANSLATED_SOURCES <files...>])
# Compiles the .ts files with lrelease, merges Qt's own Chinese texts into one
# file per language (so that they load from resources without their
# dependencies), and puts all of them under ":/translation/" in a resource
# source whose path is returned in <out_var>. The sources of the translated
# targets and the translated sources are what each .ts file must cover: for
# the translation-file test, a file in ${NY_TRANSLATION_ROWS_DIR} per .ts
# file names it on its first line and those sources on the lines after.
set(NY_TRANSLATION_ROWS_DIR ${CMAKE_BINARY_DIR}/translation_rows)
function(ny_add_translations out_var)
    cmake_parse_arguments(ARG "" "NAME" "TS_FILES;TRANSLATED_TARGETS;TRANSLATED_SOURCES" ${ARGN})
    set(sources ${ARG_TRANSLATED_SOURCES})
    foreach(target IN LISTS ARG_TRANSLATED_TARGETS)
        # Generated sources carry no texts of their own.
        list(APPEND sources
            "$<FILTER:$<TARGET_PROPERTY:${target},SOURCES>,EXCLUDE,^${CMAKE_BINARY_DIR}/>")
    endforeach()
    foreach(ts IN LISTS ARG_TS_FILES)
        get_filename_component(ts_name ${ts} NAME_WE)
        file(GENERATE OUTPUT ${NY_TRANSLATION_ROWS_DIR}/${ts_name}.txt
            CONTENT "${ts}\n$<JOIN:${sources},\n>\n")
    endforeach()
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/translation)
    set_source_files_properties(${ARG_TS_FILES} PROPERTIES OUTPUT_LOCATION ${out_dir})
    qt5_add_translation(qm_files ${ARG_TS_FILES})

    get_target_property(qmake Qt5::qmake IMPORTED_LOCATION)
    get_filename_component(qt_bin ${qmake} DIRECTORY)
    find_program(NY_LCONVERT lconvert HINTS ${qt_bin})
    foreach(lang zh_CN zh_TW)
        set(source /usr/share/qt5/translations/qtbase_${lang}.qm)
        if(NY_LCONVERT AND EXISTS ${source})
            set(target ${out_dir}/qt_${lang}.qm)
            add_custom_command(OUTPUT ${target}
                COMMAND ${NY_LCONVERT} -i ${source} -o ${target}
                DEPENDS ${source} VERBATIM)
            list(APPEND qm_files ${target})
        endif()
    endforeach()

    set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.qrc)
    set(qrc_entries "")
    foreach(qm IN LISTS qm_files)
        get_filename_component(qm_name ${qm} NAME)
        string(APPEND qrc_entries "        <file>translation/${qm_name}</file>\n")
    endforeach()
    file(GENERATE OUTPUT ${qrc} CONTENT
        "<RCC>\n    <qresource prefix=\"/\">\n${qrc_entries}    </qresource>\n</RCC>\n")
    set(qrc_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${ARG_NAME}.cpp)
    add_custom_command(OUTPUT ${qrc_cpp}
        COMMAND Qt5::rcc -name ${ARG_NAME} -o ${qrc_cpp} ${qrc}
        DEPENDS ${qm_files} ${qrc}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
    set_source_files_properties(${qrc_cpp} PROPERTIES SKIP_AUTOGEN ON)
    set(${out_var} ${qrc_cpp} PARENT_SCOPE)
endfunction()
