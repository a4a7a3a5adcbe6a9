# One place for the per-target boilerplate of a package: warnings, the QML module, and one CTest
# per tests/tst_*.cpp file. No precompiled headers: a PCH of the Qt module headers made every
# compile load a huge image and could not be cached by ccache; plain includes build many times
# faster here.
#
# A package's files are picked up by folder, so adding a feature file needs no CMake change:
#   C++   every *.cpp / *.h below the package folder, except tests/
#   QML   every *.qml below the package folder, except tests/
#   data  resources/ is bundled as-is under the module's resource prefix
#
# kmt_add_package(NAME kmt_core URI Kmt.Core DEPENDS Qt6::Network ...)
#   makes a static library NAME with the QML module URI (plugin target NAMEplugin).
#   Headers are included from the packages/ folder: #include "kmt_core/models/base_response.h".
#
# kmt_add_test(NAME tst_x SOURCES tst_x.cpp LIBS kmt_core [GUI])
#   a Qt Test executable registered with CTest under the same name.

set(KMT_PACKAGES_DIR "${CMAKE_SOURCE_DIR}/packages")

function(kmt_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(kmt_add_package)
    cmake_parse_arguments(ARG "" "NAME;URI" "DEPENDS;QML_DEPENDS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
    file(GLOB_RECURSE cpp_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp" "${dir}/*.h")
    file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.qml")
    file(GLOB_RECURSE res_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/resources/*")
    list(FILTER cpp_files EXCLUDE REGEX "^(tests/|main\\.cpp$)")
    list(FILTER qml_files EXCLUDE REGEX "^tests/")

    qt_add_library(${ARG_NAME} STATIC ${cpp_files})
    kmt_target_defaults(${ARG_NAME})
    target_include_directories(${ARG_NAME} PUBLIC "${KMT_PACKAGES_DIR}")
    # The generated QML type registrations include headers by bare file name.
    set(header_dirs)
    foreach(f IN LISTS cpp_files)
        if(f MATCHES "\\.h$")
            get_filename_component(d "${dir}/${f}" DIRECTORY)
            list(APPEND header_dirs "${d}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    target_include_directories(${ARG_NAME} PRIVATE ${header_dirs})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})

    set(qml_args)
    if(qml_files)
        list(APPEND qml_args QML_FILES ${qml_files})
    endif()
    if(res_files)
        list(APPEND qml_args RESOURCES ${res_files})
    endif()
    if(ARG_QML_DEPENDS)
        list(APPEND qml_args DEPENDENCIES ${ARG_QML_DEPENDS})
    endif()
    string(REPLACE "." "/" uri_path "${ARG_URI}")
    qt_add_qml_module(${ARG_NAME}
        URI ${ARG_URI}
        OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/qml/${uri_path}"
        VERSION 1.0
        RESOURCE_PREFIX /
        NO_PLUGIN_OPTIONAL
        ${qml_args})

    if(TALLYRA_BUILD_TESTS AND EXISTS "${dir}/tests")
        file(GLOB test_files CONFIGURE_DEPENDS "${dir}/tests/tst_*.cpp")
        foreach(test_file IN LISTS test_files)
            get_filename_component(test_name "${test_file}" NAME_WE)
            kmt_add_test(NAME ${test_name} SOURCES "${test_file}" LIBS ${ARG_NAME} ${ARG_NAME}plugin)
        endforeach()
    endif()
endfunction()

function(kmt_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    qt_add_executable(${ARG_NAME} ${ARG_SOURCES})
    kmt_target_defaults(${ARG_NAME})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} kmt_test_support Qt6::Test)
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES TIMEOUT 300)
endfunction()
