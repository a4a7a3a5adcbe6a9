# One place for the per-target boilerplate of a package: warnings, the QML module, the imports of
# the static QML plugins, and one CTest per tests/tst_*.cpp file. Precompiled headers with KMT_PCH
# (on): one shared image per tree for the libraries and one for the tests; ccache caches their
# compiles through the sloppiness the top-level CMakeLists.txt gives it (docs/build-time.md).
#
# A package's files are picked up by folder, so adding a feature file needs no CMake change:
#   C++   every *.cpp / *.h below the package folder, except tests/ and modules/
#   QML   every *.qml below the package folder, except tests/
#   data  resources/ is bundled as-is under the module's resource prefix
#
# kmt_add_package(NAME kmt_core URI Kmt.Core DEPENDS Qt6::Network ... [ORDER n] [TEST_LIBS ...])
#   makes a static library NAME with the QML module URI (plugin target NAMEplugin). ORDER places a
#   feature package's routes in the route table (lower first, then by name). TEST_LIBS are linked
#   into the package's tests as well.
#   Headers are included from the packages/ folder: #include "kmt_core/models/base_response.h".
#
# kmt_add_feature_packages(DIR dir OUT var)
#   adds every dir/kmt_feat_*/ package (its CMakeLists.txt holds one kmt_add_package call) and
#   returns their names in route-table order. Adding a feature is adding its folder.
#
# kmt_add_package_list(NAME target PACKAGES ...)
#   an object library that imports every QML plugin the packages need and defines
#   tallyra::registerPackages(), which calls each package's KMT_PACKAGE function in order.
#
# kmt_add_module(NAME kmt_x_module PACKAGE kmt_x SOURCES modules/x/x_module.cpp LIBS Qt6::Foo)
#   a library the program loads the first time it needs it (kmt_core/wiring/module_loader.h),
#   for a part that brings libraries the start does not need. It goes to the tree's modules/
#   folder, and is built whenever the package is.
#
# kmt_add_test(NAME tst_x SOURCES tst_x.cpp LIBS kmt_core ...)
#   a Qt Test executable registered with CTest under the same name. The QML plugins of every
#   package it links are imported for it, so no test imports a plugin by hand. A package's own
#   tests share one executable instead (kmt_add_test_group); kmt_test_link_libraries(tst_x ...)
#   and kmt_test_compile_definitions(tst_x ...) reach one test either way.

set(KMT_PACKAGES_DIR "${CMAKE_SOURCE_DIR}/packages")

# A test's time limit in seconds, times KMT_TEST_TIME_FACTOR: under the sanitizers (scripts/test
# --sanitize) the program runs several times slower, and the longest flows outran their limits.
set(KMT_TEST_TIME_FACTOR 1 CACHE STRING "Multiplies every test's time limit and every wait of a test")
function(kmt_test_timeout test seconds)
    math(EXPR limit "${seconds} * ${KMT_TEST_TIME_FACTOR}")
    set_tests_properties(${test} PROPERTIES TIMEOUT ${limit})
endfunction()

# Build time (measured on 2 cores without a compiler cache; see docs/build-time.md):
#  - a package library compiles as a few large units, so the Qt headers are parsed once per unit
#    (the C++ that qmlcachegen writes for the QML files goes into the same units);
#  - test code is compiled without optimisation and with line tables only: it runs once per
#    build, and its compile time dominated the build;
#  - the tests of a package link into one executable (kmt_add_test_group): one link and one
#    AUTOMOC pass per package instead of per test file;
#  - the program's own code carries line tables only (KMT_DEBUG_INFO, -g1): backtraces and
#    profiles keep their files and lines, and a library unit compiles in a fifth less time than
#    with full debug information.
option(KMT_UNITY_BUILD "Compile each package library as a few large units" ON)
set(KMT_UNITY_BATCH_SIZE 16 CACHE STRING "Source files per unit of a package library")
set(KMT_TEST_COMPILE_OPTIONS -O0 -g1 CACHE STRING "Extra compile options of test code")
set(KMT_DEBUG_INFO -g1 CACHE STRING "Debug information of the program's code in builds that keep it")
option(KMT_COMBINED_TESTS "One test executable per package, one CTest entry per test file" ON)
option(KMT_UNITY_TESTS "Compile the test files of a package as a few large units" ON)
set(KMT_TEST_UNITY_BATCH_SIZE 48 CACHE STRING "Test files per unit of a package's test executable")
# qmlcachegen compiles the typed bindings and functions of every QML file to C++ as well as to
# byte code; that C++ is most of the QML units' compile time (16 pages: 15.2 CPU s with it, 6.1 s
# byte code only). Off: byte code only, the bindings run in the QML engine as in a debug build.
# Kept on until the start-up bench shows what the compiled bindings are worth.
option(KMT_QML_AOT "Compile the QML files' bindings to C++ (qmlcachegen), not only to byte code" ON)
# One precompiled header for the libraries and one for the tests (one more for the tests that reach
# Qt Widgets), shared by every target of a tree (docs/build-time.md): about 1.5 CPU s less a
# library unit and 7 s less a test unit, 20 to 25 s to make each (ccache caches its compiles).
option(KMT_PCH "Precompile the Qt and QCoro headers once per tree, shared by every target" ON)

# gold links the test executables in half the CPU time of the default linker (the largest, 11 to
# 13 CPU s with ld.bfd, 5.6 to 5.8 with gold); it comes with binutils. Empty: the compiler's default.
set(KMT_LINKER gold CACHE STRING "Linker the program and its tests link with (-fuse-ld=)")
if(KMT_LINKER)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=${KMT_LINKER}" KMT_LINKER_WORKS_${KMT_LINKER})
    if(KMT_LINKER_WORKS_${KMT_LINKER})
        add_link_options("-fuse-ld=${KMT_LINKER}")
    endif()
endif()

# The headers most files of a target include, parsed once per target when KMT_PCH is on.
set(KMT_PCH_HEADERS
    <optional> <functional> <memory>
    <QObject> <QString> <QList> <QVariant> <QPointer> <QUrl> <QDateTime>
    <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue>
    <QtQml/qqmlregistration.h> <QQmlEngine> <QQuickItem>
    <QCoroTask>)
set(KMT_TEST_PCH_HEADERS <QTest> <QSignalSpy>)

function(kmt_target_defaults target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    # After the build type's own -g, so it takes its place; a release build stays without.
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:${KMT_DEBUG_INFO}>)
endfunction()

# The precompiled headers (KMT_PCH): one set per tree for the package libraries and one for the
# package test executables, each made once by a target of its own (kmt_pch_libraries,
# kmt_pch_tests) and reused by every other (REUSE_FROM), so a tree makes two images rather than one
# per target. A reusing target must compile with the owner's options: the owners take the same
# defaults (the test owner the test options, KMT_TEST_GROUP and the test entry header).
function(kmt_pch_owner owner)
    if(TARGET ${owner})
        return()
    endif()
    set(source "${CMAKE_BINARY_DIR}/${owner}.cpp")
    kmt_write_if_changed("${source}" "// The owner of a shared precompiled header (cmake/KmtPackage.cmake).\n")
    add_library(${owner} STATIC "${source}")
    kmt_target_defaults(${owner})
    target_link_libraries(${owner} PRIVATE Qt6::Quick Qt6::Qml QCoro6::Core)
    if(KMT_UNITY_BUILD OR KMT_UNITY_TESTS)
        target_compile_options(${owner} PRIVATE -Wno-subobject-linkage)
    endif()
    if(owner MATCHES "^kmt_pch_(widget_)?tests$")
        kmt_test_group_defaults(${owner})
        # The Qt modules every package's tests reach, so that their QT_*_LIB definitions match.
        target_link_libraries(${owner} PRIVATE Qt6::Test Qt6::QuickTest Qt6::QuickControls2 Qt6::Concurrent
            Qt6::Sql Qt6::DBus Qt6::HttpServer Qt6::WebSockets)
        if(owner STREQUAL "kmt_pch_widget_tests")
            target_link_libraries(${owner} PRIVATE Qt6::Widgets)
        endif()
        target_precompile_headers(${owner} PRIVATE ${KMT_PCH_HEADERS} ${KMT_TEST_PCH_HEADERS}
            "${CMAKE_SOURCE_DIR}/tests/support/test_entry.h")
    else()
        target_precompile_headers(${owner} PRIVATE ${KMT_PCH_HEADERS})
    endif()
endfunction()

# Sets `out` to whether the given link items reach Qt Widgets, through the packages' own links.
function(kmt_reaches_widgets out)
    set(todo ${ARGN})
    set(seen)
    while(todo)
        list(POP_FRONT todo item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item STREQUAL "Qt6::Widgets")
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(NOT TARGET ${item} OR item IN_LIST seen OR item MATCHES "^Qt6::")
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(libs ${item} INTERFACE_LINK_LIBRARIES)
        if(libs)
            list(APPEND todo ${libs})
        endif()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# A package library or a package's test executable takes its tree's shared precompiled header.
function(kmt_precompile target)
    if(NOT KMT_PCH)
        return()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        # <QTest> declares other things where QT_WIDGETS_LIB is defined (QTEST_MAIN makes a
        # QApplication), so an image made without it is refused by a test that reaches Qt Widgets.
        get_target_property(libs ${target} LINK_LIBRARIES)
        kmt_reaches_widgets(widgets ${libs})
        if(widgets)
            set(owner kmt_pch_widget_tests)
        else()
            set(owner kmt_pch_tests)
        endif()
    else()
        set(owner kmt_pch_libraries)
    endif()
    kmt_pch_owner(${owner})
    target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# The small targets Qt makes for a package's QML module: the plugin, its initialiser, the cache
# loader and the resource initialisers, a few lines each behind Qt's headers (about 3.5 CPU s a
# file, 121 files). They take the package's precompiled header when it has one, and only the plugin
# has a class for moc: the others' AUTOMOC pass would compile an empty file after a scan.
function(kmt_module_targets_defaults package)
    get_target_property(reuses ${package} PRECOMPILE_HEADERS_REUSE_FROM)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            continue()
        endif()
        set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        if(reuses)
            target_precompile_headers(${target} REUSE_FROM ${reuses})
        endif()
    endforeach()
    if(reuses AND TARGET ${package}plugin)
        target_precompile_headers(${package}plugin REUSE_FROM ${reuses})
    endif()
    # Qt's plugin initialiser is one Q_IMPORT_PLUGIN line behind <QtPlugin> (2.6 CPU s a package).
    # Every executable that links a package imports its plugin itself (kmt_plugin_imports: the
    # program's package list, each test's generated main), so the initialiser compiles as an
    # empty unit.
    if(TARGET ${package}plugin_init)
        get_target_property(dir ${package}plugin_init BINARY_DIR)
        set(stub "${dir}/${package}plugin_init_imported_elsewhere.cpp")
        kmt_write_if_changed("${stub}"
            "// The plugin is imported by the executables' generated sources (cmake/KmtPackage.cmake).\n")
        set_property(TARGET ${package}plugin_init PROPERTY SOURCES "${stub}")
        set_source_files_properties("${stub}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    # The moc files of the package are included by its sources (each header's .cpp ends with
    # `#include "moc_<header>.cpp"`) and so compile in its units, as does the plugin's by Qt's
    # source: the AUTOMOC passes' own units are left empty and need no image.
    get_target_property(dir ${package} BINARY_DIR)
    set_source_files_properties("${dir}/${package}_autogen/mocs_compilation.cpp"
        "${dir}/${package}plugin_autogen/mocs_compilation.cpp" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A header moc reads compiles its moc code in the package's units when its .cpp ends with
# `#include "moc_<header>.cpp"`; without it the code goes to AUTOMOC's own unit, which parses the
# package's headers once more (docs/build-time.md). Says which header lacks it.
function(kmt_check_moc_includes dir)
    foreach(f IN LISTS ARGN)
        if(NOT f MATCHES "\\.h$")
            continue()
        endif()
        file(STRINGS "${dir}/${f}" moc_lines REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
        if(NOT moc_lines)
            continue()
        endif()
        get_filename_component(base "${f}" NAME_WLE)
        string(REGEX REPLACE "\\.h$" ".cpp" source "${dir}/${f}")
        set(included "")
        if(EXISTS "${source}")
            file(STRINGS "${source}" included REGEX "^#include \"moc_${base}\\.cpp\"")
        endif()
        if(NOT included)
            message(WARNING "${dir}/${f}: end its .cpp with #include \"moc_${base}.cpp\", so that its "
                "moc code compiles in the package's units (docs/build-time.md)")
        endif()
    endforeach()
endfunction()

# The packages among the given targets, with their own package dependencies, each once, a package
# before its dependencies.
function(kmt_package_closure out)
    set(result)
    set(todo ${ARGN})
    while(todo)
        list(POP_FRONT todo item)
        if(NOT TARGET ${item})
            continue()
        endif()
        get_target_property(is_package ${item} KMT_PACKAGE)
        if(NOT is_package OR item IN_LIST result)
            continue()
        endif()
        list(APPEND result ${item})
        get_target_property(deps ${item} KMT_PACKAGE_DEPENDS)
        if(deps)
            list(APPEND todo ${deps})
        endif()
    endwhile()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Writes `file` only when its text changed, so an unchanged list rebuilds nothing.
function(kmt_write_if_changed file text)
    set(old "")
    if(EXISTS "${file}")
        file(READ "${file}" old)
    endif()
    if(NOT old STREQUAL text)
        file(WRITE "${file}" "${text}")
    endif()
endfunction()

# The Q_IMPORT_QML_PLUGIN lines of `packages`, for a generated source.
function(kmt_plugin_imports out)
    set(text "#include <QtQml/qqmlextensionplugin.h>\n\n")
    foreach(pkg IN LISTS ARGN)
        get_target_property(cls ${pkg}plugin QT_PLUGIN_CLASS_NAME)
        string(APPEND text "Q_IMPORT_QML_PLUGIN(${cls})\n")
    endforeach()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(KMT_MODULE_DIR "${CMAKE_BINARY_DIR}/modules")
function(kmt_add_module)
    cmake_parse_arguments(ARG "" "NAME;PACKAGE" "SOURCES;LIBS" ${ARGN})
    add_library(${ARG_NAME} MODULE ${ARG_SOURCES})
    kmt_target_defaults(${ARG_NAME})
    # The package's headers; the module links Qt's libraries and its own, never the package.
    target_include_directories(${ARG_NAME} PRIVATE "${KMT_PACKAGES_DIR}")
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
    set_target_properties(${ARG_NAME} PROPERTIES PREFIX "lib" LIBRARY_OUTPUT_DIRECTORY "${KMT_MODULE_DIR}"
        CXX_VISIBILITY_PRESET hidden)
    add_dependencies(${ARG_PACKAGE} ${ARG_NAME})
endfunction()

function(kmt_add_package)
    cmake_parse_arguments(ARG "" "NAME;URI;ORDER" "DEPENDS;QML_DEPENDS;TEST_LIBS" ${ARGN})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
    file(GLOB_RECURSE cpp_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.cpp" "${dir}/*.h")
    file(GLOB_RECURSE qml_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.qml")
    file(GLOB_RECURSE res_files CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/resources/*")
    list(FILTER cpp_files EXCLUDE REGEX "^(tests/|modules/|main\\.cpp$)")
    list(FILTER qml_files EXCLUDE REGEX "^tests/")

    qt_add_library(${ARG_NAME} STATIC ${cpp_files})
    kmt_target_defaults(${ARG_NAME})
    kmt_check_moc_includes("${dir}" ${cpp_files})
    if(KMT_UNITY_BUILD)
        set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KMT_UNITY_BATCH_SIZE})
        # Inside a unit every source is an included file, so g++ takes the frames of coroutines
        # that log (Qt's logging holder is in an unnamed namespace) or hold local types for
        # types of a header with internal linkage. That is meaningless for a .cpp file.
        target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
    endif()
    target_include_directories(${ARG_NAME} PUBLIC "${KMT_PACKAGES_DIR}" "${dir}/..")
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

    # Which of the dependencies are packages: their QML plugins go wherever this one goes.
    set(package_deps)
    foreach(dep IN LISTS ARG_DEPENDS)
        if(TARGET ${dep})
            get_target_property(dep_is_package ${dep} KMT_PACKAGE)
            if(dep_is_package)
                list(APPEND package_deps ${dep})
                target_link_libraries(${ARG_NAME} PUBLIC ${dep}plugin)
            endif()
        elseif(dep MATCHES "^kmt_feat_")
            # A feature package found later in the folder list (kmt_feat_area before
            # kmt_feat_bill): its targets exist by generation time.
            list(APPEND package_deps ${dep})
            target_link_libraries(${ARG_NAME} PUBLIC ${dep}plugin)
        endif()
    endforeach()
    # The precompiled headers need Qt Quick and QCoro: the core and the packages above it. The
    # small packages below the core (assets, the HTTP log) parse their few units as they are.
    if(package_deps OR "QCoro6::Core" IN_LIST ARG_DEPENDS)
        kmt_precompile(${ARG_NAME})
    endif()
    if(NOT DEFINED ARG_ORDER)
        set(ARG_ORDER 1000)
    endif()
    set_target_properties(${ARG_NAME} PROPERTIES
        KMT_PACKAGE TRUE
        KMT_PACKAGE_DEPENDS "${package_deps}"
        KMT_PACKAGE_ORDER ${ARG_ORDER})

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
        OUTPUT_TARGETS module_targets
        ${qml_args})
    kmt_module_targets_defaults(${ARG_NAME} ${module_targets})
    if(NOT KMT_QML_AOT)
        set_property(TARGET ${ARG_NAME} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    endif()

    if(TALLYRA_BUILD_TESTS AND EXISTS "${dir}/tests")
        file(GLOB test_files CONFIGURE_DEPENDS "${dir}/tests/tst_*.cpp")
        if(KMT_COMBINED_TESTS)
            kmt_add_test_group(NAME ${ARG_NAME}_tests SOURCES ${test_files} LIBS ${ARG_NAME} ${ARG_TEST_LIBS})
        else()
            foreach(test_file IN LISTS test_files)
                get_filename_component(test_name "${test_file}" NAME_WE)
                kmt_add_test(NAME ${test_name} SOURCES "${test_file}" LIBS ${ARG_NAME} ${ARG_TEST_LIBS})
            endforeach()
        endif()
    endif()
endfunction()

# One executable for all the tst_*.cpp files of a package, each still its own CTest entry
# (`<package>_tests tst_x`). Each file keeps its QTEST_MAIN: tests/support/test_entry.h, included
# ahead of every file, turns it into an entry under the file's name, and a generated main picks the
# test by name, passing the choice on in KMT_TEST so a test that starts its own executable again
# reaches the same test. With KMT_UNITY_TESTS the files compile together in units of
# KMT_TEST_UNITY_BATCH_SIZE (file-local names must not clash inside a package's tests).
function(kmt_add_test_group)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    kmt_package_closure(packages ${ARG_LIBS})
    kmt_plugin_imports(text ${packages})
    set(names)
    foreach(src IN LISTS ARG_SOURCES)
        get_filename_component(n "${src}" NAME_WE)
        list(APPEND names ${n})
        set_property(GLOBAL PROPERTY KMT_TEST_TARGET_${n} ${ARG_NAME})
    endforeach()
    string(APPEND text [=[

#include "support/test_entry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, kmt::test::TestMain>& entries() {
    static std::map<std::string, kmt::test::TestMain> all;
    return all;
}

} // namespace

kmt::test::TestEntry::TestEntry(const char* file, TestMain run) {
    std::string name = file;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (!entries().emplace(name, run).second) {
        std::fprintf(stderr, "two tests named %s\n", name.c_str());
        std::abort();
    }
}

int main(int argc, char** argv) {
    const char* chosen = std::getenv("KMT_TEST");
    if (!chosen || !*chosen) {
        if (argc < 2) {
            std::fprintf(stderr, "usage: %s TEST [Qt Test arguments]; tests:\n", argv[0]);
            for (const auto& entry : entries())
                std::fprintf(stderr, "  %s\n", entry.first.c_str());
            return 2;
        }
        chosen = argv[1];
        setenv("KMT_TEST", chosen, 1);
        for (int i = 1; i + 1 < argc; ++i)
            argv[i] = argv[i + 1];
        argv[--argc] = nullptr;
    }
    const auto found = entries().find(chosen);
    if (found != entries().end())
        return found->second(argc, argv);
    std::fprintf(stderr, "no test named %s\n", chosen);
    return 2;
}
]=])
    set(main "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_main.cpp")
    kmt_write_if_changed("${main}" "${text}")
    qt_add_executable(${ARG_NAME} ${ARG_SOURCES} "${main}")
    # The generated main stays out of the units: it must see test_entry.h's names only once.
    set_source_files_properties("${main}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    kmt_test_group_defaults(${ARG_NAME})
    # A package's tests read their data files from its source folder.
    target_compile_definitions(${ARG_NAME} PRIVATE KMT_PACKAGE_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    if(KMT_UNITY_TESTS)
        set_target_properties(${ARG_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KMT_TEST_UNITY_BATCH_SIZE})
        target_compile_options(${ARG_NAME} PRIVATE -Wno-subobject-linkage)
    endif()
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} kmt_test_support Qt6::Test)
    kmt_link_page_fixture(${ARG_NAME} ${packages})
    foreach(pkg IN LISTS packages)
        target_link_libraries(${ARG_NAME} PRIVATE ${pkg}plugin)
    endforeach()
    # The entry header comes first: inside the precompiled header when there is one (which must be
    # the first include of a file to be used; its image is chosen by the links above), or as an
    # include of its own.
    set(entry "${CMAKE_SOURCE_DIR}/tests/support/test_entry.h")
    if(KMT_PCH)
        kmt_precompile(${ARG_NAME})
        # Every test file includes its own moc file, so the AUTOMOC pass's unit is empty: with the
        # entry header ahead of it, it took 6 to 10 CPU s a package for nothing.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_autogen/mocs_compilation.cpp"
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    else()
        target_compile_options(${ARG_NAME} PRIVATE "SHELL:-include ${entry}")
    endif()
    foreach(n IN LISTS names)
        get_property(rows GLOBAL PROPERTY KMT_TEST_ROWS_${n})
        if(NOT rows)
            add_test(NAME ${n} COMMAND ${ARG_NAME} ${n})
            kmt_test_timeout(${n} 300)
            continue()
        endif()
        list(POP_FRONT rows function)
        foreach(row IN LISTS rows)
            string(TOLOWER "${row}" entry)
            string(REGEX REPLACE "[^a-z0-9]+" "_" entry "${n}_${entry}")
            add_test(NAME ${entry} COMMAND ${ARG_NAME} ${n} "${function}:${row}")
            kmt_test_timeout(${entry} 300)
        endforeach()
        # Its other functions, each an entry of its own (`<test>_<function>`).
        get_property(others GLOBAL PROPERTY KMT_TEST_OTHER_FUNCTIONS_${n})
        foreach(other IN LISTS others)
            add_test(NAME ${n}_${other} COMMAND ${ARG_NAME} ${n} ${other})
            kmt_test_timeout(${n}_${other} 300)
        endforeach()
    endforeach()
endfunction()

# Before kmt_add_test_group: the test file `test` runs as one CTest entry per row of the `_data`
# table of its one slow `function` (entry `<test>_<row>`, the row's name in lower case with
# underscores), so CTest runs the rows side by side instead of one after the other. For a test
# whose rows each start the program and take minutes.
function(kmt_test_rows test function)
    set_property(GLOBAL PROPERTY KMT_TEST_ROWS_${test} ${function} ${ARGN})
endfunction()

# With kmt_test_rows: the test file's other functions, which its rows' entries leave out, each run
# as a CTest entry of its own (`<test>_<function>`, all its rows).
function(kmt_test_other_functions test)
    set_property(GLOBAL PROPERTY KMT_TEST_OTHER_FUNCTIONS_${test} ${ARGN})
endfunction()

# What every package test executable and its precompiled header's owner compile with. Qt Test
# defines each executable's folders (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR) for
# QFINDTESTDATA, which no test uses; <QTest> reads them, so an image made with one executable's
# folders was refused by every other (-Winvalid-pch) and each test unit parsed the headers again.
function(kmt_test_group_defaults target)
    kmt_target_defaults(${target})
    target_compile_options(${target} PRIVATE ${KMT_TEST_COMPILE_OPTIONS}
        -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    target_compile_definitions(${target} PRIVATE KMT_TEST_GROUP)
endfunction()

# The page fixture (tests/support/page_fixture.h) for a test that reaches the shared package.
function(kmt_link_page_fixture target)
    if("kmt_shared_dep" IN_LIST ARGN)
        target_link_libraries(${target} PRIVATE kmt_test_pages)
    endif()
endfunction()

# What one test needs beyond its package, whether it is an executable of its own or part of its
# package's test executable.
function(kmt_test_link_libraries test)
    get_property(group GLOBAL PROPERTY KMT_TEST_TARGET_${test})
    if(group)
        target_link_libraries(${group} PRIVATE ${ARGN})
    elseif(TARGET ${test})
        target_link_libraries(${test} PRIVATE ${ARGN})
    endif()
endfunction()

# In a package's test executable the definitions reach all its files: a definition on one source
# would take that file out of the units (CMake compiles such a file alone, paying the Qt headers
# for it), so the names must say what they hold and mean the same in every file.
function(kmt_test_compile_definitions test)
    get_property(group GLOBAL PROPERTY KMT_TEST_TARGET_${test})
    if(group)
        target_compile_definitions(${group} PRIVATE ${ARGN})
    elseif(TARGET ${test})
        target_compile_definitions(${test} PRIVATE ${ARGN})
    endif()
endfunction()

function(kmt_add_feature_packages)
    cmake_parse_arguments(ARG "" "DIR;OUT" "" ${ARGN})
    file(GLOB lists CONFIGURE_DEPENDS "${ARG_DIR}/kmt_feat_*/CMakeLists.txt")
    set(keyed)
    foreach(list_file IN LISTS lists)
        get_filename_component(pkg_dir "${list_file}" DIRECTORY)
        get_filename_component(pkg "${pkg_dir}" NAME)
        add_subdirectory("${pkg_dir}")
        if(NOT TARGET ${pkg})
            message(FATAL_ERROR "${pkg_dir}/CMakeLists.txt must make the package ${pkg} (NAME ${pkg})")
        endif()
        get_target_property(order ${pkg} KMT_PACKAGE_ORDER)
        # Zero-padded so that a text sort orders by number, then by name.
        string(LENGTH "${order}" len)
        math(EXPR pad "8 - ${len}")
        string(REPEAT "0" ${pad} zeros)
        list(APPEND keyed "${zeros}${order}|${pkg}")
    endforeach()
    list(SORT keyed)
    set(result)
    foreach(k IN LISTS keyed)
        string(REGEX REPLACE "^[0-9]+\\|" "" pkg "${k}")
        list(APPEND result ${pkg})
    endforeach()
    set(${ARG_OUT} ${result} PARENT_SCOPE)
endfunction()

function(kmt_add_package_list)
    cmake_parse_arguments(ARG "" "NAME" "PACKAGES;LIBS" ${ARGN})
    kmt_package_closure(all ${ARG_PACKAGES} ${ARG_LIBS})
    kmt_plugin_imports(text ${all})
    string(APPEND text "\n#include \"kmt_core/package/package_context.h\"\n\n")
    foreach(pkg IN LISTS ARG_PACKAGES)
        string(APPEND text "void kmt_register_package_${pkg}(::kmt::PackageContext& context);\n")
    endforeach()
    string(APPEND text "\nnamespace tallyra {\n\nvoid registerPackages(::kmt::PackageContext& context) {\n")
    foreach(pkg IN LISTS ARG_PACKAGES)
        string(APPEND text "    context.beginPackage(\"${pkg}\");\n    kmt_register_package_${pkg}(context);\n")
    endforeach()
    if(NOT ARG_PACKAGES)
        string(APPEND text "    (void)context;\n")
    endif()
    string(APPEND text "}\n\n} // namespace tallyra\n")
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp")
    kmt_write_if_changed("${file}" "${text}")
    add_library(${ARG_NAME} OBJECT "${file}")
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PACKAGES} ${ARG_LIBS})
    foreach(pkg IN LISTS all)
        target_link_libraries(${ARG_NAME} PUBLIC ${pkg}plugin)
    endforeach()
endfunction()

function(kmt_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    kmt_package_closure(packages ${ARG_LIBS})
    kmt_plugin_imports(text ${packages})
    set(imports "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_qml_imports.cpp")
    kmt_write_if_changed("${imports}" "${text}")
    qt_add_executable(${ARG_NAME} ${ARG_SOURCES} "${imports}")
    kmt_target_defaults(${ARG_NAME})
    target_compile_options(${ARG_NAME} PRIVATE ${KMT_TEST_COMPILE_OPTIONS})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} kmt_test_support Qt6::Test)
    # Every QTRY wait widened by the time factor, as test_entry.h does in a package's executable.
    target_compile_options(${ARG_NAME} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/test_time.h")
    kmt_link_page_fixture(${ARG_NAME} ${packages})
    foreach(pkg IN LISTS packages)
        target_link_libraries(${ARG_NAME} PRIVATE ${pkg}plugin)
    endforeach()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    kmt_test_timeout(${ARG_NAME} 300)
endfunction()

# moc follows a header's includes only to learn the macros it expands (Q_OBJECT, QML_ELEMENT,
# Q_PROPERTY and the like, all in Qt's own headers), yet AUTOMOC hands it the compiler's own
# include directories as well, so every moc run read the standard library's headers too, and
# looked for each include in every directory twice where a package's list names one twice.
# Every target that runs AUTOMOC gets a moc without the compiler's directories and without the
# repeats; it writes the same files, byte for byte (checked over a whole test tree: 791 files;
# an include it cannot find is left unread, as moc always did). Half the CPU time of a package's
# moc pass (docs/build-time.md).
function(kmt_moc_without_system_headers)
    get_target_property(moc Qt6::moc LOCATION)
    set(skip "")
    foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
        string(APPEND skip "    -I${dir}) continue ;;\n")
    endforeach()
    set(wrapper "${CMAKE_BINARY_DIR}/kmt_moc")
    kmt_write_if_changed("${wrapper}.in" "#!/bin/bash\n# Written by cmake/KmtPackage.cmake (kmt_moc_without_system_headers).\nargs=()\ndeclare -A seen\nfor arg in \"$@\"; do\n  case \"$arg\" in\n${skip}    -I*) [[ -n \"\${seen[$arg]}\" ]] && continue; seen[$arg]=1 ;;\n  esac\n  args+=(\"$arg\")\ndone\nexec ${moc} \"\${args[@]}\"\n")
    file(COPY_FILE "${wrapper}.in" "${wrapper}" ONLY_IF_DIFFERENT)
    file(CHMOD "${wrapper}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    kmt_targets_below(targets "${CMAKE_SOURCE_DIR}")
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${wrapper}")
        endif()
    endforeach()
endfunction()

# Every target defined in a directory and the directories below it.
function(kmt_targets_below out dir)
    get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        kmt_targets_below(below "${sub}")
        list(APPEND found ${below})
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
