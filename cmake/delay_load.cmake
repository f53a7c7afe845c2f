# System libraries that a Windows program loads at the first call into them
# rather than at start-up: under Wine some cost tens of milliseconds to attach,
# with what they bring along, before the window can show.
#
#   tafeltempo_delay_load(<target> <library>...)
#
# Each library's delay-import library is made at build time from the
# toolchain's import library (nm lists its functions, dlltool writes it), and
# goes on the target's link line; the plain import library must not come
# earlier on that line, so after each link the program's import table is
# checked not to name the library. Also run as a script (-P) for both steps.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_policy(VERSION 3.20)
    if(DEF)
        # The functions of IMPORT_LIBRARY (a symbol and its __imp_ pointer; data has only the latter).
        execute_process(COMMAND ${NM} -g --defined-only ${IMPORT_LIBRARY} OUTPUT_VARIABLE symbols
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${NM} could not read ${IMPORT_LIBRARY}")
        endif()
        string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
        set(code "")
        set(pointers "")
        foreach(line IN LISTS lines)
            if(line MATCHES "^[0-9a-fA-F]+ T ([^ ]+)$")
                list(APPEND code ${CMAKE_MATCH_1})
            elseif(line MATCHES "^[0-9a-fA-F]+ I __imp_([^ ]+)$")
                list(APPEND pointers ${CMAKE_MATCH_1})
            endif()
        endforeach()
        list(REMOVE_DUPLICATES pointers)
        set(text "LIBRARY ${DLL}\nEXPORTS\n")
        foreach(name IN LISTS pointers)
            if(name IN_LIST code)
                string(APPEND text "${name}\n")
            endif()
        endforeach()
        file(WRITE ${DEF} "${text}")
    elseif(PROGRAM)
        execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
        endif()
        string(TOLOWER "${headers}" headers)
        string(REPLACE "," ";" DLLS "${DLLS}")
        foreach(name IN LISTS DLLS)
            string(TOLOWER "${name}" name)
            if(headers MATCHES "dll name: ${name}\\.dll")
                # Removed, so that the next build links it again rather than keep it.
                file(REMOVE ${PROGRAM})
                message(FATAL_ERROR "${PROGRAM} imports ${name}.dll at start-up: its plain import library "
                                    "came before the delay-import one on the link line")
            endif()
        endforeach()
    endif()
    return()
endif()

function(tafeltempo_delay_load target)
    set(folder ${CMAKE_BINARY_DIR}/delay_load)
    set(delay_libraries "")
    foreach(name IN LISTS ARGN)
        find_library(TAFELTEMPO_IMPORT_${name} NAMES ${name} REQUIRED)
        set(import_library ${TAFELTEMPO_IMPORT_${name}})
        set(def ${folder}/${name}.def)
        set(delay_library ${folder}/lib${name}_delay.a)
        add_custom_command(
            OUTPUT ${delay_library}
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DIMPORT_LIBRARY=${import_library} -DDLL=${name}.dll
                    -DDEF=${def} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
            COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${delay_library} --dllname ${name}.dll
            DEPENDS ${import_library} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
            COMMENT "Delay-import library for ${name}.dll"
            VERBATIM)
        list(APPEND delay_libraries ${delay_library})
    endforeach()
    add_custom_target(${target}_delay_load DEPENDS ${delay_libraries})
    add_dependencies(${target} ${target}_delay_load)
    target_link_libraries(${target} PRIVATE ${delay_libraries})
    # Relinks when one changes.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${delay_libraries})
    string(REPLACE ";" "," dll_list "${ARGN}")
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:${target}> -DDLLS=${dll_list}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        VERBATIM)
endfunction()
