# The program's resource script: icon, version block and manifest. The version is the
# project's; the company and legal texts are build settings.
set(LUMATRACE_COMPANY_NAME "" CACHE STRING "Company name in the Windows version block")
set(LUMATRACE_LEGAL_COPYRIGHT "" CACHE STRING "Copyright notice in the Windows version block")

set(LUMATRACE_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Writes the resource script for `version` into the build folder; `out` names its path.
function(lumatrace_configure_resources version out)
    string(REPLACE "." ";" parts ${version})
    list(GET parts 0 PROJECT_VERSION_MAJOR)
    list(GET parts 1 PROJECT_VERSION_MINOR)
    list(GET parts 2 PROJECT_VERSION_PATCH)
    set(PROJECT_VERSION ${version})
    foreach(text LUMATRACE_COMPANY_NAME LUMATRACE_LEGAL_COPYRIGHT)
        # A quote would end the resource string early.
        string(REPLACE "\"" "\"\"" ${text} "${${text}}")
    endforeach()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/lumatrace.rc)
    configure_file(${LUMATRACE_RESOURCE_DIR}/lumatrace.rc.in ${script} @ONLY)
    foreach(file lumatrace.ico lumatrace.manifest)
        configure_file(${LUMATRACE_RESOURCE_DIR}/${file} ${CMAKE_CURRENT_BINARY_DIR}/${file} COPYONLY)
    endforeach()
    # The resource compiler reads these two, but the build does not see them on its own.
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS
        "${CMAKE_CURRENT_BINARY_DIR}/lumatrace.ico;${CMAKE_CURRENT_BINARY_DIR}/lumatrace.manifest")
    set(${out} ${script} PARENT_SCOPE)
endfunction()
